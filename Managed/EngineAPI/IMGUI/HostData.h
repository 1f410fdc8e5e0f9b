/*
 * Holds one host entry as ten plain fields behind getters and setters that pass values straight
 * through, apart from the two flags, which convert between int and bool. Strings and the address
 * array are kept as references, so a getter hands out the very object the setter stored, and a
 * change to an array element shows in the entry.
 */
#pragma once

// OrvexEngine.HostData: one host of the legacy network's master-server list. The engine copies it
// field by field, in this order, into its native record; the two flags are stored as ints.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct HostData : System::Object
{
    // An int32_t keeps this slot four bytes wide for the engine's copy. Any non-zero value reads
    // as true, but the setter writes 1 or 0: a stored 2 reads true and becomes 1 when written
    // back.
    int32_t m_Nat;
    System::String* m_GameType;
    System::String* m_GameName;
    int32_t m_ConnectedPlayers;
    int32_t m_PlayerLimit;
    // The accessors don't check this array, so a null one is stored and returned as it is.
    System::SZArray<System::String*>* m_IP;
    int32_t m_Port;
    int32_t m_PasswordProtected;
    System::String* m_Comment;
    System::String* m_GUID;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    bool get_useNat() { return m_Nat != 0; }
    void set_useNat(bool value) { m_Nat = value ? 1 : 0; }
    System::String* get_gameType() { return m_GameType; }
    void set_gameType(System::String* value) { m_GameType = value; }
    System::String* get_gameName() { return m_GameName; }
    void set_gameName(System::String* value) { m_GameName = value; }
    int32_t get_connectedPlayers() { return m_ConnectedPlayers; }
    void set_connectedPlayers(int32_t value) { m_ConnectedPlayers = value; }
    int32_t get_playerLimit() { return m_PlayerLimit; }
    void set_playerLimit(int32_t value) { m_PlayerLimit = value; }
    System::SZArray<System::String*>* get_ip() { return m_IP; }
    void set_ip(System::SZArray<System::String*>* value) { m_IP = value; }
    int32_t get_port() { return m_Port; }
    void set_port(int32_t value) { m_Port = value; }
    bool get_passwordProtected() { return m_PasswordProtected != 0; }
    void set_passwordProtected(bool value) { m_PasswordProtected = value ? 1 : 0; }
    System::String* get_comment() { return m_Comment; }
    void set_comment(System::String* value) { m_Comment = value; }
    System::String* get_guid() { return m_GUID; }
    void set_guid(System::String* value) { m_GUID = value; }
};
}
