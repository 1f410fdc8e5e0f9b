/*
 * Holds four X-macro lists, one per renderer class, that pair a C++ signature with the managed
 * method it stands for. Each entry supplies five things in a fixed order: wrapper name, return
 * type, C++ parameter list, full managed method name and managed parameter list. Because all users
 * expand the same entries, a change to a signature here changes every expansion together, but the
 * C++ and managed halves of an entry must be kept in step by hand.
 */
#pragma once

// The internal calls of OrvexEngine.Renderer, SpriteRenderer, TrailRenderer and LineRenderer.
// Values cross by address; the static INTERNAL_CALL_ forms take the receiver first. The
// managed side instantiates the wrappers; the engine builds its registration table from the
// same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// The entries use these types only behind pointers, so their full definitions are not needed here.
struct Bounds;
struct Color;
struct Vector3;
}

// For these instance calls the C++ list begins with the receiver, which the managed list leaves
// out: set_enabled has (XelcorObject*, bool) against (System.Boolean). Managed references such as
// Material cross as XelcorObject pointers, while a struct passed by address has an ampersand after
// its managed name, as in OrvexEngine.Bounds&.
#define ORVEX_RENDERER_INTERNAL_CALLS(X)                                                                            \
    X(Renderer_get_enabled, bool, (XelcorObject*), "OrvexEngine.Renderer::get_enabled", "()")                        \
    X(Renderer_set_enabled, void, (XelcorObject*, bool), "OrvexEngine.Renderer::set_enabled", "(System.Boolean)")    \
    X(Renderer_get_material, XelcorObject*, (XelcorObject*), "OrvexEngine.Renderer::get_material", "()")             \
    X(Renderer_set_material, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Renderer::set_material",             \
      "(OrvexEngine.Material)")                                                                                     \
    X(Renderer_INTERNAL_get_bounds, void, (XelcorObject*, OrvexEngine::Bounds*), "OrvexEngine.Renderer::INTERNAL_get_bounds", \
      "(OrvexEngine.Bounds&)")                                                                                      \
    X(Renderer_get_isVisible, bool, (XelcorObject*), "OrvexEngine.Renderer::get_isVisible", "()")                    \
    X(Renderer_get_sortingLayerID, int32_t, (XelcorObject*), "OrvexEngine.Renderer::get_sortingLayerID", "()")       \
    X(Renderer_get_sortingOrder, int32_t, (XelcorObject*), "OrvexEngine.Renderer::get_sortingOrder", "()")           \
    X(Renderer_set_sortingOrder, void, (XelcorObject*, int32_t), "OrvexEngine.Renderer::set_sortingOrder", "(System.Int32)")

// The sprite is an object reference and crosses as a pointer to the object itself; the colour is a
// value and crosses by address in both directions. Note the differing name patterns,
// SetSprite_INTERNAL against INTERNAL_set_color: the strings have to match the managed names
// exactly.
#define ORVEX_SPRITE_RENDERER_INTERNAL_CALLS(X)                                                                     \
    X(SpriteRenderer_SetSprite_INTERNAL, void, (XelcorObject*, XelcorObject*), "OrvexEngine.SpriteRenderer::SetSprite_INTERNAL", \
      "(OrvexEngine.Sprite)")                                                                                       \
    X(SpriteRenderer_INTERNAL_get_color, void, (XelcorObject*, OrvexEngine::Color*),                                 \
      "OrvexEngine.SpriteRenderer::INTERNAL_get_color", "(OrvexEngine.Color&)")                                      \
    X(SpriteRenderer_INTERNAL_set_color, void, (XelcorObject*, OrvexEngine::Color*),                                 \
      "OrvexEngine.SpriteRenderer::INTERNAL_set_color", "(OrvexEngine.Color&)")

// Single floats cross by value, so these setters need no INTERNAL_ form with an address.
#define ORVEX_TRAIL_RENDERER_INTERNAL_CALLS(X)                                                                      \
    X(TrailRenderer_set_time, void, (XelcorObject*, float), "OrvexEngine.TrailRenderer::set_time", "(System.Single)") \
    X(TrailRenderer_set_startWidth, void, (XelcorObject*, float), "OrvexEngine.TrailRenderer::set_startWidth",       \
      "(System.Single)")                                                                                            \
    X(TrailRenderer_set_endWidth, void, (XelcorObject*, float), "OrvexEngine.TrailRenderer::set_endWidth", "(System.Single)")

// Here the managed list names the receiver too, because the methods are static. Both halves then
// have equal length: SetPosition has three C++ parameters and three managed ones.
#define ORVEX_LINE_RENDERER_INTERNAL_CALLS(X)                                                                       \
    X(LineRenderer_INTERNAL_CALL_SetVertexCount, void, (XelcorObject*, int32_t),                                     \
      "OrvexEngine.LineRenderer::INTERNAL_CALL_SetVertexCount", "(OrvexEngine.LineRenderer,System.Int32)")           \
    X(LineRenderer_INTERNAL_CALL_SetPosition, void, (XelcorObject*, int32_t, OrvexEngine::Vector3*),                 \
      "OrvexEngine.LineRenderer::INTERNAL_CALL_SetPosition",                                                        \
      "(OrvexEngine.LineRenderer,System.Int32,OrvexEngine.Vector3&)")
