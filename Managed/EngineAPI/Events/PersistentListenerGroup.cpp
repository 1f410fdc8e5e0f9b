/*
 * Feeds an event's stored listeners into its call list: each one is checked, turned into a call
 * and appended as persistent. Listeners that give no call are passed over without an error.
 */
#include "Managed/EngineAPI/Events/PersistentListenerGroup.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Events/SerializedEventBase.h"
#include "Managed/EngineAPI/ScriptAttributes.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Events::PersistentListenerGroup, OrvexEngine::kEngineImageName, "OrvexEngine.Events",
                    "PersistentListenerGroup", System::Object)
{
    using OrvexEngine::Events::PersistentListenerGroup;
    c.Flags(kTypeAttributeSerializable);
    c.Field<&PersistentListenerGroup::m_Calls>("m_Calls", kFieldPrivate)
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Listeners")
        .Attribute<OrvexEngine::SerializeField>();
    c.Constructor<&PersistentListenerGroup::_ctor>();
    c.Method<&PersistentListenerGroup::Initialize>("Initialize");
}

namespace OrvexEngine::Events
{
void PersistentListenerGroup::_ctor()
{
    m_Calls = System::Collections::Generic::List<PersistentListener*>::New();
}

void PersistentListenerGroup::Initialize(ListenerCallList* callList, SerializedEventBase* event)
{
    for (int32_t i = 0; i < m_Calls->get_Count(); ++i)
    {
        // A null entry raises here, and calls added for earlier entries stay in the list.
        PersistentListener* listener = xelcor::NullCheck(m_Calls->get_Item(i));
        // An off listener can pass this test, since IsValid ignores the call state; GetRuntimeCall
        // then returns null for it.
        if (!listener->IsValid())
            continue;
        if (ListenerCall* call = listener->GetRuntimeCall(event))
            callList->AddPersistentCall(call);
    }
}
}
