#pragma once

// The size queries of auto-layout: every ILayoutElement of an element votes on each size; the
// highest priority with a non-negative opinion wins, and among equal priorities the largest
// value. The preferred size is never below the minimum size.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace OrvexEngine::UI
{
struct ILayoutElement;

struct LayoutUtility : System::Object
{
    using PropertySelector = System::Func<float, ILayoutElement*>;

    static PropertySelector* s_MinWidthSelector;
    static PropertySelector* s_PreferredWidthSelector;
    static PropertySelector* s_FlexibleWidthSelector;
    static PropertySelector* s_MinHeightSelector;
    static PropertySelector* s_PreferredHeightSelector;
    static PropertySelector* s_FlexibleHeightSelector;

    XELCOR_MANAGED_CLASS();

    // Axis 0 is the width, any other the height.
    static float GetMinSize(RectTransform* rect, int32_t axis);
    static float GetPreferredSize(RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(RectTransform* rect, int32_t axis);
    static float GetMinWidth(RectTransform* rect);
    static float GetPreferredWidth(RectTransform* rect);
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);
    static float GetFlexibleHeight(RectTransform* rect);

    struct LayoutSizes
    {
        float min, preferred, flexible;
    };
    // GetMinSize, GetPreferredSize and GetFlexibleSize of one axis from one look at the
    // elements, for the layout groups that need all three of every child.
    static LayoutSizes GetLayoutSizes(RectTransform* rect, int32_t axis);

    // 0 for a null or destroyed rect; defaultValue when no element has an opinion.
    static float GetLayoutProperty(RectTransform* rect, PropertySelector* property, float defaultValue);
    static float GetLayoutProperty(RectTransform* rect, PropertySelector* property, float defaultValue,
                                   ILayoutElement** source);

    static float MinWidthOf(ILayoutElement* e);
    static float PreferredWidthOf(ILayoutElement* e);
    static float FlexibleWidthOf(ILayoutElement* e);
    static float MinHeightOf(ILayoutElement* e);
    static float PreferredHeightOf(ILayoutElement* e);
    static float FlexibleHeightOf(ILayoutElement* e);

private:
    // Created once and kept; the UI reset forgets them.
    static PropertySelector* Selector(PropertySelector*& cached, float (*read)(ILayoutElement*));
    template <float (*Read)(ILayoutElement*)>
    static PropertySelector* CachedSelector(PropertySelector*& cached);
};
}
