/*
 * Draws a random volume and pitch for its object's AudioSource, then plays it.
 */
#include "Game/FrontEnd/Audio/QuietRandomSound.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Math/Random.h"

XELCOR_DEFINE_CLASS(Game::QuietRandomSound, GameScripts::kGameAssemblyName, "", "QuietRandomSound", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::QuietRandomSound::Start>("Start", kMethodPrivate);
}

namespace Game
{
void QuietRandomSound::Start()
{
    OrvexEngine::AudioSource* source = xelcor::NullCheck(GetComponent<OrvexEngine::AudioSource>());
    // Both draws replace the values set on the source rather than scaling them, and come before
    // Play so that the sound starts with them.
    source->set_volume(OrvexEngine::Random::Range(0.001f, 0.025f));
    source->set_pitch(OrvexEngine::Random::Range(0.005f, 0.5f));
    source->Play();
}
}
