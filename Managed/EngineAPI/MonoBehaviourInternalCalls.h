/*
 * Keeps the native and managed descriptions of each call side by side in one list, which produces
 * nothing until it is expanded with a macro passed as X. That macro decides what a row becomes, so
 * a row added here reaches each user of the list. The rows cover delayed invocation, coroutines
 * and the GUI layout switch, and calls that act on everything at once take the receiver alone.
 */
#pragma once

// The internal calls of OrvexEngine.MonoBehaviour. A row is
//   X(NativeName, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// and instance calls take their receiver wrapper first. The managed classes instantiate the
// wrappers; the engine builds its registration tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// The native types and the managed signature must be changed together. InvokeRepeating takes
// object, string, float, float, and its text names one String and two Singles, because the
// receiver is left out of the managed list. The parentheses around the native types keep their
// commas from splitting the macro argument. Each row but the last must end in a backslash, or the
// list stops there. Where coroutine calls accept different arguments, the native names differ too,
// since each name can be used for only one wrapper.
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
