/*
 * Registers SendMessageOptions as a managed enum, its names and numbers matching the C++
 * enumerators.
 */
#include "Managed/EngineAPI/SendMessageOptions.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::SendMessageOptions, OrvexEngine::kEngineImageName, "OrvexEngine", "SendMessageOptions")
{
    c.EnumValue("RequireReceiver", 0);
    c.EnumValue("DontRequireReceiver", 1);
}
