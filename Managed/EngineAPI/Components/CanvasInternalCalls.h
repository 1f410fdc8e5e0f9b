#pragma once

// The internal calls of OrvexEngine.Canvas, OrvexEngine.CanvasGroup, OrvexEngine.CanvasRenderer
// and the pixel snapping of OrvexEngine.RectTransformUtility. The managed canvas classes build
// their wrappers over this list; the engine builds its registration table from the same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Color;
struct Rect;
struct Vector2;
}

#define ORVEX_CANVAS_INTERNAL_CALLS(X)                                                                               \
    X(Canvas_get_renderMode, int32_t, (XelcorObject*), "OrvexEngine.Canvas::get_renderMode", "()")                    \
    X(Canvas_get_isRootCanvas, bool, (XelcorObject*), "OrvexEngine.Canvas::get_isRootCanvas", "()")                  \
    X(Canvas_get_worldCamera, XelcorObject*, (XelcorObject*), "OrvexEngine.Canvas::get_worldCamera", "()")           \
    X(Canvas_get_scaleFactor, float, (XelcorObject*), "OrvexEngine.Canvas::get_scaleFactor", "()")                   \
    X(Canvas_set_scaleFactor, void, (XelcorObject*, float), "OrvexEngine.Canvas::set_scaleFactor", "(System.Single)") \
    X(Canvas_get_referencePixelsPerUnit, float, (XelcorObject*), "OrvexEngine.Canvas::get_referencePixelsPerUnit",  \
      "()")                                                                                                          \
    X(Canvas_set_referencePixelsPerUnit, void, (XelcorObject*, float),                                               \
      "OrvexEngine.Canvas::set_referencePixelsPerUnit", "(System.Single)")                                           \
    X(Canvas_get_pixelPerfect, bool, (XelcorObject*), "OrvexEngine.Canvas::get_pixelPerfect", "()")                  \
    X(Canvas_get_renderOrder, int32_t, (XelcorObject*), "OrvexEngine.Canvas::get_renderOrder", "()")                 \
    X(Canvas_get_overrideSorting, bool, (XelcorObject*), "OrvexEngine.Canvas::get_overrideSorting", "()")            \
    X(Canvas_set_overrideSorting, void, (XelcorObject*, bool), "OrvexEngine.Canvas::set_overrideSorting",           \
      "(System.Boolean)")                                                                                            \
    X(Canvas_get_sortingOrder, int32_t, (XelcorObject*), "OrvexEngine.Canvas::get_sortingOrder", "()")               \
    X(Canvas_set_sortingOrder, void, (XelcorObject*, int32_t), "OrvexEngine.Canvas::set_sortingOrder",              \
      "(System.Int32)")                                                                                              \
    X(Canvas_get_sortingLayerID, int32_t, (XelcorObject*), "OrvexEngine.Canvas::get_sortingLayerID", "()")           \
    X(Canvas_set_sortingLayerID, void, (XelcorObject*, int32_t), "OrvexEngine.Canvas::set_sortingLayerID",          \
      "(System.Int32)")                                                                                              \
    X(Canvas_GetDefaultCanvasMaterial, XelcorObject*, (), "OrvexEngine.Canvas::GetDefaultCanvasMaterial", "()")

#define ORVEX_CANVAS_GROUP_INTERNAL_CALLS(X)                                                                         \
    X(CanvasGroup_get_alpha, float, (XelcorObject*), "OrvexEngine.CanvasGroup::get_alpha", "()")                     \
    X(CanvasGroup_set_alpha, void, (XelcorObject*, float), "OrvexEngine.CanvasGroup::set_alpha", "(System.Single)")   \
    X(CanvasGroup_get_interactable, bool, (XelcorObject*), "OrvexEngine.CanvasGroup::get_interactable", "()")        \
    X(CanvasGroup_get_blocksRaycasts, bool, (XelcorObject*), "OrvexEngine.CanvasGroup::get_blocksRaycasts", "()")    \
    X(CanvasGroup_get_ignoreParentGroups, bool, (XelcorObject*), "OrvexEngine.CanvasGroup::get_ignoreParentGroups",  \
      "()")

#define ORVEX_CANVAS_RENDERER_INTERNAL_CALLS(X)                                                                      \
    X(CanvasRenderer_INTERNAL_CALL_SetColor, void, (XelcorObject*, OrvexEngine::Color*),                            \
      "OrvexEngine.CanvasRenderer::INTERNAL_CALL_SetColor", "(OrvexEngine.CanvasRenderer,OrvexEngine.Color&)")       \
    X(CanvasRenderer_INTERNAL_CALL_GetColor, void, (XelcorObject*, OrvexEngine::Color*),                            \
      "OrvexEngine.CanvasRenderer::INTERNAL_CALL_GetColor", "(OrvexEngine.CanvasRenderer,OrvexEngine.Color&)")       \
    X(CanvasRenderer_INTERNAL_CALL_EnableRectClipping, void, (XelcorObject*, OrvexEngine::Rect*),                   \
      "OrvexEngine.CanvasRenderer::INTERNAL_CALL_EnableRectClipping",                                                \
      "(OrvexEngine.CanvasRenderer,OrvexEngine.Rect&)")                                                               \
    X(CanvasRenderer_DisableRectClipping, void, (XelcorObject*), "OrvexEngine.CanvasRenderer::DisableRectClipping",  \
      "()")                                                                                                          \
    X(CanvasRenderer_set_hasPopInstruction, void, (XelcorObject*, bool),                                             \
      "OrvexEngine.CanvasRenderer::set_hasPopInstruction", "(System.Boolean)")                                       \
    X(CanvasRenderer_get_materialCount, int32_t, (XelcorObject*), "OrvexEngine.CanvasRenderer::get_materialCount",   \
      "()")                                                                                                          \
    X(CanvasRenderer_set_materialCount, void, (XelcorObject*, int32_t),                                              \
      "OrvexEngine.CanvasRenderer::set_materialCount", "(System.Int32)")                                             \
    X(CanvasRenderer_SetMaterial, void, (XelcorObject*, XelcorObject*, int32_t),                                     \
      "OrvexEngine.CanvasRenderer::SetMaterial", "(OrvexEngine.Material,System.Int32)")                              \
    X(CanvasRenderer_set_popMaterialCount, void, (XelcorObject*, int32_t),                                           \
      "OrvexEngine.CanvasRenderer::set_popMaterialCount", "(System.Int32)")                                          \
    X(CanvasRenderer_SetPopMaterial, void, (XelcorObject*, XelcorObject*, int32_t),                                  \
      "OrvexEngine.CanvasRenderer::SetPopMaterial", "(OrvexEngine.Material,System.Int32)")                           \
    X(CanvasRenderer_SetTexture, void, (XelcorObject*, XelcorObject*), "OrvexEngine.CanvasRenderer::SetTexture",     \
      "(OrvexEngine.Texture)")                                                                                       \
    X(CanvasRenderer_SetMesh, void, (XelcorObject*, XelcorObject*), "OrvexEngine.CanvasRenderer::SetMesh",           \
      "(OrvexEngine.Mesh)")                                                                                          \
    X(CanvasRenderer_Clear, void, (XelcorObject*), "OrvexEngine.CanvasRenderer::Clear", "()")                        \
    X(CanvasRenderer_SplitUIVertexStreamsInternal, void,                                                              \
      (XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*),     \
      "OrvexEngine.CanvasRenderer::SplitUIVertexStreamsInternal",                                                    \
      "(System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System.Object)")         \
    X(CanvasRenderer_SplitIndiciesStreamsInternal, void, (XelcorObject*, XelcorObject*),                             \
      "OrvexEngine.CanvasRenderer::SplitIndiciesStreamsInternal", "(System.Object,System.Object)")                  \
    X(CanvasRenderer_CreateUIVertexStreamInternal, void,                                                              \
      (XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*, XelcorObject*,      \
       XelcorObject*),                                                                                               \
      "OrvexEngine.CanvasRenderer::CreateUIVertexStreamInternal",                                                    \
      "(System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,"         \
      "System.Object)")                                                                                              \
    X(CanvasRenderer_get_cull, bool, (XelcorObject*), "OrvexEngine.CanvasRenderer::get_cull", "()")                 \
    X(CanvasRenderer_set_cull, void, (XelcorObject*, bool), "OrvexEngine.CanvasRenderer::set_cull",                 \
      "(System.Boolean)")                                                                                            \
    X(CanvasRenderer_get_absoluteDepth, int32_t, (XelcorObject*), "OrvexEngine.CanvasRenderer::get_absoluteDepth",   \
      "()")                                                                                                          \
    X(CanvasRenderer_get_hasMoved, bool, (XelcorObject*), "OrvexEngine.CanvasRenderer::get_hasMoved", "()")

#define ORVEX_CANVAS_PIXEL_SNAP_INTERNAL_CALLS(X)                                                                    \
    X(RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint, void,                                                     \
      (OrvexEngine::Vector2*, XelcorObject*, XelcorObject*, OrvexEngine::Vector2*),                                   \
      "OrvexEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",                                             \
      "(OrvexEngine.Vector2&,OrvexEngine.Transform,OrvexEngine.Canvas,OrvexEngine.Vector2&)")                       \
    X(RectTransformUtility_INTERNAL_CALL_PixelAdjustRect, void, (XelcorObject*, XelcorObject*, OrvexEngine::Rect*),  \
      "OrvexEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustRect",                                              \
      "(OrvexEngine.RectTransform,OrvexEngine.Canvas,OrvexEngine.Rect&)")
