/*
 * Lists the 3D physics entry points of the engine as row macros, one per managed class, each
 * applying a caller's macro X to every call. A row gives X the C++ identifier, return type, native
 * parameter types, managed name and managed signature, in that order. Wrappers and registration
 * tables expand the same rows, so adding, removing or retyping a call here reaches both sides.
 * There is no combined list in this header, so code that wants all the calls has to expand the six
 * lists one by one.
 */
#pragma once

// The internal calls of OrvexEngine.Physics, Rigidbody, Collider and the box, sphere and capsule
// colliders. Values cross by address; the static INTERNAL_CALL_ forms take the receiver first.
// The managed classes instantiate the wrappers; the engine builds its registration tables from
// the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// The rows use these structs only behind pointers, so incomplete types suffice and the header
// stays free of the math and hit record headers.
struct Bounds;
struct Vector3;
struct RaycastHit;
}

// The order of parameters is part of the contract. Internal_Raycast has its RaycastHit pointer
// third, before the distance, whereas the 2D raycast has its hit last, so rows cannot be copied
// between the two headers unchanged. QueryTriggerInteraction is passed as int32_t and keeps its
// enum name only in the signature text. Internal_RaycastTest is the same query shape without the
// hit pointer: five parameters instead of six.
#define ORVEX_PHYSICS_INTERNAL_CALLS(X)                                                                               \
    X(Physics_INTERNAL_CALL_RaycastAll, XelcorArray*,                                                                  \
      (OrvexEngine::Vector3*, OrvexEngine::Vector3*, float, int32_t, int32_t),                                        \
      "OrvexEngine.Physics::INTERNAL_CALL_RaycastAll",                                                                 \
      "(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single,System.Int32,OrvexEngine.QueryTriggerInteraction)")   \
    X(Physics_INTERNAL_CALL_OverlapSphere, XelcorArray*, (OrvexEngine::Vector3*, float, int32_t, int32_t),             \
      "OrvexEngine.Physics::INTERNAL_CALL_OverlapSphere",                                                              \
      "(OrvexEngine.Vector3&,System.Single,System.Int32,OrvexEngine.QueryTriggerInteraction)")                        \
    X(Physics_INTERNAL_CALL_Internal_Raycast, bool,                                                                    \
      (OrvexEngine::Vector3*, OrvexEngine::Vector3*, OrvexEngine::RaycastHit*, float, int32_t, int32_t),              \
      "OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast",                                                           \
      "(OrvexEngine.Vector3&,OrvexEngine.Vector3&,OrvexEngine.RaycastHit&,System.Single,System.Int32,"                \
      "OrvexEngine.QueryTriggerInteraction)")                                                                          \
    X(Physics_INTERNAL_CALL_Internal_RaycastTest, bool,                                                                \
      (OrvexEngine::Vector3*, OrvexEngine::Vector3*, float, int32_t, int32_t),                                        \
      "OrvexEngine.Physics::INTERNAL_CALL_Internal_RaycastTest",                                                       \
      "(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single,System.Int32,OrvexEngine.QueryTriggerInteraction)")

// The text of the two INTERNAL_CALL_ rows names Rigidbody explicitly, while the instance rows
// leave the receiver out. IsSleeping therefore reads (OrvexEngine.Rigidbody) here, although the 2D
// call of that name is an instance method with an empty parameter list. Using one form for the
// other would give a signature that describes a different method.
#define ORVEX_RIGIDBODY_INTERNAL_CALLS(X)                                                                             \
    X(Rigidbody_INTERNAL_get_velocity, void, (XelcorObject*, OrvexEngine::Vector3*),                                  \
      "OrvexEngine.Rigidbody::INTERNAL_get_velocity", "(OrvexEngine.Vector3&)")                                      \
    X(Rigidbody_INTERNAL_set_velocity, void, (XelcorObject*, OrvexEngine::Vector3*),                                  \
      "OrvexEngine.Rigidbody::INTERNAL_set_velocity", "(OrvexEngine.Vector3&)")                                      \
    X(Rigidbody_set_drag, void, (XelcorObject*, float), "OrvexEngine.Rigidbody::set_drag", "(System.Single)")        \
    X(Rigidbody_set_isKinematic, void, (XelcorObject*, bool), "OrvexEngine.Rigidbody::set_isKinematic",              \
      "(System.Boolean)")                                                                                            \
    X(Rigidbody_INTERNAL_CALL_AddForce, void, (XelcorObject*, OrvexEngine::Vector3*, int32_t),                        \
      "OrvexEngine.Rigidbody::INTERNAL_CALL_AddForce",                                                               \
      "(OrvexEngine.Rigidbody,OrvexEngine.Vector3&,OrvexEngine.ForceMode)")                                          \
    X(Rigidbody_INTERNAL_CALL_IsSleeping, bool, (XelcorObject*), "OrvexEngine.Rigidbody::INTERNAL_CALL_IsSleeping",  \
      "(OrvexEngine.Rigidbody)")

// Flags and the body reference travel as plain values, but Bounds is a struct, so its getter
// returns void and fills storage supplied by the caller. That storage must stay valid for the
// length of the call.
#define ORVEX_COLLIDER_INTERNAL_CALLS(X)                                                                              \
    X(Collider_get_enabled, bool, (XelcorObject*), "OrvexEngine.Collider::get_enabled", "()")                        \
    X(Collider_set_enabled, void, (XelcorObject*, bool), "OrvexEngine.Collider::set_enabled", "(System.Boolean)")    \
    X(Collider_get_attachedRigidbody, XelcorObject*, (XelcorObject*), "OrvexEngine.Collider::get_attachedRigidbody", \
      "()")                                                                                                          \
    X(Collider_get_isTrigger, bool, (XelcorObject*), "OrvexEngine.Collider::get_isTrigger", "()")                    \
    X(Collider_set_isTrigger, void, (XelcorObject*, bool), "OrvexEngine.Collider::set_isTrigger", "(System.Boolean)") \
    X(Collider_INTERNAL_get_bounds, void, (XelcorObject*, OrvexEngine::Bounds*),                                     \
      "OrvexEngine.Collider::INTERNAL_get_bounds", "(OrvexEngine.Bounds&)")

// The size can only be written through this list; reading it back would need a getter row of its
// own, as the 2D box has.
#define ORVEX_BOX_COLLIDER_INTERNAL_CALLS(X)                                                                          \
    X(BoxCollider_INTERNAL_set_size, void, (XelcorObject*, OrvexEngine::Vector3*),                                    \
      "OrvexEngine.BoxCollider::INTERNAL_set_size", "(OrvexEngine.Vector3&)")

// Both rows take the receiver as an untyped XelcorObject*, so the C++ compiler cannot tell a
// sphere from another collider at the call.
#define ORVEX_SPHERE_COLLIDER_INTERNAL_CALLS(X)                                                                       \
    X(SphereCollider_get_radius, float, (XelcorObject*), "OrvexEngine.SphereCollider::get_radius", "()")             \
    X(SphereCollider_set_radius, void, (XelcorObject*, float), "OrvexEngine.SphereCollider::set_radius",             \
      "(System.Single)")

// Radius and height are separate calls, so changing both takes two crossings into the engine, with
// the capsule holding one new and one old value in between.
#define ORVEX_CAPSULE_COLLIDER_INTERNAL_CALLS(X)                                                                      \
    X(CapsuleCollider_set_radius, void, (XelcorObject*, float), "OrvexEngine.CapsuleCollider::set_radius",           \
      "(System.Single)")                                                                                             \
    X(CapsuleCollider_set_height, void, (XelcorObject*, float), "OrvexEngine.CapsuleCollider::set_height",           \
      "(System.Single)")
