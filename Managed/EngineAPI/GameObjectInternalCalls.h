/*
 * Lists the engine functions behind GameObject as two macros that produce nothing until they are
 * expanded with a row macro X. GameObject.cpp expands both into wrapper types and calls them as
 * Name::Invoke. The rows use only the plain layout types, so a user of the lists needs
 * ObjectLayout.h and not the managed classes. Native types and managed signature stand side by
 * side in a row and have to be changed together.
 */
#pragma once

// The internal calls of OrvexEngine.GameObject. A row is
//   X(NativeName, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// and instance calls take their receiver wrapper first. The managed classes instantiate the
// wrappers; the engine builds its registration tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// The managed signature leaves out the receiver: SetActive takes (XelcorObject*, bool) natively
// but is written "(System.Boolean)". Internal_CreateGameObject does name the GameObject in its
// signature, because there the object is an ordinary argument of a static method. Enums cross as
// int32_t, as the options of SendMessage do. Every row but the last must end in a backslash, and a
// line comment between rows would swallow the rest of the list.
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

// GetComponentFastPath returns void and delivers its result through the pointer, which managed
// code sees as System.IntPtr. The four bools of GetComponentsInternal are typedArray, recursive,
// includeInactive and upwards, in that order; the types cannot reveal a mix-up. The three Find
// rows are static, so their native parameters match the signature one to one with no receiver in
// front. FindGameObjectsWithTag returns an XelcorArray, which its caller casts to an array of
// GameObject.
#define ORVEX_GAMEOBJECT_QUERY_INTERNAL_CALLS(X)                                                                     \
    X(GameObject_GetComponentFastPath, void, (XelcorObject*, XelcorObject*, void*),                                   \
      "OrvexEngine.GameObject::GetComponentFastPath", "(System.Type,System.IntPtr)")                                  \
    X(GameObject_GetComponentsInternal, XelcorObject*,                                                                \
      (XelcorObject*, XelcorObject*, bool, bool, bool, bool, XelcorObject*), "OrvexEngine.GameObject::GetComponentsInternal", \
      "(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean,System.Object)")                      \
    X(GameObject_get_layer, int32_t, (XelcorObject*), "OrvexEngine.GameObject::get_layer", "()")                      \
    X(GameObject_set_layer, void, (XelcorObject*, int32_t), "OrvexEngine.GameObject::set_layer", "(System.Int32)")    \
    X(GameObject_get_tag, XelcorString*, (XelcorObject*), "OrvexEngine.GameObject::get_tag", "()")                    \
    X(GameObject_set_tag, void, (XelcorObject*, XelcorString*), "OrvexEngine.GameObject::set_tag", "(System.String)") \
    X(GameObject_FindGameObjectWithTag, XelcorObject*, (XelcorString*), "OrvexEngine.GameObject::FindGameObjectWithTag", \
      "(System.String)")                                                                                              \
    X(GameObject_FindGameObjectsWithTag, XelcorArray*, (XelcorString*),                                               \
      "OrvexEngine.GameObject::FindGameObjectsWithTag", "(System.String)")                                            \
    X(GameObject_Find, XelcorObject*, (XelcorString*), "OrvexEngine.GameObject::Find", "(System.String)")
