#pragma once

// The internal calls of the math types, one list per class. The managed side instantiates the
// wrappers; the engine's native side builds its registration table from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Vector3;
struct Quaternion;
}

#define ORVEX_VECTOR3_INTERNAL_CALLS(X)                                                                              \
    X(Vector3_INTERNAL_CALL_Slerp, void,                                                                             \
      (OrvexEngine::Vector3*, OrvexEngine::Vector3*, float, OrvexEngine::Vector3*),                                  \
      "OrvexEngine.Vector3::INTERNAL_CALL_Slerp",                                                                    \
      "(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single,OrvexEngine.Vector3&)")

#define ORVEX_QUATERNION_INTERNAL_CALLS(X)                                                                           \
    X(Quaternion_INTERNAL_CALL_AngleAxis, void, (float, OrvexEngine::Vector3*, OrvexEngine::Quaternion*),            \
      "OrvexEngine.Quaternion::INTERNAL_CALL_AngleAxis", "(System.Single,OrvexEngine.Vector3&,OrvexEngine.Quaternion&)") \
    X(Quaternion_INTERNAL_CALL_LookRotation, void,                                                                   \
      (OrvexEngine::Vector3*, OrvexEngine::Vector3*, OrvexEngine::Quaternion*),                                      \
      "OrvexEngine.Quaternion::INTERNAL_CALL_LookRotation",                                                          \
      "(OrvexEngine.Vector3&,OrvexEngine.Vector3&,OrvexEngine.Quaternion&)")                                        \
    X(Quaternion_INTERNAL_CALL_Slerp, void,                                                                          \
      (OrvexEngine::Quaternion*, OrvexEngine::Quaternion*, float, OrvexEngine::Quaternion*),                         \
      "OrvexEngine.Quaternion::INTERNAL_CALL_Slerp",                                                                 \
      "(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single,OrvexEngine.Quaternion&)")                    \
    X(Quaternion_INTERNAL_CALL_SlerpUnclamped, void,                                                                 \
      (OrvexEngine::Quaternion*, OrvexEngine::Quaternion*, float, OrvexEngine::Quaternion*),                         \
      "OrvexEngine.Quaternion::INTERNAL_CALL_SlerpUnclamped",                                                        \
      "(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single,OrvexEngine.Quaternion&)")                    \
    X(Quaternion_INTERNAL_CALL_Lerp, void,                                                                           \
      (OrvexEngine::Quaternion*, OrvexEngine::Quaternion*, float, OrvexEngine::Quaternion*),                         \
      "OrvexEngine.Quaternion::INTERNAL_CALL_Lerp",                                                                  \
      "(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single,OrvexEngine.Quaternion&)")                    \
    X(Quaternion_INTERNAL_CALL_Inverse, void, (OrvexEngine::Quaternion*, OrvexEngine::Quaternion*),                  \
      "OrvexEngine.Quaternion::INTERNAL_CALL_Inverse", "(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&)")          \
    X(Quaternion_INTERNAL_CALL_Internal_ToEulerRad, void, (OrvexEngine::Quaternion*, OrvexEngine::Vector3*),         \
      "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", "(OrvexEngine.Quaternion&,OrvexEngine.Vector3&)") \
    X(Quaternion_INTERNAL_CALL_Internal_FromEulerRad, void, (OrvexEngine::Vector3*, OrvexEngine::Quaternion*),       \
      "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",                                                 \
      "(OrvexEngine.Vector3&,OrvexEngine.Quaternion&)")

#define ORVEX_RANDOM_INTERNAL_CALLS(X)                                                                               \
    X(Random_get_value, float, (), "OrvexEngine.Random::get_value", "()")                                            \
    X(Random_Range, float, (float, float), "OrvexEngine.Random::Range", "(System.Single,System.Single)")             \
    X(Random_RandomRangeInt, int32_t, (int32_t, int32_t), "OrvexEngine.Random::RandomRangeInt",                      \
      "(System.Int32,System.Int32)")

// Answered by the tag manager.
#define ORVEX_LAYER_MASK_INTERNAL_CALLS(X)                                                                          \
    X(LayerMask_LayerToName, XelcorString*, (int32_t), "OrvexEngine.LayerMask::LayerToName", "(System.Int32)")
