// The run results: the coins a run earns, the running total and the best score, the count-up
// line by line, the two taps, and a do-not-save run.

#include <filesystem>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RunResultsScreen.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/RecordedAnalytics.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using Game::RunResultsScreen;
using Texts = std::vector<std::string>;

std::string TextOf(OrvexEngine::UI::Text* line)
{
    return System::String::ToUtf8(line->get_text());
}

class RunResultsScreenTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        m_Data = MakeGameDataWithSources();
        Game::SoundEffectsPlayer* sounds = MakeSoundPlayer({21});
        m_Score = Add<GameTest::ScoreHolderStandIn>(MakeGameObject("Score"));
        m_Level = Add<GameTest::LevelStandIn>(MakeGameObject("Level"));
        m_Level->scoreHolder = m_Score;
        m_Layout = Add<Game::LevelLayout>(MakeGameObject("Layout"));
        m_Panel = &MakeUiObject("Results");
        m_Screen = AddAsleep<RunResultsScreen>(*m_Panel, [&](RunResultsScreen* screen) {
            screen->highlight = Add<Game::ColourCycler>(MakeUiObject("Highlight", m_Panel));
            screen->highlight->colours->Add(OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
            screen->highlight->colours->Add(OrvexEngine::Color{0.0f, 1.0f, 0.0f, 1.0f});
            screen->extraObject = ManagedObject(MakeUiObject("Extra", m_Panel));
            screen->level = m_Level;
            screen->sounds = sounds;
            for (auto line : {&RunResultsScreen::baseLine, &RunResultsScreen::multiplierLine, &RunResultsScreen::coinsLine,
                              &RunResultsScreen::totalLine, &RunResultsScreen::bestLine})
                screen->*line = Add<OrvexEngine::UI::Text>(MakeUiObject("Line", m_Panel));
            screen->multiplierBadge = Add<OrvexEngine::UI::Image>(MakeUiObject("MultiplierBadge", m_Panel));
            screen->coinsBadge = Add<OrvexEngine::UI::Image>(MakeUiObject("CoinsBadge", m_Panel));
            screen->bonusSource = m_Layout;
        });
        // One frame runs the screen's start-up, which hides the lines and the panel, so every test
        // begins with a hidden screen.
        RunFrame();
    }

    void TearDown() override
    {
        GameTest::StopAnalytics();
        FrontEndTest::TearDown();
        // The lines' native text generators go with their finalizers, collected here.
        System::GC::Collect();
    }

    // A run's values: the score, the scene's bonus and the cargo left.
    void SetRun(int32_t score, int32_t bonus, int32_t cargo)
    {
        // Score and cargo reach the screen through its level, while the bonus is set on the screen
        // itself. Outside a target level the run earns (score + bonus) * cargo, and a cargo of
        // zero or less counts as one: 3, 3 and 2 earn 12, while 3, 3 and 0 earn 6.
        m_Score->score = score;
        m_Screen->bonus = bonus;
        m_Level->cargoRemaining = cargo;
    }

    void ShowScreen() { m_Panel->SetActive(true); }

    // The distinct texts a line showed, frame after frame, until the count ended.
    Texts CountOf(OrvexEngine::UI::Text* line)
    {
        Texts shown;
        // The first pass does not wait for isCounting, so a count that is over at once still
        // yields its text; the limit of 2000 ends the loop if the count never does.
        for (int frame = 0; frame < 2000 && (m_Screen->isCounting || frame == 0); ++frame)
        {
            const std::string text = TextOf(line);
            // Only the previous text is compared, so a number held for several frames enters once,
            // and a hidden line enters nothing.
            if (line->get_gameObject()->get_activeSelf() && (shown.empty() || shown.back() != text))
                shown.push_back(text);
            // Reading before the frame means the text written by the frame that ends the count is
            // not collected; TextOf reads that one afterwards.
            RunFrame();
        }
        return shown;
    }

    Game::GameDataManager* m_Data = nullptr;
    GameTest::ScoreHolderStandIn* m_Score = nullptr;
    GameTest::LevelStandIn* m_Level = nullptr;
    Game::LevelLayout* m_Layout = nullptr;
    GameObject* m_Panel = nullptr;
    RunResultsScreen* m_Screen = nullptr;
};

TEST_F(RunResultsScreenTest, TheStartUpHidesTheLinesAndTheScreen)
{
    EXPECT_FALSE(m_Panel->IsActive());
    EXPECT_FALSE(m_Screen->baseLine->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(m_Screen->bestLine->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Screen->stepTime, 0.01f);
    EXPECT_EQ(m_Screen->pauseTime, 0.125f);
}

TEST_F(RunResultsScreenTest, BaseThreeBonusThreeAndMultiplierTwoEarnTwelveCountedFromZeroToSix)
{
    SetRun(3, 3, 2);
    ShowScreen();
    // Both are set on activation, before any number has counted up: a balance of 0 plus (3 + 3) *
    // 2 gives 12.
    EXPECT_EQ(m_Screen->newCoins, 12);
    EXPECT_EQ(m_Data->coins, 12);
    EXPECT_TRUE(m_Screen->highlight->running);
    // The empty entry is the line shown before its first number is written; it then counts up to
    // score plus bonus, not to the coins earned.
    EXPECT_EQ(CountOf(m_Screen->baseLine), (Texts{"", "0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(TextOf(m_Screen->multiplierLine), "2");
    EXPECT_EQ(TextOf(m_Screen->coinsLine), "12");
    EXPECT_EQ(TextOf(m_Screen->totalLine), std::string(Game::Names::kTotalPrefix) + "12");
    EXPECT_TRUE(m_Screen->bestLine->get_gameObject()->get_activeSelf());
}

TEST_F(RunResultsScreenTest, AMultiplierOfZeroOrLessMultipliesNothingAndATargetLevelDoublesIt)
{
    struct Case
    {
        int32_t cargo;
        bool targetLevel;
        int32_t earned;
    };
    for (const Case c : {Case{2, false, 12}, Case{0, false, 6}, Case{-3, false, 6}, Case{2, true, 24}})
    {
        // The panel must go off for ShowScreen to activate it again, and the balance returns to 0
        // because newCoins is the balance after the run, not the run's earnings alone.
        m_Panel->SetActive(false);
        m_Data->coins = 0;
        m_Layout->targetLevel = c.targetLevel;
        SetRun(3, 3, c.cargo);
        ShowScreen();
        EXPECT_EQ(m_Screen->newCoins, c.earned) << c.cargo << " " << c.targetLevel;
    }
    EXPECT_EQ(RunResultsScreen::Earned(3, 3, -1), 6);
}

TEST_F(RunResultsScreenTest, ARunThatLosesCoinsCountsNothingOnItsReversedLines)
{
    m_Data->coins = 10;
    m_Data->progressValueD = 40;
    SetRun(-5, 0, 0);
    ShowScreen();
    // 10 - 5 leaves 5. The coins line starts at the old balance of 10, already past its end, so it
    // takes no step and keeps 10; the total line keeps its starting 40 in the same way.
    EXPECT_EQ(m_Screen->newCoins, 5);
    EXPECT_EQ(CountOf(m_Screen->coinsLine), (Texts{"10"}));
    EXPECT_EQ(TextOf(m_Screen->totalLine), std::string(Game::Names::kTotalPrefix) + "40");
}

TEST_F(RunResultsScreenTest, WithTheDoNotSaveFlagTheFilesStayButTheBestScoreInMemoryRises)
{
    m_Data->noSaveFlag = true;
    m_Data->bestScore = 5;
    SetRun(10, 0, 1);
    ShowScreen();
    EXPECT_FALSE(std::filesystem::exists(SavePath(Game::Names::kMainSaveFile)));
    EXPECT_EQ(m_Data->coins, 0) << "the balance is shown, not stored";
    EXPECT_EQ(m_Data->bestScore, 10);
    EXPECT_EQ(TextOf(m_Screen->bestLine), std::string(Game::Names::kBestPrefix) + "10");
}

TEST_F(RunResultsScreenTest, ATapWhileCountingShowsTheFinalValuesAndTheNextLetsTheLevelGoOn)
{
    m_Data->keepTotalFlag = true;
    SetRun(20, 0, 3);
    ShowScreen();
    RunFrame();
    ASSERT_TRUE(m_Screen->isCounting);
    m_Screen->Continue();
    EXPECT_FALSE(m_Screen->isCounting);
    EXPECT_EQ(TextOf(m_Screen->baseLine), "20");
    EXPECT_EQ(TextOf(m_Screen->multiplierLine), "3");
    EXPECT_EQ(TextOf(m_Screen->coinsLine), "60");
    EXPECT_EQ(TextOf(m_Screen->totalLine), std::string(Game::Names::kTotalPrefix) + "60");
    EXPECT_TRUE(m_Screen->multiplierBadge->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Data->progressValueD, 0) << "a kept total is not stored";
    RunFrame();
    EXPECT_EQ(TextOf(m_Screen->baseLine), "20") << "the count does not go on";
    EXPECT_FALSE(m_Level->transitionDone);

    m_Screen->Continue();
    EXPECT_TRUE(m_Level->transitionDone);
    EXPECT_FALSE(m_Screen->highlight->running);
    EXPECT_EQ(m_Data->keepTotalCount, 0.5f);
}

TEST_F(RunResultsScreenTest, TwoRunsAddWhatTheyEarnToTheBalanceAndToTheTotalAndTheEventCarriesTheOldBalance)
{
    GameTest::StartAnalytics();
    m_Data->coins = 100;
    m_Data->progressValueD = 40;
    m_Data->progressValueA = 3;
    for (int32_t earned : {17, 5})
    {
        m_Panel->SetActive(false);
        // With no bonus and a cargo of 0 the score is earned as it is, so the balance goes 100,
        // 117, 122 and the total 40, 57, 62.
        SetRun(earned, 0, 0);
        ShowScreen();
        m_Screen->Continue();
        m_Screen->Continue();
    }
    EXPECT_EQ(m_Data->coins, 122);
    EXPECT_EQ(m_Data->progressValueD, 62);
    // The best score follows the running total of 62, not the larger single run of 17.
    EXPECT_EQ(m_Data->bestScore, 62);

    // Cleared in memory first, so the values checked after Load can only come from the file.
    m_Data->coins = m_Data->progressValueD = 0;
    m_Data->Load();
    EXPECT_EQ(m_Data->coins, 122) << "the balance survives a restart";
    EXPECT_EQ(m_Data->progressValueD, 62);

    const std::vector<nlohmann::json> events = GameTest::CustomEvents();
    std::vector<int> oldBalances;
    for (const nlohmann::json& event : events)
        if (event["name"] == Game::Names::kRunResultsEvent)
        {
            // The event keeps the balance under its own name, and it is the one before the run is
            // added: 100, then 117.
            oldBalances.push_back(event["entries"][Game::Names::kRunResultsEvent].get<int>());
            EXPECT_EQ(event["entries"][Game::Names::kProgressKey].get<int>(), 3);
        }
    EXPECT_EQ(oldBalances, (std::vector<int>{100, 117}));
}
}
