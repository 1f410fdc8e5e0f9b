/*
 * Turns pointer clicks and submits into the button's click event. Both paths go through Press,
 * which fires only while the button is active and interactable. A submit has no pointer release to
 * end the pressed look, so OnSubmit shows that state itself and starts a coroutine that later
 * returns to the current one.
 */
#include "Managed/UIEventsControls/Controls/Button.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Button::ClickEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Button/ClickEvent",
                    OrvexEngine::Events::SerializedEvent<>)
{
    // Makes the event a nested type, in line with the "Button/ClickEvent" name it is registered
    // under.
    c.DeclaringClass<OrvexEngine::UI::Button>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::Button::ClickEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Button, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Button", OrvexEngine::UI::Selectable)
{
    using B = OrvexEngine::UI::Button;
    using namespace OrvexEngine::EventSystems;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Button", 30);
    c.Implements<IPointerClickHandler>();
    c.Implements<ISubmitHandler>();
    c.Field<&B::m_OnClick>("m_OnClick", kFieldPrivate)
        .Attribute<OrvexEngine::SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("onClick");
    c.Constructor<&B::_ctor>();
    c.Method<&B::Press>("Press", kMethodPrivate);
    c.Virtual<&B::OnPointerClick>("OnPointerClick");
    c.Virtual<&B::OnSubmit>("OnSubmit");
    c.Property<&B::get_onClick, &B::set_onClick>("onClick");
}

namespace OrvexEngine::UI
{
Button::ClickEvent* Button::ClickEvent::New()
{
    auto* event = reinterpret_cast<ClickEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

void Button::_ctor()
{
    // The event is created before the base constructor runs, so it is already there for anything
    // that constructor calls.
    m_OnClick = ClickEvent::New();
    Selectable::_ctor();
}

void Button::Press()
{
    // A script may have set the event to null: the press then has no one to tell.
    if (!IsActiveVirtual(this) || !IsInteractableVirtual(this) || m_OnClick == nullptr)
        return;
    m_OnClick->InvokeWith();
}

void Button::OnPointerClick(EventSystems::PointerEventData* eventData)
{
    // Clicks of the other buttons are dropped before Press and have no effect.
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(EventSystems::BaseEventData*)
{
    Press();
    // Listeners run inside Press and may deactivate the button or make it non-interactable, so the
    // state is tested again before the pressed look and the coroutine start.
    if (!IsActiveVirtual(this) || !IsInteractableVirtual(this))
        return;
    TransitionToStateVirtual(this, SelectionState::Pressed, false);
    StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(FadeBackAfterSubmit(this))));
}

XELCOR_ITERATOR xelcor::Iterator Button::FadeBackAfterSubmit(Button* button)
{
    // Read once, so a change to the fade duration during the wait does not alter it. With 0.1 and
    // frames of 0.04 seconds the elapsed time goes 0.04, 0.08, 0.12, and the resume after the
    // third yield ends the loop. A duration of zero skips the wait altogether.
    const float fadeTime = button->m_Colors.m_FadeDuration;
    float elapsedTime = 0.0f;
    while (elapsedTime < fadeTime)
    {
        // Unscaled time lets the look fade back even while the game is paused with a time scale of
        // zero.
        elapsedTime += Time::get_unscaledDeltaTime();
        co_yield nullptr;
    }
    TransitionToStateVirtual(button, button->m_SelectionState, false);
}
}
