/*
 * Maps a theme type to one of four label texts and writes it to the text component.
 */
#include "Game/FrontEnd/ThemeLabel.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ThemeLabel, GameScripts::kGameAssemblyName, "", "ThemeLabel", OrvexEngine::MonoBehaviour)
{
    using Game::ThemeLabel;
    c.Flags(kTypeAttributePublic);
    c.Field<&ThemeLabel::label>("label");
    c.Field<&ThemeLabel::typeZeroLabel>("typeZeroLabel");
    c.Field<&ThemeLabel::typeOneLabel>("typeOneLabel");
    c.Field<&ThemeLabel::typeThreeLabel>("typeThreeLabel");
    c.Field<&ThemeLabel::typeFourLabel>("typeFourLabel");
    c.Field<&ThemeLabel::typeOneExtra>("typeOneExtra");
    c.Method<&ThemeLabel::Show>("Show");
}

namespace Game
{
void ThemeLabel::Show(int32_t type)
{
    System::String* text = nullptr;
    switch (type)
    {
    case 0: text = typeZeroLabel; break;
    case 1: text = typeOneLabel; break;
    case 3: text = typeThreeLabel; break;
    case 4: text = typeFourLabel; break;
    // Leaves before the label is touched, so type 2 or a negative type keeps the previous text and
    // does not even need a label assigned.
    default: return;
    }
    xelcor::NullCheck(label)->set_text(text);
    // The extra object is only ever switched on here: showing type 1 and then type 0 changes the
    // text but leaves the object active.
    if (type == 1)
        xelcor::NullCheck(typeOneExtra)->SetActive(true);
}
}
