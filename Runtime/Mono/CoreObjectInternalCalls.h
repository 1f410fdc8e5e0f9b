#pragma once

// The internal calls behind the managed core object classes: OrvexEngine.Object,
// Component, Behaviour and MonoBehaviour. One list per class; a row is
//   X(NativeName, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// and instance calls take their receiver wrapper first.

#include "Platform/Xelcor/InternalCalls.h"

#define ORVEX_OBJECT_NATIVE_INTERNAL_CALLS(X)                                                                        \
    X(Object_Destroy, void, (XelcorObject*, float), "OrvexEngine.Object::Destroy", "(OrvexEngine.Object,System.Single)") \
    X(Object_DestroyObject, void, (XelcorObject*, float), "OrvexEngine.Object::DestroyObject",                        \
      "(OrvexEngine.Object,System.Single)")                                                                           \
    X(Object_DestroyImmediate, void, (XelcorObject*, bool), "OrvexEngine.Object::DestroyImmediate",                   \
      "(OrvexEngine.Object,System.Boolean)")                                                                          \
    X(Object_get_name, XelcorString*, (XelcorObject*), "OrvexEngine.Object::get_name", "()")                          \
    X(Object_set_name, void, (XelcorObject*, XelcorString*), "OrvexEngine.Object::set_name", "(System.String)")       \
    X(Object_get_hideFlags, int32_t, (XelcorObject*), "OrvexEngine.Object::get_hideFlags", "()")                      \
    X(Object_set_hideFlags, void, (XelcorObject*, int32_t), "OrvexEngine.Object::set_hideFlags",                      \
      "(OrvexEngine.HideFlags)")                                                                                      \
    X(Object_ToString, XelcorString*, (XelcorObject*), "OrvexEngine.Object::ToString", "(OrvexEngine.Object)")

#define ORVEX_COMPONENT_INTERNAL_CALLS(X)                                                                            \
    X(Component_get_gameObject, XelcorObject*, (XelcorObject*), "OrvexEngine.Component::get_gameObject", "()")        \
    X(Component_get_transform, XelcorObject*, (XelcorObject*), "OrvexEngine.Component::get_transform", "()")          \
    X(Component_GetComponent, XelcorObject*, (XelcorObject*, XelcorString*), "OrvexEngine.Component::GetComponent",   \
      "(System.String)")                                                                                              \
    X(Component_SendMessage, void, (XelcorObject*, XelcorString*, XelcorObject*, int32_t),                            \
      "OrvexEngine.Component::SendMessage", "(System.String,System.Object,OrvexEngine.SendMessageOptions)")           \
    X(Component_SendMessageUpwards, void, (XelcorObject*, XelcorString*, XelcorObject*, int32_t),                     \
      "OrvexEngine.Component::SendMessageUpwards", "(System.String,System.Object,OrvexEngine.SendMessageOptions)")    \
    X(Component_BroadcastMessage, void, (XelcorObject*, XelcorString*, XelcorObject*, int32_t),                       \
      "OrvexEngine.Component::BroadcastMessage", "(System.String,System.Object,OrvexEngine.SendMessageOptions)")

#define ORVEX_GAMEOBJECT_INTERNAL_CALLS(X)                                                                           \
    X(GameObject_GetComponent, XelcorObject*, (XelcorObject*, XelcorObject*), "OrvexEngine.GameObject::GetComponent",   \
      "(System.Type)")                                                                                                \
    X(GameObject_GetComponentInChildren, XelcorObject*, (XelcorObject*, XelcorObject*, bool),                         \
      "OrvexEngine.GameObject::GetComponentInChildren", "(System.Type,System.Boolean)")                               \
    X(GameObject_GetComponentInParent, XelcorObject*, (XelcorObject*, XelcorObject*),                                 \
      "OrvexEngine.GameObject::GetComponentInParent", "(System.Type)")                                                \
    X(GameObject_get_transform, XelcorObject*, (XelcorObject*), "OrvexEngine.GameObject::get_transform", "()")        \
    X(GameObject_SetActive, void, (XelcorObject*, bool), "OrvexEngine.GameObject::SetActive", "(System.Boolean)")     \
    X(GameObject_get_activeSelf, bool, (XelcorObject*), "OrvexEngine.GameObject::get_activeSelf", "()")               \
    X(GameObject_get_activeInHierarchy, bool, (XelcorObject*), "OrvexEngine.GameObject::get_activeInHierarchy", "()") \
    X(GameObject_SendMessage, void, (XelcorObject*, XelcorString*, XelcorObject*, int32_t),                           \
      "OrvexEngine.GameObject::SendMessage", "(System.String,System.Object,OrvexEngine.SendMessageOptions)")          \
    X(GameObject_BroadcastMessage, void, (XelcorObject*, XelcorString*, XelcorObject*, int32_t),                      \
      "OrvexEngine.GameObject::BroadcastMessage", "(System.String,System.Object,OrvexEngine.SendMessageOptions)")     \
    X(GameObject_Internal_AddComponentWithType, XelcorObject*, (XelcorObject*, XelcorObject*),                        \
      "OrvexEngine.GameObject::Internal_AddComponentWithType", "(System.Type)")                                       \
    X(GameObject_Internal_CreateGameObject, void, (XelcorObject*, XelcorString*),                                     \
      "OrvexEngine.GameObject::Internal_CreateGameObject", "(OrvexEngine.GameObject,System.String)")

#define ORVEX_BEHAVIOUR_INTERNAL_CALLS(X)                                                                            \
    X(Behaviour_get_enabled, bool, (XelcorObject*), "OrvexEngine.Behaviour::get_enabled", "()")                       \
    X(Behaviour_set_enabled, void, (XelcorObject*, bool), "OrvexEngine.Behaviour::set_enabled", "(System.Boolean)")   \
    X(Behaviour_get_isActiveAndEnabled, bool, (XelcorObject*), "OrvexEngine.Behaviour::get_isActiveAndEnabled", "()")

#define ORVEX_MONOBEHAVIOUR_INTERNAL_CALLS(X)                                                                        \
    X(MonoBehaviour_Invoke, void, (XelcorObject*, XelcorString*, float), "OrvexEngine.MonoBehaviour::Invoke",         \
      "(System.String,System.Single)")                                                                                \
    X(MonoBehaviour_InvokeRepeating, void, (XelcorObject*, XelcorString*, float, float),                              \
      "OrvexEngine.MonoBehaviour::InvokeRepeating", "(System.String,System.Single,System.Single)")                    \
    X(MonoBehaviour_CancelInvoke, void, (XelcorObject*, XelcorString*), "OrvexEngine.MonoBehaviour::CancelInvoke",    \
      "(System.String)")                                                                                              \
    X(MonoBehaviour_Internal_CancelInvokeAll, void, (XelcorObject*),                                                  \
      "OrvexEngine.MonoBehaviour::Internal_CancelInvokeAll", "()")                                                    \
    X(MonoBehaviour_IsInvoking, bool, (XelcorObject*, XelcorString*), "OrvexEngine.MonoBehaviour::IsInvoking",        \
      "(System.String)")                                                                                              \
    X(MonoBehaviour_Internal_IsInvokingAll, bool, (XelcorObject*), "OrvexEngine.MonoBehaviour::Internal_IsInvokingAll", \
      "()")                                                                                                           \
    X(MonoBehaviour_StartCoroutine_Auto, XelcorObject*, (XelcorObject*, XelcorObject*),                               \
      "OrvexEngine.MonoBehaviour::StartCoroutine_Auto", "(System.Collections.IEnumerator)")                           \
    X(MonoBehaviour_StartCoroutine, XelcorObject*, (XelcorObject*, XelcorString*, XelcorObject*),                     \
      "OrvexEngine.MonoBehaviour::StartCoroutine", "(System.String,System.Object)")                                   \
    X(MonoBehaviour_StopCoroutine, void, (XelcorObject*, XelcorString*), "OrvexEngine.MonoBehaviour::StopCoroutine",  \
      "(System.String)")                                                                                              \
    X(MonoBehaviour_StopCoroutineViaEnumerator_Auto, void, (XelcorObject*, XelcorObject*),                            \
      "OrvexEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto", "(System.Collections.IEnumerator)")               \
    X(MonoBehaviour_StopCoroutine_Auto, void, (XelcorObject*, XelcorObject*),                                         \
      "OrvexEngine.MonoBehaviour::StopCoroutine_Auto", "(OrvexEngine.Coroutine)")                                     \
    X(MonoBehaviour_StopAllCoroutines, void, (XelcorObject*), "OrvexEngine.MonoBehaviour::StopAllCoroutines", "()")   \
    X(MonoBehaviour_get_useGUILayout, bool, (XelcorObject*), "OrvexEngine.MonoBehaviour::get_useGUILayout", "()")     \
    X(MonoBehaviour_set_useGUILayout, void, (XelcorObject*, bool), "OrvexEngine.MonoBehaviour::set_useGUILayout",     \
      "(System.Boolean)")

// Hands the five tables to the internal-call registration.
void AddCoreObjectInternalCallTables();
