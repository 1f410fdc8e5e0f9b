/*
 * Registers a component whose public Play null-checks the assigned audio source and starts it,
 * leaving the source's own settings untouched.
 */
#include "Game/FrontEnd/Widgets/AudioPlayButton.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::AudioPlayButton, GameScripts::kGameAssemblyName, "", "AudioPlayButton", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::AudioPlayButton::source>("source");
    c.Method<&Game::AudioPlayButton::Play>("Play");
}

namespace Game
{
void AudioPlayButton::Play()
{
    xelcor::NullCheck(source)->Play();
}
}
