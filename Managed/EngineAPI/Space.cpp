/*
 * Registers Space as a managed enum, its values matching the C++ enumerators.
 */
#include "Managed/EngineAPI/Space.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::Space, OrvexEngine::kEngineImageName, "OrvexEngine", "Space")
{
    c.EnumValue("World", 0);
    c.EnumValue("Self", 1);
}
