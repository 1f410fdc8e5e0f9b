#pragma once

// The menu screens' six cues and their music source. The music fades in from silence with its
// pitch rising with the volume, and fades back down to silence while the source keeps playing.
// The two fades are started by name and neither stops the other.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct MenuAudio : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AudioSource* cue01;
    OrvexEngine::AudioSource* cue02;
    OrvexEngine::AudioSource* cue03;
    OrvexEngine::AudioSource* cue04;
    OrvexEngine::AudioSource* cue05;
    OrvexEngine::AudioSource* cue06;
    OrvexEngine::AudioSource* menuMusic;
    // The volume the fade-in rises to.
    float menuMusicVolume;
    float menuMusicFadeSpeed;

    XELCOR_MANAGED_CLASS();

    void PlayCue01();
    void PlayCue02();
    void PlayCue03();
    void PlayCue04();
    void PlayCue05();
    void PlayCue06();
    void StartMenuMusic();
    void StopMenuMusic();
    System::Collections::IEnumerator* FadeInMenuMusic();
    System::Collections::IEnumerator* FadeToClear();

private:
    XELCOR_ITERATOR static xelcor::Iterator FadeInSteps(MenuAudio* audio);
    XELCOR_ITERATOR static xelcor::Iterator FadeOutSteps(MenuAudio* audio);
};
}
