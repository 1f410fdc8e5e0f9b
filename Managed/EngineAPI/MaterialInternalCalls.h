#pragma once

// The internal calls of OrvexEngine.Material. Values cross by address; the static forms take
// the material first. The managed side instantiates the wrappers; the engine builds its
// registration table from the same list.

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Color;
struct Vector2;
struct Vector4;
}

#define ORVEX_MATERIAL_INTERNAL_CALLS(X)                                                                             \
    X(Material_set_shader, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Material::set_shader",                  \
      "(OrvexEngine.Shader)")                                                                                       \
    X(Material_INTERNAL_CALL_SetColor, void, (XelcorObject*, XelcorString*, OrvexEngine::Color*),                     \
      "OrvexEngine.Material::INTERNAL_CALL_SetColor", "(OrvexEngine.Material,System.String,OrvexEngine.Color&)")     \
    X(Material_INTERNAL_CALL_GetColor, void, (XelcorObject*, XelcorString*, OrvexEngine::Color*),                     \
      "OrvexEngine.Material::INTERNAL_CALL_GetColor", "(OrvexEngine.Material,System.String,OrvexEngine.Color&)")     \
    X(Material_GetTexture, XelcorObject*, (XelcorObject*, XelcorString*), "OrvexEngine.Material::GetTexture",          \
      "(System.String)")                                                                                            \
    X(Material_Internal_GetTextureScaleAndOffset, void, (XelcorObject*, XelcorString*, OrvexEngine::Vector4*),        \
      "OrvexEngine.Material::Internal_GetTextureScaleAndOffset",                                                    \
      "(OrvexEngine.Material,System.String,OrvexEngine.Vector4&)")                                                  \
    X(Material_INTERNAL_CALL_SetTextureOffset, void, (XelcorObject*, XelcorString*, OrvexEngine::Vector2*),           \
      "OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset",                                                       \
      "(OrvexEngine.Material,System.String,OrvexEngine.Vector2&)")                                                  \
    X(Material_SetFloat, void, (XelcorObject*, XelcorString*, float), "OrvexEngine.Material::SetFloat",               \
      "(System.String,System.Single)")                                                                              \
    X(Material_HasProperty, bool, (XelcorObject*, XelcorString*), "OrvexEngine.Material::HasProperty",                \
      "(System.String)")                                                                                            \
    X(Material_Internal_CreateWithMaterial, void, (XelcorObject*, XelcorObject*),                                    \
      "OrvexEngine.Material::Internal_CreateWithMaterial", "(OrvexEngine.Material,OrvexEngine.Material)")            \
    X(Material_EnableKeyword, void, (XelcorObject*, XelcorString*), "OrvexEngine.Material::EnableKeyword",            \
      "(System.String)")                                                                                            \
    X(Material_DisableKeyword, void, (XelcorObject*, XelcorString*), "OrvexEngine.Material::DisableKeyword",          \
      "(System.String)")
