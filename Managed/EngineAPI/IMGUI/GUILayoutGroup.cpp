/*
 * Measures a group of layout entries and then hands out the room it is given, one direction at a
 * time. CalcWidth runs first: it lets the children measure themselves, totals their limits into
 * childMinWidth, childMaxWidth and stretchCountX and derives the group's own limits; SetHorizontal
 * then reads those totals to place the children. CalcHeight and SetVertical do the same for
 * heights. Along the stacking direction children are summed and share the room; across it they are
 * compared and are offered the full breadth.
 */
#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"

#include <cmath>
#include <string>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayoutGroup, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayoutGroup",
                    OrvexEngine::GUILayoutEntry)
{
    using OrvexEngine::GUILayoutGroup;
    c.Flags(kTypeAttributePublic);
    c.Field<&GUILayoutGroup::entries>("entries");
    c.Field<&GUILayoutGroup::isVertical>("isVertical");
    c.Field<&GUILayoutGroup::resetCoords>("resetCoords");
    c.Field<&GUILayoutGroup::spacing>("spacing");
    c.Field<&GUILayoutGroup::isWindow>("isWindow");
    c.Field<&GUILayoutGroup::windowID>("windowID");
    c.Field<&GUILayoutGroup::cursor>("cursor", kFieldPrivate);
    c.Field<&GUILayoutGroup::stretchCountX>("stretchCountX", kFieldFamily);
    c.Field<&GUILayoutGroup::stretchCountY>("stretchCountY", kFieldFamily);
    c.Field<&GUILayoutGroup::heightOptionGiven>("heightOptionGiven", kFieldFamily);
    c.Field<&GUILayoutGroup::widthOptionGiven>("widthOptionGiven", kFieldFamily);
    c.Field<&GUILayoutGroup::childMinWidth>("childMinWidth", kFieldFamily);
    c.Field<&GUILayoutGroup::childMaxWidth>("childMaxWidth", kFieldFamily);
    c.Field<&GUILayoutGroup::childMinHeight>("childMinHeight", kFieldFamily);
    c.Field<&GUILayoutGroup::childMaxHeight>("childMaxHeight", kFieldFamily);
    c.Field<&GUILayoutGroup::foldedMargin>("foldedMargin", kFieldPrivate);
    c.Constructor<&GUILayoutGroup::_ctor>();
    c.Method<&GUILayoutGroup::ResetCursor>("ResetCursor");
    c.Virtual<&GUILayoutGroup::ToString>("ToString");
    c.Virtual<&GUILayoutGroup::get_margin>("get_margin");
    c.Virtual<&GUILayoutGroup::CalcWidth>("CalcWidth");
    c.Virtual<&GUILayoutGroup::CalcHeight>("CalcHeight");
    c.Virtual<&GUILayoutGroup::SetHorizontal>("SetHorizontal");
    c.Virtual<&GUILayoutGroup::SetVertical>("SetVertical");
    c.Virtual<&GUILayoutGroup::ApplyStyleSettings>("ApplyStyleSettings", kMethodFamily);
    c.Virtual<&GUILayoutGroup::ApplyOptions>("ApplyOptions");
}

namespace OrvexEngine
{
namespace
{
// Sizes and positions handed out along a group round to whole points, ties to the even one.
float RoundLayoutValue(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value))); }

// Low is tested first and the bounds may cross, a case std::clamp does not allow: value 5 with low
// 10 and high 0 gives 10.
float ClampLayoutValue(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// One axis of an entry and of the margins, so that both directions share their algorithms.
struct LayoutAxis
{
    bool horizontal;

    float Min(GUILayoutEntry* e) const { return horizontal ? e->minWidth : e->minHeight; }
    float Max(GUILayoutEntry* e) const { return horizontal ? e->maxWidth : e->maxHeight; }
    int32_t Stretch(GUILayoutEntry* e) const { return horizontal ? e->stretchWidth : e->stretchHeight; }
    int32_t Leading(RectOffset* m) const { return horizontal ? m->get_left() : m->get_top(); }
    int32_t Trailing(RectOffset* m) const { return horizontal ? m->get_right() : m->get_bottom(); }
    int32_t Both(RectOffset* m) const { return horizontal ? m->get_horizontal() : m->get_vertical(); }
    // Goes through the Call* helpers so that a child group passes its share on to its own
    // children.
    void Set(GUILayoutEntry* e, float position, float size) const
    {
        if (horizontal)
            e->CallSetHorizontal(position, size);
        else
            e->CallSetVertical(position, size);
    }
};

GUILayoutEntry* ChildAt(GUILayoutGroup::EntryList* entries, int32_t index) { return xelcor::NullCheck(entries->get_Item(index)); }
}  // namespace

void GUILayoutGroup::_ctor()
{
    entries = EntryList::New();
    isVertical = true;
    resetCoords = false;
    spacing = 0.0f;
    isWindow = false;
    // LayoutTopLevel takes -1 as the mark of a top level that belongs to no window.
    windowID = -1;
    cursor = 0;
    stretchCountX = 100;
    stretchCountY = 100;
    heightOptionGiven = false;
    widthOptionGiven = false;
    childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100.0f;
    foldedMargin = xelcor::New<RectOffset>();
    // Limits of 0 count as not given, which lets CalcWidth and CalcHeight fill in the maximum from
    // the children.
    GUILayoutEntry::_ctor(0.0f, 0.0f, 0.0f, 0.0f, GUIStyle::get_none());
}

void GUILayoutGroup::ApplyStyleSettings(GUIStyle* style)
{
    GUILayoutEntry::ApplyStyleSettings(style);
    RectOffset* margin = style->get_margin();
    // The four numbers are copied one by one because CalcWidth and CalcHeight may overwrite
    // foldedMargin; sharing the style's own object would change the style for its other users.
    foldedMargin->set_left(margin->get_left());
    foldedMargin->set_right(margin->get_right());
    foldedMargin->set_top(margin->get_top());
    foldedMargin->set_bottom(margin->get_bottom());
}

void GUILayoutGroup::ApplyOptions(System::SZArray<GUILayoutOption*>* options)
{
    if (options == nullptr)
        return;
    GUILayoutEntry::ApplyOptions(options);
    for (int32_t i = 0; i < options->Length(); ++i)
    {
        GUILayoutOption* option = xelcor::NullCheck(options->Get(i));
        // The two flags note that a limit was given, not its value; CalcWidth and CalcHeight read
        // them when they choose between padding and folded margins. Stretch options set neither
        // flag.
        switch (option->type)
        {
            case GUILayoutOptionType::FixedWidth:
            case GUILayoutOptionType::MinWidth:
            case GUILayoutOptionType::MaxWidth: widthOptionGiven = true; break;
            case GUILayoutOptionType::FixedHeight:
            case GUILayoutOptionType::MinHeight:
            case GUILayoutOptionType::MaxHeight: heightOptionGiven = true; break;
            case GUILayoutOptionType::Spacing:
                spacing = static_cast<float>(xelcor::Unbox<int32_t>(reinterpret_cast<XelcorObject*>(option->value)));
                break;
            default: break;
        }
    }
}

// Widths in a vertical group: the widest child including its margins decides, and the smallest
// left and right margins become the group's outer ones. Children of 100 with margins 4/4 and 90
// with margins 10/10 need 108 and 110; less the common 4 + 4, the minimum is 102.
void GUILayoutGroup::CompareChildWidths(int32_t& leftMargin, int32_t& rightMargin)
{
    bool first = true;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        GUILayoutEntry* child = ChildAt(entries, i);
        // Measure before asking for the margin: a child group without a style of its own may write
        // its foldedMargin during CalcWidth, so a margin read earlier would be out of date.
        child->CallCalcWidth();
        RectOffset* margin = child->CallMargin();
        if (!child->IsSpace())
        {
            leftMargin = first ? margin->get_left() : std::min(margin->get_left(), leftMargin);
            rightMargin = first ? margin->get_right() : std::min(margin->get_right(), rightMargin);
            childMinWidth = std::max(child->minWidth + static_cast<float>(margin->get_horizontal()), childMinWidth);
            childMaxWidth = std::max(child->maxWidth + static_cast<float>(margin->get_horizontal()), childMaxWidth);
            first = false;
        }
        stretchCountX += child->stretchWidth;
    }
    // CalcWidth either adds the outer margins back as padding or passes them to the parent, so
    // leaving them in would count them twice.
    childMinWidth -= static_cast<float>(leftMargin + rightMargin);
    childMaxWidth -= static_cast<float>(leftMargin + rightMargin);
}

// Widths in a horizontal group: the children add up, and between neighbours the larger of the two
// facing margins counts. Two children of 50 with margins 4/4 and 6/6 and spacing 2 give 50 + 2 + 6
// + 50 = 108, with 4 left and 6 right as outer margins.
void GUILayoutGroup::SumChildWidths(int32_t& leftMargin, int32_t& rightMargin)
{
    int32_t lastRight = 0;
    bool first = true;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        GUILayoutEntry* child = ChildAt(entries, i);
        child->CallCalcWidth();
        RectOffset* margin = child->CallMargin();
        if (child->IsSpace())
        {
            // A space adds its bare size and leaves lastRight alone, so the margins of the
            // children on either side of it still fold into one gap.
            childMinWidth += child->minWidth;
            childMaxWidth += child->maxWidth;
        }
        else
        {
            const float gap = first ? 0.0f : static_cast<float>(std::max(lastRight, margin->get_left()));
            childMinWidth += gap + (child->minWidth + spacing);
            childMaxWidth += gap + (child->maxWidth + spacing);
            lastRight = margin->get_right();
            first = false;
        }
        stretchCountX += child->stretchWidth;
    }
    childMinWidth -= spacing;
    childMaxWidth -= spacing;
    leftMargin = ChildAt(entries, 0)->CallMargin()->get_left();
    rightMargin = lastRight;
}

void GUILayoutGroup::CalcWidth()
{
    RectOffset* padding = xelcor::NullCheck(m_Style)->get_padding();
    if (entries->get_Count() == 0)
    {
        maxWidth = minWidth = static_cast<float>(padding->get_horizontal());
        return;
    }
    // The helpers add to or compare with these totals, so they must start from zero on each run.
    childMinWidth = childMaxWidth = 0.0f;
    stretchCountX = 0;
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
    if (isVertical)
        CompareChildWidths(leftMargin, rightMargin);
    else
        SumChildWidths(leftMargin, rightMargin);

    float leftPad = 0.0f;
    float rightPad = 0.0f;
    // Crosswise on purpose: the width folds margins unless a height option was given.
    if (m_Style != GUIStyle::get_none() || heightOptionGiven)
    {
        // Padding and child margin overlap instead of adding up: padding 6 and margin 4 leave 6
        // points, not 10.
        leftPad = static_cast<float>(std::max(padding->get_left(), leftMargin));
        rightPad = static_cast<float>(std::max(padding->get_right(), rightMargin));
    }
    else
    {
        // The pads stay 0 here; the parent reads these margins through get_margin and puts the gap
        // outside the group.
        foldedMargin->set_left(leftMargin);
        foldedMargin->set_right(rightMargin);
    }
    // With a children's minimum of 80, a maximum of 100 and pads 6 + 6 the limits become 92 and
    // 112; a given minimum of 120 makes both 120.
    minWidth = std::max(minWidth, childMinWidth + leftPad + rightPad);
    // The measured maximum goes into the same field, so a second run on this group would take a
    // non-zero result for a given limit and clear the stretch count.
    if (maxWidth == 0.0f)
    {
        stretchWidth += stretchCountX + (m_Style->get_stretchWidth() ? 1 : 0);
        maxWidth = childMaxWidth + leftPad + rightPad;
    }
    else
    {
        stretchWidth = 0;
    }
    maxWidth = std::max(maxWidth, minWidth);
    // A fixed width from the style overrides children, options and stretching alike, so it is
    // applied last.
    if (const float fixedWidth = m_Style->get_fixedWidth(); fixedWidth != 0.0f)
    {
        maxWidth = minWidth = fixedWidth;
        stretchWidth = 0;
    }
}

// Heights in a horizontal group: the tallest child decides. The smallest top and bottom margins
// are reported beside the totals, so children 20 and 30 high with margins of 4 give a minimum of
// 30 and outer margins of 4.
void GUILayoutGroup::CompareChildHeights(int32_t& topMargin, int32_t& bottomMargin)
{
    bool first = true;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        GUILayoutEntry* child = ChildAt(entries, i);
        child->CallCalcHeight();
        RectOffset* margin = child->CallMargin();
        if (!child->IsSpace())
        {
            topMargin = first ? margin->get_top() : std::min(margin->get_top(), topMargin);
            bottomMargin = first ? margin->get_bottom() : std::min(margin->get_bottom(), bottomMargin);
            // Across a row the children's own heights count, without their margins.
            childMinHeight = std::max(child->minHeight, childMinHeight);
            childMaxHeight = std::max(child->maxHeight, childMaxHeight);
            first = false;
        }
        stretchCountY += child->stretchHeight;
    }
}

// Heights in a vertical group add up with folded gaps: children 20 and 30 high with margins 5/5
// and 3/3 and no spacing give 20 + 5 + 30 = 55.
void GUILayoutGroup::SumChildHeights(int32_t& topMargin, int32_t& bottomMargin)
{
    int32_t lastBottom = 0;
    bool first = true;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        GUILayoutEntry* child = ChildAt(entries, i);
        child->CallCalcHeight();
        RectOffset* margin = child->CallMargin();
        if (child->IsSpace())
        {
            childMinHeight += child->minHeight;
            childMaxHeight += child->maxHeight;
        }
        else
        {
            const float gap = first ? 0.0f : static_cast<float>(std::max(lastBottom, margin->get_top()));
            childMinHeight += gap + (child->minHeight + spacing);
            childMaxHeight += gap + (child->maxHeight + spacing);
            lastBottom = margin->get_bottom();
            first = false;
        }
        stretchCountY += child->stretchHeight;
    }
    childMinHeight -= spacing;
    childMaxHeight -= spacing;
    topMargin = ChildAt(entries, 0)->CallMargin()->get_top();
    bottomMargin = lastBottom;
}

void GUILayoutGroup::CalcHeight()
{
    RectOffset* padding = xelcor::NullCheck(m_Style)->get_padding();
    if (entries->get_Count() == 0)
    {
        maxHeight = minHeight = static_cast<float>(padding->get_vertical());
        return;
    }
    childMinHeight = childMaxHeight = 0.0f;
    stretchCountY = 0;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    if (isVertical)
        SumChildHeights(topMargin, bottomMargin);
    else
        CompareChildHeights(topMargin, bottomMargin);

    float topPad = 0.0f;
    float bottomPad = 0.0f;
    // Crosswise on purpose: the height folds margins unless a width option was given.
    if (m_Style != GUIStyle::get_none() || widthOptionGiven)
    {
        topPad = static_cast<float>(std::max(padding->get_top(), topMargin));
        bottomPad = static_cast<float>(std::max(padding->get_bottom(), bottomMargin));
    }
    else
    {
        foldedMargin->set_top(topMargin);
        foldedMargin->set_bottom(bottomMargin);
    }
    minHeight = std::max(minHeight, childMinHeight + topPad + bottomPad);
    if (maxHeight == 0.0f)
    {
        // The children's counts pass upwards: a group whose two children stretch with count 1
        // takes two shares of its parent's spare room, three if its style stretches too.
        stretchHeight += stretchCountY + (m_Style->get_stretchHeight() ? 1 : 0);
        maxHeight = childMaxHeight + topPad + bottomPad;
    }
    else
    {
        stretchHeight = 0;
    }
    maxHeight = std::max(maxHeight, minHeight);
    if (const float fixedHeight = m_Style->get_fixedHeight(); fixedHeight != 0.0f)
    {
        maxHeight = minHeight = fixedHeight;
        stretchHeight = 0;
    }
}

// Offers each child the group's breadth less its margins. With a style of its own, start 10, width
// 100, margins 4 and padding 6, a child gets position 16 and size 88. Without one, folded margins
// of 4 widen the strip to start 6 and width 108, so that child lands at 10 with size 100.
void GUILayoutGroup::PlaceChildrenAcross(float x0, float width, bool horizontal)
{
    const LayoutAxis axis{horizontal};
    RectOffset* padding = m_Style->get_padding();
    const bool ownStyle = m_Style != GUIStyle::get_none();
    // Without a style of its own the group stands in its children's margins.
    const float x1 = ownStyle ? x0 : x0 - static_cast<float>(axis.Leading(foldedMargin));
    const float w1 = ownStyle ? width : width + static_cast<float>(axis.Both(foldedMargin));
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        GUILayoutEntry* child = ChildAt(entries, i);
        RectOffset* margin = child->CallMargin();
        float position = 0.0f;
        float size = 0.0f;
        if (ownStyle)
        {
            const int32_t leading = std::max(axis.Leading(margin), axis.Leading(padding));
            const int32_t trailing = std::max(axis.Trailing(margin), axis.Trailing(padding));
            position = x1 + static_cast<float>(leading);
            size = w1 - static_cast<float>(trailing) - static_cast<float>(leading);
        }
        else
        {
            position = x1 + static_cast<float>(axis.Leading(margin));
            size = w1 - static_cast<float>(axis.Both(margin));
        }
        // A stretching child takes the size whatever its limits; others stay within theirs, so
        // size 88 with a maximum of 60 becomes 60.
        if (axis.Stretch(child) != 0)
            axis.Set(child, position, size);
        else
            axis.Set(child, position, ClampLayoutValue(size, axis.Min(child), axis.Max(child)));
    }
}

// Shares the room in two stages: the children first grow together from minimum towards maximum,
// then room beyond the maxima goes to the stretching ones. Two children of 50 to 100 without
// margins or spacing get 75 each from 150; from 260, with a stretch count of 1 each, they get 130
// each.
void GUILayoutGroup::DistributeChildrenAlong(float x0, float width, bool horizontal)
{
    const LayoutAxis axis{horizontal};
    const int32_t count = entries->get_Count();
    if (m_Style != GUIStyle::get_none())
    {
        RectOffset* padding = m_Style->get_padding();
        int32_t leadingPad = axis.Leading(padding);
        int32_t trailingPad = axis.Trailing(padding);
        if (count > 0)
        {
            leadingPad = std::max(leadingPad, axis.Leading(ChildAt(entries, 0)->CallMargin()));
            trailingPad = std::max(trailingPad, axis.Trailing(ChildAt(entries, count - 1)->CallMargin()));
        }
        x0 += static_cast<float>(leadingPad);
        width -= static_cast<float>(trailingPad + leadingPad);
    }
    width -= spacing * static_cast<float>(count - 1);
    const float childMin = horizontal ? childMinWidth : childMinHeight;
    const float childMax = horizontal ? childMaxWidth : childMaxHeight;
    const int32_t stretchCount = horizontal ? stretchCountX : stretchCountY;
    // Equal limits leave nothing to interpolate and would divide by zero. Below the minimum t
    // stays 0, so the children keep their minimum and may run past the group's end.
    const float t = childMin == childMax ? 0.0f : Mathf::Clamp01((width - childMin) / (childMax - childMin));
    // A stretch count of 0 must not reach the division; without stretching children the surplus
    // stays empty at the end.
    const float extra = width > childMax && stretchCount > 0 ? (width - childMax) / static_cast<float>(stretchCount) : 0.0f;

    int32_t lastTrailing = 0;
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        GUILayoutEntry* child = ChildAt(entries, i);
        float size = Mathf::Lerp(axis.Min(child), axis.Max(child), t);
        if (!child->IsSpace())
        {
            RectOffset* margin = child->CallMargin();
            // The first child's leading margin is left out because the padding step above or the
            // parent has already settled it.
            x0 += static_cast<float>(std::max(lastTrailing, first ? 0 : axis.Leading(margin)));
            lastTrailing = axis.Trailing(margin);
            first = false;
        }
        size += extra * static_cast<float>(axis.Stretch(child));
        // The values handed out are rounded while x0 keeps its fraction, so errors do not build
        // up: three children of 33.3 start at 0, 33 and 67.
        axis.Set(child, RoundLayoutValue(x0), RoundLayoutValue(size));
        x0 += size + spacing;
    }
}

void GUILayoutGroup::SetHorizontal(float x, float width)
{
    GUILayoutEntry::SetHorizontal(x, width);
    // With resetCoords the children's positions count from the group's own corner instead of the
    // parent's coordinates.
    const float x0 = resetCoords ? 0.0f : x;
    xelcor::NullCheck(m_Style)->get_padding();
    if (isVertical)
        PlaceChildrenAcross(x0, width, true);
    else
        DistributeChildrenAlong(x0, width, true);
}

void GUILayoutGroup::SetVertical(float y, float height)
{
    GUILayoutEntry::SetVertical(y, height);
    if (entries->get_Count() == 0)
        return;
    const float y0 = resetCoords ? 0.0f : y;
    xelcor::NullCheck(m_Style)->get_padding();
    if (isVertical)
        DistributeChildrenAlong(y0, height, false);
    else
        PlaceChildrenAcross(y0, height, false);
}

void GUILayoutGroup::AppendDebugText(std::string& text)
{
    text += DebugLine() + " | " + std::to_string(static_cast<double>(childMinHeight)) + "\n";
    // indent is static and shared with nested groups, which indent their closing line by it, so it
    // must be lowered again by the same amount.
    indent += 4;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        GUILayoutEntry* child = entries->get_Item(i);
        text += (child != nullptr ? System::String::ToUtf8(child->ToStringVirtual()) : std::string("null")) + "\n";
    }
    indent -= 4;
    text += std::string(static_cast<size_t>(std::max(indent, 0)), ' ') + "]";
}

System::String* GUILayoutGroup::ToString()
{
    std::string text;
    AppendDebugText(text);
    return System::String::FromUtf8(text);
}
}
