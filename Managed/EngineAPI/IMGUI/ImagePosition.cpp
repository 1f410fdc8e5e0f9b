#include "Managed/EngineAPI/IMGUI/ImagePosition.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::ImagePosition, OrvexEngine::kEngineImageName, "OrvexEngine", "ImagePosition")
{
    c.EnumValue("ImageLeft", 0);
    c.EnumValue("ImageAbove", 1);
    c.EnumValue("ImageOnly", 2);
    c.EnumValue("TextOnly", 3);
}
