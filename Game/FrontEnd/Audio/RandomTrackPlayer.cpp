/*
 * Picks and plays a screen's music across the component's life: Awake chooses the clip and volume,
 * Start mutes if needed and plays, OnDisable stops. Awake has to run before Start, because Start
 * plays whatever clip the source holds. The music switch and volume come from the game data, which
 * Awake and Start each fetch for themselves.
 */
#include "Game/FrontEnd/Audio/RandomTrackPlayer.h"

#include "Game/FrontEnd/Audio/SourcePlayback.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"

XELCOR_DEFINE_CLASS(Game::RandomTrackPlayer, GameScripts::kGameAssemblyName, "", "RandomTrackPlayer", OrvexEngine::MonoBehaviour)
{
    using Game::RandomTrackPlayer;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomTrackPlayer::trackClips>("trackClips");
    c.Field<&RandomTrackPlayer::trackSource>("trackSource");
    c.Field<&RandomTrackPlayer::trackVolume>("trackVolume");
    c.Constructor<&RandomTrackPlayer::_ctor>();
    c.Method<&RandomTrackPlayer::Awake>("Awake", kMethodPrivate);
    c.Method<&RandomTrackPlayer::Start>("Start", kMethodPrivate);
    c.Method<&RandomTrackPlayer::OnDisable>("OnDisable", kMethodPrivate);
}

namespace Game
{
void RandomTrackPlayer::_ctor()
{
    trackClips = System::Collections::Generic::List<OrvexEngine::AudioClip*>::New();
}

// An empty list raises the out-of-range error of the list's indexer.
void RandomTrackPlayer::Awake()
{
    auto* clips = xelcor::NullCheck(trackClips);
    // The upper bound is exclusive for integers: three clips give 0, 1 or 2.
    const int32_t index = OrvexEngine::Random::Range(0, clips->get_Count());
    xelcor::NullCheck(trackSource)->set_clip(clips->get_Item(index));
    trackSource->set_volume(RequiredGameData()->musicVolume);
}

void RandomTrackPlayer::Start()
{
    GameDataManager* data = RequiredGameData();
    // The track still plays while muted, so unmuting the source later lets it be heard without
    // another Play.
    if (data->musicOff)
        xelcor::NullCheck(trackSource)->set_mute(true);
    // Only recorded here; the source keeps the volume Awake gave it.
    trackVolume = data->musicVolume;
    ShowAndPlay(trackSource);
}

// A scene being unloaded may have destroyed the source first, and a source on this object is
// already on its way out.
void RandomTrackPlayer::OnDisable()
{
    if (!OrvexEngine::Object::op_Implicit(trackSource))
        return;
    trackSource->Stop();
    OrvexEngine::GameObject* owner = trackSource->get_gameObject();
    if (owner->get_activeSelf())
        owner->SetActive(false);
}
}
