/*
 * Lists the engine calls behind materials and shaders as two macros that take another macro, X,
 * and apply it once per call. An entry holds a C++ identifier, the return type, the C++ parameter
 * types, the full managed name and the managed signature, so whoever expands a list picks the
 * parts it needs. The C++ types and the signature text describe the same call twice and have to be
 * changed together.
 */
#pragma once

// The internal calls of OrvexEngine.Material and OrvexEngine.Shader. Property names cross as
// the IDs of Shader.PropertyToID, except in the two texture scale-and-offset calls, which take
// the name. Values cross by address; the static forms take the material first. The managed side
// instantiates the wrappers; the engine builds its registration tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Declarations are enough, since the lists only use pointers to these types.
struct Color;
struct Vector2;
struct Vector4;
}

// Instance calls take the receiver as their first C++ parameter but leave it out of the signature:
// Material_GetTexture has (XelcorObject*, int32_t) against (System.Int32). Static calls name it in
// both, so Material_INTERNAL_CALL_GetColor has three parameters on each side. A trailing & in a
// signature corresponds to a C++ pointer. Every line but the last needs its closing backslash, or
// the list ends early.
#define ORVEX_MATERIAL_INTERNAL_CALLS(X)                                                                             \
    X(Material_set_shader, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Material::set_shader",                  \
      "(OrvexEngine.Shader)")                                                                                       \
    X(Material_INTERNAL_CALL_SetColor, void, (XelcorObject*, int32_t, OrvexEngine::Color*),                           \
      "OrvexEngine.Material::INTERNAL_CALL_SetColor", "(OrvexEngine.Material,System.Int32,OrvexEngine.Color&)")      \
    X(Material_INTERNAL_CALL_GetColor, void, (XelcorObject*, int32_t, OrvexEngine::Color*),                           \
      "OrvexEngine.Material::INTERNAL_CALL_GetColor", "(OrvexEngine.Material,System.Int32,OrvexEngine.Color&)")      \
    X(Material_GetTexture, XelcorObject*, (XelcorObject*, int32_t), "OrvexEngine.Material::GetTexture", "(System.Int32)") \
    X(Material_Internal_GetTextureScaleAndOffset, void, (XelcorObject*, XelcorString*, OrvexEngine::Vector4*),        \
      "OrvexEngine.Material::Internal_GetTextureScaleAndOffset",                                                    \
      "(OrvexEngine.Material,System.String,OrvexEngine.Vector4&)")                                                  \
    X(Material_INTERNAL_CALL_SetTextureOffset, void, (XelcorObject*, XelcorString*, OrvexEngine::Vector2*),           \
      "OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset",                                                       \
      "(OrvexEngine.Material,System.String,OrvexEngine.Vector2&)")                                                  \
    X(Material_SetFloat, void, (XelcorObject*, int32_t, float), "OrvexEngine.Material::SetFloat",                     \
      "(System.Int32,System.Single)")                                                                               \
    X(Material_HasProperty, bool, (XelcorObject*, int32_t), "OrvexEngine.Material::HasProperty", "(System.Int32)")    \
    X(Material_Internal_CreateWithMaterial, void, (XelcorObject*, XelcorObject*),                                    \
      "OrvexEngine.Material::Internal_CreateWithMaterial", "(OrvexEngine.Material,OrvexEngine.Material)")            \
    X(Material_EnableKeyword, void, (XelcorObject*, XelcorString*), "OrvexEngine.Material::EnableKeyword",            \
      "(System.String)")                                                                                            \
    X(Material_DisableKeyword, void, (XelcorObject*, XelcorString*), "OrvexEngine.Material::DisableKeyword",          \
      "(System.String)")

// All three are static, so there is no receiver and the C++ parameters match the signature one to
// one.
#define ORVEX_SHADER_INTERNAL_CALLS(X)                                                                              \
    X(Shader_Find, XelcorObject*, (XelcorString*), "OrvexEngine.Shader::Find", "(System.String)")                    \
    X(Shader_PropertyToID, int32_t, (XelcorString*), "OrvexEngine.Shader::PropertyToID", "(System.String)")          \
    X(Shader_WarmupAllShaders, void, (), "OrvexEngine.Shader::WarmupAllShaders", "()")
