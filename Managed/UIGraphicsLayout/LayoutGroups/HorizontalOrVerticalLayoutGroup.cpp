/*
 * Does the measuring and placing shared by rows and columns. CalcAlongAxis combines the children's
 * sizes into the group's own totals for an axis, and SetChildrenAlongAxis later reads those totals
 * back to divide the size the group was actually given. Both take each child's sizes from SizesOf,
 * so a child is placed with the same force-expand rule it was measured with. For each axis the
 * measure has to run before the placement.
 */
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutUtility.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::HorizontalOrVerticalLayoutGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "HorizontalOrVerticalLayoutGroup", OrvexEngine::UI::LayoutGroup)
{
    using G = OrvexEngine::UI::HorizontalOrVerticalLayoutGroup;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&G::m_Spacing>("m_Spacing", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_ChildForceExpandWidth>("m_ChildForceExpandWidth", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_ChildForceExpandHeight>("m_ChildForceExpandHeight", kFieldFamily).Attribute<SerializeField>();
    c.Constructor<&G::_ctor>();
    c.Method<&G::CalcAlongAxis>("CalcAlongAxis", kMethodFamily);
    c.Method<&G::SetChildrenAlongAxis>("SetChildrenAlongAxis", kMethodFamily);
    c.Property<&G::get_spacing, &G::set_spacing>("spacing");
    c.Property<&G::get_childForceExpandWidth, &G::set_childForceExpandWidth>("childForceExpandWidth");
    c.Property<&G::get_childForceExpandHeight, &G::set_childForceExpandHeight>("childForceExpandHeight");
}

namespace OrvexEngine::UI
{
void HorizontalOrVerticalLayoutGroup::_ctor()
{
    m_ChildForceExpandWidth = true;
    m_ChildForceExpandHeight = true;
    LayoutGroup::_ctor();
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(RectTransform* child, int32_t axis)
{
    const LayoutUtility::LayoutSizes layoutSizes = LayoutUtility::GetLayoutSizes(child, axis);
    ChildSizes sizes{layoutSizes.min, layoutSizes.preferred, layoutSizes.flexible};
    // Force expand makes each child take a share of spare room: a flexible size of 0 becomes 1,
    // while 3 stays 3.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical)
{
    const float combinedPadding = float(PaddingAlong(axis));
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True for the height of a row and the width of a column, where children lie side by side and
    // the largest one decides instead of the sum.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (int32_t i = 0; i < m_RectChildren->get_Count(); ++i)
    {
        const ChildSizes sizes = SizesOf(m_RectChildren->get_Item(i), axis);
        if (alongOtherAxis)
        {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        }
        else
        {
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // Each child added one spacing, but n children have n - 1 gaps. Padding 10, spacing 5 and
    // minimums 30 and 50 give 10 + 35 + 55 - 5 = 95. Without children nothing was added, so
    // nothing may be taken off.
    if (!alongOtherAxis && m_RectChildren->get_Count() > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical)
{
    const Rect rect = get_rectTransform()->get_rect();
    const float size = axis == 0 ? rect.m_Width : rect.m_Height;
    const float combinedPadding = float(PaddingAlong(axis));
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis)
    {
        const float innerSize = size - combinedPadding;
        for (int32_t i = 0; i < m_RectChildren->get_Count(); ++i)
        {
            RectTransform* child = m_RectChildren->get_Item(i);
            const ChildSizes sizes = SizesOf(child, axis);
            // A child without flexible size stops at its preferred size, a flexible one fills the
            // inner space. With size 100 and padding 20, a preferred size of 50 gives 50, or 80 if
            // flexible; a minimum of 90 gives 90 and exceeds the inner space.
            const float requiredSpace = Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, requiredSpace), requiredSpace);
        }
        return;
    }
    float pos = float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    // Spare room that no child takes is left to the alignment. The total includes the padding,
    // which GetStartOffset expects to be left out, as in the branch above.
    if (GetTotalFlexibleSize(axis) == 0.0f && GetTotalPreferredSize(axis) < size)
        pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    float minMaxLerp = 0.0f;
    // Between the two totals the children grow in step: totals of 100 and 200 with size 150 give
    // 0.5. Equal totals would divide by zero; 0 is right for them, since each child's minimum then
    // equals its preferred size. Below the minimum the result is 0, so children keep their minimum
    // and overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    float itemFlexibleMultiplier = 0.0f;
    // Room beyond the preferred total is shared by flexible size: 100 spare over a total of 4 is
    // 25 a unit, so a child with 3 gains 75.
    if (size > GetTotalPreferredSize(axis) && GetTotalFlexibleSize(axis) > 0.0f)
        itemFlexibleMultiplier = (size - GetTotalPreferredSize(axis)) / GetTotalFlexibleSize(axis);
    for (int32_t i = 0; i < m_RectChildren->get_Count(); ++i)
    {
        RectTransform* child = m_RectChildren->get_Item(i);
        const ChildSizes sizes = SizesOf(child, axis);
        const float childSize = Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp) + sizes.flexible * itemFlexibleMultiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}
}
