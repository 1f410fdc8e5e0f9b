/*
 * Binds the shared row-or-column code to kIsVertical false, so that widths add up from child to
 * child while the height is measured by the tallest child.
 */
#pragma once

// Lays its children out in a row, left to right.

#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalOrVerticalLayoutGroup.h"

namespace OrvexEngine::UI
{
struct HorizontalLayoutGroup : HorizontalOrVerticalLayoutGroup
{
    static constexpr bool kIsVertical = false;

    XELCOR_MANAGED_CLASS();

    void _ctor() { HorizontalOrVerticalLayoutGroup::_ctor(); }
    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical() { CalcAlongAxis(1, kIsVertical); }
    void SetLayoutHorizontal() { SetChildrenAlongAxis(0, kIsVertical); }
    void SetLayoutVertical() { SetChildrenAlongAxis(1, kIsVertical); }
};
}
