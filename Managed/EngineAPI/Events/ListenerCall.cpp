/*
 * Supplies the base behaviour behind typed listener calls: null checks at construction, the shared
 * argument errors, the test for a destroyed target, and the lookup of a class's Invoke override.
 * InvokeVirtual in the header asks ResolveInvoke for an entry once per object and then calls it
 * directly. Derived calls use EngineObjectTarget to decide whether a delegate's target needs a
 * liveness check at all.
 */
#include "Managed/EngineAPI/Events/ListenerCall.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Events::ListenerCall, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "ListenerCall", System::Object)
{
    using OrvexEngine::Events::ListenerCall;
    c.Flags(kTypeAttributeAbstract);
    c.Constructor<static_cast<void (ListenerCall::*)()>(&ListenerCall::_ctor)>();
    c.Constructor<static_cast<void (ListenerCall::*)(System::Object*, System::Reflection::MethodInfo*)>(&ListenerCall::_ctor)>();
    c.Abstract<&ListenerCall::Invoke>("Invoke");
    c.Abstract<&ListenerCall::Matches>("Matches");
    c.Method<&ListenerCall::AllowInvoke>("AllowInvoke", kMethodFamily);
}

namespace OrvexEngine::Events
{
// The argument must not be null, because its class is read for the message; CheckArgumentType
// returns early on null, so it keeps to this.
void RaiseWrongArgumentType(System::Object* argument, XelcorClass* expected)
{
    std::string message = "Passed argument 'args' is of the wrong type. Type:" + xelcor::FullName(argument->klass) +
                          " Expected:" + xelcor::FullName(expected);
    xelcor::RaiseCorlibException("System", "ArgumentException", message.c_str());
}

void RaiseWrongArgumentCount()
{
    xelcor::RaiseCorlibException("System", "ArgumentException", "Passed argument 'args' is invalid size. Expected size is the event's argument count");
}

void ListenerCall::_ctor(System::Object* target, MethodInfo* method)
{
    if (target == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: target");
    if (method == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: theFunction");
}

// Registered as abstract, so InvokeVirtual reaches an override; the body exists to give the slot a
// method record, which ResolveInvoke looks up.
void ListenerCall::Invoke(ArgumentArray*)
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "ListenerCall.Invoke");
}

bool ListenerCall::Matches(System::Object*, MethodInfo*)
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "ListenerCall.Matches");
}

bool ListenerCall::AllowInvoke(System::Delegate* action)
{
    OrvexEngine::Object* target = EngineObjectTarget(xelcor::NullCheck(action));
    // A null here means a static method or a target that is no engine object, and both may run. A
    // destroyed engine object still has a non-null pointer, so only its own inequality operator
    // can tell that it is gone.
    return target == nullptr || OrvexEngine::Object::op_Inequality(target, nullptr);
}

// Reads the action without a null check; AllowInvoke and the typed calls check it first.
OrvexEngine::Object* ListenerCall::EngineObjectTarget(System::Delegate* action)
{
    System::Object* target = action->m_target;
    if (target == nullptr)
        return nullptr;
    // Engine objects are classes, so the base-class chain answers without the interface search.
    static XelcorClass* const s_EngineObject = OrvexEngine::Object::Class();
    for (const XelcorClass* klass = target->klass; klass != nullptr; klass = klass->parent)
        if (klass == s_EngineObject)
            return static_cast<OrvexEngine::Object*>(target);
    return nullptr;
}

ListenerCall::InvokeEntry ListenerCall::ResolveInvoke(XelcorClass* klass)
{
    // Describes the class first, so that the method record exists.
    ListenerCall::Class();
    XelcorMethod* method = xelcor::ResolveVirtualMethod(klass, xelcor::MethodOf<&ListenerCall::Invoke>::record);
    return reinterpret_cast<InvokeEntry>(method->function);
}
}
