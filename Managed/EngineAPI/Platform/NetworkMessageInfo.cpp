/*
 * Resolves a view ID to its NetworkView, both for scripts that call Find and for the view behind a
 * message. get_networkView compares the message's ID with the unassigned one and either logs an
 * error and returns null or hands the ID on to Find. The two engine calls that yield the view or
 * the null are generated from the lookup list.
 */
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkInternalCalls.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_NETWORK_LOOKUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkMessageInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkMessageInfo",
                    System::ValueType)
{
    using OrvexEngine::NetworkMessageInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&NetworkMessageInfo::m_TimeStamp>("m_TimeStamp", kFieldPrivate);
    c.Field<&NetworkMessageInfo::m_Sender>("m_Sender", kFieldPrivate);
    c.Field<&NetworkMessageInfo::m_ViewID>("m_ViewID", kFieldPrivate);
    c.Property<&NetworkMessageInfo::get_timeStamp>("timeStamp");
    c.Property<&NetworkMessageInfo::get_sender>("sender");
    c.Property<&NetworkMessageInfo::get_networkView>("networkView");
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkView, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkView", OrvexEngine::Behaviour)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&OrvexEngine::NetworkView::Find>("Find");
}

namespace OrvexEngine
{
using namespace InternalCalls;

NetworkView* NetworkView::Find(NetworkViewID viewID)
{
    // viewID is a by-value parameter, so its address points to this call's own copy and not to the
    // caller's ID.
    return ManagedAs<NetworkView>(NetworkView_INTERNAL_CALL_Find::Invoke(&viewID));
}

NetworkView* NetworkMessageInfo::get_networkView()
{
    // Both the unassigned ID and the comparison come from the engine, so this test does not rely
    // on particular field values.
    if (NetworkViewID::op_Equality(m_ViewID, NetworkViewID::get_unassigned()))
    {
        Debug::LogError(System::String::FromUtf8("The message has no network view: its view ID is unassigned"));
        return ManagedAs<NetworkView>(NetworkMessageInfo_NullNetworkView::Invoke());
    }
    return NetworkView::Find(m_ViewID);
}
}  // namespace OrvexEngine
