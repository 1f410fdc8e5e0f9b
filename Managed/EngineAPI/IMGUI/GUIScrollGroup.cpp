/*
 * Measures and places a scroll view on top of the inherited group layout. The Calc methods save
 * the range the content needs and then reduce what the view itself asks for; the Set methods
 * compare the space given with that saved range and, where scrolling is allowed, lay the content
 * out larger than the view. SetHorizontal decides needsHorizontalScrollbar, which the height
 * methods read, so the calls have to run CalcWidth, SetHorizontal, CalcHeight, SetVertical.
 * needsVerticalScrollbar is an input that these methods read but do not change.
 */
#include "Managed/EngineAPI/IMGUI/GUIScrollGroup.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUIScrollGroup, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIScrollGroup",
                    OrvexEngine::GUILayoutGroup)
{
    using OrvexEngine::GUIScrollGroup;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&GUIScrollGroup::contentMinWidth>("contentMinWidth");
    c.Field<&GUIScrollGroup::contentMaxWidth>("contentMaxWidth");
    c.Field<&GUIScrollGroup::contentMinHeight>("contentMinHeight");
    c.Field<&GUIScrollGroup::contentMaxHeight>("contentMaxHeight");
    c.Field<&GUIScrollGroup::clientWidth>("clientWidth");
    c.Field<&GUIScrollGroup::clientHeight>("clientHeight");
    c.Field<&GUIScrollGroup::allowHorizontalScroll>("allowHorizontalScroll");
    c.Field<&GUIScrollGroup::allowVerticalScroll>("allowVerticalScroll");
    c.Field<&GUIScrollGroup::needsHorizontalScrollbar>("needsHorizontalScrollbar");
    c.Field<&GUIScrollGroup::needsVerticalScrollbar>("needsVerticalScrollbar");
    c.Field<&GUIScrollGroup::horizontalScrollbar>("horizontalScrollbar");
    c.Field<&GUIScrollGroup::verticalScrollbar>("verticalScrollbar");
    c.Constructor<&GUIScrollGroup::_ctor>();
    c.Virtual<&GUIScrollGroup::CalcWidth>("CalcWidth");
    c.Virtual<&GUIScrollGroup::CalcHeight>("CalcHeight");
    c.Virtual<&GUIScrollGroup::SetHorizontal>("SetHorizontal");
    c.Virtual<&GUIScrollGroup::SetVertical>("SetVertical");
}

namespace OrvexEngine
{
namespace
{
// Along an axis it may scroll, a view without a minimum option asks for at most this much.
constexpr float kScrollViewMinimumSize = 32.0f;
}  // namespace

// Both flags are set ahead of the base constructor, so that constructor already sees a view that
// may scroll either way.
void GUIScrollGroup::_ctor()
{
    allowHorizontalScroll = true;
    allowVerticalScroll = true;
    GUILayoutGroup::_ctor();
}

// Only the margin on the content's side counts: a fixed width of 15 with a left margin of 1 takes
// 16. The style has to be set before a layout that needs this room.
float GUIScrollGroup::VerticalScrollbarRoom()
{
    GUIStyle* scrollbar = xelcor::NullCheck(verticalScrollbar);
    return scrollbar->get_fixedWidth() + static_cast<float>(scrollbar->get_margin()->get_left());
}

float GUIScrollGroup::HorizontalScrollbarRoom()
{
    GUIStyle* scrollbar = xelcor::NullCheck(horizontalScrollbar);
    return scrollbar->get_fixedHeight() + static_cast<float>(scrollbar->get_margin()->get_top());
}

void GUIScrollGroup::CalcWidth()
{
    const float givenMin = minWidth;
    const float givenMax = maxWidth;
    // The view's own limits are taken out while the base measures, so the saved content range
    // reflects the children and not the options. With scrolling off the options stay in force and
    // the base result stands.
    if (allowHorizontalScroll)
    {
        minWidth = 0.0f;
        maxWidth = 0.0f;
    }
    GUILayoutGroup::CalcWidth();
    contentMinWidth = minWidth;
    contentMaxWidth = maxWidth;
    if (!allowHorizontalScroll)
        return;
    // With no minimum option, content needing 200 makes the view ask for 32 and content needing 20
    // makes it ask for 20; an option of 80 gives 80 in both cases.
    if (givenMin != 0.0f)
        minWidth = givenMin;
    else if (minWidth > kScrollViewMinimumSize)
        minWidth = kScrollViewMinimumSize;
    // A maximum option also ends stretching, which would otherwise let the view grow past it.
    if (givenMax != 0.0f)
    {
        maxWidth = givenMax;
        stretchWidth = 0;
    }
}

void GUIScrollGroup::CalcHeight()
{
    const float givenMin = minHeight;
    const float givenMax = maxHeight;
    if (allowVerticalScroll)
    {
        minHeight = 0.0f;
        maxHeight = 0.0f;
    }
    GUILayoutGroup::CalcHeight();
    contentMinHeight = minHeight;
    contentMaxHeight = maxHeight;
    // The content range is saved before this, so it never includes the bar. Content of 20 with a
    // bar of 16 gives 36, which the cap below brings to 32 when there is no minimum option; a
    // given minimum or maximum replaces the sum.
    if (needsHorizontalScrollbar)
    {
        const float room = HorizontalScrollbarRoom();
        minHeight += room;
        maxHeight += room;
    }
    if (!allowVerticalScroll)
        return;
    if (givenMin != 0.0f)
        minHeight = givenMin;
    else if (minHeight > kScrollViewMinimumSize)
        minHeight = kScrollViewMinimumSize;
    if (givenMax != 0.0f)
    {
        maxHeight = givenMax;
        stretchHeight = 0;
    }
}

// With a width of 100, a vertical bar taking 16 and content needing 120, the 84 left is too
// little: the content is laid out at 120 and clientWidth becomes 120, while rect keeps the 100
// that the parent gave.
void GUIScrollGroup::SetHorizontal(float x, float width)
{
    const float contentWidth = needsVerticalScrollbar ? width - VerticalScrollbarRoom() : width;
    if (allowHorizontalScroll && contentWidth < contentMinWidth)
    {
        needsHorizontalScrollbar = true;
        minWidth = contentMinWidth;
        maxWidth = contentMaxWidth;
        GUILayoutGroup::SetHorizontal(x, contentMinWidth);
        rect.m_Width = width;
        clientWidth = contentMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    // CalcWidth may have left the capped or optional limits in these fields; the children have to
    // be laid out with the content's own range.
    if (allowHorizontalScroll)
    {
        minWidth = contentMinWidth;
        maxWidth = contentMaxWidth;
    }
    GUILayoutGroup::SetHorizontal(x, contentWidth);
    rect.m_Width = width;
    clientWidth = contentWidth;
}

void GUIScrollGroup::SetVertical(float y, float height)
{
    const float contentHeight = needsHorizontalScrollbar ? height - HorizontalScrollbarRoom() : height;
    if (allowVerticalScroll && contentHeight < contentMinHeight)
    {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // The vertical scrollbar comes in now and takes width: the content is laid out again.
            clientWidth = rect.m_Width - VerticalScrollbarRoom();
            // Never going below the content's minimum makes the SetHorizontal call below take its
            // fitting branch, so no horizontal bar appears as a side effect. A view of 200 with a
            // bar of 16 gives 184, or 190 if the content needs 190.
            if (clientWidth < contentMinWidth)
                clientWidth = contentMinWidth;
            const float viewWidth = rect.m_Width;
            SetHorizontal(rect.m_XMin, clientWidth);
            // Narrower content may need more height, so contentMinHeight is measured again before
            // it is used below. SetHorizontal also narrowed rect, hence the saved view width put
            // back afterwards.
            CalcHeight();
            rect.m_Width = viewWidth;
        }
        // Read after the new measurement, so the view's up-to-date limits are the ones restored
        // once the children have been placed.
        const float givenMin = minHeight;
        const float givenMax = maxHeight;
        minHeight = contentMinHeight;
        maxHeight = contentMaxHeight;
        GUILayoutGroup::SetVertical(y, contentMinHeight);
        minHeight = givenMin;
        maxHeight = givenMax;
        rect.m_Height = height;
        clientHeight = contentMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = contentMinHeight;
        maxHeight = contentMaxHeight;
    }
    GUILayoutGroup::SetVertical(y, contentHeight);
    rect.m_Height = height;
    clientHeight = contentHeight;
}
}
