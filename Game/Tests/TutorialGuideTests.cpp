// The guided tutorial: the practice targets, the stage monitor's stages and the two task stages.

#include <string>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/TutorialGuide.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::ConversationSystem;
using Game::TutorialGuide;
using OrvexEngine::Color;

// Drives the tutorial guide through its stage variable: a test sets the stage in the conversation
// system, lets the guide's monitor routine see it, and checks the input switches, icons and flags
// that follow. The input and attack controllers stand in as plain holders of state, which the
// tests write by hand to imitate a player. The monitor is started explicitly where a test depends
// on it, and frames have to run after each change of stage before its effects can be seen.
class TutorialGuideTest : public ConversationWorldTest
{
protected:
    void SetUp() override
    {
        ConversationWorldTest::SetUp();
        AddGlobal(Project().globalDefinitions->flagDefinitions, "false");
        AddGlobal(Project().globalDefinitions->numberDefinitions, "0");
        // The shortest conversation that can play: one line that leads straight to an end node.
        Game::ConversationRecord& conversation = AddConversation();
        const int32_t line = AddLine(conversation, "Practice");
        Connect(conversation, line, 0, AddNode(conversation, Game::NodeType::End));
        conversation.startNode = line;
        UseDatabase();
        MakeGameDataWithSources();
        Game::SoundEffectsPlayer* sounds = MakeSoundPlayer({11, 17});
        for (const char* name : {Game::Names::kObjectsPool, Game::Names::kEffectsPool})
        {
            GameObject& object = MakeGameObject(name);
            // The pool is inactive while it gets its name, so it starts with the name already in
            // place.
            object.SetActive(false);
            Add<Quillomar::SpawnPool>(object)->poolName = System::String::FromUtf8(name);
            object.SetActive(true);
        }
        // Templates hang under an inactive parent. They are out of play themselves, but their own
        // active flag stays on, so spawned copies show up as active.
        GameObject& prefabs = MakeGameObject("Prefabs");
        prefabs.SetActive(false);
        // Components under this inactive parent never start or update, so what the tests or the
        // guide write into them is not changed by the components' own frame work.
        GameObject& parked = MakeGameObject("Parked");
        parked.SetActive(false);
        m_Input = Add<Game::TouchInputController>(MakeGameObject("Input", &parked));
        m_Attack = Add<Game::PlayerAttackController>(MakeGameObject("Attack", &parked));
        m_Panel = Add<Game::ConversationPanel>(MakeUiObject("Panel", &parked));

        m_Guide = Add<TutorialGuide>(MakeGameObject("Guide"));
        m_Guide->touchInput = m_Input;
        m_Guide->attackController = m_Attack;
        m_Guide->panel = m_Panel;
        m_Guide->sounds = sounds;
        m_Guide->targetPrefab = ManagedObject(MakeGameObject("Target", &prefabs))->get_transform();
        m_Guide->effectPrefab = ManagedObject(MakeGameObject("Blast", &prefabs))->get_transform();
        // The icons begin hidden, so a shown icon proves that the guide switched it on.
        for (auto member : {&TutorialGuide::leftChargeIcon, &TutorialGuide::rightChargeIcon, &TutorialGuide::releaseIcon,
                            &TutorialGuide::chargeIcon, &TutorialGuide::gestureIcon})
        {
            GameObject& icon = MakeUiObject("Icon");
            icon.SetActive(false);
            m_Guide->*member = Add<OrvexEngine::UI::Image>(icon);
        }
        RunFrame();
    }

    void SetStage(float stage) { ConversationSystem::SetFloat(TutorialGuide::kStageVariable, stage); }
    void Monitor() { Game::StartRoutineByName(m_Guide, Game::Names::kStageMonitorRoutine); }
    void RunSeconds(double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0); ++i)
            RunFrame();
    }
    static bool Shown(OrvexEngine::UI::Graphic* icon) { return icon->get_gameObject()->get_activeSelf(); }
    // Red and alpha are enough to tell a ticked icon from a dimmed one, whose alpha is 0.5.
    static bool White(OrvexEngine::UI::Graphic* icon) { return icon->get_color().a == 1.0f && icon->get_color().r == 1.0f; }

    Game::TouchInputController* m_Input = nullptr;
    Game::PlayerAttackController* m_Attack = nullptr;
    Game::ConversationPanel* m_Panel = nullptr;
    TutorialGuide* m_Guide = nullptr;
};

TEST_F(TutorialGuideTest, FiveTargetsSpawnInTheirFieldAndStageOneBlowsThemUp)
{
    Game::StartRoutineByName(m_Guide, Game::Names::kSpawnTargetsRoutine);
    RunFrame();
    ASSERT_EQ(m_Guide->spawnedTargets->get_Count(), TutorialGuide::kTargetCount);
    for (int32_t i = 0; i < TutorialGuide::kTargetCount; ++i)
    {
        OrvexEngine::Vector3 at = m_Guide->spawnedTargets->get_Item(i)->get_position();
        // The cast drops any fraction, so equality means a whole number: x runs from -75 to 74 and
        // y from 5 to 14, the upper bounds being excluded.
        EXPECT_TRUE(at.x >= -75.0f && at.x < 75.0f && at.x == float(int(at.x))) << at.x;
        EXPECT_TRUE(at.y >= 5.0f && at.y < 15.0f && at.y == float(int(at.y))) << at.y;
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_TRUE(m_Guide->spawnedTargets->get_Item(i)->get_gameObject()->get_activeSelf());
    }

    // Input is switched on by hand so that finding it off later shows that the conversation took
    // it.
    m_Input->inputEnabled = true;
    // That is 126 frames, just past the two-second wait.
    RunSeconds(2.1);
    EXPECT_FALSE(m_Input->inputEnabled) << "the next conversation opens 2 s later and holds the input";

    // Monitor() is not called in this test, so the new stage has to be noticed by a routine that
    // is already running.
    SetStage(1.0f);
    RunSeconds(3.0);
    EXPECT_TRUE(m_Guide->targetsCleared);
    for (int32_t i = 0; i < TutorialGuide::kTargetCount; ++i)
        EXPECT_FALSE(m_Guide->spawnedTargets->get_Item(i)->get_gameObject()->get_activeSelf()) << i;
    EXPECT_EQ(m_Guide->spawnedTargets->get_Count(), TutorialGuide::kTargetCount) << "the list is kept";

    // Capturing starts after the first clear, so the errors counted below belong to the second one
    // alone.
    LogCapture logs;
    Game::StartRoutineByName(m_Guide, Game::Names::kClearTargetsRoutine);
    RunSeconds(3.0);
    size_t despawnErrors = 0;
    // The comparison adds 1 for each matching message and 0 for any other.
    for (const CapturedLog& entry : logs.Entries())
        despawnErrors += entry.message.find("has been despawned already") != std::string::npos;
    EXPECT_EQ(despawnErrors, size_t(TutorialGuide::kTargetCount)) << "a second clear only logs the pool's errors";
}

TEST_F(TutorialGuideTest, EachTaskStageStartsOnceUntilStageSixClearsTheFlagsAndOtherValuesOnlyWait)
{
    // The values lie below, above and between the stages. A monitor that cut 4.5 down to 4 would
    // set stageFourSeen and fail here.
    for (float other : {0.0f, 8.0f, 4.5f, -1.0f})
    {
        SetStage(other);
        Monitor();
        RunFrame();
        RunFrame();
        EXPECT_FALSE(m_Input->inputEnabled || m_Guide->stageFourSeen || m_Guide->targetsCleared) << other;
        // The monitor is stopped before the next value, or each pass would leave one more running
        // beside the new one.
        m_Guide->StopAllCoroutines();
    }

    SetStage(4.0f);
    Monitor();
    RunFrame();
    EXPECT_TRUE(m_Guide->stageFourSeen && m_Guide->taskActive);
    EXPECT_TRUE(m_Input->inputEnabled && m_Input->touching && m_Input->secondaryDisabled);
    EXPECT_TRUE(Shown(m_Guide->leftChargeIcon) && Shown(m_Guide->rightChargeIcon) && Shown(m_Guide->releaseIcon));
    // Starting stage 4 sets this flag, so clearing it by hand exposes a second start: the flag
    // would come back on during the next 30 frames.
    m_Input->secondaryDisabled = false;
    RunSeconds(0.5);
    EXPECT_FALSE(m_Input->secondaryDisabled) << "stage 4 starts its tasks once";

    SetStage(5.0f);
    RunFrame();
    EXPECT_TRUE(m_Guide->stageFiveSeen);
    EXPECT_TRUE(Shown(m_Guide->chargeIcon) && Shown(m_Guide->gestureIcon));
    // The same check the other way round: the flag is set by hand, and a second start of stage 5
    // would clear it.
    m_Input->secondaryDisabled = true;
    RunSeconds(0.5);
    EXPECT_TRUE(m_Input->secondaryDisabled) << "stage 5 starts its tasks once";

    SetStage(6.0f);
    RunFrame();
    EXPECT_FALSE(m_Guide->stageFourSeen || m_Guide->stageFiveSeen || m_Guide->taskActive);

    SetStage(7.0f);
    // All three switches are put opposite to what stage 7 should leave, so the check below cannot
    // pass on old values.
    m_Input->inputEnabled = m_Input->touching = false;
    m_Input->secondaryDisabled = true;
    RunSeconds(0.5);
    EXPECT_TRUE(m_Input->inputEnabled && m_Input->touching && !m_Input->secondaryDisabled);
}

TEST_F(TutorialGuideTest, TheTouchTasksTickOffEachIconOnceAndTheCleanUpHidesAndDimsThem)
{
    SetStage(4.0f);
    Monitor();
    RunSeconds(0.5);
    m_Input->holdLevel = 1.0f;
    // The same hold counts for the left or the right icon depending on the screen half, so the two
    // are ticked in separate frames.
    m_Input->onLeftHalf = true;
    RunFrame();
    EXPECT_TRUE(m_Guide->leftChargeDone);
    EXPECT_FALSE(m_Guide->rightChargeDone);
    m_Input->onLeftHalf = false;
    RunFrame();
    EXPECT_TRUE(m_Guide->rightChargeDone);
    m_Input->recentlyReleased = true;
    RunFrame();
    EXPECT_TRUE(m_Guide->releaseDone);
    EXPECT_TRUE(White(m_Guide->leftChargeIcon) && White(m_Guide->rightChargeIcon) && White(m_Guide->releaseIcon));

    // The wait covers the pause before the clean-up, which hides the icons, sets their alpha back
    // to 0.5 and hands the input switches back.
    RunSeconds(3.5);
    EXPECT_FALSE(m_Guide->taskActive);
    EXPECT_FALSE(m_Input->inputEnabled || m_Input->touching || m_Input->secondaryDisabled);
    for (OrvexEngine::UI::Graphic* icon : {m_Guide->leftChargeIcon, m_Guide->rightChargeIcon, m_Guide->releaseIcon})
    {
        EXPECT_FALSE(Shown(icon));
        EXPECT_EQ(icon->get_color().a, 0.5f);
    }
}

TEST_F(TutorialGuideTest, TheHoldTasksCountGestureAndChargeFrames)
{
    SetStage(5.0f);
    Monitor();
    RunSeconds(0.5);
    m_Attack->pressHeld = true;
    m_Attack->chargeLevel = 0;
    // The 30 frames before the press do not count, because pressHeld was still false. The limit
    // has to be passed, so frame 101 is the one that completes the gesture.
    for (int i = 0; i < 100; ++i)
        RunFrame();
    EXPECT_FALSE(m_Guide->gestureDone) << "a hundred frames are not yet more than a hundred";
    RunFrame();
    EXPECT_TRUE(m_Guide->gestureDone);
    EXPECT_TRUE(White(m_Guide->gestureIcon));
    // Letting go of the press and setting a charge level above 0 moves the count from the gesture
    // to the charge, for which 201 frames suffice.
    m_Attack->pressHeld = false;
    m_Attack->charging = true;
    m_Attack->chargeLevel = 2;
    for (int i = 0; i < 201; ++i)
        RunFrame();
    EXPECT_TRUE(m_Guide->chargeDone);
}

TEST_F(TutorialGuideTest, AResetPutsTheStageBackToZeroAndHidesTheIcons)
{
    SetStage(5.0f);
    Monitor();
    // One frame of stage 5 brings both icons up first, so finding them hidden afterwards is the
    // work of the reset.
    RunFrame();
    m_Guide->ResetTutorial();
    // No frame runs after the reset: the stage and the icons must change within the call itself.
    EXPECT_EQ(ConversationSystem::GetFloat(TutorialGuide::kStageVariable), 0.0f);
    EXPECT_FALSE(Shown(m_Guide->chargeIcon) || Shown(m_Guide->gestureIcon));
}
}
