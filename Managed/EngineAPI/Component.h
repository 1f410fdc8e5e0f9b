#pragma once

// The managed wrappers of components: Component, Behaviour and MonoBehaviour add no fields of
// their own, so the engine's two fields stay the only data of every wrapper. A component's
// queries run on its game object; the forwarding members raise NullReferenceException for a
// component without one.

#include "Managed/EngineAPI/ComponentSearch.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/SendMessageOptions.h"

namespace System::Collections
{
struct IEnumerator;
}

namespace OrvexEngine
{
struct Coroutine;
struct Transform;

struct Component : Object
{
    XELCOR_MANAGED_CLASS();

    Transform* get_transform();
    GameObject* get_gameObject();
    System::String* get_tag() { return OwnerOf(this)->get_tag(); }
    void set_tag(System::String* value) { OwnerOf(this)->set_tag(value); }
    bool CompareTag(System::String* tag);

    Component* GetComponent(System::String* type);
    Component* GetComponent(System::Type* type) { return OwnerOf(this)->GetComponent(type); }
    Component* GetComponentInChildren(System::Type* type, bool includeInactive)
    {
        return OwnerOf(this)->GetComponentInChildren(type, includeInactive);
    }
    Component* GetComponentInChildren(System::Type* type) { return GetComponentInChildren(type, false); }
    Component* GetComponentInParent(System::Type* type) { return OwnerOf(this)->GetComponentInParent(type); }
    System::SZArray<Component*>* GetComponents(System::Type* type) { return OwnerOf(this)->GetComponents(type); }
    System::SZArray<Component*>* GetComponentsInChildren(System::Type* type, bool includeInactive)
    {
        return OwnerOf(this)->GetComponentsInChildren(type, includeInactive);
    }
    System::SZArray<Component*>* GetComponentsInChildren(System::Type* type) { return GetComponentsInChildren(type, false); }
    System::SZArray<Component*>* GetComponentsInParent(System::Type* type, bool includeInactive)
    {
        return OwnerOf(this)->GetComponentsInParent(type, includeInactive);
    }
    System::SZArray<Component*>* GetComponentsInParent(System::Type* type) { return GetComponentsInParent(type, false); }
    // Fills the list with the game object's components of the type.
    void GetComponents(System::Type* type, System::Object* results);

    template <typename T>
    T* GetComponent()
    {
        return GetComponent<T>(this);
    }
    // The call as managed code makes it, receiver first: a null receiver raises before the engine
    // is asked.
    template <typename T>
    static T* GetComponent(Component* self)
    {
        return reinterpret_cast<T*>(GetComponentFastPath(self, System::Type::Of<T>()));
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false)
    {
        return GameObject::CastSingle<T>(GetComponentInChildren(System::Type::Of<T>(), includeInactive));
    }
    template <typename T>
    T* GetComponentInParent()
    {
        return GameObject::CastSingle<T>(GetComponentInParent(System::Type::Of<T>()));
    }
    template <typename T>
    System::SZArray<T*>* GetComponents()
    {
        return OwnerOf(this)->template GetComponents<T>();
    }
    template <typename T>
    void GetComponents(System::Collections::Generic::List<T*>* results)
    {
        GetComponents(System::Type::Of<T>(), GameObject::ListObject(results));
    }
    template <typename T>
    System::SZArray<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        return OwnerOf(this)->template GetComponentsInChildren<T>(includeInactive);
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* results)
    {
        OwnerOf(this)->template GetComponentsInChildren<T>(includeInactive, results);
    }
    template <typename T>
    void GetComponentsInChildren(System::Collections::Generic::List<T*>* results)
    {
        GetComponentsInChildren<T>(false, results);
    }
    template <typename T>
    System::SZArray<T*>* GetComponentsInParent(bool includeInactive = false)
    {
        return OwnerOf(this)->template GetComponentsInParent<T>(includeInactive);
    }
    template <typename T>
    void GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<T*>* results)
    {
        OwnerOf(this)->template GetComponentsInParent<T>(includeInactive, results);
    }

    void SendMessageUpwards(System::String* methodName, System::Object* value, SendMessageOptions options);
    void SendMessageUpwards(System::String* methodName, System::Object* value) { SendMessageUpwards(methodName, value, SendMessageOptions::RequireReceiver); }
    void SendMessageUpwards(System::String* methodName) { SendMessageUpwards(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessageUpwards(System::String* methodName, SendMessageOptions options) { SendMessageUpwards(methodName, nullptr, options); }
    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    void SendMessage(System::String* methodName, System::Object* value) { SendMessage(methodName, value, SendMessageOptions::RequireReceiver); }
    void SendMessage(System::String* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessage(System::String* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    void BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    void BroadcastMessage(System::String* methodName, System::Object* value) { BroadcastMessage(methodName, value, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(System::String* methodName) { BroadcastMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(System::String* methodName, SendMessageOptions options) { BroadcastMessage(methodName, nullptr, options); }

    static XelcorObject* GetComponentFastPath(Component* self, System::Type* type);
    // Moves on with every change to any component list, parent or behaviour script: what a walk
    // of components up a hierarchy found stays right while it stands still.
    static uint64_t GetComponentListVersion();
    // The owning game object of a forwarding member; none raises NullReferenceException.
    static GameObject* OwnerOf(Component* self);
};

struct Behaviour : Component
{
    XELCOR_MANAGED_CLASS();

    bool get_enabled();
    void set_enabled(bool value);
    bool get_isActiveAndEnabled();
};

// The base of every script component class.
struct MonoBehaviour : Behaviour
{
    XELCOR_MANAGED_CLASS();

    void Invoke(System::String* methodName, float time);
    void InvokeRepeating(System::String* methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(System::String* methodName);
    bool IsInvoking();
    bool IsInvoking(System::String* methodName);
    // The handle of the started coroutine, or null when it did not start.
    Coroutine* StartCoroutine(System::Collections::IEnumerator* routine);
    Coroutine* StartCoroutine(System::String* methodName, System::Object* value);
    Coroutine* StartCoroutine(System::String* methodName) { return StartCoroutine(methodName, nullptr); }
    void StopCoroutine(System::String* methodName);
    void StopCoroutine(System::Collections::IEnumerator* routine);
    void StopCoroutine(Coroutine* routine);
    void StopAllCoroutines();
    bool get_useGUILayout();
    void set_useGUILayout(bool value);
    static void print(System::Object* message);
};

// The base of script classes whose instances live without a game object.
struct ScriptableObject : Object
{
    XELCOR_MANAGED_CLASS();

    // Construction with new still yields a live object, after a warning from the engine.
    void _ctor();
    static ScriptableObject* CreateInstance(System::String* className);
    static ScriptableObject* CreateInstance(System::Type* type);
    template <typename T>
    static T* CreateInstance()
    {
        return xelcor::CastClass<T>(reinterpret_cast<XelcorObject*>(CreateInstance(System::Type::Of<T>())));
    }
};

struct Animator;
struct AnimatorStateInfo;
namespace Experimental::Director
{
struct AnimatorControllerPlayable;
}

// The base of scripts that an animator state machine calls. Each message has two forms, the
// second with the controller's playable; the animator calls a script's override by name, and
// these empty bodies answer for a script that overrides neither.
struct StateMachineBehaviour : ScriptableObject
{
    XELCOR_MANAGED_CLASS();

    using ControllerPlayable = Experimental::Director::AnimatorControllerPlayable;

    void OnStateEnter(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex);
    void OnStateUpdate(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex);
    void OnStateExit(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex);
    void OnStateMove(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex);
    void OnStateIK(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex);
    void OnStateMachineEnter(Animator* animator, int32_t stateMachinePathHash);
    void OnStateMachineExit(Animator* animator, int32_t stateMachinePathHash);
    void OnStateEnter(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex, ControllerPlayable* playable);
    void OnStateUpdate(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex, ControllerPlayable* playable);
    void OnStateExit(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex, ControllerPlayable* playable);
    void OnStateMove(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex, ControllerPlayable* playable);
    void OnStateIK(Animator* animator, AnimatorStateInfo stateInfo, int32_t layerIndex, ControllerPlayable* playable);
    void OnStateMachineEnter(Animator* animator, int32_t stateMachinePathHash, ControllerPlayable* playable);
    void OnStateMachineExit(Animator* animator, int32_t stateMachinePathHash, ControllerPlayable* playable);
};
}
