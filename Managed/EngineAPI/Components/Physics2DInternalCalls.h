/*
 * Lists the 2D physics entry points of the engine as macros that take another macro, X, and apply
 * it once per call. Each row hands X five arguments: a C++ identifier, the native return type, the
 * native parameter types in parentheses, the full managed method name, and the managed parameter
 * list as text. An including file passes its own macro for X and gets one expansion per row. The
 * native types and the managed text describe the same call twice, so a change to one side has to
 * be made on the other in the same row.
 */
#pragma once

// The internal calls of OrvexEngine.Physics2D, Rigidbody2D, Collider2D, CircleCollider2D and
// BoxCollider2D. Values cross by address; the static INTERNAL_CALL_ forms of instance methods
// take the receiver first. The managed classes instantiate the wrappers; the engine builds its
// registration tables from the same lists. The hit record crosses in the layout of the native
// 2D hit (40 bytes), with a managed collider reference in its last field.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Forward declarations are enough because the rows mention these structs only through pointers. A
// file that reads or writes their fields needs the full definitions.
struct Ray;
struct RaycastHit2D;
struct Vector2;
}

// The native parameters sit in parentheses so that their commas do not split them into several
// macro arguments, and neighbouring string literals join into one signature. A // comment inside
// the list would swallow the rows after it, because the backslashes join the lines first. These
// four calls have no receiver, so both sides match one to one: the raycast row has seven native
// parameters and seven managed ones, with the hit record last.
#define ORVEX_PHYSICS2D_INTERNAL_CALLS(X)                                                                            \
    X(Physics2D_INTERNAL_CALL_Internal_Raycast, int32_t,                                                             \
      (OrvexEngine::Vector2*, OrvexEngine::Vector2*, float, int32_t, float, float, OrvexEngine::RaycastHit2D*),       \
      "OrvexEngine.Physics2D::INTERNAL_CALL_Internal_Raycast",                                                       \
      "(OrvexEngine.Vector2&,OrvexEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single,"           \
      "OrvexEngine.RaycastHit2D&)")                                                                                  \
    X(Physics2D_INTERNAL_CALL_GetRayIntersectionAll, XelcorArray*, (OrvexEngine::Ray*, float, int32_t),               \
      "OrvexEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionAll", "(OrvexEngine.Ray&,System.Single,System.Int32)") \
    X(Physics2D_INTERNAL_CALL_OverlapCircleAll, XelcorArray*, (OrvexEngine::Vector2*, float, int32_t, float, float),  \
      "OrvexEngine.Physics2D::INTERNAL_CALL_OverlapCircleAll",                                                       \
      "(OrvexEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single)")                               \
    X(Physics2D_INTERNAL_CALL_OverlapAreaAll, XelcorArray*,                                                          \
      (OrvexEngine::Vector2*, OrvexEngine::Vector2*, int32_t, float, float),                                          \
      "OrvexEngine.Physics2D::INTERNAL_CALL_OverlapAreaAll",                                                         \
      "(OrvexEngine.Vector2&,OrvexEngine.Vector2&,System.Int32,System.Single,System.Single)")

// For an instance method the receiver is implicit in the managed text, so the native side has one
// parameter more: set_gravityScale takes (XelcorObject*, float) against (System.Single). AddForce
// is the exception here, since its text names Rigidbody2D and three parameters face three.
// ForceMode2D crosses as int32_t, so the enum type appears only in the text.
#define ORVEX_RIGIDBODY2D_INTERNAL_CALLS(X)                                                                          \
    X(Rigidbody2D_INTERNAL_get_velocity, void, (XelcorObject*, OrvexEngine::Vector2*),                                \
      "OrvexEngine.Rigidbody2D::INTERNAL_get_velocity", "(OrvexEngine.Vector2&)")                                    \
    X(Rigidbody2D_INTERNAL_set_velocity, void, (XelcorObject*, OrvexEngine::Vector2*),                                \
      "OrvexEngine.Rigidbody2D::INTERNAL_set_velocity", "(OrvexEngine.Vector2&)")                                    \
    X(Rigidbody2D_set_angularVelocity, void, (XelcorObject*, float), "OrvexEngine.Rigidbody2D::set_angularVelocity",  \
      "(System.Single)")                                                                                             \
    X(Rigidbody2D_set_gravityScale, void, (XelcorObject*, float), "OrvexEngine.Rigidbody2D::set_gravityScale",        \
      "(System.Single)")                                                                                             \
    X(Rigidbody2D_set_isKinematic, void, (XelcorObject*, bool), "OrvexEngine.Rigidbody2D::set_isKinematic",           \
      "(System.Boolean)")                                                                                            \
    X(Rigidbody2D_IsSleeping, bool, (XelcorObject*), "OrvexEngine.Rigidbody2D::IsSleeping", "()")                     \
    X(Rigidbody2D_INTERNAL_CALL_AddForce, void, (XelcorObject*, OrvexEngine::Vector2*, int32_t),                      \
      "OrvexEngine.Rigidbody2D::INTERNAL_CALL_AddForce",                                                             \
      "(OrvexEngine.Rigidbody2D,OrvexEngine.Vector2&,OrvexEngine.ForceMode2D)")

// The attached body comes back as a plain XelcorObject*, so code that wants a Rigidbody2D has to
// convert the result itself.
#define ORVEX_COLLIDER2D_INTERNAL_CALLS(X)                                                                           \
    X(Collider2D_get_isTrigger, bool, (XelcorObject*), "OrvexEngine.Collider2D::get_isTrigger", "()")                 \
    X(Collider2D_set_isTrigger, void, (XelcorObject*, bool), "OrvexEngine.Collider2D::set_isTrigger",                 \
      "(System.Boolean)")                                                                                            \
    X(Collider2D_INTERNAL_get_offset, void, (XelcorObject*, OrvexEngine::Vector2*),                                   \
      "OrvexEngine.Collider2D::INTERNAL_get_offset", "(OrvexEngine.Vector2&)")                                       \
    X(Collider2D_get_attachedRigidbody, XelcorObject*, (XelcorObject*), "OrvexEngine.Collider2D::get_attachedRigidbody", \
      "()")

// The radius is a single float and crosses by value in both directions, so its rows need no
// address parameter, unlike the Vector2 size of the box.
#define ORVEX_CIRCLE_COLLIDER2D_INTERNAL_CALLS(X)                                                                    \
    X(CircleCollider2D_get_radius, float, (XelcorObject*), "OrvexEngine.CircleCollider2D::get_radius", "()")          \
    X(CircleCollider2D_set_radius, void, (XelcorObject*, float), "OrvexEngine.CircleCollider2D::set_radius",          \
      "(System.Single)")

// Getter and setter have the same native shape, and only the name tells which way the Vector2
// travels. A further list placed beside this one must also be added to the combined list below, or
// code that uses the combined list will not see its calls.
#define ORVEX_BOX_COLLIDER2D_INTERNAL_CALLS(X)                                                                       \
    X(BoxCollider2D_INTERNAL_get_size, void, (XelcorObject*, OrvexEngine::Vector2*),                                  \
      "OrvexEngine.BoxCollider2D::INTERNAL_get_size", "(OrvexEngine.Vector2&)")                                      \
    X(BoxCollider2D_INTERNAL_set_size, void, (XelcorObject*, OrvexEngine::Vector2*),                                  \
      "OrvexEngine.BoxCollider2D::INTERNAL_set_size", "(OrvexEngine.Vector2&)")

// Every list above, for code that handles all nineteen calls alike.
#define ORVEX_ALL_PHYSICS2D_INTERNAL_CALLS(X)                                                                        \
    ORVEX_PHYSICS2D_INTERNAL_CALLS(X)                                                                                \
    ORVEX_RIGIDBODY2D_INTERNAL_CALLS(X)                                                                              \
    ORVEX_COLLIDER2D_INTERNAL_CALLS(X)                                                                               \
    ORVEX_CIRCLE_COLLIDER2D_INTERNAL_CALLS(X)                                                                        \
    ORVEX_BOX_COLLIDER2D_INTERNAL_CALLS(X)
