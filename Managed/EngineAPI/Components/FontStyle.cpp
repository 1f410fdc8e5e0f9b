/*
 * Registers the managed FontStyle enum, whose numbers must match those of the C++ enum; 3 is Bold
 * (1) plus Italic (2).
 */
#include "Managed/EngineAPI/Components/FontStyle.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::FontStyle, OrvexEngine::kEngineImageName, "OrvexEngine", "FontStyle")
{
    c.EnumValue("Normal", 0);
    c.EnumValue("Bold", 1);
    c.EnumValue("Italic", 2);
    c.EnumValue("BoldAndItalic", 3);
}
