#pragma once

// OrvexEngine.Events.SerializedEventBase: an event field of a component holding persistent
// listeners (stored with the component's data) and runtime listeners (added by code). Invoking it
// runs the persistent ones first, then the runtime ones. The persistent calls are built at the
// first invocation after construction or loading, never at load time.

#include "Managed/EngineAPI/Events/ListenerCallList.h"
#include "Managed/EngineAPI/Events/PersistentListenerGroup.h"

namespace OrvexEngine::Events
{
struct SerializedEventBase : System::Object
{
    ListenerCallList* m_Calls;
    PersistentListenerGroup* m_PersistentCalls;
    System::String* m_TypeName;
    bool m_CallsDirty;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    void OnBeforeSerialize() {}
    // Loaded data: the built persistent calls go at once, the new ones are built at the next
    // invocation; the stored type name gives way to the object's own.
    void OnAfterDeserialize();
    // The method taking this event's own argument types; null when none.
    MethodInfo* FindMethodImpl(System::String* name, System::Object* target);
    // A call passing this event's own arguments.
    ListenerCall* CreateCall(System::Object* target, MethodInfo* method);

    MethodInfo* FindMethodImplVirtual(System::String* name, System::Object* target)
    {
        return xelcor::CallVirtual<&SerializedEventBase::FindMethodImpl>(this, name, target);
    }
    ListenerCall* CreateCallVirtual(System::Object* target, MethodInfo* method)
    {
        return xelcor::CallVirtual<&SerializedEventBase::CreateCall>(this, target, method);
    }

    MethodInfo* FindMethod(PersistentListener* listener);
    MethodInfo* FindMethod(System::String* name, System::Object* target, ListenerMode mode, System::Type* argumentType);
    // The instance method of that name whose parameters accept the types and agree with them on
    // being primitive, searched from the target's class towards its bases (private methods of a
    // base are found there); static methods never.
    static MethodInfo* FindValidMethod(System::Object* target, System::String* name, System::SZArray<System::Type*>* argumentTypes);

    void MarkPersistentCallsDirty();
    void RefreshPersistentCalls()
    {
        if (m_CallsDirty)
            BuildPersistentCalls();
    }
    void AddCall(ListenerCall* call) { m_Calls->AddListener(call); }
    // Runtime listeners only.
    void RemoveListener(System::Object* target, MethodInfo* method) { m_Calls->RemoveListener(target, method); }
    void Invoke(ArgumentArray* args);
    System::String* ToString();

private:
    void BuildPersistentCalls();
};
}
