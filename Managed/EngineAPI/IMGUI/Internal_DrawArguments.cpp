#include "Managed/EngineAPI/IMGUI/Internal_DrawArguments.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Internal_DrawArguments, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "Internal_DrawArguments", System::ValueType)
{
    using OrvexEngine::Internal_DrawArguments;
    c.Field<&Internal_DrawArguments::target>("target");
    c.Field<&Internal_DrawArguments::position>("position");
    c.Field<&Internal_DrawArguments::isHover>("isHover");
    c.Field<&Internal_DrawArguments::isActive>("isActive");
    c.Field<&Internal_DrawArguments::on>("on");
    c.Field<&Internal_DrawArguments::hasKeyboardFocus>("hasKeyboardFocus");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Internal_DrawWithTextSelectionArguments, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "Internal_DrawWithTextSelectionArguments", System::ValueType)
{
    using OrvexEngine::Internal_DrawWithTextSelectionArguments;
    c.Field<&Internal_DrawWithTextSelectionArguments::target>("target");
    c.Field<&Internal_DrawWithTextSelectionArguments::position>("position");
    c.Field<&Internal_DrawWithTextSelectionArguments::firstPos>("firstPos");
    c.Field<&Internal_DrawWithTextSelectionArguments::lastPos>("lastPos");
    c.Field<&Internal_DrawWithTextSelectionArguments::cursorColor>("cursorColor");
    c.Field<&Internal_DrawWithTextSelectionArguments::selectionColor>("selectionColor");
    c.Field<&Internal_DrawWithTextSelectionArguments::isHover>("isHover");
    c.Field<&Internal_DrawWithTextSelectionArguments::isActive>("isActive");
    c.Field<&Internal_DrawWithTextSelectionArguments::on>("on");
    c.Field<&Internal_DrawWithTextSelectionArguments::hasKeyboardFocus>("hasKeyboardFocus");
    c.Field<&Internal_DrawWithTextSelectionArguments::drawSelectionAsComposition>("drawSelectionAsComposition");
}
