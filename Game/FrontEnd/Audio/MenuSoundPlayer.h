#pragma once

// The menus' bank of nine sounds, one method per source. Sounds 05 to 07 (the tutorial's and the
// hint bubbles' cue, the shop's refusal) play at a varied pitch.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"

namespace Game
{
struct MenuSoundPlayer : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AudioSource* menuSound01;
    OrvexEngine::AudioSource* menuSound02;
    OrvexEngine::AudioSource* menuSound03;
    OrvexEngine::AudioSource* menuSound04;
    OrvexEngine::AudioSource* menuSound05;
    OrvexEngine::AudioSource* menuSound06;
    OrvexEngine::AudioSource* menuSound07;
    OrvexEngine::AudioSource* menuSound08;
    OrvexEngine::AudioSource* menuSound09;

    XELCOR_MANAGED_CLASS();

    void PlayMenuSound01();
    void PlayMenuSound02();
    void PlayMenuSound03();
    void PlayMenuSound04();
    void PlayMenuSound05();
    void PlayMenuSound06();
    void PlayMenuSound07();
    void PlayMenuSound08();
    void PlayMenuSound09();
};
}
