/*
 * Describes the log severity enum to the managed runtime; each number equals that of its C++
 * enumerator.
 */
#include "Managed/EngineAPI/Diagnostics/LogType.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::LogType, OrvexEngine::kEngineImageName, "OrvexEngine", "LogType")
{
    c.EnumValue("Error", 0);
    c.EnumValue("Assert", 1);
    c.EnumValue("Warning", 2);
    c.EnumValue("Log", 3);
    c.EnumValue("Exception", 4);
}
