/*
 * Runs the title scene as a chain of coroutines that meet in a few shared fields. Start prepares
 * everything at rest, a frame later the music and curtains begin, and a ready routine sets
 * mayActivate once the curtains stand still. StartCycle keeps the two movers going. Leave plays
 * the way out while the next scene loads, and that load is held until mayActivate is true. Start
 * also zeroes a field of the title animator, which Leave restores from savedAnimatorValue.
 */
#include "Game/FrontEnd/Menu/MenuFlowController.h"

#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Menu/SmoothMover.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedOperations.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Panels/CurtainDoors.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/HeldSceneLoad.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::MenuFlowController, GameScripts::kGameAssemblyName, "", "MenuFlowController", OrvexEngine::MonoBehaviour)
{
    using Game::MenuFlowController;
    c.Flags(kTypeAttributePublic);
    c.Field<&MenuFlowController::music>("music");
    c.Field<&MenuFlowController::titleTone>("titleTone");
    c.Field<&MenuFlowController::titleIntro>("titleIntro");
    c.Field<&MenuFlowController::titleAnimator>("titleAnimator");
    c.Field<&MenuFlowController::moverA>("moverA");
    c.Field<&MenuFlowController::moverB>("moverB");
    c.Field<&MenuFlowController::menuSounds>("menuSounds");
    c.Field<&MenuFlowController::menuPanel>("menuPanel");
    c.Field<&MenuFlowController::cycleObject>("cycleObject");
    c.Field<&MenuFlowController::moverATargetOut>("moverATargetOut");
    c.Field<&MenuFlowController::moverBTargetOut>("moverBTargetOut");
    c.Field<&MenuFlowController::moverBTargetLeave>("moverBTargetLeave");
    c.Field<&MenuFlowController::moverATargetLeave>("moverATargetLeave");
    c.Field<&MenuFlowController::savedAnimatorValue>("savedAnimatorValue");
    c.Field<&MenuFlowController::loadProgress>("loadProgress");
    c.Field<&MenuFlowController::mayActivate>("mayActivate");
    c.Method<&MenuFlowController::Start>("Start", kMethodPrivate);
    c.Method<&MenuFlowController::StartCycle>("StartCycle");
    c.Method<&MenuFlowController::Leave>("Leave");
    c.Method<&MenuFlowController::AllowActivation>(Game::Names::kAllowActivationMethod);
}

namespace Game
{
namespace
{
constexpr float kReadyDelay = 0.25f;
// Rest, move and sound add up to 0.75 + 0.25 + 0.1 = 1.1 s, the length of one cycle.
constexpr float kCycleRest = 0.75f;
constexpr float kCycleMove = 0.25f;
constexpr float kCycleSound = 0.1f;
}

// The music and the intro start a frame later, once every script of the scene has started.
void MenuFlowController::Start()
{
    System::GC::Collect();
    xelcor::NullCheck(titleTone)->alphaTarget = 1.0f;
    titleTone->Begin();
    // The curtains are only placed here. Their opening routine starts in StartMusicAndIntro.
    xelcor::NullCheck(titleIntro)->PlaceClosed();
    SetObjectShown(cycleObject, false);
    // The value has to be read before the next line overwrites it with 0, or Leave would have
    // nothing to restore.
    savedAnimatorValue = FieldByName<int32_t>(titleAnimator, Names::kTitleAnimatorStepsField);
    SetFieldByName(titleAnimator, Names::kTitleAnimatorStepsField, int32_t(0));
    // The group is looked up by its object's name, so renaming that object in the scene makes the
    // null check below fail.
    OrvexEngine::GameObject* groupObject = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kMenuGroupObject));
    xelcor::NullCheck(xelcor::NullCheck(groupObject)->GetComponent<GroupVisibility>())->ShowAll();
    xelcor::NullCheck(music)->keepPlaying = true;
    music->SetUp();
    StartCoroutine(Routine(StartMusicNextFrame(this)));
}

XELCOR_ITERATOR xelcor::Iterator MenuFlowController::StartMusicNextFrame(MenuFlowController* flow)
{
    // Yielding null waits for one frame.
    co_yield nullptr;
    flow->StartMusicAndIntro();
}

void MenuFlowController::StartMusicAndIntro()
{
    // The music continues from the position kept in the game data instead of starting over.
    xelcor::NullCheck(xelcor::NullCheck(music)->musicSource)->set_time(RequiredGameData()->musicTime);
    music->SetVolume(kMusicVolume);
    music->FadeIn(kMusicFadeSpeed);
    StartRoutineByName(xelcor::NullCheck(titleIntro), Names::kCurtainOpenRoutine);
    StartRoutineByName(xelcor::NullCheck(titleAnimator), Names::kTitleAnimatorStartRoutine);
    // Started after the curtains' routine, because it watches whether they are moving.
    StartCoroutine(Routine(ReadySteps(this)));
}

XELCOR_ITERATOR xelcor::Iterator MenuFlowController::ReadySteps(MenuFlowController* flow)
{
    // The loop below ends as soon as moving is false. If it ran before the curtains had begun to
    // move, it would take them for finished, and this delay gives them time to start.
    co_yield Waits::Seconds(kReadyDelay);
    while (xelcor::NullCheck(flow->titleIntro)->moving)
        co_yield nullptr;
    GameDataManager* data = RequiredGameData();
    data->introSeen = false;
    data->menuColour = xelcor::NullCheck(flow->titleTone)->glowColor;
    // Set last, once the game data is written: this flag lets SceneLoadSteps go on to the next
    // scene.
    flow->mayActivate = true;
}

void MenuFlowController::StartCycle()
{
    SetObjectShown(cycleObject, true);
    xelcor::NullCheck(menuPanel)->Begin();
    // Each call starts a chain of cycles of its own without looking for one already running, so
    // this is meant to be called once per scene.
    StartCoroutine(Routine(CycleSteps(this)));
}

// Each cycle ends by starting the next one; only the first start begins the tutorial, which a
// restart every cycle would throw back to its first hint.
XELCOR_ITERATOR xelcor::Iterator MenuFlowController::CycleSteps(MenuFlowController* flow)
{
    co_yield Waits::Seconds(kCycleRest);
    SmoothMover* a = xelcor::NullCheck(flow->moverA);
    SmoothMover* b = xelcor::NullCheck(flow->moverB);
    a->target = flow->moverATargetOut;
    b->target = flow->moverBTargetOut;
    // The speed is derived from a's in every cycle: with a at 3, b moves at 6.
    b->speed = 2.0f * a->speed;
    a->moving = b->moving = true;
    co_yield Waits::Seconds(kCycleMove);
    xelcor::NullCheck(flow->menuSounds)->PlayMenuSound01();
    co_yield Waits::Seconds(kCycleSound);
    // A fresh routine takes over and this one ends. The chain has no end condition of its own and
    // lasts as long as the component's coroutines run.
    flow->StartCoroutine(Routine(CycleSteps(flow)));
}

void MenuFlowController::Leave()
{
    // Restored before the leave routine starts below, so that the routine runs with the original
    // value and not the 0 set by Start.
    SetFieldByName(titleAnimator, Names::kTitleAnimatorStepsField, savedAnimatorValue);
    CurtainDoors* doors = xelcor::NullCheck(titleIntro);
    doors->PlaceOpen();
    doors->closedY = kLeaveClosedY;
    doors->speed = kLeaveSpeed;
    SmoothMover* a = xelcor::NullCheck(moverA);
    SmoothMover* b = xelcor::NullCheck(moverB);
    b->MoveTo(moverBTargetLeave);
    a->MoveTo(moverATargetLeave);
    // Undoes the doubling from CycleSteps, so both movers leave at the same speed: with a at 3, b
    // drops from 6 to 3.
    b->speed = a->speed;
    StartRoutineByName(titleAnimator, Names::kTitleAnimatorLeaveRoutine);
    // Loading starts while the leave animation plays, and the scene change itself waits in
    // SceneLoadSteps.
    StartCoroutine(Routine(SceneLoadSteps(this)));
}

// A second way to open the gate that ReadySteps opens. It only sets flags, so it may come before,
// during or after the load.
void MenuFlowController::AllowActivation()
{
    RequiredGameData()->introSeen = false;
    mayActivate = true;
}

// A held load stops at 0.9 without ever being done: the wait ends there.
XELCOR_ITERATOR xelcor::Iterator MenuFlowController::SceneLoadSteps(MenuFlowController* flow)
{
    OrvexEngine::AsyncOperation* operation = HeldSceneLoad::Start(Names::kMenuNextScene);
    while (HeldSceneLoad::StillLoading(operation, flow->loadProgress))
        co_yield nullptr;
    co_yield Waits::Seconds(HeldSceneLoad::kSettleSeconds);
    // If the flag is already set, no further frame is spent here. Otherwise it is checked again
    // each frame.
    while (!flow->mayActivate)
        co_yield nullptr;
    System::GC::Collect();
    GameDataManager* data = RequiredGameData();
    // Both flags are written before activation is allowed, so they are in place when the next
    // scene starts.
    data->sceneChangeFlag = true;
    data->menuReturnFlag = false;
    operation->set_allowSceneActivation(true);
}
}
