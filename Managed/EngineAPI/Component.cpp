/*
 * Registers the component and scriptable object classes with the managed runtime and implements
 * their members as thin calls into the engine. Each class definition binds managed names to C++
 * member functions; those bodies convert strings and enums, invoke an internal call wrapper and
 * give the returned object its managed type. Component's forwarding members in the header go
 * through OwnerOf to reach the game object. The wrappers must be instantiated before the bodies
 * that use them.
 */
#include "Managed/EngineAPI/Component.h"

#include "Managed/EngineAPI/ComponentInternalCalls.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Platform/AnimatorControllerPlayable.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/MonoBehaviourInternalCalls.h"
#include "Managed/EngineAPI/ScriptableObjectInternalCalls.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Each row expands to a wrapper named after its identifier, such as Component_get_transform, whose
// Invoke the bodies below call. A body can only use a call that has a row in one of these lists.
ORVEX_COMPONENT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_COMPONENT_QUERY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_BEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_MONOBEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SCRIPTABLE_OBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Component, OrvexEngine::kEngineImageName, "OrvexEngine", "Component", OrvexEngine::Object)
{
    using OrvexEngine::Component;
    c.Flags(kTypeAttributePublic);
    c.Method<&Component::CompareTag>("CompareTag");
    // GetComponent is overloaded and also a template, so its address is ambiguous until the cast
    // picks the form that takes a string.
    c.Method<static_cast<OrvexEngine::Component* (Component::*)(System::String*)>(&Component::GetComponent)>("GetComponent");
    c.Property<&Component::get_transform>("transform");
    c.Property<&Component::get_gameObject>("gameObject");
    // The accessors are the inline ones of the header, which read and write the tag on the owning
    // game object, not through an internal call on the component.
    c.Property<&Component::get_tag, &Component::set_tag>("tag");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Behaviour, OrvexEngine::kEngineImageName, "OrvexEngine", "Behaviour", OrvexEngine::Component)
{
    using OrvexEngine::Behaviour;
    c.Flags(kTypeAttributePublic);
    c.Property<&Behaviour::get_enabled, &Behaviour::set_enabled>("enabled");
    c.Property<&Behaviour::get_isActiveAndEnabled>("isActiveAndEnabled");
}

XELCOR_DEFINE_CLASS(OrvexEngine::MonoBehaviour, OrvexEngine::kEngineImageName, "OrvexEngine", "MonoBehaviour",
                    OrvexEngine::Behaviour)
{
    using OrvexEngine::MonoBehaviour;
    c.Flags(kTypeAttributePublic);
    c.Method<&MonoBehaviour::Invoke>("Invoke");
    c.Method<&MonoBehaviour::InvokeRepeating>("InvokeRepeating");
    // Both overloads are registered under one managed name, and the cast selects which C++
    // function each entry binds. The parameterless form and the one taking a method name must both
    // stay listed for managed callers to find either.
    c.Method<static_cast<void (MonoBehaviour::*)()>(&MonoBehaviour::CancelInvoke)>("CancelInvoke");
    c.Method<static_cast<void (MonoBehaviour::*)(System::String*)>(&MonoBehaviour::CancelInvoke)>("CancelInvoke");
    c.Method<static_cast<bool (MonoBehaviour::*)()>(&MonoBehaviour::IsInvoking)>("IsInvoking");
    c.Method<static_cast<bool (MonoBehaviour::*)(System::String*)>(&MonoBehaviour::IsInvoking)>("IsInvoking");
    c.Method<static_cast<OrvexEngine::Coroutine* (MonoBehaviour::*)(System::Collections::IEnumerator*)>(
        &MonoBehaviour::StartCoroutine)>("StartCoroutine");
    c.Method<static_cast<OrvexEngine::Coroutine* (MonoBehaviour::*)(System::String*, System::Object*)>(
        &MonoBehaviour::StartCoroutine)>("StartCoroutine");
    c.Method<static_cast<void (MonoBehaviour::*)(System::String*)>(&MonoBehaviour::StopCoroutine)>("StopCoroutine");
    c.Method<&MonoBehaviour::StopAllCoroutines>("StopAllCoroutines");
    c.Method<&MonoBehaviour::print>("print");
    c.Property<&MonoBehaviour::get_useGUILayout, &MonoBehaviour::set_useGUILayout>("useGUILayout");
}

XELCOR_DEFINE_CLASS(OrvexEngine::ScriptableObject, OrvexEngine::kEngineImageName, "OrvexEngine", "ScriptableObject",
                    OrvexEngine::Object)
{
    using OrvexEngine::ScriptableObject;
    c.Flags(kTypeAttributePublic);
    // Registered so that managed construction of a derived class can run this constructor, which
    // is where the native side of the object is created.
    c.Constructor<&ScriptableObject::_ctor>();
    c.Method<static_cast<ScriptableObject* (*)(System::String*)>(&ScriptableObject::CreateInstance)>("CreateInstance");
    c.Method<static_cast<ScriptableObject* (*)(System::Type*)>(&ScriptableObject::CreateInstance)>("CreateInstance");
}

XELCOR_DEFINE_CLASS(OrvexEngine::StateMachineBehaviour, OrvexEngine::kEngineImageName, "OrvexEngine", "StateMachineBehaviour",
                    OrvexEngine::ScriptableObject)
{
    using Behaviour = OrvexEngine::StateMachineBehaviour;
    using Info = OrvexEngine::AnimatorStateInfo;
    using Playable = Behaviour::ControllerPlayable;
    using StateForm = void (Behaviour::*)(OrvexEngine::Animator*, Info, int32_t);
    using StatePlayableForm = void (Behaviour::*)(OrvexEngine::Animator*, Info, int32_t, Playable*);
    using MachineForm = void (Behaviour::*)(OrvexEngine::Animator*, int32_t);
    using MachinePlayableForm = void (Behaviour::*)(OrvexEngine::Animator*, int32_t, Playable*);
    // Behaviour is a local alias for StateMachineBehaviour in this block, not the component class
    // of the same name. The abstract flag means that only derived classes can be instantiated.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    // Virtual dispatch exists in the managed class only: the C++ declarations are not virtual,
    // since a C++ virtual would add a hidden pointer to the object layout. A direct C++ call on
    // the base type therefore runs the empty body and not a script's override.
    c.Virtual<static_cast<StateForm>(&Behaviour::OnStateEnter)>("OnStateEnter");
    c.Virtual<static_cast<StateForm>(&Behaviour::OnStateUpdate)>("OnStateUpdate");
    c.Virtual<static_cast<StateForm>(&Behaviour::OnStateExit)>("OnStateExit");
    c.Virtual<static_cast<StateForm>(&Behaviour::OnStateMove)>("OnStateMove");
    c.Virtual<static_cast<StateForm>(&Behaviour::OnStateIK)>("OnStateIK");
    c.Virtual<static_cast<MachineForm>(&Behaviour::OnStateMachineEnter)>("OnStateMachineEnter");
    c.Virtual<static_cast<MachineForm>(&Behaviour::OnStateMachineExit)>("OnStateMachineExit");
    // The second form of each message shares its name with the first and differs by the trailing
    // playable parameter, so the two are separate virtual methods and overriding one leaves the
    // other alone.
    c.Virtual<static_cast<StatePlayableForm>(&Behaviour::OnStateEnter)>("OnStateEnter");
    c.Virtual<static_cast<StatePlayableForm>(&Behaviour::OnStateUpdate)>("OnStateUpdate");
    c.Virtual<static_cast<StatePlayableForm>(&Behaviour::OnStateExit)>("OnStateExit");
    c.Virtual<static_cast<StatePlayableForm>(&Behaviour::OnStateMove)>("OnStateMove");
    c.Virtual<static_cast<StatePlayableForm>(&Behaviour::OnStateIK)>("OnStateIK");
    c.Virtual<static_cast<MachinePlayableForm>(&Behaviour::OnStateMachineEnter)>("OnStateMachineEnter");
    c.Virtual<static_cast<MachinePlayableForm>(&Behaviour::OnStateMachineExit)>("OnStateMachineExit");
}

namespace OrvexEngine
{
using namespace InternalCalls;

Transform* Component::get_transform() { return ManagedAs<Transform>(Component_get_transform::Invoke(this)); }
GameObject* Component::get_gameObject() { return ManagedAs<GameObject>(Component_get_gameObject::Invoke(this)); }
bool Component::CompareTag(System::String* tag) { return Component_CompareTag::Invoke(this, RawString(tag)); }

uint64_t Component::GetComponentListVersion() { return Component_INTERNAL_CALL_GetComponentListVersion::Invoke(); }

// The name lookup goes to the engine with the component itself, whereas the overload taking a Type
// first resolves the game object through OwnerOf.
Component* Component::GetComponent(System::String* type)
{
    return ManagedAs<Component>(Component_GetComponent::Invoke(this, RawString(type)));
}

// The list arrives as a plain object because its element type varies with the caller; the type
// argument travels beside it. Results come back through that list, so nothing is returned.
void Component::GetComponents(System::Type* type, System::Object* results)
{
    Component_GetComponentsForListInternal::Invoke(this, type, results);
}

// The shorter overloads in the header end here, with a null value and RequireReceiver filled in
// where the caller gave none. The options cross the boundary as a 32-bit integer, so the enum's
// numeric values are part of the contract with the engine.
void Component::SendMessageUpwards(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    Component_SendMessageUpwards::Invoke(this, RawString(methodName), value, static_cast<int32_t>(options));
}

void Component::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    Component_SendMessage::Invoke(this, RawString(methodName), value, static_cast<int32_t>(options));
}

void Component::BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    Component_BroadcastMessage::Invoke(this, RawString(methodName), value, static_cast<int32_t>(options));
}

// The engine receives only the address of marker, yet the answer is read from found. The placement
// of these two fields relative to each other is thus part of the call's contract, and the struct
// must not be rearranged on its own.
XelcorObject* Component::GetComponentFastPath(Component* self, System::Type* type)
{
    ComponentFastPathResult result;
    // Has to come before the call, so that a null receiver raises in managed terms and does not
    // reach the engine.
    xelcor::NullCheck(self);
    Component_GetComponentFastPath::Invoke(self, type, &result.marker);
    return result.found;
}

// The inner check covers a null component, the outer one a component whose game object is null.
// Callers can use the result without a test of their own.
GameObject* Component::OwnerOf(Component* self)
{
    return xelcor::NullCheck(xelcor::NullCheck(self)->get_gameObject());
}

bool Behaviour::get_enabled() { return Behaviour_get_enabled::Invoke(this); }
void Behaviour::set_enabled(bool value) { Behaviour_set_enabled::Invoke(this, value); }
bool Behaviour::get_isActiveAndEnabled() { return Behaviour_get_isActiveAndEnabled::Invoke(this); }

void MonoBehaviour::Invoke(System::String* methodName, float time) { MonoBehaviour_Invoke::Invoke(this, RawString(methodName), time); }

void MonoBehaviour::InvokeRepeating(System::String* methodName, float time, float repeatRate)
{
    MonoBehaviour_InvokeRepeating::Invoke(this, RawString(methodName), time, repeatRate);
}

// Without a name the request goes to a separate internal call that covers all pending invocations;
// it is not the named call with a null string. IsInvoking is split the same way.
void MonoBehaviour::CancelInvoke() { MonoBehaviour_Internal_CancelInvokeAll::Invoke(this); }
void MonoBehaviour::CancelInvoke(System::String* methodName) { MonoBehaviour_CancelInvoke::Invoke(this, RawString(methodName)); }
bool MonoBehaviour::IsInvoking() { return MonoBehaviour_Internal_IsInvokingAll::Invoke(this); }
bool MonoBehaviour::IsInvoking(System::String* methodName) { return MonoBehaviour_IsInvoking::Invoke(this, RawString(methodName)); }

// Takes an enumerator that the caller has already created, while the overload below passes a
// method name and one optional argument for the engine to start from.
Coroutine* MonoBehaviour::StartCoroutine(System::Collections::IEnumerator* routine)
{
    return ManagedAs<Coroutine>(MonoBehaviour_StartCoroutine_Auto::Invoke(this, routine));
}

Coroutine* MonoBehaviour::StartCoroutine(System::String* methodName, System::Object* value)
{
    return ManagedAs<Coroutine>(MonoBehaviour_StartCoroutine::Invoke(this, RawString(methodName), value));
}

// A coroutine can be stopped by method name, by enumerator or by handle, and each key has its own
// internal call. Passing a literal nullptr does not compile, because the three pointer overloads
// are equally good matches.
void MonoBehaviour::StopCoroutine(System::String* methodName) { MonoBehaviour_StopCoroutine::Invoke(this, RawString(methodName)); }
void MonoBehaviour::StopCoroutine(System::Collections::IEnumerator* routine) { MonoBehaviour_StopCoroutineViaEnumerator_Auto::Invoke(this, routine); }
void MonoBehaviour::StopCoroutine(Coroutine* routine) { MonoBehaviour_StopCoroutine_Auto::Invoke(this, routine); }
void MonoBehaviour::StopAllCoroutines() { MonoBehaviour_StopAllCoroutines::Invoke(this); }
bool MonoBehaviour::get_useGUILayout() { return MonoBehaviour_get_useGUILayout::Invoke(this); }
void MonoBehaviour::set_useGUILayout(bool value) { MonoBehaviour_set_useGUILayout::Invoke(this, value); }
void MonoBehaviour::print(System::Object* message) { Debug::Log(message); }

// The base constructor runs first, then the engine is handed the managed object to create its
// native counterpart. Derived constructors have to reach this one, or that second step is skipped.
void ScriptableObject::_ctor()
{
    Object::_ctor();
    ScriptableObject_Internal_CreateScriptableObject::Invoke(this);
}

ScriptableObject* ScriptableObject::CreateInstance(System::String* className)
{
    return ManagedAs<ScriptableObject>(ScriptableObject_CreateInstance::Invoke(RawString(className)));
}

// The template CreateInstance<T> in the header comes through here and then casts the result to T.
ScriptableObject* ScriptableObject::CreateInstance(System::Type* type)
{
    return ManagedAs<ScriptableObject>(ScriptableObject_CreateInstanceFromType::Invoke(type));
}
}

namespace OrvexEngine
{
// The bodies are empty on purpose: a script overrides only the messages it needs, and the others
// do nothing. The parameters stay unnamed because they are unused.
void StateMachineBehaviour::OnStateEnter(Animator*, AnimatorStateInfo, int32_t) {}
void StateMachineBehaviour::OnStateUpdate(Animator*, AnimatorStateInfo, int32_t) {}
void StateMachineBehaviour::OnStateExit(Animator*, AnimatorStateInfo, int32_t) {}
void StateMachineBehaviour::OnStateMove(Animator*, AnimatorStateInfo, int32_t) {}
void StateMachineBehaviour::OnStateIK(Animator*, AnimatorStateInfo, int32_t) {}
void StateMachineBehaviour::OnStateMachineEnter(Animator*, int32_t) {}
void StateMachineBehaviour::OnStateMachineExit(Animator*, int32_t) {}
// This form does not forward to the one without the playable, so a call to it on the base has no
// effect on the shorter form.
void StateMachineBehaviour::OnStateEnter(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable*) {}
void StateMachineBehaviour::OnStateUpdate(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable*) {}
void StateMachineBehaviour::OnStateExit(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable*) {}
void StateMachineBehaviour::OnStateMove(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable*) {}
void StateMachineBehaviour::OnStateIK(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable*) {}
void StateMachineBehaviour::OnStateMachineEnter(Animator*, int32_t, ControllerPlayable*) {}
void StateMachineBehaviour::OnStateMachineExit(Animator*, int32_t, ControllerPlayable*) {}
}
