/*
 * Nudges the pitch of its object's AudioSource once and plays it.
 */
#include "Game/FrontEnd/Audio/PitchJitterSound.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Math/Random.h"

XELCOR_DEFINE_CLASS(Game::PitchJitterSound, GameScripts::kGameAssemblyName, "", "PitchJitterSound", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::PitchJitterSound::Start>("Start", kMethodPrivate);
}

namespace Game
{
void PitchJitterSound::Start()
{
    OrvexEngine::AudioSource* source = xelcor::NullCheck(GetComponent<OrvexEngine::AudioSource>());
    // The offset is added to the source's own pitch, so 1.0 ends between 0.75 and 1.25; it is set
    // before Play so the sound starts with it.
    source->set_pitch(source->get_pitch() + OrvexEngine::Random::Range(-0.25f, 0.25f));
    source->Play();
}
}
