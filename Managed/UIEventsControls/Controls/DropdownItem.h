#pragma once

// The component on each item of a shown dropdown list: the item's text, image, rect and toggle.
// A pointer entering an item selects it; a cancel on an item closes its dropdown. It is a
// top-level class: the engine finds a script component's class by namespace and name.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace OrvexEngine::EventSystems
{
struct BaseEventData;
struct PointerEventData;
}

namespace OrvexEngine::UI
{
struct Image;
struct Text;
struct Toggle;

struct DropdownItem : MonoBehaviour
{
    Text* m_Text;
    Image* m_Image;
    RectTransform* m_RectTransform;
    Toggle* m_Toggle;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    Text* get_text() { return m_Text; }
    void set_text(Text* value) { m_Text = value; }
    Image* get_image() { return m_Image; }
    void set_image(Image* value) { m_Image = value; }
    RectTransform* get_rectTransform() { return m_RectTransform; }
    void set_rectTransform(RectTransform* value) { m_RectTransform = value; }
    Toggle* get_toggle() { return m_Toggle; }
    void set_toggle(Toggle* value) { m_Toggle = value; }

    void OnPointerEnter(EventSystems::PointerEventData* eventData);
    void OnCancel(EventSystems::BaseEventData* eventData);
};
}
