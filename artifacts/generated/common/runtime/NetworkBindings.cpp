// The native side of the legacy network types: player address queries through the network
// manager, view-ID value operations, the view lookup, and the bit-stream serializers over the
// value packer a script's OnSerializeNetworkView is bound to. Without a network manager the
// queries answer as for an unknown player.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <string>

#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkInternalCalls.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Networking/Multiplayer/LocalAddress.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"

namespace
{
// The managed value types are read in place.
static_assert(sizeof(OrvexEngine::NetworkViewID) == sizeof(::NetworkViewID));
static_assert(sizeof(OrvexEngine::Vector3) == sizeof(Vector3f));
static_assert(sizeof(OrvexEngine::Quaternion) == sizeof(Quaternionf));

// Only NamesTheProxy gives this index a meaning of its own. Where that test fails, -2 goes through
// the ordinary player lookup like any other number.
constexpr int32_t kServerThroughProxy = -2;

::NetworkViewID& Native(OrvexEngine::NetworkViewID* id)
{
    // The reference aliases the caller's storage and copies nothing, so assigning through it, or
    // letting the packer fill it, changes the script's own variable. The size check above is what
    // lets the native type be laid over the managed one.
    return *reinterpret_cast<::NetworkViewID*>(id);
}

XelcorString* NewNetworkText(const std::string& text)
{
    // The length is passed explicitly, so the text may be empty or hold zero characters without
    // being cut short.
    return ScriptingStringNewWithLength(text.data(), uint32_t(text.size()));
}

// Player -2 on a server that uses the relay proxy is the proxy.
bool NamesTheProxy(const NetworkManager& manager, int32_t player)
{
    // All three conditions must hold. On a client, or on a server without the proxy, -2 is looked
    // up as a plain player number.
    return player == kServerThroughProxy && manager.IsServer() && manager.GetUseProxy();
}

// Shared by the IP and port queries. The unassigned address doubles as the "no such player"
// answer, and both callers compare against it before they use the result.
SystemAddress AddressOfPlayer(int32_t player)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return UNASSIGNED_SYSTEM_ADDRESS;
    return NamesTheProxy(*manager, player) ? manager->GetProxyAddress() : manager->GetPlayerAddress(player);
}

// ---- NetworkPlayer -----------------------------------------------------------------------------

XelcorString* NetworkPlayer_Internal_GetIPAddress(int32_t player)
{
    const SystemAddress address = AddressOfPlayer(player);
    // An unknown player gives an empty string, not RakNet's text for the unassigned address. The
    // false argument leaves the port out of the text.
    return NewNetworkText(address == UNASSIGNED_SYSTEM_ADDRESS ? std::string() : address.ToString(false));
}

int32_t NetworkPlayer_Internal_GetPort(int32_t player)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // The proxy has to be answered before the general lookup. AddressOfPlayer would return the
    // proxy's own address, and with it the port in that address, while scripts are given the relay
    // port here. For player -2 the IP and the port therefore come from two different sources.
    if (manager != nullptr && NamesTheProxy(*manager, player))
        return manager->GetRelayPort();
    const SystemAddress address = AddressOfPlayer(player);
    // 0 stands for an unknown player, just as the IP query answers with an empty string.
    return address == UNASSIGNED_SYSTEM_ADDRESS ? 0 : address.port;
}

SystemAddress ExternalAddress()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // The manager can be there without a peer, so both are tested before the peer is asked.
    return manager != nullptr && manager->GetPeer() != nullptr ? manager->GetPeer()->GetExternalID(UNASSIGNED_SYSTEM_ADDRESS)
                                                               : UNASSIGNED_SYSTEM_ADDRESS;
}

// Unlike the per-player queries, the external pair passes the unassigned address through
// unfiltered. Without a manager or peer, the text and the port are those that RakNet's constant
// itself yields.
XelcorString* NetworkPlayer_Internal_GetExternalIP() { return NewNetworkText(ExternalAddress().ToString(false)); }
int32_t NetworkPlayer_Internal_GetExternalPort() { return ExternalAddress().port; }
XelcorString* NetworkPlayer_Internal_GetLocalIP() { return NewNetworkText(GetLocalIP()); }

int32_t NetworkPlayer_Internal_GetLocalPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetListenPort() : 0;
}

int32_t NetworkPlayer_Internal_GetPlayerIndex()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // -1 means no player. The owner query below gives the same answer when there is no manager.
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

XelcorString* NetworkPlayer_Internal_GetGUID(int32_t player)
{
    // The GUID is text throughout, and "0" is the answer whenever none can be found: no manager,
    // or no record with this number.
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return NewNetworkText("0");
    // The proxy is identified by its address, so its GUID comes from the peer and not from the
    // player records. Without a peer the call falls through to the search below.
    if (NamesTheProxy(*manager, player) && manager->GetPeer() != nullptr)
        return NewNetworkText(manager->GetPeer()->GetGuidFromSystemAddress(manager->GetProxyAddress()).ToString());
    // A linear search in which the first record with the number wins. The record already holds its
    // GUID as text, so it is passed on without conversion.
    for (const ConnectedPlayer& record : manager->GetPlayers())
        if (record.playerID == player)
            return NewNetworkText(record.guid);
    return NewNetworkText("0");
}

XelcorString* NetworkPlayer_Internal_GetLocalGUID()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || manager->GetPeer() == nullptr)
        return NewNetworkText("0");
    // RakNet answers a lookup of the unassigned address with the local system's own GUID, so here
    // that constant means "this machine" and not "unknown".
    return NewNetworkText(manager->GetPeer()->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS).ToString());
}

// ---- NetworkViewID, NetworkView, NetworkMessageInfo --------------------------------------------

void NetworkViewID_INTERNAL_get_unassigned(OrvexEngine::NetworkViewID* result)
{
    Native(result) = ::NetworkViewID();
}

bool NetworkViewID_INTERNAL_CALL_Internal_IsMine(OrvexEngine::NetworkViewID* id)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // Without a manager no ID counts as ours.
    return manager != nullptr && manager->WasViewIdAllocatedByMe(Native(id));
}

void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(OrvexEngine::NetworkViewID* id, OrvexEngine::NetworkPlayer* owner)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    owner->index = manager != nullptr ? manager->GetOwnerOfViewID(Native(id)) : -1;
}

XelcorString* NetworkViewID_INTERNAL_CALL_Internal_GetString(OrvexEngine::NetworkViewID* id)
{
    return NewNetworkText(Native(id).ToString());
}

bool NetworkViewID_INTERNAL_CALL_Internal_Compare(OrvexEngine::NetworkViewID* a, OrvexEngine::NetworkViewID* b)
{
    // Compares the two values only, so it needs no network manager and works for unassigned IDs
    // too.
    return Native(a) == Native(b);
}

XelcorObject* NetworkView_INTERNAL_CALL_Find(OrvexEngine::NetworkViewID* id)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // This function logs only when there is no manager to search. When there is one, a failed
    // lookup returns null from here without a further message.
    if (manager == nullptr)
    {
        ErrorString("View ID " + Native(id).ToString() + " not found during lookup. Strange behaviour may occur");
        return nullptr;
    }
    NetworkView* view = manager->ViewIDFind(Native(id));
    // The wrapper is requested only for a view that was found, so a script sees a plain null for
    // an unknown ID.
    return view != nullptr ? GetOrCreateManagedWrapper(view) : nullptr;
}

XelcorObject* NetworkMessageInfo_NullNetworkView()
{
    if (MonoManager* scripting = FindMonoManager())
        (void)scripting->GetScriptingClassForClassID(NetworkView::kClassID);
    return nullptr;
}

// ---- BitStream -----------------------------------------------------------------------------------

NetValuePacker& PackerOf(XelcorObject* self)
{
    // The managed stream keeps the packer's address as an integer. A null stream and a stream
    // whose address is 0 raise the same exception. Any other value is used as it stands, so the
    // packer has to live for as long as scripts may use the stream.
    auto* stream = reinterpret_cast<OrvexEngine::BitStream*>(self);
    if (stream == nullptr || stream->nativePacker == 0)
        RaiseNullReferenceException("CHECK_PTR");
    return *reinterpret_cast<NetValuePacker*>(stream->nativePacker);
}

// Every serializer hands the script's variable to the packer by reference, so one call serves both
// directions: the value is sent while writing and replaced while reading. The boolean travels in a
// 32-bit integer on the managed side.
void BitStream_Serializeb(XelcorObject* self, int32_t* value) { PackerOf(self).SerializeIntAsBool(*value); }
void BitStream_Serializec(XelcorObject* self, char16_t* value)
{
    // char16_t and uint16_t have the same width but are distinct types, so a uint16_t reference
    // binds only after the cast.
    PackerOf(self).SerializeCharacter(*reinterpret_cast<uint16_t*>(value));
}
void BitStream_Serializes(XelcorObject* self, int16_t* value) { PackerOf(self).Serialize(*value); }
void BitStream_Serializei(XelcorObject* self, int32_t* value) { PackerOf(self).Serialize(*value); }
void BitStream_Serializef(XelcorObject* self, float* value, float maxDelta) { PackerOf(self).Serialize(*value, maxDelta); }

void BitStream_INTERNAL_CALL_Serializeq(XelcorObject* self, OrvexEngine::Quaternion* value, float maxDelta)
{
    NetValuePacker& packer = PackerOf(self);
    // The order x, y, z, w is part of the stream format, so changing it breaks exchange with a
    // peer that uses the old order. Each component is packed on its own with the same maxDelta,
    // and nothing renormalises the quaternion after a read.
    packer.Serialize(value->x, maxDelta);
    packer.Serialize(value->y, maxDelta);
    packer.Serialize(value->z, maxDelta);
    packer.Serialize(value->w, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializev(XelcorObject* self, OrvexEngine::Vector3* value, float maxDelta)
{
    NetValuePacker& packer = PackerOf(self);
    // Three separate floats in the order x, y, z, which sender and receiver must share.
    packer.Serialize(value->x, maxDelta);
    packer.Serialize(value->y, maxDelta);
    packer.Serialize(value->z, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializen(XelcorObject* self, OrvexEngine::NetworkViewID* value)
{
    // While reading, the received ID lands directly in the script's variable through the aliasing
    // reference.
    PackerOf(self).Serialize(Native(value));
}

bool BitStream_get_isReading(XelcorObject* self) { return PackerOf(self).IsReading(); }
bool BitStream_get_isWriting(XelcorObject* self) { return PackerOf(self).IsWriting(); }

void BitStream_Serialize(XelcorObject* self, XelcorString** value)
{
    // A managed string cannot be filled in place like the numeric values, so it goes through a
    // UTF-8 copy. While writing, the script's text is converted first and its reference stays
    // untouched. While reading, the old string is ignored, the packer fills the empty copy, and a
    // new managed string replaces the reference.
    NetValuePacker& packer = PackerOf(self);
    std::string text;
    if (packer.IsWriting())
        text = ScriptingStringToUTF8(*value);
    packer.Serialize(text);
    if (packer.IsReading())
        *value = NewNetworkText(text);
}

// Each list macro expands to one table entry per call, so the functions above must keep the names
// and signatures the list expects. A new call needs both a list entry and a function.
const xelcor::InternalCallEntry kNetworkPlayerCalls[] = {ORVEX_NETWORK_PLAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kNetworkViewIDCalls[] = {ORVEX_NETWORK_VIEW_ID_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kNetworkLookupCalls[] = {ORVEX_NETWORK_LOOKUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kBitStreamCalls[] = {ORVEX_BIT_STREAM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddNetworkBindings()
{
    // The tables have static storage, so their entries stay valid after this function returns.
    AddInternalCallTable(kNetworkPlayerCalls);
    AddInternalCallTable(kNetworkViewIDCalls);
    AddInternalCallTable(kNetworkLookupCalls);
    AddInternalCallTable(kBitStreamCalls);
}
