#pragma once

// The internal calls of OrvexEngine.Object. The managed side instantiates the wrappers; the
// engine's native side builds its registration table from the same list.

#include <cstdint>

#include "Managed/EngineAPI/HideFlags.h"

namespace System
{
struct String;
struct Type;
template <typename T>
struct SZArray;
}

namespace OrvexEngine
{
struct Object;
struct Vector3;
struct Quaternion;
}

#define ORVEX_OBJECT_INTERNAL_CALLS(X)                                                                              \
    X(Object_Internal_CloneSingle, OrvexEngine::Object*, (OrvexEngine::Object*),                                    \
      "OrvexEngine.Object::Internal_CloneSingle", "(OrvexEngine.Object)")                                           \
    X(Object_INTERNAL_CALL_Internal_InstantiateSingle, OrvexEngine::Object*,                                        \
      (OrvexEngine::Object*, OrvexEngine::Vector3*, OrvexEngine::Quaternion*),                                      \
      "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",                                               \
      "(OrvexEngine.Object,OrvexEngine.Vector3&,OrvexEngine.Quaternion&)")                                          \
    X(Object_Destroy, void, (OrvexEngine::Object*, float), "OrvexEngine.Object::Destroy",                           \
      "(OrvexEngine.Object,System.Single)")                                                                         \
    X(Object_DestroyImmediate, void, (OrvexEngine::Object*, bool), "OrvexEngine.Object::DestroyImmediate",          \
      "(OrvexEngine.Object,System.Boolean)")                                                                        \
    X(Object_FindObjectsOfType, System::SZArray<OrvexEngine::Object*>*, (System::Type*),                            \
      "OrvexEngine.Object::FindObjectsOfType", "(System.Type)")                                                     \
    X(Object_get_name, System::String*, (OrvexEngine::Object*), "OrvexEngine.Object::get_name", "()")               \
    X(Object_set_name, void, (OrvexEngine::Object*, System::String*), "OrvexEngine.Object::set_name",               \
      "(System.String)")                                                                                            \
    X(Object_DontDestroyOnLoad, void, (OrvexEngine::Object*), "OrvexEngine.Object::DontDestroyOnLoad",              \
      "(OrvexEngine.Object)")                                                                                       \
    X(Object_get_hideFlags, OrvexEngine::HideFlags, (OrvexEngine::Object*), "OrvexEngine.Object::get_hideFlags",    \
      "()")                                                                                                         \
    X(Object_set_hideFlags, void, (OrvexEngine::Object*, OrvexEngine::HideFlags),                                   \
      "OrvexEngine.Object::set_hideFlags", "(OrvexEngine.HideFlags)")                                               \
    X(Object_DestroyObject, void, (OrvexEngine::Object*, float), "OrvexEngine.Object::DestroyObject",               \
      "(OrvexEngine.Object,System.Single)")                                                                         \
    X(Object_FindSceneObjectsOfType, System::SZArray<OrvexEngine::Object*>*, (System::Type*),                       \
      "OrvexEngine.Object::FindSceneObjectsOfType", "(System.Type)")                                                \
    X(Object_FindObjectsOfTypeIncludingAssets, System::SZArray<OrvexEngine::Object*>*, (System::Type*),             \
      "OrvexEngine.Object::FindObjectsOfTypeIncludingAssets", "(System.Type)")                                      \
    X(Object_ToString, System::String*, (OrvexEngine::Object*), "OrvexEngine.Object::ToString", "()")               \
    X(Object_DoesObjectWithInstanceIDExist, bool, (int32_t), "OrvexEngine.Object::DoesObjectWithInstanceIDExist",   \
      "(System.Int32)")
