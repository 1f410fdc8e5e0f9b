#pragma once

// Rows and columns: along the main axis the children share the space, between their minimum
// and preferred sizes by one common factor, and above the preferred total in proportion to
// their flexible sizes; across it each child fills or is aligned on its own.

#include "Managed/UIGraphicsLayout/LayoutGroups/LayoutGroup.h"

namespace OrvexEngine::UI
{
struct HorizontalOrVerticalLayoutGroup : LayoutGroup
{
    float m_Spacing;
    bool m_ChildForceExpandWidth;
    bool m_ChildForceExpandHeight;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    float get_spacing() { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool get_childForceExpandWidth() { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool get_childForceExpandHeight() { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    struct ChildSizes
    {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(RectTransform* child, int32_t axis);
};
}
