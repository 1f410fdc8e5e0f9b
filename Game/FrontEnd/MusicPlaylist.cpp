/*
 * Cycles through a list of audio sources without an Update method: PlayCurrent starts a source and
 * schedules Advance, which picks the next index and calls PlayCurrent again. Every call to either
 * adds its own scheduled Advance, so calling them from elsewhere while the list plays sets a
 * second chain going.
 */
#include "Game/FrontEnd/MusicPlaylist.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::MusicPlaylist, GameScripts::kGameAssemblyName, "", "MusicPlaylist", OrvexEngine::MonoBehaviour)
{
    using Game::MusicPlaylist;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&MusicPlaylist::instance>("instance");
    c.Field<&MusicPlaylist::clips>("clips");
    c.Field<&MusicPlaylist::tracks>("tracks");
    c.Field<&MusicPlaylist::trackIndex>("trackIndex");
    c.Constructor<&MusicPlaylist::_ctor>();
    c.Method<&MusicPlaylist::Start>("Start");
    // PlayCurrent schedules this method by Names::kAdvanceMethod, so the two names must match.
    c.Method<&MusicPlaylist::Advance>("Advance");
    c.Method<&MusicPlaylist::PlayCurrent>("PlayCurrent");
}

namespace Game
{
MusicPlaylist* MusicPlaylist::instance = nullptr;

namespace
{
// The next track starts this long before the current one ends.
constexpr float kSwitchLead = 0.125f;
constexpr int32_t kIndexBeforeFirstTrack = 1;
}

void MusicPlaylist::Start()
{
    if (Object::op_Equality(instance, nullptr))
    {
        DontDestroyOnLoad(get_gameObject());
        instance = this;
    }
    else if (Object::op_Inequality(instance, this))
    {
        Destroy(get_gameObject());
    }
    // Advance increments before it plays: with two tracks the index becomes 2 and wraps to 0.
    trackIndex = kIndexBeforeFirstTrack;
    Advance();
}

void MusicPlaylist::Advance()
{
    // At or past the end: a list of one track would otherwise step past it and never come back.
    if (++trackIndex >= xelcor::NullCheck(tracks)->get_Count())
        trackIndex = 0;
    PlayCurrent();
}

void MusicPlaylist::PlayCurrent()
{
    OrvexEngine::AudioSource* track = xelcor::NullCheck(xelcor::NullCheck(tracks)->get_Item(trackIndex));
    track->Play();
    // A 60 second clip schedules the switch after 59.875 seconds. The source needs a clip, since
    // its length sets the delay.
    Invoke(System::String::FromUtf8(Names::kAdvanceMethod), xelcor::NullCheck(track->get_clip())->get_length() - kSwitchLead);
}
}
