#pragma once

// The title screen: its opening fade and animation, the switch to the menu, and the load of the
// first play scene, held back until the scene data reports that its transition has ended. The
// game data's start-up calls Begin (its first virtual operation) on the object named and tagged
// Names::kStartScreenObject. The fader and the title animation are met by name.
//
// A load waits for transitionDone for as long as it takes: the scene data must wire what sets it
// (the fader at the end of its fade to colour, or OnTransitionDone).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct GroupVisibility;
struct MusicPlayer;
struct SequentialReveal;

struct TitleScreenController : OrvexEngine::MonoBehaviour
{
    static constexpr float kLoadDelay = 0.125f;
    static constexpr int32_t kReturnSceneIndex = 2;

    OrvexEngine::MonoBehaviour* fader;
    OrvexEngine::MonoBehaviour* introAnimator;
    SequentialReveal* introGroup;
    MusicPlayer* musicPlayer;
    GroupVisibility* menuGroup;
    OrvexEngine::Component* musicOffObject;
    OrvexEngine::Component* bossReturnObject;
    OrvexEngine::Component* menuObject;
    OrvexEngine::Component* titleObject;
    OrvexEngine::Component* returnMenuObject;
    float menuDelay;
    OrvexEngine::Color titleColor;
    OrvexEngine::GameObject* startObject;
    OrvexEngine::Color fadeColor;
    float loadProgress;
    bool transitionDone;
    bool menuOpen;
    int32_t sceneIndex;

    XELCOR_MANAGED_CLASS();

    void Begin();
    void BeginVirtual();
    void OpenMenu();
    void ReleaseAssets();
    void ClearExtraMode();
    void Idle() {}
    System::Collections::IEnumerator* LoadScene();
    void ChooseScene();
    void SwitchMenuIfOpen();
    System::Collections::IEnumerator* SwitchMenuLater();
    void ClearBossReturn();
    void OnTransitionDone();

private:
    XELCOR_ITERATOR static xelcor::Iterator LoadSteps(TitleScreenController* screen);
    XELCOR_ITERATOR static xelcor::Iterator SwitchMenuSteps(TitleScreenController* screen);
};
}
