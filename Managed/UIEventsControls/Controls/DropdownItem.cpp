/*
 * Registers the dropdown item component with the runtime and gives it two event handlers. Neither
 * handler changes the item's own state. Entering an item with the pointer moves the event system's
 * selection to it, so pointer and keyboard navigation share one current item, and a cancel is
 * passed up to the dropdown that owns the list.
 */
#include "Managed/UIEventsControls/Controls/DropdownItem.h"

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::DropdownItem, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "DropdownItem",
                    OrvexEngine::MonoBehaviour)
{
    using D = OrvexEngine::UI::DropdownItem;
    using OrvexEngine::SerializeField;
    using namespace OrvexEngine::EventSystems;
    c.Flags(kTypeAttributePublic);
    c.Implements<IPointerEnterHandler>();
    c.Implements<ICancelHandler>();
    // The four references are private but marked for serialization, so they can be wired up in a
    // stored object; the properties below expose them to scripts.
    c.Field<&D::m_Text>("m_Text", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_Image>("m_Image", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_RectTransform>("m_RectTransform", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_Toggle>("m_Toggle", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<&D::_ctor>();
    c.Virtual<&D::OnPointerEnter>("OnPointerEnter");
    c.Virtual<&D::OnCancel>("OnCancel");
    c.Property<&D::get_text, &D::set_text>("text");
    c.Property<&D::get_image, &D::set_image>("image");
    c.Property<&D::get_rectTransform, &D::set_rectTransform>("rectTransform");
    c.Property<&D::get_toggle, &D::set_toggle>("toggle");
}

namespace OrvexEngine::UI
{
void DropdownItem::OnPointerEnter(EventSystems::PointerEventData*)
{
    // op_Implicit is the engine's own liveness test. With no live event system, entering the item
    // does nothing.
    if (EventSystems::EventSystem* current = EventSystems::EventSystem::get_current(); OrvexEngine::Object::op_Implicit(current))
        current->SetSelectedGameObject(get_gameObject());
}

void DropdownItem::OnCancel(EventSystems::BaseEventData*)
{
    // The search goes up through the item's ancestors, so the list has to sit beneath its dropdown
    // in the hierarchy; otherwise the cancel is ignored.
    if (Dropdown* dropdown = get_gameObject()->GetComponentInParent<Dropdown>(); dropdown != nullptr)
        dropdown->Hide();
}
}
