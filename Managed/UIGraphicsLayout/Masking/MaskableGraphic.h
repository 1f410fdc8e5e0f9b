#pragma once

// The graphic that takes part in masking. On the stencil side it counts the active masks above
// it (lazily, at its next material update) and renders with a shared stencil-testing copy of its
// material; on the clipping side it registers with its nearest enabled rect mask, which culls it
// and hands its canvas renderer the clip rectangle.

#include <cstdint>

#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine::UI
{
struct RectMask2D;

struct MaskableGraphic : Graphic
{
    // Raised with the new cull state when a rect mask culls or un-culls the graphic.
    struct CullStateChangedEvent : Events::SerializedEvent<bool>
    {
        XELCOR_MANAGED_CLASS();
        static CullStateChangedEvent* New();
    };

    bool m_ShouldRecalculateStencil;
    Material* m_MaskMaterial;
    RectMask2D* m_ParentMask;
    bool m_Maskable;
    CullStateChangedEvent* m_OnCullStateChanged;
    int32_t m_StencilValue;
    System::SZArray<Vector3>* m_Corners;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    bool get_maskable() { return m_Maskable; }
    void set_maskable(bool value);
    CullStateChangedEvent* get_onCullStateChanged() { return m_OnCullStateChanged; }
    void set_onCullStateChanged(CullStateChangedEvent* value) { m_OnCullStateChanged = value; }

    Material* GetModifiedMaterial(Material* baseMaterial);
    void Cull(Rect clipRect, bool validRect);
    void SetClipRect(Rect clipRect, bool validRect);
    void ParentMaskStateChanged() {}
    void RecalculateClipping() { UpdateClipParent(); }
    void RecalculateMasking();

    void OnEnable();
    void OnDisable();
    void OnTransformParentChanged();
    void OnCanvasHierarchyChanged();

    RectTransform* ClippableRectTransform() { return get_rectTransform(); }
    Rect get_rootCanvasRect();
    void UpdateCull(bool cull);
    void UpdateClipParent();

private:
    void RefreshAfterHierarchyChange();
    bool HasMaskOnObject();
};
}
