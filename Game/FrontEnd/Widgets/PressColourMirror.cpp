/*
 * Copies the source's colour to the target while the pressed flag is set. Press and Release change
 * the flag and Update does the copying, so a press shows at the next Update, while a release
 * restores the colour at once.
 */
#include "Game/FrontEnd/Widgets/PressColourMirror.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::PressColourMirror, GameScripts::kGameAssemblyName, "", "PressColourMirror", OrvexEngine::MonoBehaviour)
{
    using Game::PressColourMirror;
    c.Flags(kTypeAttributePublic);
    c.Field<&PressColourMirror::targetGraphic>("targetGraphic");
    c.Field<&PressColourMirror::sourceGraphic>("sourceGraphic");
    c.Field<&PressColourMirror::savedColour>("savedColour");
    c.Field<&PressColourMirror::pressed>("pressed");
    c.Method<&PressColourMirror::Press>("Press");
    c.Method<&PressColourMirror::Release>("Release");
    c.Method<&PressColourMirror::Update>("Update", kMethodPrivate);
}

namespace Game
{
void PressColourMirror::Press()
{
    pressed = true;
}

void PressColourMirror::Release()
{
    // Clearing the flag stops Update from writing the source's colour over the restored one. The
    // restored colour is the savedColour field as it stands; Press does not capture the target's
    // colour.
    pressed = false;
    xelcor::NullCheck(targetGraphic)->set_color(savedColour);
}

void PressColourMirror::Update()
{
    // The source is read again every frame, so the target also follows a colour that is still
    // changing.
    if (pressed)
        xelcor::NullCheck(targetGraphic)->set_color(xelcor::NullCheck(sourceGraphic)->get_color());
}
}
