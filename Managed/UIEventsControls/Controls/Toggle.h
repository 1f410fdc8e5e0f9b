#pragma once

// An on/off switch: a tap or a submit flips it, its check graphic fades in when on and out when
// off, and each change is reported. In a group, turning one toggle on turns the others off.

#include <cstdint>

#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"

namespace OrvexEngine::UI
{
struct ToggleGroup;

struct Toggle : Selectable
{
    enum class CheckTransition : int32_t
    {
        None = 0,
        Fade = 1,
    };

    struct ToggleChangedEvent : Events::SerializedEvent<bool>
    {
        XELCOR_MANAGED_CLASS();
        static ToggleChangedEvent* New();
    };

    static constexpr float kCheckFadeDuration = 0.1f;

    CheckTransition checkTransition;
    Graphic* checkGraphic;
    ToggleGroup* m_Group;
    ToggleChangedEvent* onValueChanged;
    bool m_IsOn;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    ToggleGroup* get_group() { return m_Group; }
    void set_group(ToggleGroup* value);
    bool get_isOn() { return m_IsOn; }
    void set_isOn(bool value) { SetOn(value, true); }

    void SetOn(bool value) { SetOn(value, true); }
    void SetOn(bool value, bool notify);
    void Flip();
    void ShowCheck(bool instant);
    void JoinGroup(ToggleGroup* newGroup, bool store);

    void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnSubmit(EventSystems::BaseEventData*) { Flip(); }
    void OnEnable();
    void OnDisable();
    void Start() { ShowCheck(true); }
    void OnDidApplyAnimationProperties();

    // The canvas element's members: nothing to rebuild.
    void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    bool ElementDestroyed() { return IsDestroyed(); }
    Transform* ElementTransform() { return get_transform(); }
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Toggle::CheckTransition);
