/*
 * Registers the dropdown's change event as a serializable class nested in Dropdown that passes an
 * int32_t, and supplies the factory Dropdown's constructor calls.
 */
#include "Managed/UIEventsControls/Controls/DropdownEvent.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::DropdownEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Dropdown/DropdownEvent",
                    OrvexEngine::Events::SerializedEvent<int32_t>)
{
    c.DeclaringClass<OrvexEngine::UI::Dropdown>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::DropdownEvent::_ctor>();
}

namespace OrvexEngine::UI
{
DropdownEvent* DropdownEvent::New()
{
    // NewObject is given only the class, so the constructor is called explicitly before the event
    // is returned.
    auto* event = reinterpret_cast<DropdownEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}
}
