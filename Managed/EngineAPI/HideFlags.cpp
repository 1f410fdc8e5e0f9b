/*
 * Registers the HideFlags enum with the runtime, naming its zero value.
 */
#include "Managed/EngineAPI/HideFlags.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::HideFlags, OrvexEngine::kEngineImageName, "OrvexEngine", "HideFlags")
{
    c.EnumValue("None", 0);
}
