#pragma once

// The title scene's flow: the title's tone, curtains, animation and music at start, the two menu
// elements moved back and forth in a 1.1 s cycle, and, when the player goes on, the next scene
// loaded behind the title and shown once it is loaded and the game allows it (mayActivate, set
// by the ready routine or the curtains). The title animation is met by name.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CurtainDoors;
struct MenuSoundPlayer;
struct MenuTutorial;
struct MusicPlayer;
struct SmoothMover;
struct ToneRamp;

struct MenuFlowController : OrvexEngine::MonoBehaviour
{
    static constexpr float kLeaveClosedY = 2.5f;
    static constexpr float kLeaveSpeed = 3.0f;
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kMusicFadeSpeed = 2.0f;

    MusicPlayer* music;
    ToneRamp* titleTone;
    CurtainDoors* titleIntro;
    OrvexEngine::MonoBehaviour* titleAnimator;
    SmoothMover* moverA;
    SmoothMover* moverB;
    MenuSoundPlayer* menuSounds;
    MenuTutorial* menuPanel;
    OrvexEngine::Component* cycleObject;
    OrvexEngine::Vector3 moverATargetOut;
    OrvexEngine::Vector3 moverBTargetOut;
    OrvexEngine::Vector3 moverBTargetLeave;
    OrvexEngine::Vector3 moverATargetLeave;
    int32_t savedAnimatorValue;
    float loadProgress;
    bool mayActivate;

    XELCOR_MANAGED_CLASS();

    void Start();
    void StartCycle();
    void Leave();
    void AllowActivation();

private:
    XELCOR_ITERATOR static xelcor::Iterator StartMusicNextFrame(MenuFlowController* flow);
    XELCOR_ITERATOR static xelcor::Iterator ReadySteps(MenuFlowController* flow);
    XELCOR_ITERATOR static xelcor::Iterator CycleSteps(MenuFlowController* flow);
    XELCOR_ITERATOR static xelcor::Iterator SceneLoadSteps(MenuFlowController* flow);
    void StartMusicAndIntro();
};
}
