/*
 * Leads the player through the tutorial by alternating conversations and practice tasks. The first
 * conversation starts along with the spawning of targets, which then schedules the next
 * conversation. Each conversation opened that way starts a monitor that polls a stage number in
 * the conversation system and enters the matching stage. The two task stages show icons, watch the
 * input controllers frame by frame, and on completion schedule the following conversation. The
 * seen flags keep a stage that is polled many times from starting its routine more than once.
 */
#include "Game/FrontEnd/TutorialGuide.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::TutorialGuide, GameScripts::kGameAssemblyName, "", "TutorialGuide", OrvexEngine::MonoBehaviour)
{
    using Game::TutorialGuide;
    namespace Names = Game::Names;
    c.Flags(kTypeAttributePublic);
    c.Field<&TutorialGuide::portrait>("portrait");
    c.Field<&TutorialGuide::touchInput>("touchInput");
    c.Field<&TutorialGuide::panel>("panel");
    c.Field<&TutorialGuide::sounds>("sounds");
    c.Field<&TutorialGuide::targetPrefab>("targetPrefab");
    c.Field<&TutorialGuide::effectPrefab>("effectPrefab");
    c.Field<&TutorialGuide::leftChargeIcon>("leftChargeIcon");
    c.Field<&TutorialGuide::rightChargeIcon>("rightChargeIcon");
    c.Field<&TutorialGuide::releaseIcon>("releaseIcon");
    c.Field<&TutorialGuide::chargeIcon>("chargeIcon");
    c.Field<&TutorialGuide::gestureIcon>("gestureIcon");
    c.Field<&TutorialGuide::spawnedTargets>("spawnedTargets");
    c.Field<&TutorialGuide::attackController>("attackController");
    c.Field<&TutorialGuide::targetsCleared>("targetsCleared");
    c.Field<&TutorialGuide::stageTwoSeen>("stageTwoSeen");
    c.Field<&TutorialGuide::stageThreeSeen>("stageThreeSeen");
    c.Field<&TutorialGuide::stageFourSeen>("stageFourSeen");
    c.Field<&TutorialGuide::stageFiveSeen>("stageFiveSeen");
    c.Field<&TutorialGuide::taskActive>("taskActive");
    c.Field<&TutorialGuide::gestureDone>("gestureDone");
    c.Field<&TutorialGuide::chargeDone>("chargeDone");
    c.Field<&TutorialGuide::leftChargeDone>("leftChargeDone");
    c.Field<&TutorialGuide::rightChargeDone>("rightChargeDone");
    c.Field<&TutorialGuide::releaseDone>("releaseDone");
    c.Constructor<&TutorialGuide::_ctor>();
    c.Method<&TutorialGuide::StartTutorial>("StartTutorial");
    c.Method<&TutorialGuide::ResetTutorial>("ResetTutorial");
    c.Method<&TutorialGuide::OpenNextConversation>("OpenNextConversation");
    c.Method<&TutorialGuide::ScheduleNextConversation>("ScheduleNextConversation");
    // These routines are started by name, so each must be registered under the same Names constant
    // that StartRoutineByName receives.
    c.Method<&TutorialGuide::SpawnTargetsRoutine>(Names::kSpawnTargetsRoutine);
    c.Method<&TutorialGuide::ClearTargetsRoutine>(Names::kClearTargetsRoutine);
    c.Method<&TutorialGuide::TouchTasksRoutine>(Names::kTouchTasksRoutine);
    c.Method<&TutorialGuide::HoldTasksRoutine>(Names::kHoldTasksRoutine);
    c.Method<&TutorialGuide::DelayedOpenRoutine>(Names::kDelayedOpenRoutine);
    c.Method<&TutorialGuide::StageMonitorRoutine>(Names::kStageMonitorRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Transform;
using OrvexEngine::UI::Graphic;

constexpr int32_t kTargetLeftX = -75;
constexpr int32_t kTargetRightX = 75;
constexpr int32_t kTargetLowY = 5;
constexpr int32_t kTargetHighY = 15;
constexpr float kShortestBlast = 0.25f;
constexpr float kLongestBlast = 0.5f;
constexpr float kNextConversationDelay = 2.0f;
constexpr float kTaskStartWait = 0.25f;
constexpr float kTaskEndWait = 3.0f;
constexpr float kLastStageWait = 0.25f;
constexpr float kFullCharge = 0.95f;
constexpr int32_t kGestureFrames = 100;
constexpr int32_t kChargeFrames = 200;
constexpr Color kWaitingTint{1.0f, 1.0f, 1.0f, 0.5f};

enum Stage : int32_t
{
    kClearTargets = 1,
    kStageTwo = 2,
    kStageThree = 3,
    kTouchTasks = 4,
    kHoldTasks = 5,
    kClearFlags = 6,
    kLastStage = 7,
};

void SetShown(Graphic* icon, bool shown)
{
    xelcor::NullCheck(icon)->get_gameObject()->SetActive(shown);
}

// The stage as the conversation writes it: only whole values 1 to 7 name a stage.
int32_t StageNumber(float value)
{
    // Exact comparison works because small whole numbers have exact float values. A value such as
    // 2.5, or the reset value 0, gives 0, for which EnterStage does nothing.
    for (int32_t stage = kClearTargets; stage <= kLastStage; ++stage)
        if (value == float(stage))
            return stage;
    return 0;
}
}

void TutorialGuide::_ctor()
{
    spawnedTargets = System::Collections::Generic::List<Transform*>::New();
}

// The portrait and the conversation id are set before the panel is activated and begun, so it
// starts with the right content. No stage monitor runs yet; the first comes with
// OpenNextConversation.
void TutorialGuide::StartTutorial()
{
    ConversationPanel* conversations = xelcor::NullCheck(panel);
    conversations->SetPortrait(portrait);
    conversations->conversationId = kConversationId;
    conversations->get_gameObject()->SetActive(true);
    conversations->BeginConversation();
    StartRoutineByName(this, Names::kSpawnTargetsRoutine);
}

void TutorialGuide::ResetTutorial()
{
    // Zero names no stage, so a monitor still polling enters nothing until the conversation writes
    // a new number.
    ConversationSystem::SetFloat(kStageVariable, 0.0f);
    for (Graphic* icon : {leftChargeIcon, rightChargeIcon, releaseIcon, chargeIcon, gestureIcon})
        SetShown(icon, false);
}

void TutorialGuide::OpenNextConversation()
{
    TouchInputController* input = xelcor::NullCheck(touchInput);
    // Input is switched off and any touch in progress is dropped, so the player cannot act during
    // the conversation. The stages switch it back on through SetTouchModes.
    input->inputEnabled = input->touching = input->secondaryHeld = false;
    xelcor::NullCheck(panel)->OpenConversation();
    StartRoutineByName(this, Names::kStageMonitorRoutine);
}

void TutorialGuide::ScheduleNextConversation()
{
    StartRoutineByName(this, Names::kDelayedOpenRoutine);
}

// Each of these wraps the static iterator of the same purpose, passing this object as the guide,
// so that the coroutine can be started by name.
System::Collections::IEnumerator* TutorialGuide::SpawnTargetsRoutine() { return Routine(SpawnTargets(this)); }
System::Collections::IEnumerator* TutorialGuide::ClearTargetsRoutine() { return Routine(ClearTargets(this)); }
System::Collections::IEnumerator* TutorialGuide::TouchTasksRoutine() { return Routine(TouchTasks(this)); }
System::Collections::IEnumerator* TutorialGuide::HoldTasksRoutine() { return Routine(HoldTasks(this)); }
System::Collections::IEnumerator* TutorialGuide::DelayedOpenRoutine() { return Routine(DelayedOpen(this)); }
System::Collections::IEnumerator* TutorialGuide::StageMonitorRoutine() { return Routine(StageMonitor(this)); }

XELCOR_ITERATOR xelcor::Iterator TutorialGuide::SpawnTargets(TutorialGuide* guide)
{
    // Lets the current frame finish before anything is spawned.
    co_yield Waits::EndOfFrame();
    Transform* prefab = xelcor::NullCheck(guide->targetPrefab);
    for (int32_t i = 0; i < kTargetCount; ++i)
    {
        // The upper bound of an integer range is excluded, so x is a whole number from -75 to 74
        // and y one from 5 to 14.
        const float x = float(OrvexEngine::Random::Range(kTargetLeftX, kTargetRightX));
        const float y = float(OrvexEngine::Random::Range(kTargetLowY, kTargetHighY));
        Transform* spawned = PoolNamed(Names::kObjectsPool)->Spawn(prefab, OrvexEngine::Vector3{x, y, 0.0f}, prefab->get_rotation());
        guide->spawnedTargets->Add(spawned);
    }
    // Runs once all targets exist, so the conversation that can ask for their removal opens only
    // after the list is filled.
    guide->ScheduleNextConversation();
}

XELCOR_ITERATOR xelcor::Iterator TutorialGuide::ClearTargets(TutorialGuide* guide)
{
    // Removes the targets one at a time in spawn order, with a random pause after each. The list
    // keeps its entries, so it still refers to targets that went back to the pool.
    for (int32_t i = 0; i < guide->spawnedTargets->get_Count(); ++i)
    {
        xelcor::NullCheck(guide->sounds)->PlayEffect11();
        Transform* target = xelcor::NullCheck(guide->spawnedTargets->get_Item(i));
        Transform* effect = xelcor::NullCheck(guide->effectPrefab);
        // The effect is placed before the target is despawned, while the target's position is
        // still its own.
        PoolNamed(Names::kEffectsPool)->Spawn(effect, target->get_position(), effect->get_rotation());
        PoolNamed(Names::kObjectsPool)->Despawn(target);
        co_yield Waits::Seconds(OrvexEngine::Random::Range(kShortestBlast, kLongestBlast));
    }
}

XELCOR_ITERATOR xelcor::Iterator TutorialGuide::DelayedOpen(TutorialGuide* guide)
{
    co_yield Waits::Seconds(kNextConversationDelay);
    guide->OpenNextConversation();
}

XELCOR_ITERATOR xelcor::Iterator TutorialGuide::StageMonitor(TutorialGuide* guide)
{
    bool lastPass = false;
    while (!lastPass)
    {
        // Read before the stage, so when the conversation has just finished, one more pass still
        // handles the stage number it left behind.
        lastPass = xelcor::NullCheck(guide->panel)->isFinished;
        const int32_t stage = StageNumber(ConversationSystem::GetFloat(kStageVariable));
        guide->EnterStage(stage);
        // The last stage returns control to the player after a short pause. The loop keeps going
        // until the panel is finished, so the modes are set again on each pass.
        if (stage == kLastStage)
        {
            co_yield Waits::Seconds(kLastStageWait);
            guide->SetTouchModes(true, true, false);
        }
        else
        {
            co_yield nullptr;
        }
    }
}

void TutorialGuide::EnterStage(int32_t stage)
{
    switch (stage)
    {
    case kClearTargets:
        // This flag is not among those ClearStageFlags resets, so the targets are cleared once per
        // guide even if stage 1 comes up again.
        if (targetsCleared)
            return;
        targetsCleared = true;
        StartRoutineByName(this, Names::kClearTargetsRoutine);
        ClearStageFlags();
        return;
    case kStageTwo:
        // Stages two and three only record that they were reached; they start no routine and
        // change no input.
        stageTwoSeen = true;
        return;
    case kStageThree:
        stageThreeSeen = true;
        return;
    case kTouchTasks:
        if (stageFourSeen)
            return;
        stageFourSeen = true;
        // The touch tasks run with the secondary input locked; the hold tasks in the next stage
        // unlock it.
        SetTouchModes(true, true, true);
        StartRoutineByName(this, Names::kTouchTasksRoutine);
        return;
    case kHoldTasks:
        // The monitor sees the same number on every frame while the stage lasts, so without this
        // return a new task routine would start each frame.
        if (stageFiveSeen)
            return;
        stageFiveSeen = true;
        SetTouchModes(true, true, false);
        StartRoutineByName(this, Names::kHoldTasksRoutine);
        return;
    case kClearFlags:
        ClearStageFlags();
        return;
    default:
        return;
    }
}

// Makes stages four and five enterable again and forgets their ticked tasks. Clearing taskActive
// also makes a running task loop leave at its next check, and it then ends its stage in the normal
// way.
void TutorialGuide::ClearStageFlags()
{
    stageTwoSeen = stageThreeSeen = stageFourSeen = stageFiveSeen = false;
    taskActive = gestureDone = chargeDone = leftChargeDone = rightChargeDone = releaseDone = false;
}

void TutorialGuide::SetTouchModes(bool enabled, bool touch, bool twoFingerLock)
{
    TouchInputController* input = xelcor::NullCheck(touchInput);
    input->inputEnabled = enabled;
    input->touching = touch;
    input->secondaryDisabled = twoFingerLock;
}

// Marks one task as done. The full white replaces the half-transparent waiting tint, so the icon
// itself shows the progress; callers test the flag first so that the sound plays once per task.
void TutorialGuide::TickOff(bool& done, Graphic* icon)
{
    done = true;
    xelcor::NullCheck(icon)->set_color(Color::get_white());
    xelcor::NullCheck(sounds)->PlayEffect17();
}

void TutorialGuide::CheckTouchTasks()
{
    TouchInputController* input = xelcor::NullCheck(touchInput);
    // The side counts at the moment the level is full, so one hold fills only the half it is on:
    // the player has to charge once on each side.
    if (input->holdLevel > kFullCharge)
    {
        if (input->onLeftHalf && !leftChargeDone)
            TickOff(leftChargeDone, leftChargeIcon);
        else if (!input->onLeftHalf && !rightChargeDone)
            TickOff(rightChargeDone, rightChargeIcon);
    }
    // Tested apart from the charge, so a release may be ticked off in any order relative to the
    // two sides, even in the same frame.
    if (input->recentlyReleased && !releaseDone)
        TickOff(releaseDone, releaseIcon);
}

void TutorialGuide::EndTaskStage(Graphic* const* icons, int count)
{
    // All input goes off before the icons disappear, leaving the player without control until a
    // later stage restores it.
    SetTouchModes(false, false, false);
    for (int i = 0; i < count; ++i)
    {
        SetShown(icons[i], false);
        // Puts the waiting tint back after TickOff turned the icon white, so a repeated stage
        // shows its tasks as open again. SetShown has already checked the icon for null.
        icons[i]->set_color(kWaitingTint);
    }
    ScheduleNextConversation();
}

XELCOR_ITERATOR xelcor::Iterator TutorialGuide::TouchTasks(TutorialGuide* guide)
{
    // The array holds the same icons for the whole stage, so the ones shown here are the ones
    // EndTaskStage hides.
    Graphic* const icons[] = {guide->leftChargeIcon, guide->rightChargeIcon, guide->releaseIcon};
    guide->taskActive = true;
    for (Graphic* icon : icons)
        SetShown(icon, true);
    co_yield Waits::Seconds(kTaskStartWait);
    while (guide->taskActive)
    {
        guide->CheckTouchTasks();
        if (guide->leftChargeDone && guide->rightChargeDone && guide->releaseDone)
        {
            // The finished icons stay visible for three seconds. The conversation is then begun,
            // and EndTaskStage schedules its opening two seconds later, about five seconds after
            // the last tick.
            co_yield Waits::Seconds(kTaskEndWait);
            xelcor::NullCheck(guide->panel)->BeginConversation();
            guide->taskActive = false;
        }
        else
        {
            co_yield nullptr;
        }
    }
    guide->EndTaskStage(icons, 3);
}

XELCOR_ITERATOR xelcor::Iterator TutorialGuide::HoldTasks(TutorialGuide* guide)
{
    Graphic* const icons[] = {guide->chargeIcon, guide->gestureIcon};
    guide->taskActive = true;
    for (Graphic* icon : icons)
        SetShown(icon, true);
    co_yield Waits::Seconds(kTaskStartWait);
    // The counts are local to this run, so a repeated stage starts from zero.
    int32_t gestureFrames = 0;
    int32_t chargeFrames = 0;
    while (guide->taskActive)
    {
        PlayerAttackController* attack = xelcor::NullCheck(guide->attackController);
        // The two conditions need opposite charge levels, so a single frame never counts towards
        // both tasks. Frames add up across separate presses, as nothing resets the counts when the
        // player lets go.
        if (attack->pressHeld && attack->chargeLevel <= 0)
            ++gestureFrames;
        if (attack->charging && attack->chargeLevel > 0)
            ++chargeFrames;
        // The gesture is ticked off on its 101st counted frame and the charge below on its 201st,
        // in whichever order they come. As frames are counted, not seconds, the time needed
        // depends on the frame rate: 101 frames take about 1.7 seconds at 60 per second.
        if (gestureFrames > kGestureFrames && !guide->gestureDone)
            guide->TickOff(guide->gestureDone, guide->gestureIcon);
        if (chargeFrames > kChargeFrames && !guide->chargeDone)
            guide->TickOff(guide->chargeDone, guide->chargeIcon);
        if (guide->gestureDone && guide->chargeDone)
        {
            co_yield Waits::Seconds(kTaskEndWait);
            xelcor::NullCheck(guide->panel)->BeginConversation();
            guide->taskActive = false;
        }
        else
        {
            co_yield nullptr;
        }
    }
    // The count must match the array above: two icons here, three in the touch tasks.
    guide->EndTaskStage(icons, 2);
}
}
