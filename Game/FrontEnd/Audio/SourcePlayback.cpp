/*
 * Shows and starts one audio source, with or without a random pitch.
 */
#include "Game/FrontEnd/Audio/SourcePlayback.h"

#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
void ShowAndPlay(OrvexEngine::AudioSource* source)
{
    // Comes before Play, since a source on an inactive object does not play.
    xelcor::NullCheck(source)->get_gameObject()->SetActive(true);
    source->Play();
}

void ShowAndPlayAtVariedPitch(OrvexEngine::AudioSource* source)
{
    xelcor::NullCheck(source)->set_pitch(OrvexEngine::Random::Range(0.75f, 1.25f));
    ShowAndPlay(source);
}
}
