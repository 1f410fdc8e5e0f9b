/*
 * Ties the shared row and column code to the vertical direction: each operation passes its axis, 0
 * for widths and 1 for heights, together with kIsVertical.
 */
#pragma once

// Lays its children out in a column, top to bottom.

#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalOrVerticalLayoutGroup.h"

namespace OrvexEngine::UI
{
struct VerticalLayoutGroup : HorizontalOrVerticalLayoutGroup
{
    static constexpr bool kIsVertical = true;

    XELCOR_MANAGED_CLASS();

    void _ctor() { HorizontalOrVerticalLayoutGroup::_ctor(); }
    void CalculateLayoutInputHorizontal();
    // Collects no children itself, so the horizontal calculation has to run earlier in the same
    // pass.
    void CalculateLayoutInputVertical() { CalcAlongAxis(1, kIsVertical); }
    void SetLayoutHorizontal() { SetChildrenAlongAxis(0, kIsVertical); }
    void SetLayoutVertical() { SetChildrenAlongAxis(1, kIsVertical); }
};
}
