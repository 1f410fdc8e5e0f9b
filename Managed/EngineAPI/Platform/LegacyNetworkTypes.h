#pragma once

// The legacy network types of the scripts (the RPC attribute is with the other script
// attributes). The engine reads and writes the value types' fields directly (argument decoding of
// remote calls, message information), so their field order is the native side's.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine
{
// A connected peer by its player index; -1 is the unassigned player.
struct NetworkPlayer
{
    int32_t index;
    XELCOR_MANAGED_CLASS();

    // Players are not made from addresses: logs an error and gives player 0.
    void _ctor(System::String* ip, int32_t port);
    // This peer's own index answers with the local forms, not a connection's.
    System::String* get_ipAddress();
    int32_t get_port();
    System::String* get_guid();
    static System::String* get_externalIP();
    static int32_t get_externalPort();
    static NetworkPlayer get_unassigned();

    static bool op_Equality(NetworkPlayer a, NetworkPlayer b) { return a.index == b.index; }
    static bool op_Inequality(NetworkPlayer a, NetworkPlayer b) { return a.index != b.index; }
    bool Equals(System::Object* other);
    int32_t GetHashCode() { return index; }
    System::String* ToString();
};

struct NetworkViewID
{
    uint32_t a;   // level prefix
    uint32_t b;   // ID
    int32_t c;    // 1 scene, 0 allocated
    XELCOR_MANAGED_CLASS();

    static NetworkViewID get_unassigned();
    bool get_isMine();
    NetworkPlayer get_owner();
    System::String* ToString();
    static bool op_Equality(NetworkViewID lhs, NetworkViewID rhs);
    static bool op_Inequality(NetworkViewID lhs, NetworkViewID rhs) { return !op_Equality(lhs, rhs); }
    bool Equals(System::Object* other);
    int32_t GetHashCode() { return int32_t(a ^ b ^ uint32_t(c)); }
};

// The wrapper of a native network view.
struct NetworkView : Behaviour
{
    XELCOR_MANAGED_CLASS();

    // The view that owns the ID, or null (the engine logs the miss).
    static NetworkView* Find(NetworkViewID viewID);
};

struct NetworkMessageInfo
{
    double m_TimeStamp;   // seconds
    NetworkPlayer m_Sender;
    NetworkViewID m_ViewID;
    XELCOR_MANAGED_CLASS();

    double get_timeStamp() { return m_TimeStamp; }
    NetworkPlayer get_sender() { return m_Sender; }
    // Null, with an error, for a message without a view ID.
    NetworkView* get_networkView();
};

// A script's view of the native value packer of one serialization pass. Every member raises
// NullReferenceException "CHECK_PTR" on a stream not bound to a packer.
struct BitStream : System::Object
{
    intptr_t nativePacker;
    XELCOR_MANAGED_CLASS();

    static constexpr float kDefaultMaxDelta = 1e-05f;

    void Serialize(bool& value);
    void Serialize(char16_t& value);
    void Serialize(int16_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(Quaternion& value);
    void Serialize(Quaternion& value, float maxDelta);
    void Serialize(Vector3& value);
    void Serialize(Vector3& value, float maxDelta);
    void Serialize(NetworkPlayer& value);
    void Serialize(NetworkViewID& value);
    bool get_isReading();
    bool get_isWriting();
    // Writing leaves the reference as it was; reading replaces it with a new string.
    void Serialize(System::String*& value);
};
}  // namespace OrvexEngine

static_assert(sizeof(OrvexEngine::NetworkPlayer) == 4);
static_assert(offsetof(OrvexEngine::NetworkViewID, a) == 0);
static_assert(offsetof(OrvexEngine::NetworkViewID, b) == 4);
static_assert(offsetof(OrvexEngine::NetworkViewID, c) == 8);
static_assert(sizeof(OrvexEngine::NetworkViewID) == 12);
static_assert(offsetof(OrvexEngine::NetworkMessageInfo, m_TimeStamp) == 0);
static_assert(offsetof(OrvexEngine::NetworkMessageInfo, m_Sender) == 8);
static_assert(offsetof(OrvexEngine::NetworkMessageInfo, m_ViewID) == 12);
static_assert(sizeof(OrvexEngine::NetworkMessageInfo) == 24);
