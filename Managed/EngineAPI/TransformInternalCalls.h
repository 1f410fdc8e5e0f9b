/*
 * Holds the single list of Transform's native entry points, written as a macro that applies a
 * caller-supplied macro X to every entry. Each entry gives X a C++ identifier, a return type, a
 * parenthesised parameter list, the full managed method name and the managed signature.
 * Transform.cpp passes a wrapper-generating X and then calls the resulting types by their
 * identifiers. Since every user expands the same list, an entry added or changed here reaches all
 * of them at the next build.
 */
#pragma once

// The internal calls of OrvexEngine.Transform. Values cross by address; the static
// INTERNAL_CALL_ forms take the receiver first and write their result through the last address.
// The managed side instantiates the wrappers; the engine builds its registration table from the
// same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Forward declarations are enough because the list mentions these types only as pointers. Code
// that expands it can therefore do without the math headers until it needs the structs' contents.
struct Vector3;
struct Quaternion;
struct Matrix4x4;
}

// Expands to a getter and setter pair for one struct value. For position it yields
// Transform_INTERNAL_get_position and Transform_INTERNAL_set_position, with managed names ending
// in INTERNAL_get_position and INTERNAL_set_position and the signature (OrvexEngine.Vector3&) for
// both. Name is pasted and turned into a string, so it must be a bare identifier spelled exactly
// as in the managed method. Type and ManagedType describe the same struct twice and have to agree.
#define ORVEX_TRANSFORM_VALUE_CALL(X, Name, Type, ManagedType)                                                       \
    X(Transform_INTERNAL_get_##Name, void, (XelcorObject*, Type*), "OrvexEngine.Transform::INTERNAL_get_" #Name,      \
      "(" ManagedType "&)")                                                                                         \
    X(Transform_INTERNAL_set_##Name, void, (XelcorObject*, Type*), "OrvexEngine.Transform::INTERNAL_set_" #Name,      \
      "(" ManagedType "&)")

// The six value lines produce twelve entries; the others are spelled out. Parentheses around each
// parameter list keep its commas from splitting the macro arguments. The C++ list always starts
// with the receiver, but the signature string names it only for the static INTERNAL_CALL_ forms:
// SetParent has three C++ parameters and two in its string, while RotateAroundInternal has three
// in both. LookAt's two vectors are both inputs. The compiler does not compare a string with its
// C++ types, so edit them together.
#define ORVEX_TRANSFORM_INTERNAL_CALLS(X)                                                                            \
    ORVEX_TRANSFORM_VALUE_CALL(X, position, OrvexEngine::Vector3, "OrvexEngine.Vector3")                              \
    ORVEX_TRANSFORM_VALUE_CALL(X, localPosition, OrvexEngine::Vector3, "OrvexEngine.Vector3")                         \
    ORVEX_TRANSFORM_VALUE_CALL(X, localEulerAngles, OrvexEngine::Vector3, "OrvexEngine.Vector3")                      \
    ORVEX_TRANSFORM_VALUE_CALL(X, rotation, OrvexEngine::Quaternion, "OrvexEngine.Quaternion")                        \
    ORVEX_TRANSFORM_VALUE_CALL(X, localRotation, OrvexEngine::Quaternion, "OrvexEngine.Quaternion")                   \
    ORVEX_TRANSFORM_VALUE_CALL(X, localScale, OrvexEngine::Vector3, "OrvexEngine.Vector3")                            \
    X(Transform_get_parentInternal, XelcorObject*, (XelcorObject*), "OrvexEngine.Transform::get_parentInternal", "()") \
    X(Transform_set_parentInternal, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Transform::set_parentInternal", \
      "(OrvexEngine.Transform)")                                                                                    \
    X(Transform_SetParent, void, (XelcorObject*, XelcorObject*, bool), "OrvexEngine.Transform::SetParent",            \
      "(OrvexEngine.Transform,System.Boolean)")                                                                     \
    X(Transform_INTERNAL_get_worldToLocalMatrix, void, (XelcorObject*, OrvexEngine::Matrix4x4*),                      \
      "OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix", "(OrvexEngine.Matrix4x4&)")                          \
    X(Transform_INTERNAL_get_localToWorldMatrix, void, (XelcorObject*, OrvexEngine::Matrix4x4*),                      \
      "OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix", "(OrvexEngine.Matrix4x4&)")                          \
    X(Transform_INTERNAL_CALL_RotateAroundInternal, void, (XelcorObject*, OrvexEngine::Vector3*, float),              \
      "OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal",                                                  \
      "(OrvexEngine.Transform,OrvexEngine.Vector3&,System.Single)")                                                 \
    X(Transform_INTERNAL_CALL_LookAt, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*),            \
      "OrvexEngine.Transform::INTERNAL_CALL_LookAt", "(OrvexEngine.Transform,OrvexEngine.Vector3&,OrvexEngine.Vector3&)") \
    X(Transform_INTERNAL_CALL_TransformDirection, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*), \
      "OrvexEngine.Transform::INTERNAL_CALL_TransformDirection",                                                    \
      "(OrvexEngine.Transform,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                          \
    X(Transform_INTERNAL_CALL_TransformPoint, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*),    \
      "OrvexEngine.Transform::INTERNAL_CALL_TransformPoint",                                                        \
      "(OrvexEngine.Transform,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                          \
    X(Transform_INTERNAL_CALL_InverseTransformPoint, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*), \
      "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint",                                                 \
      "(OrvexEngine.Transform,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                          \
    X(Transform_get_childCount, int32_t, (XelcorObject*), "OrvexEngine.Transform::get_childCount", "()")              \
    X(Transform_SetAsFirstSibling, void, (XelcorObject*), "OrvexEngine.Transform::SetAsFirstSibling", "()")           \
    X(Transform_Find, XelcorObject*, (XelcorObject*, XelcorString*), "OrvexEngine.Transform::Find", "(System.String)") \
    X(Transform_IsChildOf, bool, (XelcorObject*, XelcorObject*), "OrvexEngine.Transform::IsChildOf",                 \
      "(OrvexEngine.Transform)")                                                                                    \
    X(Transform_GetChild, XelcorObject*, (XelcorObject*, int32_t), "OrvexEngine.Transform::GetChild", "(System.Int32)")
