/*
 * Moves the playback position of the audio source on the same object once, at start.
 */
#include "Game/FrontEnd/Effects/MusicSeek.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"

XELCOR_DEFINE_CLASS(Game::MusicSeek, GameScripts::kGameAssemblyName, "", "MusicSeek", OrvexEngine::MonoBehaviour)
{
    using Game::MusicSeek;
    c.Flags(kTypeAttributePublic);
    c.Method<&MusicSeek::Start>("Start", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kSeekSeconds = 122.0f;
}

void MusicSeek::Start()
{
    // The object must carry an audio source, as its absence fails the null check.
    xelcor::NullCheck(GetComponent<OrvexEngine::AudioSource>())->set_time(kSeekSeconds);
}
}
