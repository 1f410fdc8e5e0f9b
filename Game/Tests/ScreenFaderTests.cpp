// The screen fader: the fast fade's start from transparent, the first step after a zero delay,
// the jump to opaque of a fade to the colour over a covered screen, and the covered screen
// reported to the level's or the cutscene's controller while a level is in play, and the
// cutscene's bonus scene.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/CutsceneController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Tests/LevelLoopTestWorld.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ScreenFaderTest : public LevelLoopWorldTest
{
protected:
    void SetUp() override
    {
        LevelLoopWorldTest::SetUp();
        m_FaderPanel->SetActive(true);
        m_Fader->startDelay = 0.0f;
    }
    float OverlayAlpha() { return m_Fader->overlay->get_color().a; }
    void CoverTheScreen()
    {
        m_Fader->FadeToColorFast(1.0f, 1.0f, 1.0f);
        ASSERT_TRUE(FramesUntil([&] { return OverlayAlpha() == 1.0f; }, 3.0));
    }
};

TEST_F(ScreenFaderTest, TheFastFadeAlwaysStartsFromTransparent)
{
    m_Fader->currentAlpha = 0.7f;
    m_Fader->FadeToColorFast(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(m_Fader->currentAlpha, 0.0f);
    EXPECT_EQ(OverlayAlpha(), 0.0f);
}

TEST_F(ScreenFaderTest, WithoutADelayTheFadeStepsOneFrameAfterTheCall)
{
    m_Fader->FadeToColor(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(m_Fader->currentAlpha, 0.0f) << "no step in the call";
    Frame();
    EXPECT_GT(m_Fader->currentAlpha, 0.0f);
    EXPECT_LT(m_Fader->currentAlpha, 0.1f) << "one step at rate 2";
}

TEST_F(ScreenFaderTest, AFadeToTheColourOverACoveredScreenShowsTransparentForTheDelayAndThenOpaque)
{
    CoverTheScreen();
    m_Fader->startDelay = 0.5f;
    m_Fader->FadeToColor(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    Frames(24);
    EXPECT_EQ(OverlayAlpha(), 0.0f) << "through the delay";
    EXPECT_TRUE(FramesUntil([&] { return OverlayAlpha() == 1.0f; }, 0.2)) << "at once after it";
}

TEST_F(ScreenFaderTest, TheCoveredScreenIsReportedToTheLevelOnlyWhileALevelIsInPlay)
{
    for (bool inLevel : {false, true})
    {
        m_GameData->inGameFlag = inLevel;
        m_Level->fadeComplete = false;
        CoverTheScreen();
        EXPECT_EQ(m_Level->fadeComplete, inLevel);
    }
}

TEST_F(ScreenFaderTest, TheCoveredScreenIsReportedToACutscenesController)
{
    m_Controller->SetActive(false);
    GameObject& cutsceneObject = MakeGameObject("Cutscene");
    cutsceneObject.SetTag(kGameControllerTag);
    auto* cutscene = Add<Game::CutsceneController>(cutsceneObject);
    m_GameData->inGameFlag = true;
    CoverTheScreen();
    EXPECT_TRUE(cutscene->fadeComplete);
}

TEST_F(ScreenFaderTest, TheCutscenesBonusSceneLoadsTheBonusSceneByName)
{
    GameObject& cutsceneObject = MakeGameObject("Cutscene");
    auto* cutscene = Add<Game::CutsceneController>(cutsceneObject);
    LogCapture logs;
    // The test world has no scenes: the engine names the scene it was asked to load.
    cutscene->StartCoroutine(System::String::FromUtf8(Game::Names::kLoadBonusSceneRoutine));
    EXPECT_TRUE(logs.ContainsSubstring(std::string("Scene '") + Game::Names::kBonusScene + "'"));
    EXPECT_FALSE(logs.ContainsSubstring("Coroutine")) << "the routine exists";
}
}  // namespace
