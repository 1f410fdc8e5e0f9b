/*
 * Turns a stored listener into a callable one. GetRuntimeCall asks the event for the method, then
 * picks the call type by mode: the event's own, one without arguments, or one that carries a
 * stored constant. Object constants take a longer path, because their argument type is known only
 * by name: ObjectArgumentType resolves it, CreateObjectCall fits the argument to it, and the call
 * is built either from the matching generic instantiation or from the OrvexEngine.Object one.
 */
#include "Managed/EngineAPI/Events/PersistentListener.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Events/CachedListenerCall.h"
#include "Managed/EngineAPI/Events/SerializedEventBase.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Events::PersistentListener, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "PersistentListener",
                    System::Object)
{
    using OrvexEngine::SerializeField;
    using OrvexEngine::Events::PersistentListener;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributeSerializable);
    c.Field<&PersistentListener::m_Target>("m_Target", kFieldPrivate).Attribute<FormerlySerializedAsAttribute>("instance").Attribute<SerializeField>();
    c.Field<&PersistentListener::m_MethodName>("m_MethodName", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("methodName")
        .Attribute<SerializeField>();
    c.Field<&PersistentListener::m_Mode>("m_Mode", kFieldPrivate).Attribute<FormerlySerializedAsAttribute>("mode").Attribute<SerializeField>();
    c.Field<&PersistentListener::m_Arguments>("m_Arguments", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("arguments")
        .Attribute<SerializeField>();
    // Data stored under either older name loads into the call state by number: 0 reads as Off and
    // 1 as EditorAndRuntime.
    c.Field<&PersistentListener::m_CallState>("m_CallState", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("m_Enabled")
        .Attribute<FormerlySerializedAsAttribute>("enabled")
        .Attribute<SerializeField>();
    c.Constructor<&PersistentListener::_ctor>();
    c.Method<&PersistentListener::IsValid>("IsValid");
    c.Method<&PersistentListener::GetRuntimeCall>("GetRuntimeCall");
    c.Method<&PersistentListener::CreateObjectCall>("CreateObjectCall", kMethodPrivate);
}

namespace OrvexEngine::Events
{
namespace
{
// Completes a type name stored without an assembly, so "OrvexEngine.Object" is looked up in the
// engine's own assembly.
constexpr char kEngineAssemblySuffix[] = ", OrvexEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

using ObjectCall = CachedListenerCall<OrvexEngine::Object*>;

// The engine-object call stands in for an argument class whose own call type the program does
// not hold: the method must take the resolved type or one of its bases, as an action of that
// type would demand, and the stored argument was already checked against that type.
ListenerCall* NewEngineObjectCall(OrvexEngine::Object* target, MethodInfo* method, System::Type* argumentType, OrvexEngine::Object* argument)
{
    XelcorMethod* record = method->Method();
    // Fits an instance method that returns void and takes one by-value parameter whose class is
    // the argument type or a base of it. With a Texture argument type, a method taking
    // OrvexEngine.Object fits, while one taking an unrelated Material does not. The target must
    // also be an instance of the declaring class.
    bool fits = record->returnType->klass == xelcor::ClassOf<void>() && record->ParameterCount() == 1 &&
                !record->parameterTypes[0]->byRef &&
                xelcor::ClassIsSubclassOf(argumentType->TypeClass(), record->parameterTypes[0]->klass, true) &&
                !record->IsStatic() && xelcor::IsInstanceOfClass(target, record->klass);
    // NewObject runs no constructor, so the base one is called by hand and the argument array and
    // delegate are filled in below. The misfit is raised only after the base constructor, which
    // lets its null-argument errors come first.
    auto* call = reinterpret_cast<ObjectCall*>(xelcor::NewObject(ObjectCall::Class()));
    call->ListenerCall::_ctor(target, method);
    if (!fits)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Error binding to target method.");
    call->m_Arg1 = ArgumentArray::New(1);
    // The action is typed for OrvexEngine.Object even when the method takes a derived class, so
    // the test in fits is what keeps the argument suitable for the parameter.
    call->m_Delegate = static_cast<ObjectCall::Action*>(
        System::Delegate::CreateForMethod(ObjectCall::Action::Class(), target, record));
    call->m_Arg1->Data()[0] = argument;
    return call;
}

// The cached call type made for the argument class, through its (target, method, argument)
// constructor; null when the program holds no such instantiation.
ListenerCall* NewTypedObjectCall(OrvexEngine::Object* target, MethodInfo* method, System::Type* argumentType, OrvexEngine::Object* argument)
{
    XelcorClass* callClass = xelcor::FindInflatedClass(ObjectCall::Class()->genericDefinition, {argumentType->TypeClass()});
    if (callClass == nullptr)
        return nullptr;
    // The constructor is selected by its exact parameter types, in the same order as the arguments
    // below; changing one array means changing the other.
    auto* parameterTypes = System::SZArray<System::Type*>::New(3);
    parameterTypes->Data()[0] = System::Type::Of<System::Object*>();
    parameterTypes->Data()[1] = System::Type::Of<MethodInfo*>();
    parameterTypes->Data()[2] = argumentType;
    System::Reflection::ConstructorInfo* constructor = System::Type::Of(callClass)->GetConstructor(parameterTypes);
    if (constructor == nullptr)
        return nullptr;
    auto* arguments = System::SZArray<System::Object*>::New(3);
    arguments->Data()[0] = target;
    arguments->Data()[1] = method;
    arguments->Data()[2] = argument;
    System::Object* created = nullptr;
    try
    {
        created = constructor->Invoke(arguments);
    }
    catch (const xelcor::ManagedException& raised)
    {
        // The binding error reaches the event's caller as itself, as a direct construction raises it.
        auto* wrapper = static_cast<System::Exception*>(raised.Exception());
        // Without an inner exception there is nothing to unwrap, so the exception goes on
        // unchanged.
        if (wrapper->_innerException == nullptr)
            throw;
        xelcor::Raise(wrapper->_innerException);
    }
    return xelcor::IsInstance<ListenerCall>(created);
}
}

// The target and method name stay null, so a new listener fails IsValid until both are set.
void PersistentListener::_ctor()
{
    m_Mode = ListenerMode::EventDefined;
    m_Arguments = ListenerArguments::New();
    m_CallState = ListenerCallState::RuntimeOnly;
}

bool PersistentListener::IsValid()
{
    // The inequality operator counts a destroyed target as null, so such a listener is invalid
    // even though its pointer is still set.
    return OrvexEngine::Object::op_Inequality(m_Target, nullptr) && !System::String::IsNullOrEmpty(m_MethodName);
}

System::Type* PersistentListener::ObjectArgumentType(ListenerArguments* arguments)
{
    System::Type* engineObject = System::Type::Of<OrvexEngine::Object>();
    System::String* name = xelcor::NullCheck(arguments)->m_ObjectArgumentAssemblyTypeName;
    if (System::String::IsNullOrEmpty(name))
        return engineObject;
    System::Type* found = nullptr;
    // A name without a comma carries no assembly and is tried in the engine's first. "Game.Door,
    // Game" has one and goes straight to the lookup below, which also serves as the second try for
    // a bare name. Passing false makes a failed lookup return null instead of raising.
    if (name->IndexOf(u',') < 0)
        found = System::Type::GetType(System::String::Concat(name, System::String::FromUtf8(kEngineAssemblySuffix)), false);
    if (found == nullptr)
        found = System::Type::GetType(name, false);
    // Only an engine-object class can receive the stored object; anything else reads as the base.
    if (found == nullptr || !xelcor::ClassIsSubclassOf(found->TypeClass(), engineObject->TypeClass(), false))
        return engineObject;
    return found;
}

ListenerCall* PersistentListener::CreateObjectCall(OrvexEngine::Object* target, MethodInfo* method, ListenerArguments* arguments)
{
    // Comes before the argument is read, because ObjectArgumentType also null-checks arguments.
    System::Type* argumentType = ObjectArgumentType(arguments);
    OrvexEngine::Object* argument = arguments->m_ObjectArgument;
    // A live object of an unrelated class is passed as null; a destroyed one is passed as it is.
    if (OrvexEngine::Object::op_Inequality(argument, nullptr) && !argumentType->IsInstanceOfType(argument))
        argument = nullptr;
    // Falls through only when no typed call could be made; a method that does not fit raises from
    // the typed constructor and never reaches the second form.
    if (ListenerCall* call = NewTypedObjectCall(target, method, argumentType, argument))
        return call;
    return NewEngineObjectCall(target, method, argumentType, argument);
}

// Does not test IsValid itself; PersistentListenerGroup does that before calling.
ListenerCall* PersistentListener::GetRuntimeCall(SerializedEventBase* event)
{
    // Tested before the method lookup, so a listener that is off costs no search and cannot fail
    // on a missing method.
    if (event == nullptr || m_CallState == ListenerCallState::Off)
        return nullptr;
    MethodInfo* method = event->FindMethod(this);
    if (method == nullptr)
        return nullptr;
    // The mode comes from stored data and can hold any integer, so a value such as 7 ends in the
    // default and yields no call. Only the stored-constant modes read m_Arguments.
    switch (m_Mode)
    {
        case ListenerMode::EventDefined: return event->CreateCallVirtual(m_Target, method);
        case ListenerMode::Void: return MethodListenerCall<>::New(m_Target, method);
        case ListenerMode::Object: return CreateObjectCall(m_Target, method, m_Arguments);
        case ListenerMode::Int: return CachedListenerCall<int32_t>::New(m_Target, method, m_Arguments->m_IntArgument);
        case ListenerMode::Float: return CachedListenerCall<float>::New(m_Target, method, m_Arguments->m_FloatArgument);
        case ListenerMode::String: return CachedListenerCall<System::String*>::New(m_Target, method, m_Arguments->m_StringArgument);
        case ListenerMode::Bool: return CachedListenerCall<bool>::New(m_Target, method, m_Arguments->m_BoolArgument);
        default: return nullptr;
    }
}
}
