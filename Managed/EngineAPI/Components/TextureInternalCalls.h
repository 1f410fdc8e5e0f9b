#pragma once

// The internal calls of OrvexEngine.Texture, Texture2D and RenderTexture. The static forms take
// the texture first. The managed side instantiates the wrappers; the engine builds its
// registration table from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Color;
}

#define ORVEX_TEXTURE_INTERNAL_CALLS(X)                                                                             \
    X(Texture_Internal_GetWidth, int32_t, (XelcorObject*), "OrvexEngine.Texture::Internal_GetWidth", "(OrvexEngine.Texture)") \
    X(Texture_Internal_GetHeight, int32_t, (XelcorObject*), "OrvexEngine.Texture::Internal_GetHeight", "(OrvexEngine.Texture)")

// The format crosses as its 32-bit enumeration value.
#define ORVEX_TEXTURE2D_INTERNAL_CALLS(X)                                                                           \
    X(Texture2D_Internal_Create, void, (XelcorObject*, int32_t, int32_t, int32_t, bool, bool, void*),                 \
      "OrvexEngine.Texture2D::Internal_Create",                                                                     \
      "(OrvexEngine.Texture2D,System.Int32,System.Int32,OrvexEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)") \
    X(Texture2D_get_whiteTexture, XelcorObject*, (), "OrvexEngine.Texture2D::get_whiteTexture", "()")                \
    X(Texture2D_INTERNAL_CALL_GetPixelBilinear, void, (XelcorObject*, float, float, OrvexEngine::Color*),            \
      "OrvexEngine.Texture2D::INTERNAL_CALL_GetPixelBilinear",                                                      \
      "(OrvexEngine.Texture2D,System.Single,System.Single,OrvexEngine.Color&)")

#define ORVEX_RENDER_TEXTURE_INTERNAL_CALLS(X)                                                                      \
    X(RenderTexture_Internal_GetWidth, int32_t, (XelcorObject*), "OrvexEngine.RenderTexture::Internal_GetWidth",     \
      "(OrvexEngine.RenderTexture)")                                                                                \
    X(RenderTexture_Internal_GetHeight, int32_t, (XelcorObject*), "OrvexEngine.RenderTexture::Internal_GetHeight",   \
      "(OrvexEngine.RenderTexture)")
