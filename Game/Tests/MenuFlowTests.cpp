// The title menu's flow over the menu scene: its start (tone, curtains, animation, music, the
// ready routine's permission), the 1.1 s cycle of its two movers that begins the tutorial once,
// and the way out, and the countdown bar that starts it; the smooth mover's snap, the sequential reveal and the in-level menu buttons.
#include <string>
#include <vector>

#include "Game/FrontEnd/Effects/CountdownBar.h"
#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/LevelMenuButtons.h"
#include "Game/FrontEnd/Menu/MenuFlowController.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Menu/RewardChooser.h"
#include "Game/FrontEnd/Menu/SequentialReveal.h"
#include "Game/FrontEnd/Menu/SmoothMover.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Panels/CurtainDoors.h"
#include "Game/FrontEnd/Shop/RandomOfferPicker.h"
#include "Game/FrontEnd/Widgets/ExpandingPanel.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/MenuTestScene.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using GameTest::CallRecorder;
using OrvexEngine::Color;
using OrvexEngine::Vector3;
namespace Names = Game::Names;

// Compares text and not pointers, over the one list shared by the recorders, so the result is the
// number of calls with that name from whichever object made them.
int Count(const char* name)
{
    int count = 0;
    for (const std::string& call : GameTest::RecordedCalls())
        count += call == name ? 1 : 0;
    return count;
}

// Adds the title menu to the shop and tutorial scene. SetUp builds the flow on an inactive object,
// wires its parts, wakes the shop and then the flow, and runs one frame, so each test begins with
// the flow's start already done and its effects ready to read.
class MenuFlowTest : public MenuSceneTest
{
protected:
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        // The list is shared, so entries left from an earlier test would add to the counts that
        // these tests compare with 1.
        GameTest::RecordedCalls().clear();
        data->worldNumber = 5;
        data->currentHearts = data->maxHearts;
        data->musicTime = 0.5f;
        GameObject& flowObject = MakeGameObject("MenuFlow");
        // Switched off before the components are added, so that the flow does not start while its
        // references are still null. It is switched on again once the wiring is complete.
        flowObject.SetActive(false);
        flow = Add<Game::MenuFlowController>(flowObject);
        flow->music = Add<Game::MusicPlayer>(flowObject);
        flow->menuSounds = sounds;
        flow->menuPanel = tutorial;
        tutorial->menuFlow = flow;
        flow->cycleObject = Add<CallRecorder>(MakeGameObject("Cycle"));
        animator = Add<CallRecorder>(MakeGameObject("TitleAnimator"));
        // A value other than 0 makes both halves of the exchange visible: the start saves 4 and
        // leaves 0 here, and Leave puts the 4 back.
        animator->steps = 4;
        flow->titleAnimator = animator;

        GameObject& toneObject = MakeUiObject("Tone");
        auto* tone = Add<Game::ToneRamp>(toneObject);
        tone->glow = Add<OrvexEngine::UI::Image>(toneObject);
        tone->tone = AddAudioSource(toneObject, ToneClip("titleTone", 1.0));
        // Green has g at 1 and red has g at 0, so the first test's check of menuColour.g tells
        // these two entries apart.
        tone->palette->Add(Color{0.0f, 1.0f, 0.0f, 1.0f});
        tone->palette->Add(Color{1.0f, 0.0f, 0.0f, 1.0f});
        tone->colorInterval = 0.5f;
        tone->fastSpeed = 2.0f;
        flow->titleTone = tone;

        curtains = Add<Game::CurtainDoors>(MakeGameObject("Curtains"));
        curtains->upperDoor = Add<CallRecorder>(MakeGameObject("UpperDoor"));
        curtains->lowerDoor = Add<CallRecorder>(MakeGameObject("LowerDoor"));
        curtains->upperOpenY = 10.0f;
        curtains->lowerOpenY = -10.0f;
        curtains->startSpeed = 1.0f;
        flow->titleIntro = curtains;

        flow->moverA = Add<Game::SmoothMover>(MakeGameObject("MoverA"));
        flow->moverB = Add<Game::SmoothMover>(MakeGameObject("MoverB"));
        // The tests compare the second mover's speed with this 5: it is 10 during a cycle and 5 on
        // leaving.
        flow->moverA->speed = 5.0f;
        // The two targets lie on opposite sides, at y 3 and y -3. The leaving test waits for
        // moverA to stop and then expects exactly 3.
        flow->moverATargetLeave = Vector3{0.0f, 3.0f, 0.0f};
        flow->moverBTargetLeave = Vector3{0.0f, -3.0f, 0.0f};

        GameObject& groupObject = MakeGameObject(Names::kMenuGroupObject);
        auto* group = Add<Game::GroupVisibility>(groupObject);
        grouped = &MakeGameObject("Grouped");
        // Hidden beforehand, so that finding it active later shows that the flow's start switched
        // the group on.
        grouped->SetActive(false);
        group->members->Add(Add<CallRecorder>(*grouped));

        // The shop and the tutorial get their first frame here, before the flow that refers to the
        // tutorial is switched on. The frame after the activation is the flow's own first one.
        Wake();
        flowObject.SetActive(true);
        RunFrame();
    }

    Game::MenuFlowController* flow = nullptr;
    Game::CurtainDoors* curtains = nullptr;
    CallRecorder* animator = nullptr;
    GameObject* grouped = nullptr;
};

// The first checks read what SetUp's last frame left behind and must stay ahead of any further
// frame, because the curtains begin to open on the next one.
TEST_F(MenuFlowTest, StartClosesTheCurtainsThenOpensThemAndAllowsActivationOnceTheyStop)
{
    EXPECT_EQ(flow->savedAnimatorValue, 4);
    EXPECT_EQ(animator->steps, 0);
    EXPECT_TRUE(flow->titleTone->running);
    EXPECT_EQ(flow->titleTone->alphaTarget, 1.0f);
    EXPECT_FALSE(flow->cycleObject->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(grouped->IsActive()) << "the named group is shown";
    EXPECT_TRUE(flow->music->keepPlaying);
    EXPECT_EQ(flow->music->musicSource, musicSource);
    RunFrame();
    EXPECT_TRUE(curtains->moving) << "the curtains open a frame after start";
    EXPECT_EQ(Count(Names::kTitleAnimatorStartRoutine), 1);
    EXPECT_FALSE(flow->mayActivate);

    // Set by hand after the start, so that the false expected below has to come from the routine
    // that gives the permission.
    data->introSeen = true;
    // The condition is checked again after the wait, so the test judges the outcome itself and not
    // merely that the waiting ended.
    FramesUntil([&] { return flow->mayActivate; });
    EXPECT_TRUE(flow->mayActivate);
    EXPECT_FALSE(curtains->moving);
    EXPECT_FALSE(data->introSeen);
    EXPECT_EQ(data->menuColour.g, 1.0f) << "the menu takes the glow's colour";
}

// Runs the cycle in steps of a millisecond, where a frame number is also a time in milliseconds,
// and notes the frames on which the first mover is set going.
TEST_F(MenuFlowTest, ACycleLastsOnePointOneSecondsAndBeginsTheTutorialOnlyOnce)
{
    // Both out targets are the places where the movers already stand, so the test is about when a
    // move begins and not about distance.
    flow->moverATargetOut = flow->moverA->get_transform()->get_position();
    flow->moverBTargetOut = flow->moverB->get_transform()->get_position();
    flow->StartCycle();
    EXPECT_TRUE(flow->cycleObject->get_gameObject()->get_activeSelf());
    EXPECT_EQ(tutorial->step, 1);
    // Millisecond frames: each of a cycle's three waits ends up to a frame late.
    std::vector<int> moveFrames;
    // Moves are due near frames 750, 1850 and 2950, so 3400 frames hold three of them, and the
    // fourth, near 4050, falls outside.
    for (int frame = 1; frame <= 3400; ++frame)
    {
        RunFrame(0.001);
        // The flag is cleared by hand once noted. Left set, it would add the following frames of
        // the same move to the list and spoil the differences below.
        if (flow->moverA->moving)
        {
            moveFrames.push_back(frame);
            flow->moverA->moving = false;
        }
        // Frame 1000 lies after the first move and before the second cycle, due near 1100. Were
        // the tutorial begun again by a later cycle, the step would go back to 1 and the last
        // check would fail.
        if (frame == 1000)
            tutorial->step = 2;
    }
    // An ASSERT ends the test here when it fails, which keeps the indexes 0 to 2 below within the
    // vector.
    ASSERT_GE(moveFrames.size(), 3u);
    EXPECT_NEAR(moveFrames[0], 750, 2) << "0.75 s of rest";
    // Three waits that each end up to one frame late make a cycle of 1100 to 1103 frames, inside
    // the tolerance of 4.
    EXPECT_NEAR(moveFrames[1] - moveFrames[0], 1100, 4) << "1.1 s a cycle";
    EXPECT_NEAR(moveFrames[2] - moveFrames[1], 1100, 4);
    EXPECT_EQ(flow->moverB->speed, 10.0f) << "the second mover moves twice as fast";
    EXPECT_EQ(tutorial->step, 2) << "the next cycles leave the tutorial where it is";
}

// The checks up to the recorded leave routine follow the call with no frame between, so Leave must
// do this work at once and not in a later frame.
TEST_F(MenuFlowTest, LeavingRestoresTheAnimationSendsTheMoversOutAndWaitsForPermission)
{
    flow->Leave();
    EXPECT_EQ(animator->steps, 4);
    EXPECT_EQ(curtains->closedY, 2.5f);
    EXPECT_EQ(curtains->speed, 3.0f);
    EXPECT_TRUE(flow->moverA->moving && flow->moverB->moving);
    EXPECT_EQ(flow->moverB->speed, 5.0f);
    EXPECT_EQ(Count(Names::kTitleAnimatorLeaveRoutine), 1);
    FramesUntil([&] { return !flow->moverA->moving; });
    // Exact equality holds because the mover ends by taking the target's own value; easing alone
    // would stop a little short of it.
    EXPECT_EQ(flow->moverA->get_transform()->get_position().y, 3.0f) << "snapped onto its target";

    // Both flags are set to the opposite of what is expected, so that each check depends on the
    // call to AllowActivation.
    data->introSeen = true;
    flow->mayActivate = false;
    flow->AllowActivation();
    EXPECT_TRUE(flow->mayActivate);
    EXPECT_FALSE(data->introSeen);
}

// The duration of 2 s would be 120 frames at 60 a second, yet the bar is expected to run out after
// 60, because it counts by frames and not by elapsed time.
TEST_F(MenuFlowTest, ACountdownBarCountsFramesSoAtSixtyFramesItEmptiesInHalfItsTimeAndStartsTheCycle)
{
    GameObject& barObject = MakeUiObject("Bar");
    RectOf(barObject)->set_sizeDelta(OrvexEngine::Vector2{20.0f, 300.0f});
    // The callback fills in the flow, the duration and the rectangle while the component is still
    // asleep, so its first frame finds them set.
    auto* bar = AddAsleep<Game::CountdownBar>(barObject, [&](Game::CountdownBar* b) {
        b->menuFlow = flow;
        b->duration = 2.0f;
        b->bar = RectOf(barObject);
    });
    LogCapture log;
    RunFrame();
    // The leading 1 stands for the frame run just above, so the wait itself has to take 59 frames
    // to give 60.
    const int frames = 1 + FramesUntil([&] { return !bar->running; });
    EXPECT_EQ(frames, 60) << "one second at 60 frames a second";
    EXPECT_EQ(log.CountOf(Game::CountdownBar::kEmptyLog), 1u);
    EXPECT_TRUE(flow->cycleObject->get_gameObject()->get_activeSelf()) << "the cycle started";
    // Step 1 shows that the bar went through the same cycle start that begins the tutorial, and
    // did not merely show the cycle object.
    EXPECT_EQ(tutorial->step, 1);
}

// Builds on the plain front end world, without the shop scene, so each test makes the pieces it
// needs. The button tests make the game data before the menu.
class MenuPiecesTest : public FrontEndTest
{
protected:
    // An in-level menu with its four parts, expanding panel, click, music and reward chooser.
    Game::LevelMenuButtons* MakeLevelMenu()
    {
        auto* menu = Add<Game::LevelMenuButtons>(MakeGameObject("LevelMenu"));
        // The loop goes over the addresses of the four fields, so each assignment fills the menu's
        // own field and not a copy of the pointer.
        for (OrvexEngine::Component** part : {&menu->menuPartA, &menu->menuPartB, &menu->menuPartC, &menu->menuPartD})
            *part = Add<CallRecorder>(MakeGameObject("Part"));
        menu->expandingPanel = Add<Game::ExpandingPanel>(MakeGameObject("Expanding"));
        menu->expandingPanel->panelRect = RectOf(MakeUiObject("ExpandingRect"));
        menu->clickSound = AddAudioSource(MakeGameObject("Click"), ToneClip("click", 0.2));
        menu->music = Add<Game::MusicPlayer>(MakeGameObject("Music"));
        menu->music->musicSource = AddAudioSource(MakeGameObject("MusicSource"), ToneClip("levelMusic", 2.0));
        menu->rewardChooser = Add<Game::RewardChooser>(MakeGameObject("Chooser"));
        menu->rewardChooser->offerPicker = Add<Game::RandomOfferPicker>(MakeGameObject("Picker"));
        // The extra panel is still unset here; the test that presses its button makes one first.
        return menu;
    }
};

TEST_F(MenuPiecesTest, TheSmoothMoverEasesThenSnapsWithinAHundredth)
{
    auto* mover = Add<Game::SmoothMover>(MakeGameObject("Mover"));
    mover->speed = 6.0f;
    // The distance of 0.005 is under the hundredth at which the mover snaps, so a single frame is
    // enough to land exactly and stop.
    mover->MoveTo(Vector3{0.005f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_FALSE(mover->moving);
    EXPECT_EQ(mover->get_transform()->get_position().x, 0.005f);

    mover->MoveTo(Vector3{10.0f, 0.0f, 0.0f});
    RunFrame();
    // At speed 6 a frame of 1/60 s covers a tenth of the remaining way: 0.005 + 9.995 * 0.1 =
    // 1.0045. The start is 0.005 because the first move ended there.
    EXPECT_NEAR(mover->get_transform()->get_position().x, 0.005f + (10.0f - 0.005f) * 0.1f, 1e-3);
    EXPECT_TRUE(mover->moving);
}

TEST_F(MenuPiecesTest, TheRevealShowsEachItemAStepApartAndAnEmptyOneOnlyWaits)
{
    // This fixture's setup does not clear the shared list, so the test does it before counting the
    // item routines.
    GameTest::RecordedCalls().clear();
    auto* reveal = Add<Game::SequentialReveal>(MakeGameObject("Reveal"));
    reveal->firstDelay = 0.5f;
    reveal->stepDelay = 0.25f;
    reveal->lastDelay = 0.5f;
    std::vector<GameObject*> items;
    for (const char* name : {"ItemA", "ItemB"})
    {
        GameObject& item = MakeGameObject(name);
        reveal->items->Add(Add<CallRecorder>(item));
        items.push_back(&item);
    }
    reveal->HideAll();
    EXPECT_FALSE(items[0]->IsActive() || items[1]->IsActive());
    Game::StartRoutineByName(reveal, Names::kRevealRoutine);
    const int first = FramesUntil([&] { return items[0]->IsActive(); });
    // Counted from the frame on which the first item appeared, so the expected value is the 0.25 s
    // step alone, 15 frames, and not 45.
    const int second = FramesUntil([&] { return items[1]->IsActive(); });
    EXPECT_NEAR(first, 30, 1);
    EXPECT_NEAR(second, 15, 1);
    EXPECT_EQ(Count(Names::kRevealItemRoutine), 2);

    auto* empty = Add<Game::SequentialReveal>(MakeGameObject("Empty"));
    empty->firstDelay = empty->lastDelay = 0.25f;
    // Opened after the first reveal has been used, so that just the empty one's messages are
    // counted.
    LogCapture log;
    Game::StartRoutineByName(empty, Names::kRevealRoutine);
    // The first and last delays add up to 0.5 s, which is 30 frames, so 40 frames carry the empty
    // reveal past its end.
    for (int i = 0; i < 40; ++i)
        RunFrame();
    EXPECT_EQ(log.Count(), 0u) << "its closing routine starts on itself";
}

// The presses share one menu and run in a fixed order. The two that leave the menu visible come
// first, because nothing in the test shows the parts again after the reward button hides them.
TEST_F(MenuPiecesTest, TheInLevelMenusButtonsHideTheMenuAndFadeTheMusicButTheThirdOnlyShowsThePanel)
{
    Game::GameDataManager* data = MakeGameData();
    auto* menu = MakeLevelMenu();
    OrvexEngine::Component** parts[] = {&menu->menuPartA, &menu->menuPartB, &menu->menuPartC, &menu->menuPartD};
    menu->extraPanel = ManagedObject(MakeGameObject("Extra"));
    menu->extraPanel->SetActive(false);
    // Five values are enough for the five picks expected after the reward press.
    for (int value : {4, 6, 9, 13, 30})
        data->offerPool->Add(value);

    menu->OnButton(System::String::FromUtf8(Names::kExtraButton));
    EXPECT_TRUE(menu->extraPanel->get_activeSelf());
    EXPECT_TRUE(menu->menuPartA->get_gameObject()->get_activeSelf()) << "the menu stays";
    EXPECT_FALSE(menu->expandingPanel->collapsing);
    EXPECT_TRUE(menu->clickSound->get_isPlaying());

    menu->OnButton(System::String::FromUtf8("Nothing"));
    EXPECT_TRUE(menu->menuPartA->get_gameObject()->get_activeSelf()) << "an unknown name only clicks";

    menu->OnButton(System::String::FromUtf8(Names::kRewardButton));
    for (OrvexEngine::Component** part : parts)
        EXPECT_FALSE((*part)->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(menu->expandingPanel->collapsing);
    // Compared with the slot and not with a number, so the test holds whichever value of the pool
    // was drawn.
    EXPECT_EQ(menu->rewardChooser->rewardKind, data->offerSlotA) << "world 0 takes the first fresh offer";
    EXPECT_EQ(menu->rewardChooser->offerPicker->picks->get_Count(), 5);

    // In world 2 the chooser gives kind 2, which is not a value of the pool, so the offer button's
    // check below cannot pass on a kind left over from this call.
    data->worldNumber = 2;
    menu->rewardChooser->ChooseReward();
    EXPECT_EQ(menu->rewardChooser->rewardKind, 2);
    menu->OnButton(System::String::FromUtf8(Names::kContinueButton));
    EXPECT_TRUE(data->levelFlagA);
    menu->OnButton(System::String::FromUtf8(Names::kOfferButton));
    EXPECT_TRUE(data->progressFlagB);
    EXPECT_EQ(menu->rewardChooser->rewardKind, data->offerSlotA);
}

// The first world's reward from a pool with nothing left to draw: the picker says so once, the
// reward is the first offer slot's, and the press goes on to hide the menu, fade and click.
TEST_F(MenuPiecesTest, TheRewardButtonOverAnExhaustedOfferPoolStillTakesTheFirstSlotsRewardAndClicks)
{
    Game::GameDataManager* data = MakeGameData();
    // A recognisable value placed in the slot beforehand. With nothing drawn the slot must keep
    // it, and 17 is then the reward.
    data->offerSlotA = 17;
    auto* menu = MakeLevelMenu();
    OrvexEngine::Component** parts[] = {&menu->menuPartA, &menu->menuPartB, &menu->menuPartC, &menu->menuPartD};

    LogCapture log;
    menu->OnButton(System::String::FromUtf8(Names::kRewardButton));
    EXPECT_EQ(log.CountOf(Game::RandomOfferPicker::kPoolExhaustedLog), 1u);
    EXPECT_EQ(menu->rewardChooser->rewardKind, 17);
    EXPECT_EQ(menu->rewardChooser->offerPicker->picks->get_Count(), 0);
    for (OrvexEngine::Component** part : parts)
        EXPECT_FALSE((*part)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(menu->music->fadeSpeed, Game::LevelMenuButtons::kMusicFadeSpeed);
    EXPECT_TRUE(menu->clickSound->get_isPlaying());
}
}
