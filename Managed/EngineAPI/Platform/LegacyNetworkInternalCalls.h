/*
 * Lists the engine calls behind the legacy network types as X-macros: an entry gives a C++
 * identifier, a return type, a parenthesised parameter list, the managed name and the managed
 * signature string. A source file expands a list with a macro of its choice; NetworkPlayer.cpp,
 * for example, passes XELCOR_INTERNAL_CALL_WRAPPER and then calls the results as
 * Name::Invoke(...). The C++ parameters and the signature string describe the same call, so the
 * two must be changed together.
 */
#pragma once

// The internal calls of the legacy network types: NetworkPlayer's address queries, NetworkViewID's
// value operations, NetworkView.Find, NetworkMessageInfo's null view and BitStream's serializers
// (instance calls on the packer the stream is bound to). View IDs and results travel by address.

#include <cstdint>

#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Only pointers to these two appear in the lists, so their names are enough here.
struct Quaternion;
struct Vector3;
}

// Adjacent string literals are joined at compile time, so the argument has to be a literal:
// "Internal_GetPort" gives "OrvexEngine.NetworkPlayer::Internal_GetPort".
#define ORVEX_NETWORK_PLAYER_CALL(name) "OrvexEngine.NetworkPlayer::" name
#define ORVEX_NETWORK_VIEW_ID_CALL(name) "OrvexEngine.NetworkViewID::" name
#define ORVEX_BIT_STREAM_CALL(name) "OrvexEngine.BitStream::" name

// Calls that take an int32_t ask about the peer with that player index; the others take no peer.
// NetworkPlayer compares its index with Internal_GetPlayerIndex and then picks the local or the
// indexed call, so address, port and GUID need both forms.
#define ORVEX_NETWORK_PLAYER_INTERNAL_CALLS(X)                                                                           \
    X(NetworkPlayer_Internal_GetIPAddress, XelcorString*, (int32_t), ORVEX_NETWORK_PLAYER_CALL("Internal_GetIPAddress"),   \
      "(System.Int32)")                                                                                                   \
    X(NetworkPlayer_Internal_GetPort, int32_t, (int32_t), ORVEX_NETWORK_PLAYER_CALL("Internal_GetPort"), "(System.Int32)") \
    X(NetworkPlayer_Internal_GetExternalIP, XelcorString*, (), ORVEX_NETWORK_PLAYER_CALL("Internal_GetExternalIP"), "()")  \
    X(NetworkPlayer_Internal_GetExternalPort, int32_t, (), ORVEX_NETWORK_PLAYER_CALL("Internal_GetExternalPort"), "()")    \
    X(NetworkPlayer_Internal_GetLocalIP, XelcorString*, (), ORVEX_NETWORK_PLAYER_CALL("Internal_GetLocalIP"), "()")        \
    X(NetworkPlayer_Internal_GetLocalPort, int32_t, (), ORVEX_NETWORK_PLAYER_CALL("Internal_GetLocalPort"), "()")          \
    X(NetworkPlayer_Internal_GetPlayerIndex, int32_t, (), ORVEX_NETWORK_PLAYER_CALL("Internal_GetPlayerIndex"), "()")      \
    X(NetworkPlayer_Internal_GetGUID, XelcorString*, (int32_t), ORVEX_NETWORK_PLAYER_CALL("Internal_GetGUID"),             \
      "(System.Int32)")                                                                                                   \
    X(NetworkPlayer_Internal_GetLocalGUID, XelcorString*, (), ORVEX_NETWORK_PLAYER_CALL("Internal_GetLocalGUID"), "()")

// An ID is passed as a pointer, which the signature string writes as a by-reference type with &.
// INTERNAL_get_unassigned and Internal_GetOwner return void because their result goes through the
// last pointer, so the caller must supply storage for it.
#define ORVEX_NETWORK_VIEW_ID_INTERNAL_CALLS(X)                                                                          \
    X(NetworkViewID_INTERNAL_get_unassigned, void, (OrvexEngine::NetworkViewID*),                                         \
      ORVEX_NETWORK_VIEW_ID_CALL("INTERNAL_get_unassigned"), "(OrvexEngine.NetworkViewID&)")                             \
    X(NetworkViewID_INTERNAL_CALL_Internal_IsMine, bool, (OrvexEngine::NetworkViewID*),                                   \
      ORVEX_NETWORK_VIEW_ID_CALL("INTERNAL_CALL_Internal_IsMine"), "(OrvexEngine.NetworkViewID&)")                       \
    X(NetworkViewID_INTERNAL_CALL_Internal_GetOwner, void, (OrvexEngine::NetworkViewID*, OrvexEngine::NetworkPlayer*),    \
      ORVEX_NETWORK_VIEW_ID_CALL("INTERNAL_CALL_Internal_GetOwner"),                                                     \
      "(OrvexEngine.NetworkViewID&,OrvexEngine.NetworkPlayer&)")                                                         \
    X(NetworkViewID_INTERNAL_CALL_Internal_GetString, XelcorString*, (OrvexEngine::NetworkViewID*),                      \
      ORVEX_NETWORK_VIEW_ID_CALL("INTERNAL_CALL_Internal_GetString"), "(OrvexEngine.NetworkViewID&)")                    \
    X(NetworkViewID_INTERNAL_CALL_Internal_Compare, bool, (OrvexEngine::NetworkViewID*, OrvexEngine::NetworkViewID*),     \
      ORVEX_NETWORK_VIEW_ID_CALL("INTERNAL_CALL_Internal_Compare"), "(OrvexEngine.NetworkViewID&,OrvexEngine.NetworkViewID&)")

// Both calls return a plain XelcorObject*, which the callers in NetworkMessageInfo.cpp turn into a
// NetworkView* with ManagedAs.
#define ORVEX_NETWORK_LOOKUP_INTERNAL_CALLS(X)                                                                           \
    X(NetworkView_INTERNAL_CALL_Find, XelcorObject*, (OrvexEngine::NetworkViewID*), "OrvexEngine.NetworkView::INTERNAL_CALL_Find", \
      "(OrvexEngine.NetworkViewID&)")                                                                                    \
    X(NetworkMessageInfo_NullNetworkView, XelcorObject*, (), "OrvexEngine.NetworkMessageInfo::NullNetworkView", "()")

// The stream is the first C++ parameter throughout, but the signature strings differ: the
// INTERNAL_CALL_ entries name OrvexEngine.BitStream explicitly, the others leave the receiver out,
// as in "(System.Int32&)" for Serializei. Serializeb takes an int32_t*, so a bool has to be
// widened to a 32-bit variable first and must not be passed by its own address. The float,
// quaternion and vector calls take an additional float by value, and the string call takes a
// pointer to the reference so that reading can replace it.
#define ORVEX_BIT_STREAM_INTERNAL_CALLS(X)                                                                               \
    X(BitStream_Serializeb, void, (XelcorObject*, int32_t*), ORVEX_BIT_STREAM_CALL("Serializeb"), "(System.Int32&)")     \
    X(BitStream_Serializec, void, (XelcorObject*, char16_t*), ORVEX_BIT_STREAM_CALL("Serializec"), "(System.Char&)")     \
    X(BitStream_Serializes, void, (XelcorObject*, int16_t*), ORVEX_BIT_STREAM_CALL("Serializes"), "(System.Int16&)")     \
    X(BitStream_Serializei, void, (XelcorObject*, int32_t*), ORVEX_BIT_STREAM_CALL("Serializei"), "(System.Int32&)")     \
    X(BitStream_Serializef, void, (XelcorObject*, float*, float), ORVEX_BIT_STREAM_CALL("Serializef"),                   \
      "(System.Single&,System.Single)")                                                                                  \
    X(BitStream_INTERNAL_CALL_Serializeq, void, (XelcorObject*, OrvexEngine::Quaternion*, float),                         \
      ORVEX_BIT_STREAM_CALL("INTERNAL_CALL_Serializeq"), "(OrvexEngine.BitStream,OrvexEngine.Quaternion&,System.Single)") \
    X(BitStream_INTERNAL_CALL_Serializev, void, (XelcorObject*, OrvexEngine::Vector3*, float),                            \
      ORVEX_BIT_STREAM_CALL("INTERNAL_CALL_Serializev"), "(OrvexEngine.BitStream,OrvexEngine.Vector3&,System.Single)")   \
    X(BitStream_INTERNAL_CALL_Serializen, void, (XelcorObject*, OrvexEngine::NetworkViewID*),                             \
      ORVEX_BIT_STREAM_CALL("INTERNAL_CALL_Serializen"), "(OrvexEngine.BitStream,OrvexEngine.NetworkViewID&)")           \
    X(BitStream_get_isReading, bool, (XelcorObject*), ORVEX_BIT_STREAM_CALL("get_isReading"), "()")                      \
    X(BitStream_get_isWriting, bool, (XelcorObject*), ORVEX_BIT_STREAM_CALL("get_isWriting"), "()")                      \
    X(BitStream_Serialize, void, (XelcorObject*, XelcorString**), ORVEX_BIT_STREAM_CALL("Serialize"), "(System.String&)")
