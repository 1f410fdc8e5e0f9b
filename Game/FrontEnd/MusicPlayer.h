#pragma once

// The one music source of a scene: picks the world's track, fades the music in and out by
// ramping volume and pitch together (so it speeds up from silence and slows down into it), and
// obeys the game data's music-off switch and music volume. At most one fade runs: each stops
// the player's coroutines before it starts.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct GameDataManager;

struct MusicPlayer : OrvexEngine::MonoBehaviour
{
    // Entries 0, 1 and 2 serve worlds 0-1, 2-3 and 4-5; entry 2 is also the boss music.
    System::Collections::Generic::List<OrvexEngine::AudioClip*>* worldTracks;
    OrvexEngine::AudioSource* extraSourceA;
    OrvexEngine::AudioSource* extraSourceB;
    OrvexEngine::AudioSource* musicSource;
    float targetVolume;
    float fadeSpeed;
    // While set, FadeOut does nothing.
    bool keepPlaying;
    int32_t worldIndex;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // A scene loaded after the game's first may wire its music source to its own copy of the game
    // data object, which gives way to the manager at the end of its first frame and takes that
    // source with it: once a manager exists, its source is taken instead, before the scene's
    // scripts start.
    void Awake();
    // Takes the music source from the game data object's second child and, unless the music is
    // off or the menu is being returned to, fades it in at speed 2 when it is not playing.
    void SetUp();
    void FadeIn(float speed);
    void FadeOut(float speed);
    // The track of the game data's world (worlds above 5 keep the clip) at the music volume.
    void SelectWorldTrack();
    void SetTrack(int32_t index);
    void PlayIfEnabled();
    void SetVolume(float volume);
    void PlayExtraA();
    void PlayExtraB();
    // Told the hearts left after each hit; the music does not follow them.
    void Notify(int32_t) {}

private:
    void TakeMusicSource(GameDataManager* data);
    XELCOR_ITERATOR static xelcor::Iterator FadeInSteps(MusicPlayer* player);
    XELCOR_ITERATOR static xelcor::Iterator FadeOutSteps(MusicPlayer* player);
};
}
