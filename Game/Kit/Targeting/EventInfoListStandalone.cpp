/*
 * Sets up a component whose property converts its saved entries on each access. Reading builds a
 * new list, so changes to that list take effect only when it is assigned back.
 */
#include "Game/Kit/Targeting/EventInfoListStandalone.h"

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::EventInfoListStandalone, Quillomar::kKitAssemblyName, "Quillomar", "EventInfoListStandalone",
                    OrvexEngine::MonoBehaviour)
{
    using Quillomar::EventInfoListStandalone;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Utilities/EventInfoList (Standalone)");
    c.Field<&EventInfoListStandalone::eventInfoEntries>("eventInfoEntries");
    c.Constructor<&EventInfoListStandalone::_ctor>();
    c.Property<&EventInfoListStandalone::get_eventInfoList, &EventInfoListStandalone::set_eventInfoList>("eventInfoList");
}

namespace Quillomar
{
void EventInfoListStandalone::_ctor()
{
    // The property setter refills this list and does not create one, so it has to exist first.
    eventInfoEntries = EventInfoEntry::List::New();
}
}
