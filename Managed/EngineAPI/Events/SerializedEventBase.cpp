/*
 * Registers the event base class with the runtime, resolves stored listeners to methods of their
 * targets, and keeps the calls built from persistent listeners in step with the stored data.
 * Loading drops the built calls and raises m_CallsDirty; the next Invoke rebuilds them through
 * RefreshPersistentCalls before m_Calls runs. Resolution turns a listener's mode into a list of
 * parameter types, then searches the target's class chain for a method that fits. Only the
 * EventDefined mode depends on the derived event class, which supplies its own types through the
 * FindMethodImpl override.
 */
#include "Managed/EngineAPI/Events/SerializedEventBase.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Events::SerializedEventBase, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "SerializedEventBase",
                    System::Object)
{
    using OrvexEngine::Events::SerializedEventBase;
    using System::Reflection::MethodInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    c.Field<&SerializedEventBase::m_Calls>("m_Calls", kFieldPrivate);
    // This group and m_TypeName carry SerializeField; m_Calls and m_CallsDirty do not, as they
    // hold run-time state that is set up again from the group.
    c.Field<&SerializedEventBase::m_PersistentCalls>("m_PersistentCalls", kFieldPrivate)
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_PersistentListeners")
        .Attribute<OrvexEngine::SerializeField>();
    c.Field<&SerializedEventBase::m_TypeName>("m_TypeName", kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    c.Field<&SerializedEventBase::m_CallsDirty>("m_CallsDirty", kFieldPrivate);
    c.Constructor<&SerializedEventBase::_ctor>();
    c.Virtual<&SerializedEventBase::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&SerializedEventBase::OnAfterDeserialize>("OnAfterDeserialize");
    // Both slots are registered as abstract and filled by the derived events under the same names,
    // so the names here and there must agree.
    c.Virtual<&SerializedEventBase::FindMethodImpl>("FindMethodImpl", kMethodFamily | kMethodAbstract);
    c.Virtual<&SerializedEventBase::CreateCall>("CreateCall", kMethodFamily | kMethodAbstract);
    c.Virtual<&SerializedEventBase::ToString>("ToString");
    // FindMethod is overloaded, so the cast picks which overload's address is registered. Both
    // keep one managed name and differ by their parameters alone.
    c.Method<static_cast<MethodInfo* (SerializedEventBase::*)(OrvexEngine::Events::PersistentListener*)>(&SerializedEventBase::FindMethod)>(
        "FindMethod");
    c.Method<static_cast<MethodInfo* (SerializedEventBase::*)(System::String*, System::Object*, OrvexEngine::Events::ListenerMode,
                                                               System::Type*)>(&SerializedEventBase::FindMethod)>("FindMethod");
    c.Method<&SerializedEventBase::FindValidMethod>("FindValidMethod");
    c.Method<&SerializedEventBase::MarkPersistentCallsDirty>("MarkPersistentCallsDirty", kMethodPrivate);
    c.Method<&SerializedEventBase::RefreshPersistentCalls>("RefreshPersistentCalls", kMethodPrivate);
    c.Method<&SerializedEventBase::AddCall>("AddCall", kMethodFamily);
    c.Method<&SerializedEventBase::RemoveListener>("RemoveListener", kMethodFamily);
    c.Method<&SerializedEventBase::Invoke>("Invoke", kMethodFamily);
}

namespace OrvexEngine::Events
{
namespace
{
constexpr auto kInstanceMethods = System::Reflection::BindingFlags::Instance | System::Reflection::BindingFlags::Public |
                                  System::Reflection::BindingFlags::NonPublic;

// An empty list gives an array of length zero, not null; the Void mode relies on it to ask for a
// method without parameters.
System::SZArray<System::Type*>* TypeList(std::initializer_list<System::Type*> types)
{
    auto* list = System::SZArray<System::Type*>::New(static_cast<int32_t>(types.size()));
    int32_t i = 0;
    for (System::Type* type : types)
        list->Data()[i++] = type;
    return list;
}

// A method taking object is no match for an int listener although boxing would pass the value.
bool AgreesOnPrimitives(MethodInfo* method, System::SZArray<System::Type*>* argumentTypes)
{
    // Only the primitive flag is compared, position by position: for {int}, an object parameter
    // fails (false against true), while a float parameter would pass here and is left to GetMethod
    // to judge. The list must have at least as many entries as the method has parameters.
    const std::vector<XelcorType*>& parameters = method->Method()->parameterTypes;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (System::Type::Of(parameters[i]->klass)->get_IsPrimitive() != argumentTypes->Data()[i]->get_IsPrimitive())
            return false;
    return true;
}
}

void SerializedEventBase::_ctor()
{
    // Starting dirty makes the first invocation build the calls. klass is the object's run-time
    // class, so the stored type name is that of the derived event, not of this base.
    m_CallsDirty = true;
    m_Calls = ListenerCallList::New();
    m_PersistentCalls = PersistentListenerGroup::New();
    m_TypeName = System::Type::Of(klass)->get_AssemblyQualifiedName();
}

void SerializedEventBase::OnAfterDeserialize()
{
    MarkPersistentCallsDirty();
    m_TypeName = System::Type::Of(klass)->get_AssemblyQualifiedName();
}

MethodInfo* SerializedEventBase::FindMethodImpl(System::String*, System::Object*)
{
    // Reached only when no override stands in the slot or the base is named explicitly; raising
    // leaves the function, hence no return.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "SerializedEventBase.FindMethodImpl");
}

ListenerCall* SerializedEventBase::CreateCall(System::Object*, MethodInfo*)
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "SerializedEventBase.CreateCall");
}

// The null check in the first statement also covers the reads in the second, so a null listener
// raises before any field is touched.
MethodInfo* SerializedEventBase::FindMethod(PersistentListener* listener)
{
    System::Type* argumentType = PersistentListener::ObjectArgumentType(xelcor::NullCheck(listener)->m_Arguments);
    return FindMethod(listener->m_MethodName, listener->m_Target, listener->m_Mode, argumentType);
}

// Each fixed mode names its one parameter type, so a listener in mode Int is looked up with
// {int32_t}. EventDefined goes through the virtual call instead: on a SerializedEvent<float> it
// looks for a method taking one float. A mode outside the listed values gives null.
MethodInfo* SerializedEventBase::FindMethod(System::String* name, System::Object* target, ListenerMode mode, System::Type* argumentType)
{
    switch (mode)
    {
        case ListenerMode::EventDefined: return FindMethodImplVirtual(name, target);
        case ListenerMode::Void: return FindValidMethod(target, name, TypeList({}));
        case ListenerMode::Object:
            // Without a stored argument type the search asks for a method accepting the general
            // engine object.
            return FindValidMethod(target, name, TypeList({argumentType != nullptr ? argumentType : System::Type::Of<OrvexEngine::Object>()}));
        case ListenerMode::Int: return FindValidMethod(target, name, TypeList({System::Type::Of<int32_t>()}));
        case ListenerMode::Float: return FindValidMethod(target, name, TypeList({System::Type::Of<float>()}));
        case ListenerMode::String: return FindValidMethod(target, name, TypeList({System::Type::Of<System::String*>()}));
        case ListenerMode::Bool: return FindValidMethod(target, name, TypeList({System::Type::Of<bool>()}));
        default: return nullptr;
    }
}

MethodInfo* SerializedEventBase::FindValidMethod(System::Object* target, System::String* name, System::SZArray<System::Type*>* argumentTypes)
{
    XelcorClass* root = System::Object::Class();
    // The walk stops before System.Object, so a target of exactly that class gives null, while a
    // null target raises. A method that fails the primitive test does not end the search; the next
    // base is still tried.
    for (XelcorClass* klass = xelcor::NullCheck(target)->klass; klass != nullptr && klass != root; klass = klass->parent)
    {
        MethodInfo* method = System::Type::Of(klass)->GetMethod(name, kInstanceMethods, nullptr, argumentTypes, nullptr);
        if (method != nullptr && AgreesOnPrimitives(method, argumentTypes))
            return method;
    }
    return nullptr;
}

void SerializedEventBase::MarkPersistentCallsDirty()
{
    // Clearing now as well as raising the flag means that no outdated call stays in the list until
    // the next invocation.
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

void SerializedEventBase::BuildPersistentCalls()
{
    // Built into a list of its own and taken over only when complete: a build that fails part-way
    // leaves no calls behind that the next attempt would add a second time.
    ListenerCallList* built = ListenerCallList::New();
    m_PersistentCalls->Initialize(built, this);
    // Clearing before the copy makes the rebuild replace the persistent calls rather than append
    // to them.
    m_Calls->ClearPersistent();
    for (int32_t i = 0; i < built->m_PersistentCalls->get_Count(); ++i)
        m_Calls->AddPersistentCall(built->m_PersistentCalls->get_Item(i));
    // Lowered last: if Initialize raises, the flag stays up and the next invocation builds again.
    m_CallsDirty = false;
}

void SerializedEventBase::Invoke(ArgumentArray* args)
{
    // Must come before the list runs, or persistent listeners changed since the last build would
    // be left out.
    RefreshPersistentCalls();
    m_Calls->Invoke(args);
}

System::String* SerializedEventBase::ToString()
{
    // The qualified call bypasses virtual dispatch, which would lead straight back here.
    return System::String::Concat(System::Object::ToString(), System::String::FromUtf8(" "),
                                  System::String::FromUtf8(xelcor::FullName(klass)));
}
}
