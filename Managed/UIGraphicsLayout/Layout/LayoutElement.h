#pragma once

// A component that overrides the sizes its element reports. Its priority is 1, above the
// graphics and layout groups, so any size it sets (non-negative) wins the vote; an unset size
// (negative) leaves the vote to the others.

#include <cstdint>

#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace OrvexEngine::UI
{
struct LayoutElement : EventSystems::UIBehaviour
{
    bool m_IgnoreLayout;
    float m_MinWidth;
    float m_MinHeight;
    float m_PreferredWidth;
    float m_PreferredHeight;
    float m_FlexibleWidth;
    float m_FlexibleHeight;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    bool get_ignoreLayout() { return m_IgnoreLayout; }
    void set_ignoreLayout(bool value);
    float get_minWidth() { return m_MinWidth; }
    void set_minWidth(float value);
    float get_minHeight() { return m_MinHeight; }
    void set_minHeight(float value);
    float get_preferredWidth() { return m_PreferredWidth; }
    void set_preferredWidth(float value);
    float get_preferredHeight() { return m_PreferredHeight; }
    void set_preferredHeight(float value);
    float get_flexibleWidth() { return m_FlexibleWidth; }
    void set_flexibleWidth(float value);
    float get_flexibleHeight() { return m_FlexibleHeight; }
    void set_flexibleHeight(float value);
    int32_t get_layoutPriority() { return 1; }
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}

    void OnEnable();
    void OnDisable();
    void OnBeforeTransformParentChanged();
    void OnTransformParentChanged();
    void OnDidApplyAnimationProperties();
    void SetDirty();

private:
    template <typename T>
    void SetAndDirty(T& field, T value);
};
}
