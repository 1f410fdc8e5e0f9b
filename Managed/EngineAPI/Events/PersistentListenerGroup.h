#pragma once

// OrvexEngine.Events.PersistentListenerGroup: the stored listeners of one event, in order.

#include "Managed/EngineAPI/Events/PersistentListener.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::Events
{
struct ListenerCallList;

struct PersistentListenerGroup : System::Object
{
    System::Collections::Generic::List<PersistentListener*>* m_Calls;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static PersistentListenerGroup* New() { return xelcor::New<PersistentListenerGroup>(); }

    // Adds the call of every valid listener that binds, in order; an error stops the pass.
    void Initialize(ListenerCallList* callList, SerializedEventBase* event);
};
}
