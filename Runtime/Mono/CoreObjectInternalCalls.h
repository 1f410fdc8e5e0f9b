#pragma once

// The internal calls behind the managed core object classes: OrvexEngine.Object,
// Component, Behaviour and MonoBehaviour. One list per class; a row is
//   X(NativeName, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// and instance calls take their receiver wrapper first.

#include "Managed/EngineAPI/ComponentInternalCalls.h"
#include "Managed/EngineAPI/GameObjectInternalCalls.h"
#include "Managed/EngineAPI/MonoBehaviourInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine
{
struct Vector3;
struct Quaternion;
}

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
    X(Object_ToString, XelcorString*, (XelcorObject*), "OrvexEngine.Object::ToString", "(OrvexEngine.Object)")      \
    X(Object_Internal_CloneSingle, XelcorObject*, (XelcorObject*), "OrvexEngine.Object::Internal_CloneSingle",        \
      "(OrvexEngine.Object)")                                                                                         \
    X(Object_INTERNAL_CALL_Internal_InstantiateSingle, XelcorObject*,                                                 \
      (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Quaternion*),                                               \
      "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",                                                 \
      "(OrvexEngine.Object,OrvexEngine.Vector3&,OrvexEngine.Quaternion&)")                                            \
    X(Object_FindObjectsOfType, XelcorObject*, (XelcorObject*), "OrvexEngine.Object::FindObjectsOfType",              \
      "(System.Type)")                                                                                                \
    X(Object_FindSceneObjectsOfType, XelcorObject*, (XelcorObject*), "OrvexEngine.Object::FindSceneObjectsOfType",    \
      "(System.Type)")                                                                                                \
    X(Object_FindObjectsOfTypeIncludingAssets, XelcorObject*, (XelcorObject*),                                        \
      "OrvexEngine.Object::FindObjectsOfTypeIncludingAssets", "(System.Type)")                                        \
    X(Object_DontDestroyOnLoad, void, (XelcorObject*), "OrvexEngine.Object::DontDestroyOnLoad", "(OrvexEngine.Object)") \
    X(Object_DoesObjectWithInstanceIDExist, bool, (int32_t), "OrvexEngine.Object::DoesObjectWithInstanceIDExist",     \
      "(System.Int32)")

// Hands the five tables to the internal-call registration.
void AddCoreObjectInternalCallTables();
