#pragma once

// The in-level menu behind the exit screen: a pressed button's name chooses what happens (take
// the reward, continue, show the extra panel, take the offer); every press plays the click.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace System
{
struct String;
}

namespace Game
{
struct ExpandingPanel;
struct MusicPlayer;
struct RewardChooser;

struct LevelMenuButtons : OrvexEngine::MonoBehaviour
{
    static constexpr float kMusicFadeSpeed = 2.0f;

    OrvexEngine::Component* menuPartA;
    OrvexEngine::Component* menuPartB;
    OrvexEngine::Component* menuPartC;
    OrvexEngine::Component* menuPartD;
    ExpandingPanel* expandingPanel;
    OrvexEngine::AudioSource* clickSound;
    MusicPlayer* music;
    OrvexEngine::GameObject* extraPanel;
    RewardChooser* rewardChooser;

    XELCOR_MANAGED_CLASS();

    void OnButton(System::String* name);
    void OnButtonPreview(System::String* name);

private:
    void HideMenu();
    void PlayClick();
};
}
