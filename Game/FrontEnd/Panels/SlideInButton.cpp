/*
 * Answers a press with a click sound and then the slide-in of its panel.
 */
#include "Game/FrontEnd/Panels/SlideInButton.h"

#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::SlideInButton, GameScripts::kGameAssemblyName, "", "SlideInButton", OrvexEngine::MonoBehaviour)
{
    using Game::SlideInButton;
    c.Flags(kTypeAttributePublic);
    c.Field<&SlideInButton::slide>("slide");
    c.Field<&SlideInButton::clickSounds>("clickSounds");
    c.Method<&SlideInButton::Press>("Press");
}

namespace Game
{
void SlideInButton::Press()
{
    // With clickSounds null the managed null-reference error is raised here, before the slide
    // starts.
    xelcor::NullCheck(clickSounds)->PlayClick();
    xelcor::NullCheck(slide)->SlideIn();
}
}
