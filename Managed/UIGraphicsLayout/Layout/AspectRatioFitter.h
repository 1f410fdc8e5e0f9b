#pragma once

// Keeps its own rect transform at a width-to-height ratio, from one of its own sides or from its
// parent's size, at once whenever it or its rect changes (outside the layout passes). A ratio
// that is not finite and above 0 (from damaged data) leaves the rect as it is.

#include <cstdint>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace OrvexEngine::UI
{
struct AspectRatioFitter : EventSystems::UIBehaviour
{
    enum class AspectMode : int32_t
    {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode m_AspectMode;
    float m_AspectRatio;
    RectTransform* m_Rect;
    DrivenPropertiesTracker m_Tracker;

    XELCOR_MANAGED_CLASS();

    void _ctor() { m_AspectRatio = 1.0f; }

    AspectMode get_aspectMode() { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float get_aspectRatio() { return m_AspectRatio; }
    void set_aspectRatio(float value);
    RectTransform* get_rectTransform();

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange() { UpdateRect(); }
    void SetLayoutHorizontal() {}
    void SetLayoutVertical() {}
    void SetDirty();

    void UpdateRect();
    Vector2 GetParentSize();
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::AspectRatioFitter::AspectMode);
