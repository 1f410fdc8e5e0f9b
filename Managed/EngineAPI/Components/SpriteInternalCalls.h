#pragma once

// The internal calls of OrvexEngine.Sprite, OrvexEngine.Sprites.DataUtility and
// OrvexEngine.SortingLayer. Values cross by address. The managed side instantiates the
// wrappers; the engine builds its registration tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Rect;
struct Vector2;
struct Vector4;
}

#define ORVEX_SPRITE_INTERNAL_CALLS(X)                                                                              \
    X(Sprite_INTERNAL_get_rect, void, (XelcorObject*, OrvexEngine::Rect*), "OrvexEngine.Sprite::INTERNAL_get_rect",  \
      "(OrvexEngine.Rect&)")                                                                                        \
    X(Sprite_get_pixelsPerUnit, float, (XelcorObject*), "OrvexEngine.Sprite::get_pixelsPerUnit", "()")               \
    X(Sprite_get_texture, XelcorObject*, (XelcorObject*), "OrvexEngine.Sprite::get_texture", "()")                   \
    X(Sprite_INTERNAL_get_textureRect, void, (XelcorObject*, OrvexEngine::Rect*),                                    \
      "OrvexEngine.Sprite::INTERNAL_get_textureRect", "(OrvexEngine.Rect&)")                                         \
    X(Sprite_INTERNAL_get_border, void, (XelcorObject*, OrvexEngine::Vector4*), "OrvexEngine.Sprite::INTERNAL_get_border", \
      "(OrvexEngine.Vector4&)")

#define ORVEX_SPRITE_DATA_UTILITY_INTERNAL_CALLS(X)                                                                 \
    X(DataUtility_INTERNAL_CALL_GetInnerUV, void, (XelcorObject*, OrvexEngine::Vector4*),                            \
      "OrvexEngine.Sprites.DataUtility::INTERNAL_CALL_GetInnerUV", "(OrvexEngine.Sprite,OrvexEngine.Vector4&)")      \
    X(DataUtility_INTERNAL_CALL_GetOuterUV, void, (XelcorObject*, OrvexEngine::Vector4*),                            \
      "OrvexEngine.Sprites.DataUtility::INTERNAL_CALL_GetOuterUV", "(OrvexEngine.Sprite,OrvexEngine.Vector4&)")      \
    X(DataUtility_INTERNAL_CALL_GetPadding, void, (XelcorObject*, OrvexEngine::Vector4*),                            \
      "OrvexEngine.Sprites.DataUtility::INTERNAL_CALL_GetPadding", "(OrvexEngine.Sprite,OrvexEngine.Vector4&)")      \
    X(DataUtility_Internal_GetMinSize, void, (XelcorObject*, OrvexEngine::Vector2*),                                 \
      "OrvexEngine.Sprites.DataUtility::Internal_GetMinSize", "(OrvexEngine.Sprite,OrvexEngine.Vector2&)")

// Answered by the tag manager, so the scripting bridge registers it.
#define ORVEX_SORTING_LAYER_INTERNAL_CALLS(X)                                                                       \
    X(SortingLayer_GetLayerValueFromID, int32_t, (int32_t), "OrvexEngine.SortingLayer::GetLayerValueFromID", "(System.Int32)")
