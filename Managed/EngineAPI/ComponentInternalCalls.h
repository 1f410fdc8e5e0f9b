/*
 * Declares X-macro lists that tie native entry points to managed methods by name and signature. A
 * list produces nothing until it is expanded with a macro taking those five arguments; the
 * parentheses around the native parameter types keep their commas from splitting a row. The native
 * types and the signature string are two hand-written forms of one method, so a change to either
 * needs the matching change in the other.
 */
#pragma once

// The internal calls of OrvexEngine.Component and Behaviour. A row is
//   X(NativeName, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// and instance calls take their receiver wrapper first. The managed classes instantiate the
// wrappers; the engine builds its registration tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// The receiver appears only in the native types, so a getter with signature "()" still takes one
// XelcorObject*. SendMessageOptions is an enum in the signature and crosses as int32_t.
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

// GetComponentFastPath returns void because its result comes back through memory: the
// System.IntPtr is the address of ComponentFastPathResult::marker, and the found component lands
// in the word before it. GetComponentListVersion has an empty native list because it takes no
// receiver.
#define ORVEX_COMPONENT_QUERY_INTERNAL_CALLS(X)                                                                      \
    X(Component_GetComponentFastPath, void, (XelcorObject*, XelcorObject*, void*),                                    \
      "OrvexEngine.Component::GetComponentFastPath", "(System.Type,System.IntPtr)")                                   \
    X(Component_GetComponentsForListInternal, void, (XelcorObject*, XelcorObject*, XelcorObject*),                    \
      "OrvexEngine.Component::GetComponentsForListInternal", "(System.Type,System.Object)")                            \
    X(Component_CompareTag, bool, (XelcorObject*, XelcorString*), "OrvexEngine.Component::CompareTag",               \
      "(System.String)")                                                                                              \
    X(Component_INTERNAL_CALL_GetComponentListVersion, uint64_t, (),                                                 \
      "OrvexEngine.Component::INTERNAL_CALL_GetComponentListVersion", "()")

// The setter's bool is its second native argument, after the receiver, though System.Boolean is
// the only type in its signature.
#define ORVEX_BEHAVIOUR_INTERNAL_CALLS(X)                                                                            \
    X(Behaviour_get_enabled, bool, (XelcorObject*), "OrvexEngine.Behaviour::get_enabled", "()")                       \
    X(Behaviour_set_enabled, void, (XelcorObject*, bool), "OrvexEngine.Behaviour::set_enabled", "(System.Boolean)")   \
    X(Behaviour_get_isActiveAndEnabled, bool, (XelcorObject*), "OrvexEngine.Behaviour::get_isActiveAndEnabled", "()")
