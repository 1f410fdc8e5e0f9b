/*
 * Implements the view ID value type by passing the ID to the engine for ownership, text and
 * comparison; only the hash is computed from the fields in C++. Equals and op_Inequality both lead
 * to op_Equality, so the engine's comparison decides the result in all three.
 */
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkInternalCalls.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_NETWORK_VIEW_ID_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkViewID, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkViewID", System::ValueType)
{
    using OrvexEngine::NetworkViewID;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&NetworkViewID::a>("a", kFieldPrivate);
    c.Field<&NetworkViewID::b>("b", kFieldPrivate);
    c.Field<&NetworkViewID::c>("c", kFieldPrivate);
    c.Virtual<&NetworkViewID::ToString>("ToString");
    c.Method<&NetworkViewID::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&NetworkViewID::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
    c.Virtual<&NetworkViewID::Equals>("Equals");
    // The hash is the XOR of the three fields, so 0, 5 and 1 give 4. IDs that compare equal need
    // the same hash to work as dictionary keys, so the comparison and the hash have to be
    // considered together.
    c.Virtual<&NetworkViewID::GetHashCode>("GetHashCode");
    c.Property<&NetworkViewID::get_unassigned>("unassigned");
    c.Property<&NetworkViewID::get_isMine>("isMine");
    c.Property<&NetworkViewID::get_owner>("owner");
}

namespace OrvexEngine
{
using namespace InternalCalls;

// The calls take their arguments by address: they work on copies so that the native side never
// holds a managed field.
NetworkViewID NetworkViewID::get_unassigned()
{
    // Zeroed first, so that no field is indeterminate before the call fills it in.
    NetworkViewID result{};
    NetworkViewID_INTERNAL_get_unassigned::Invoke(&result);
    return result;
}

bool NetworkViewID::get_isMine()
{
    NetworkViewID copy = *this;
    return NetworkViewID_INTERNAL_CALL_Internal_IsMine::Invoke(&copy);
}

NetworkPlayer NetworkViewID::get_owner()
{
    NetworkViewID copy = *this;
    // The call writes the owner through the pointer; 0 is only the starting value, and it is not
    // the unassigned index -1.
    NetworkPlayer owner{0};
    NetworkViewID_INTERNAL_CALL_Internal_GetOwner::Invoke(&copy, &owner);
    return owner;
}

System::String* NetworkViewID::ToString()
{
    NetworkViewID copy = *this;
    return ManagedString(NetworkViewID_INTERNAL_CALL_Internal_GetString::Invoke(&copy));
}

bool NetworkViewID::op_Equality(NetworkViewID lhs, NetworkViewID rhs)
{
    // The parameters are already copies, so their own addresses can be passed.
    return NetworkViewID_INTERNAL_CALL_Internal_Compare::Invoke(&lhs, &rhs);
}

bool NetworkViewID::Equals(System::Object* other)
{
    const NetworkViewID* value = BoxedValueOf<NetworkViewID>(other);
    return value != nullptr && op_Equality(*this, *value);
}
}  // namespace OrvexEngine
