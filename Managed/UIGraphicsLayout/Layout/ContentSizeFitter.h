#pragma once

// Sizes its own rect transform to the minimum or preferred size the layout system computes for
// it, inside the layout passes: as a self controller it runs before a layout group on the same
// object, and horizontally before vertically, so a fitted height may follow the fitted width.

#include <cstdint>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace OrvexEngine::UI
{
struct ContentSizeFitter : EventSystems::UIBehaviour
{
    enum class FitMode : int32_t
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    FitMode m_HorizontalFit;
    FitMode m_VerticalFit;
    RectTransform* m_Rect;
    DrivenPropertiesTracker m_Tracker;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    FitMode get_horizontalFit() { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode get_verticalFit() { return m_VerticalFit; }
    void set_verticalFit(FitMode value);
    RectTransform* get_rectTransform();

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange() { SetDirty(); }
    void SetLayoutHorizontal();
    void SetLayoutVertical();
    void SetDirty();

private:
    void HandleSelfFittingAlongAxis(int32_t axis);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::ContentSizeFitter::FitMode);
