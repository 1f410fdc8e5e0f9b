#pragma once

// OrvexEngine.Events.ListenerCallList: the calls of one event. Persistent calls (built from stored
// listeners) always run before runtime calls (added by code), each group in the order added.
// Invocation walks an executing copy of both lists, rebuilt only after a change, so listeners
// added or removed while the event runs take effect at the next invocation.

#include "Managed/EngineAPI/Events/ListenerCall.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::Events
{
using CallList = System::Collections::Generic::List<ListenerCall*>;

struct ListenerCallList : System::Object
{
    CallList* m_PersistentCalls;
    CallList* m_RuntimeCalls;
    CallList* m_ExecutingCalls;
    bool m_NeedsUpdate;
    // Native only: the executing calls' element array and count as last rebuilt (the only
    // change the executing list sees), one load nearer than through the list.
    System::SZArray<ListenerCall*>* m_ExecutingItems;
    int32_t m_ExecutingCount;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static ListenerCallList* New() { return xelcor::New<ListenerCallList>(); }

    void AddPersistentCall(ListenerCall* call);
    void AddListener(ListenerCall* call);
    // Removes every runtime call that matches; persistent calls stay.
    void RemoveListener(System::Object* target, MethodInfo* method);
    void ClearPersistent();
    void Invoke(ArgumentArray* args)
    {
        InvokeEach(args, [](ListenerCall* call, ArgumentArray* callArgs) { call->InvokeVirtual(callArgs); });
    }

    // Invoke with each call run by invokeCall(call, args), which does what the call's Invoke
    // override does: a typed event runs the call kinds it knows without the indirect call.
    template <typename InvokeCall>
    void InvokeEach(ArgumentArray* args, InvokeCall invokeCall)
    {
        if (m_NeedsUpdate)
            UpdateExecutingCalls();
        // The count is read again at every step: a nested invocation may have rebuilt the list.
        // The index is below the count, so the element needs no range check of its own.
        for (int32_t i = 0; i < m_ExecutingCount; ++i)
            invokeCall(xelcor::NullCheck(m_ExecutingItems->Data()[i]), args);
    }

private:
    void UpdateExecutingCalls();
};
}
