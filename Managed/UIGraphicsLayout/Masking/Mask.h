#pragma once

// Limits the drawing below it to the shape of its own graphic through the stencil buffer. Each
// nesting level owns one stencil bit, up to eight: the mask's graphic writes its bit where the
// levels above pass, the graphics below test for all bits so far, and after them the canvas
// draws the mask's graphic once more with the unmask material, which restores the stencil.

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace OrvexEngine
{
struct Camera;
struct Material;
struct RectTransform;
}

namespace OrvexEngine::UI
{
struct Graphic;

struct Mask : EventSystems::UIBehaviour
{
    // A ninth level has no stencil bit left.
    static constexpr int32_t kMaxStencilDepth = 8;

    RectTransform* m_RectTransform;
    bool m_ShowMaskGraphic;
    Graphic* m_Graphic;
    Material* m_MaskMaterial;
    Material* m_UnmaskMaterial;

    XELCOR_MANAGED_CLASS();

    void _ctor() { m_ShowMaskGraphic = true; }

    RectTransform* get_rectTransform();
    bool get_showMaskGraphic() { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);
    Graphic* get_graphic();
    bool MaskEnabled();
    void OnSiblingGraphicChanged() {}
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera);
    Material* GetModifiedMaterial(Material* baseMaterial);

    void OnEnable();
    void OnDisable();

private:
    void HoldMaterials(Material* maskMaterial, Material* unmaskMaterial);
};
}
