#pragma once

// Clips everything below it to its own rectangle without the stencil: each frame, between the
// layout and the graphic half, it hands its clippables the intersection of its rectangle and the
// enabled rect masks above it (in the space of the outermost canvas) and culls those entirely
// outside it. The rectangle is sent again only when it changed or the clippables changed.

#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Camera;
struct RectTransform;
}

namespace OrvexEngine::UI
{
struct IClippable;
struct RectangularVertexClipper;

struct RectMask2D : EventSystems::UIBehaviour
{
    RectangularVertexClipper* m_VertexClipper;
    RectTransform* m_RectTransform;
    System::Collections::Generic::List<IClippable*>* m_ClipTargets;
    bool m_ShouldRecalculateClipRects;
    System::Collections::Generic::List<RectMask2D*>* m_Clippers;
    Rect m_LastClipRectCanvasSpace;
    bool m_LastValidClipRect;
    bool m_ForceClip;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    RectTransform* get_rectTransform();
    // Without any canvas above, the mask's own local rectangle.
    Rect get_canvasRect();
    void AddClippable(IClippable* clippable);
    void RemoveClippable(IClippable* clippable);
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera);
    void PerformClipping();

    void OnEnable();
    void OnDisable();
    void OnTransformParentChanged();
    void OnCanvasHierarchyChanged();
};
}
