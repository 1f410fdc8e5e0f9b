/*
 * Registers an on/off control with the runtime and carries out its state changes. Clicks and
 * submits pass through Flip, which checks that the control may be used, and then SetOn, which
 * stores the state, settles it with the group, updates the check graphic and raises the event.
 * SetOn and the group call each other, so the order of steps in both matters. A toggle is added to
 * its group's list only while active, but it keeps its m_Group reference when disabled.
 */
#include "Managed/UIEventsControls/Controls/Toggle.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/ToggleGroup.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::Toggle::CheckTransition, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "Toggle/CheckTransition")
{
    c.EnumValue("None", 0);
    c.EnumValue("Fade", 1);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Toggle::ToggleChangedEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "Toggle/ToggleChangedEvent", OrvexEngine::Events::SerializedEvent<bool>)
{
    c.DeclaringClass<OrvexEngine::UI::Toggle>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::Toggle::ToggleChangedEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Toggle, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Toggle", OrvexEngine::UI::Selectable)
{
    using T = OrvexEngine::UI::Toggle;
    using namespace OrvexEngine::EventSystems;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Toggle", 31);
    c.Implements<IPointerClickHandler>();
    c.Implements<ISubmitHandler>();
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.Field<&T::checkTransition>("checkTransition");
    c.Field<&T::checkGraphic>("checkGraphic");
    c.Field<&T::m_Group>("m_Group", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&T::onValueChanged>("onValueChanged");
    c.Field<&T::m_IsOn>("m_IsOn", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_IsActive")
        .Attribute<OrvexEngine::InspectorTooltipAttribute>("Is the toggle currently on or off?");
    c.Constructor<&T::_ctor>();
    c.Method<static_cast<void (T::*)(bool)>(&T::SetOn)>("SetOn", kMethodPrivate);
    c.Method<static_cast<void (T::*)(bool, bool)>(&T::SetOn)>("SetOn", kMethodPrivate);
    c.Method<&T::Flip>("Flip", kMethodPrivate);
    c.Method<&T::ShowCheck>("ShowCheck", kMethodPrivate);
    c.Method<&T::JoinGroup>("JoinGroup", kMethodPrivate);
    c.Virtual<&T::OnPointerClick>("OnPointerClick");
    c.Virtual<&T::OnSubmit>("OnSubmit");
    c.Virtual<&T::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&T::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&T::Start>("Start", kMethodFamily);
    c.Virtual<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Virtual<&T::Rebuild>("Rebuild");
    // Registered as get_transform, though the C++ method is ElementTransform, which forwards to
    // the inherited getter; ElementDestroyed is paired with IsDestroyed in the same way.
    c.Virtual<&T::ElementTransform>("get_transform");
    c.Virtual<&T::LayoutComplete>("LayoutComplete");
    c.Virtual<&T::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&T::ElementDestroyed>("IsDestroyed");
    c.Property<&T::get_group, &T::set_group>("group");
    c.Property<&T::get_isOn, &T::set_isOn>("isOn");
}

namespace OrvexEngine::UI
{
Toggle::ToggleChangedEvent* Toggle::ToggleChangedEvent::New()
{
    auto* event = reinterpret_cast<ToggleChangedEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

void Toggle::_ctor()
{
    checkTransition = CheckTransition::Fade;
    onValueChanged = ToggleChangedEvent::New();
    Selectable::_ctor();
}

void Toggle::set_group(ToggleGroup* value)
{
    JoinGroup(value, true);
    ShowCheck(true);
}

void Toggle::SetOn(bool value, bool notify)
{
    // Members that are already off leave here when the group turns the others off, so they raise
    // no event.
    if (m_IsOn == value)
        return;
    // Stored before the group is consulted, because AnyOn reads it. When B turns on while A is on,
    // the group calls SetOn(false) on A; A finds B already on and may go off.
    m_IsOn = value;
    if (m_Group != nullptr && IsActiveVirtual(this))
    {
        // A group that must keep one member on refuses to turn its last one off.
        if (m_IsOn || (!m_Group->AnyOn() && !m_Group->get_allowAllOff()))
        {
            // If A is the only member on and the group does not allow all off, turning A off
            // leaves AnyOn false, so A goes back on here. The event below still runs, with true.
            m_IsOn = true;
            m_Group->TurnOthersOff(this);
        }
    }
    // Reached after the group has settled, so the graphic and the event get the final state, and
    // the events of the members turned off come before this one.
    ShowCheck(checkTransition == CheckTransition::None);
    // The event is a public field a script may have cleared.
    if (notify && onValueChanged != nullptr)
        onValueChanged->InvokeWith(m_IsOn);
}

void Toggle::Flip()
{
    // Only user input is held to these checks; a script that sets isOn goes straight to SetOn and
    // can change a toggle that is not interactable.
    if (IsActiveVirtual(this) && IsInteractableVirtual(this))
        SetOn(!m_IsOn, true);
}

void Toggle::ShowCheck(bool instant)
{
    if (checkGraphic == nullptr)
        return;
    checkGraphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : kCheckFadeDuration, true);
}

// Leaves the current group and enters the stored one. With store false, m_Group is kept, which
// lets OnDisable unregister with a null group and OnEnable register again with the same one.
void Toggle::JoinGroup(ToggleGroup* newGroup, bool store)
{
    ToggleGroup* oldGroup = m_Group;
    if (m_Group != nullptr)
        m_Group->RemoveMember(this);
    if (store)
        m_Group = newGroup;
    // Registration has to come before TurnOthersOff, which raises an error for a toggle that is
    // not in the list.
    if (m_Group != nullptr && IsActiveVirtual(this))
        m_Group->AddMember(this);
    // Runs only on a move to a different group: a toggle that is on wins over the members already
    // there. Enabling passes the same group, so it turns nothing off.
    if (newGroup != nullptr && newGroup != oldGroup && m_IsOn && IsActiveVirtual(this) && m_Group != nullptr)
        m_Group->TurnOthersOff(this);
}

void Toggle::OnPointerClick(EventSystems::PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    Flip();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    JoinGroup(m_Group, false);
    ShowCheck(true);
}

void Toggle::OnDisable()
{
    JoinGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::OnDidApplyAnimationProperties()
{
    if (checkGraphic != nullptr)
    {
        // The alpha on screen stands for the state before the animation wrote m_IsOn; any alpha
        // not close to 0 counts as on, even in mid-fade.
        const bool visible = !Mathf::Approximately(checkGraphic->get_canvasRenderer()->GetColor().a, 0.0f);
        if (m_IsOn != visible)
        {
            // Puts the earlier state back so that SetOn sees a change instead of returning early.
            // With alpha 0 and m_IsOn animated to true, visible is false, m_IsOn returns to false,
            // and SetOn(true) then runs the group, graphic and event steps.
            m_IsOn = visible;
            SetOn(!visible, true);
        }
    }
    Selectable::OnDidApplyAnimationProperties();
}
}
