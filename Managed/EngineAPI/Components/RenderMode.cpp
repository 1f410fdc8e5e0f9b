/*
 * Registers the canvas draw modes under their script names, with the same numbers as the C++ enum.
 */
#include "Managed/EngineAPI/Components/RenderMode.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::RenderMode, OrvexEngine::kEngineImageName, "OrvexEngine", "RenderMode")
{
    c.EnumValue("ScreenSpaceOverlay", 0);
    c.EnumValue("ScreenSpaceCamera", 1);
    c.EnumValue("WorldSpace", 2);
}
