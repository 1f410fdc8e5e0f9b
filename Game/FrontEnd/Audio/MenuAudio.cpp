/*
 * Plays the six cues on demand and drives the music with two coroutines. StartMenuMusic and
 * StopMenuMusic start these by registered method name, which leads to FadeInMenuMusic or
 * FadeToClear and from there to the step routines. Both fades work on menuMusic through
 * StepVolumeAndPitch and judge their end by its volume alone.
 */
#include "Game/FrontEnd/Audio/MenuAudio.h"

#include "Game/FrontEnd/Audio/SourcePlayback.h"
#include "Game/FrontEnd/Audio/VolumeAndPitchFade.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"

namespace
{
// Used both to register FadeInMenuMusic and to start it, so the two names cannot drift apart.
constexpr char kMenuMusicFadeInMethod[] = "FadeInMenuMusic";
}

XELCOR_DEFINE_CLASS(Game::MenuAudio, GameScripts::kGameAssemblyName, "", "MenuAudio", OrvexEngine::MonoBehaviour)
{
    using Game::MenuAudio;
    c.Flags(kTypeAttributePublic);
    c.Field<&MenuAudio::cue01>("cue01");
    c.Field<&MenuAudio::cue02>("cue02");
    c.Field<&MenuAudio::cue03>("cue03");
    c.Field<&MenuAudio::cue04>("cue04");
    c.Field<&MenuAudio::cue05>("cue05");
    c.Field<&MenuAudio::cue06>("cue06");
    c.Field<&MenuAudio::menuMusic>("menuMusic");
    c.Field<&MenuAudio::menuMusicVolume>("menuMusicVolume");
    c.Field<&MenuAudio::menuMusicFadeSpeed>("menuMusicFadeSpeed");
    c.Method<&MenuAudio::PlayCue01>("PlayCue01");
    c.Method<&MenuAudio::PlayCue02>("PlayCue02");
    c.Method<&MenuAudio::PlayCue03>("PlayCue03");
    c.Method<&MenuAudio::PlayCue04>("PlayCue04");
    c.Method<&MenuAudio::PlayCue05>("PlayCue05");
    c.Method<&MenuAudio::PlayCue06>("PlayCue06");
    c.Method<&MenuAudio::StartMenuMusic>("StartMenuMusic");
    c.Method<&MenuAudio::StopMenuMusic>("StopMenuMusic");
    c.Method<&MenuAudio::FadeInMenuMusic>(kMenuMusicFadeInMethod);
    c.Method<&MenuAudio::FadeToClear>(Game::Names::kFadeToClearMethod);
}

namespace Game
{
namespace
{
using OrvexEngine::AudioSource;

// The fade-in stops this close below its volume, the fade-out at this volume.
constexpr float kFadeInTolerance = 0.01f;
constexpr float kFadeOutFloor = 0.1f;
constexpr float kFadeOutRate = 5.0f;
}

// A cue left unassigned fails the null check in ShowAndPlay.
void MenuAudio::PlayCue01() { ShowAndPlay(cue01); }
void MenuAudio::PlayCue02() { ShowAndPlay(cue02); }
void MenuAudio::PlayCue03() { ShowAndPlay(cue03); }
void MenuAudio::PlayCue04() { ShowAndPlay(cue04); }
void MenuAudio::PlayCue05() { ShowAndPlay(cue05); }
void MenuAudio::PlayCue06() { ShowAndPlay(cue06); }

void MenuAudio::StartMenuMusic()
{
    // FadeInSteps calls Play without showing the object, so it has to be active before the routine
    // starts.
    xelcor::NullCheck(menuMusic)->get_gameObject()->SetActive(true);
    StartRoutineByName(this, kMenuMusicFadeInMethod);
}

void MenuAudio::StopMenuMusic()
{
    StartRoutineByName(this, Names::kFadeToClearMethod);
}

System::Collections::IEnumerator* MenuAudio::FadeInMenuMusic()
{
    return Quillomar::Routine(FadeInSteps(this));
}

System::Collections::IEnumerator* MenuAudio::FadeToClear()
{
    return Quillomar::Routine(FadeOutSteps(this));
}

// Volume and pitch stay where the last step left them, just below their targets.
XELCOR_ITERATOR xelcor::Iterator MenuAudio::FadeInSteps(MenuAudio* audio)
{
    AudioSource* source = xelcor::NullCheck(audio->menuMusic);
    // Both start from 0 and move by the same factor, so the pitch reaches the same share of 1 as
    // the volume does of menuMusicVolume.
    source->set_volume(0.0f);
    source->set_pitch(0.0f);
    source->Play();
    // With menuMusicVolume at 0.5 the loop ends once the volume reaches 0.49; easing alone only
    // creeps toward 0.5.
    while (source->get_volume() < audio->menuMusicVolume - kFadeInTolerance)
    {
        StepVolumeAndPitch(source, audio->menuMusicVolume, 1.0f, audio->menuMusicFadeSpeed);
        co_yield nullptr;
    }
    co_yield nullptr;
}

// The source keeps playing, silent, so that a later fade-in continues the track.
XELCOR_ITERATOR xelcor::Iterator MenuAudio::FadeOutSteps(MenuAudio* audio)
{
    AudioSource* source = xelcor::NullCheck(audio->menuMusic);
    // At a factor of 0.5 a volume of 0.4 goes to 0.2, then 0.1, where the loop ends and the rest
    // is dropped at once; the pitch stays where the last step left it.
    while (source->get_volume() > kFadeOutFloor)
    {
        StepVolumeAndPitch(source, 0.0f, 0.0f, kFadeOutRate);
        co_yield nullptr;
    }
    source->set_volume(0.0f);
}
}
