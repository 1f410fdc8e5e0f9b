/*
 * Registers the event type names with the runtime, using the same numbers as the header's enum.
 * Event relies on them: its mouse test takes the values below 4.
 */
#include "Managed/EngineAPI/IMGUI/EventType.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::EventType, OrvexEngine::kEngineImageName, "OrvexEngine", "EventType")
{
    c.EnumValue("MouseDown", 0);
    c.EnumValue("MouseUp", 1);
    c.EnumValue("MouseMove", 2);
    c.EnumValue("MouseDrag", 3);
    c.EnumValue("KeyDown", 4);
    c.EnumValue("KeyUp", 5);
    c.EnumValue("Repaint", 7);
    c.EnumValue("Layout", 8);
    c.EnumValue("Ignore", 11);
    c.EnumValue("Used", 12);
    c.EnumValue("ValidateCommand", 13);
    c.EnumValue("ExecuteCommand", 14);
}
