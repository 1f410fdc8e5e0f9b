#include "Managed/EngineAPI/IMGUI/TextClipping.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::TextClipping, OrvexEngine::kEngineImageName, "OrvexEngine", "TextClipping")
{
    c.EnumValue("Overflow", 0);
    c.EnumValue("Clip", 1);
}
