#pragma once

// The internal calls of OrvexEngine.Object, in the runtime's raw object types as every list
// is: the managed side instantiates the wrappers and the engine's native side builds its
// registration table from this same list, so a call and its function have one type.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Vector3;
struct Quaternion;
}

#define ORVEX_OBJECT_INTERNAL_CALLS(X)                                                                               \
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
    X(Object_ToString, XelcorString*, (XelcorObject*), "OrvexEngine.Object::ToString", "()")                                  \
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
