#include "Managed/EngineAPI/Components/TextAnchor.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::TextAnchor, OrvexEngine::kEngineImageName, "OrvexEngine", "TextAnchor")
{
    c.EnumValue("UpperLeft", 0);
    c.EnumValue("UpperCenter", 1);
    c.EnumValue("UpperRight", 2);
    c.EnumValue("MiddleLeft", 3);
    c.EnumValue("MiddleCenter", 4);
    c.EnumValue("MiddleRight", 5);
    c.EnumValue("LowerLeft", 6);
    c.EnumValue("LowerCenter", 7);
    c.EnumValue("LowerRight", 8);
}
