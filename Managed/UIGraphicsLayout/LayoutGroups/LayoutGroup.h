#pragma once

// The base of the components that size and place their children's rect transforms: it collects
// the children that take part (active, not ignored), reports the group's own sizes to its parent
// as a layout element, and places a child against its parent's left or top edge.

#include <cstdint>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextAnchor.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct LayoutGroup : EventSystems::UIBehaviour
{
    using RectList = System::Collections::Generic::List<RectTransform*>;

    RectOffset* m_Padding;
    TextAnchor m_ChildAlignment;
    RectTransform* m_Rect;
    DrivenPropertiesTracker m_Tracker;
    Vector2 m_TotalMinSize;
    Vector2 m_TotalPreferredSize;
    Vector2 m_TotalFlexibleSize;
    RectList* m_RectChildren;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    RectOffset* get_padding() { return m_Padding; }
    void set_padding(RectOffset* value);
    TextAnchor get_childAlignment() { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value);
    RectTransform* get_rectTransform();
    RectList* get_rectChildren() { return m_RectChildren; }

    // The layout element; the calculate operations of subclasses collect the children first.
    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    void SetLayoutHorizontal();
    void SetLayoutVertical();
    float get_minWidth() { return GetTotalMinSize(0); }
    float get_preferredWidth() { return GetTotalPreferredSize(0); }
    float get_flexibleWidth() { return GetTotalFlexibleSize(0); }
    float get_minHeight() { return GetTotalMinSize(1); }
    float get_preferredHeight() { return GetTotalPreferredSize(1); }
    float get_flexibleHeight() { return GetTotalFlexibleSize(1); }
    int32_t get_layoutPriority() { return 0; }

    float GetTotalMinSize(int32_t axis) { return axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y; }
    float GetTotalPreferredSize(int32_t axis) { return axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y; }
    float GetTotalFlexibleSize(int32_t axis) { return axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // Measured from the left edge on axis 0 and downwards from the top edge on axis 1.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size);
    bool get_isRootLayoutGroup();
    void SetDirty();

    void OnEnable();
    void OnDisable();
    void OnDidApplyAnimationProperties() { SetDirty(); }
    void OnRectTransformDimensionsChange();
    void OnTransformChildrenChanged() { SetDirty(); }

    int32_t PaddingAlong(int32_t axis) { return axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical(); }

protected:
    // Vectors compare exactly per component.
    template <typename T>
    void SetProperty(T& currentValue, T newValue)
    {
        if (SameValue(currentValue, newValue))
            return;
        currentValue = newValue;
        SetDirty();
    }
    template <typename T>
    static bool SameValue(const T& a, const T& b)
    {
        return a == b;
    }
    static bool SameValue(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
};
}
