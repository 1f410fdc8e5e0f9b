/*
 * Implements the player value type, whose whole state is one index. The address, port and GUID
 * getters first ask the engine for this peer's own index and then use either the local call or the
 * call that takes an index. Equality, hash and text work from the index alone, without an internal
 * call.
 */
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkInternalCalls.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_NETWORK_PLAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkPlayer, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkPlayer", System::ValueType)
{
    using OrvexEngine::NetworkPlayer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&NetworkPlayer::index>("index", kFieldPrivate);
    c.Constructor<&NetworkPlayer::_ctor>();
    // kMethodSpecialName marks the operators the way managed compilers expect, so that == and !=
    // in scripts bind to them.
    c.Method<&NetworkPlayer::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&NetworkPlayer::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
    c.Virtual<&NetworkPlayer::Equals>("Equals");
    c.Virtual<&NetworkPlayer::GetHashCode>("GetHashCode");
    c.Virtual<&NetworkPlayer::ToString>("ToString");
    c.Property<&NetworkPlayer::get_ipAddress>("ipAddress");
    c.Property<&NetworkPlayer::get_port>("port");
    c.Property<&NetworkPlayer::get_guid>("guid");
    c.Property<&NetworkPlayer::get_externalIP>("externalIP");
    c.Property<&NetworkPlayer::get_externalPort>("externalPort");
    c.Property<&NetworkPlayer::get_unassigned>("unassigned");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Queries the engine on every use instead of keeping the result, so the answer follows a change of
// this peer's index.
bool IsThisPeer(int32_t index) { return index == NetworkPlayer_Internal_GetPlayerIndex::Invoke(); }
}

void NetworkPlayer::_ctor(System::String*, int32_t)
{
    Debug::LogError(System::String::FromUtf8("Bad constructor call: a NetworkPlayer cannot be made from an address and a port"));
    // Nothing is raised here and both arguments are ignored, so the caller goes on with a value
    // that equals any other player of index 0 and differs from the unassigned player, whose index
    // is -1.
    index = 0;
}

System::String* NetworkPlayer::get_ipAddress()
{
    return ManagedString(IsThisPeer(index) ? NetworkPlayer_Internal_GetLocalIP::Invoke()
                                           : NetworkPlayer_Internal_GetIPAddress::Invoke(index));
}

int32_t NetworkPlayer::get_port()
{
    return IsThisPeer(index) ? NetworkPlayer_Internal_GetLocalPort::Invoke() : NetworkPlayer_Internal_GetPort::Invoke(index);
}

System::String* NetworkPlayer::get_guid()
{
    return ManagedString(IsThisPeer(index) ? NetworkPlayer_Internal_GetLocalGUID::Invoke()
                                           : NetworkPlayer_Internal_GetGUID::Invoke(index));
}

System::String* NetworkPlayer::get_externalIP() { return ManagedString(NetworkPlayer_Internal_GetExternalIP::Invoke()); }
int32_t NetworkPlayer::get_externalPort() { return NetworkPlayer_Internal_GetExternalPort::Invoke(); }
NetworkPlayer NetworkPlayer::get_unassigned() { return NetworkPlayer{-1}; }

bool NetworkPlayer::Equals(System::Object* other)
{
    const NetworkPlayer* value = BoxedValueOf<NetworkPlayer>(other);
    // A null from BoxedValueOf counts as unequal, and the test must come before the read of index.
    return value != nullptr && value->index == index;
}

// Gives the decimal index, so the unassigned player prints as -1.
System::String* NetworkPlayer::ToString() { return System::String::FromUtf8(std::to_string(index)); }
}  // namespace OrvexEngine
