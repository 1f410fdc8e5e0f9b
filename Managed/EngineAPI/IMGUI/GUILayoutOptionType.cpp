/*
 * Registers the option kinds under their managed names. Names and numbers repeat the C++ enum by
 * hand, so a change to one list must be made in the other as well.
 */
#include "Managed/EngineAPI/IMGUI/GUILayoutOptionType.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_ENUM(OrvexEngine::GUILayoutOptionType, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayoutOptionType")
{
    c.EnumValue("FixedWidth", 0);
    c.EnumValue("FixedHeight", 1);
    c.EnumValue("MinWidth", 2);
    c.EnumValue("MaxWidth", 3);
    c.EnumValue("MinHeight", 4);
    c.EnumValue("MaxHeight", 5);
    c.EnumValue("StretchWidth", 6);
    c.EnumValue("StretchHeight", 7);
    c.EnumValue("AlignStart", 8);
    c.EnumValue("AlignMiddle", 9);
    c.EnumValue("AlignEnd", 10);
    c.EnumValue("AlignJustify", 11);
    c.EnumValue("EqualSize", 12);
    c.EnumValue("Spacing", 13);
}
