/*
 * Registers the modifier names with the runtime. Each nonzero value is its own bit, so Shift with
 * Alt is 1 | 4 = 5.
 */
#include "Managed/EngineAPI/IMGUI/EventModifiers.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::EventModifiers, OrvexEngine::kEngineImageName, "OrvexEngine", "EventModifiers")
{
    c.EnumValue("None", 0);
    c.EnumValue("Shift", 1);
    c.EnumValue("Control", 2);
    c.EnumValue("Alt", 4);
    c.EnumValue("Command", 8);
    c.EnumValue("Numeric", 16);
    c.EnumValue("CapsLock", 32);
    c.EnumValue("FunctionKey", 64);
}
