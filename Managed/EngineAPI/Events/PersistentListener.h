#pragma once

// OrvexEngine.Events.PersistentListener: a listener stored with scene or prefab data. It names a
// target engine object, a method of it by name, how the method is called (the event's own
// arguments, nothing, or one stored constant) and whether it is on; the owning event turns it into
// a listener call at its first invocation after loading.

#include "Managed/EngineAPI/Events/ListenerArguments.h"
#include "Managed/EngineAPI/Events/ListenerCall.h"

namespace OrvexEngine::Events
{
struct SerializedEventBase;

struct PersistentListener : System::Object
{
    OrvexEngine::Object* m_Target;
    System::String* m_MethodName;
    ListenerMode m_Mode;
    ListenerArguments* m_Arguments;
    ListenerCallState m_CallState;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static PersistentListener* New() { return xelcor::New<PersistentListener>(); }

    // A live target and a method name; the call state does not count.
    bool IsValid();
    // Null when the listener is off, binds to nothing or has a mode outside the known ones.
    ListenerCall* GetRuntimeCall(SerializedEventBase* event);
    // A cached call passing the stored engine object, or null in its place when it is not of the
    // resolved argument type.
    static ListenerCall* CreateObjectCall(OrvexEngine::Object* target, MethodInfo* method, ListenerArguments* arguments);
    // OrvexEngine.Object unless the stored name names an engine-object class.
    static System::Type* ObjectArgumentType(ListenerArguments* arguments);
};
}
