#pragma once

// A control that fires its click event when tapped with the left button or submitted; after a
// submit it shows the pressed look for one fade duration.

#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Button : Selectable
{
    struct ClickEvent : Events::SerializedEvent<>
    {
        XELCOR_MANAGED_CLASS();
        static ClickEvent* New();
    };

    ClickEvent* m_OnClick;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    ClickEvent* get_onClick() { return m_OnClick; }
    void set_onClick(ClickEvent* value) { m_OnClick = value; }

    void Press();
    void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnSubmit(EventSystems::BaseEventData* eventData);

private:
    // Waits the fade duration read at its first step, in unscaled time, then shows the state
    // the button is in by then.
    XELCOR_ITERATOR static xelcor::Iterator FadeBackAfterSubmit(Button* button);
};
}
