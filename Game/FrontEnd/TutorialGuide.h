#pragma once

// The guided first level. A conversation talks the player through the controls and writes its
// stage into the conversation system's number 0; the guide watches that number and, stage by
// stage, spawns practice targets and blows them up, switches on the touch modes the stage
// teaches and ticks off the task icons as the player performs each gesture. The level
// controller starts and resets it.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ConversationPanel;
struct PlayerAttackController;
struct SoundEffectsPlayer;
struct TouchInputController;

struct TutorialGuide : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kConversationId = 36;
    static constexpr int32_t kStageVariable = 0;
    static constexpr int32_t kTargetCount = 5;

    OrvexEngine::Sprite* portrait;
    TouchInputController* touchInput;
    ConversationPanel* panel;
    SoundEffectsPlayer* sounds;
    OrvexEngine::Transform* targetPrefab;
    OrvexEngine::Transform* effectPrefab;
    OrvexEngine::UI::Graphic* leftChargeIcon;
    OrvexEngine::UI::Graphic* rightChargeIcon;
    OrvexEngine::UI::Graphic* releaseIcon;
    OrvexEngine::UI::Graphic* chargeIcon;
    OrvexEngine::UI::Graphic* gestureIcon;
    System::Collections::Generic::List<OrvexEngine::Transform*>* spawnedTargets;
    PlayerAttackController* attackController;
    bool targetsCleared;
    bool stageTwoSeen;
    bool stageThreeSeen;
    bool stageFourSeen;
    bool stageFiveSeen;
    bool taskActive;
    bool gestureDone;
    bool chargeDone;
    bool leftChargeDone;
    bool rightChargeDone;
    bool releaseDone;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void StartTutorial();
    void ResetTutorial();
    void OpenNextConversation();
    void ScheduleNextConversation();
    System::Collections::IEnumerator* SpawnTargetsRoutine();
    System::Collections::IEnumerator* ClearTargetsRoutine();
    System::Collections::IEnumerator* TouchTasksRoutine();
    System::Collections::IEnumerator* HoldTasksRoutine();
    System::Collections::IEnumerator* DelayedOpenRoutine();
    System::Collections::IEnumerator* StageMonitorRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator SpawnTargets(TutorialGuide* guide);
    XELCOR_ITERATOR static xelcor::Iterator ClearTargets(TutorialGuide* guide);
    XELCOR_ITERATOR static xelcor::Iterator TouchTasks(TutorialGuide* guide);
    XELCOR_ITERATOR static xelcor::Iterator HoldTasks(TutorialGuide* guide);
    XELCOR_ITERATOR static xelcor::Iterator DelayedOpen(TutorialGuide* guide);
    XELCOR_ITERATOR static xelcor::Iterator StageMonitor(TutorialGuide* guide);
    // Runs the stage's step of one monitor pass.
    void EnterStage(int32_t stage);
    void ClearStageFlags();
    void SetTouchModes(bool enabled, bool touch, bool twoFingerLock);
    void TickOff(bool& done, OrvexEngine::UI::Graphic* icon);
    void CheckTouchTasks();
    void EndTaskStage(OrvexEngine::UI::Graphic* const* icons, int count);
};
}
