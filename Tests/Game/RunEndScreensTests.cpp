// The level's end screens as prefabs, in the RunEnd scene of the build: the pause button freezes
// the game under its overlay and mutes the music (a mute the player chose outlives the resume),
// the give-up button pauses before its blow, and the run results count a run of 3 points with 2
// cargo left up to 6 coins, adding those 6 (not the whole balance) to the running total; a tap
// during the count shows the final numbers and the next hands back to the level.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/PauseControl.h"
#include "Game/FrontEnd/RunResultsScreen.h"
#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
// Taps at fractions of the view from its top left: the pause and give-up buttons at the top
// right, the scene's results button at the bottom left, and the results screen anywhere.
const std::string kPauseTap = "1 down 0 0.9577 0.175\n3 up 0 0.9577 0.175\n";
const std::string kGiveUpTap = "1 down 0 0.8873 0.175\n3 up 0 0.8873 0.175\n";
const std::string kResultsButtonTap = "1 down 0 0.1109 0.9312\n3 up 0 0.1109 0.9312\n";
const std::string kScreenTap = "1 down 0 0.5 0.5\n3 up 0 0.5 0.5\n";
constexpr long kTapFrames = 5;

constexpr int32_t kCoinsBefore = 10;
constexpr int32_t kTotalBefore = 20;
// The stand-in level's run: a score of 3, no bonus, a multiplier of 2 from its cargo left.
constexpr int32_t kEarned = 6;

int Brightness(FramePixels::Rgb c)
{
    return c.r + c.g + c.b;
}

std::string TextOf(OrvexEngine::UI::Text* text)
{
    return System::String::ToUtf8(text->get_text());
}

GameSession& LoadRunEnd()
{
    GameSession& session = GameSession::Start();
    Game::GameDataManager* data = Game::GameDataManager::instance;
    EXPECT_NE(data, nullptr);
    data->coins = kCoinsBefore;
    data->progressValueD = kTotalBefore;
    data->bestScore = 0;
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8("RunEnd"));
    EXPECT_TRUE(session.Step(5));
    return session;
}

Game::PauseControl* Pause()
{
    OrvexEngine::GameObject* placed = GameSession::FindGameObject("Pause");
    return placed != nullptr ? placed->GetComponent<Game::PauseControl>() : nullptr;
}

Game::RunResultsScreen* Results()
{
    OrvexEngine::GameObject* button = GameSession::FindGameObject("ResultsButton");
    auto* shows = button != nullptr ? button->GetComponent<Game::GroupVisibility>() : nullptr;
    if (shows == nullptr || shows->members->get_Count() != 1)
        return nullptr;
    return shows->members->get_Item(0)->get_gameObject()->GetComponent<Game::RunResultsScreen>();
}
}  // namespace

TEST(RunEndScreens, PauseFreezesUnderTheOverlayAndKeepsAChosenMuteAndGiveUpPausesFirst)
{
    GameSession& session = LoadRunEnd();
    Game::PauseControl* pause = Pause();
    ASSERT_NE(pause, nullptr);
    OrvexEngine::AudioSource* music = pause->music->musicSource;
    ASSERT_NE(music, nullptr);
    const GameSession::Frame running = session.Shoot("run-end-running");
    EXPECT_FALSE(pause->pauseOverlay->get_activeSelf());

    ASSERT_TRUE(session.Play(kPauseTap, kTapFrames));
    EXPECT_TRUE(pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(music->get_mute());
    EXPECT_TRUE(pause->pauseOverlay->get_activeSelf());
    const GameSession::Frame paused = session.Shoot("run-end-paused");
    const int sampled = FramePixels::Texels(paused, 200);
    EXPECT_LT(Brightness(FramePixels::ColourAt(paused, sampled, sampled)), Brightness(FramePixels::ColourAt(running, sampled, sampled)) - 30)
        << "the overlay darkens the play";
    const OrvexEngine::Color dark = pause->buttonGraphic->get_color();
    EXPECT_EQ(dark.r + dark.g + dark.b, 0.0f) << "the pressed button darkens";

    ASSERT_TRUE(session.Play(kPauseTap, kTapFrames));
    EXPECT_FALSE(pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    EXPECT_FALSE(music->get_mute());
    EXPECT_FALSE(pause->pauseOverlay->get_activeSelf());

    // A music the player muted stays muted after the resume.
    music->set_mute(true);
    ASSERT_TRUE(session.Play(kPauseTap, kTapFrames));
    ASSERT_TRUE(session.Play(kPauseTap, kTapFrames));
    EXPECT_TRUE(music->get_mute());
    music->set_mute(false);

    ASSERT_TRUE(session.Play(kGiveUpTap, kTapFrames));
    EXPECT_TRUE(pause->paused) << "the give-up pauses first";
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(pause->pauseOverlay->get_activeSelf());
    ASSERT_TRUE(session.Play(kPauseTap, kTapFrames));
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
}

TEST(RunEndScreens, TheResultsCountTheRunUpAddWhatItEarnedAndTwoTapsHandBackToTheLevel)
{
    GameSession& session = LoadRunEnd();
    Game::RunResultsScreen* results = Results();
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->get_gameObject()->get_activeSelf()) << "hidden until the level shows it";
    Game::GameDataManager* data = Game::GameDataManager::instance;

    ASSERT_TRUE(session.Play(kResultsButtonTap, kTapFrames));
    ASSERT_TRUE(results->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(results->isCounting);
    EXPECT_TRUE(results->highlight->running) << "the highlight cycles its colours";
    EXPECT_EQ(results->newCoins, kCoinsBefore + kEarned);
    EXPECT_EQ(results->newTotal, kTotalBefore + kEarned) << "the total adds what the run earned";
    EXPECT_EQ(data->coins, kCoinsBefore + kEarned) << "saved at once";
    EXPECT_EQ(data->progressValueD, kTotalBefore + kEarned);
    EXPECT_EQ(data->bestScore, kTotalBefore + kEarned);
    const GameSession::Frame counting = session.Shoot("run-end-counting");
    // The frame's gold rim, two units inside its left edge 240 units left of the centre.
    const FramePixels::Pixel rimAt = FramePixels::CanvasPixel(counting, -238, 0);
    const FramePixels::Rgb rim = FramePixels::ColourAt(counting, rimAt.x, rimAt.y);
    EXPECT_TRUE(rim.r > 200 && rim.g > 140 && rim.b < 120) << "the results frame";
    EXPECT_FALSE(results->totalLine->get_gameObject()->get_activeSelf()) << "the total's line waits its turn";

    ASSERT_TRUE(session.Play(kScreenTap, kTapFrames));
    EXPECT_FALSE(results->isCounting) << "a tap ends the count";
    EXPECT_EQ(TextOf(results->baseLine), "3");
    EXPECT_EQ(TextOf(results->multiplierLine), "2");
    EXPECT_EQ(TextOf(results->coinsLine), std::to_string(kCoinsBefore + kEarned));
    EXPECT_EQ(TextOf(results->totalLine), "Total " + std::to_string(kTotalBefore + kEarned));
    EXPECT_EQ(TextOf(results->bestLine), "Best " + std::to_string(kTotalBefore + kEarned));
    EXPECT_EQ(GameSession::ReadField<bool>(reinterpret_cast<XelcorObject*>(results->level), "transitionDone"), false);

    ASSERT_TRUE(session.Play(kScreenTap, kTapFrames));
    EXPECT_EQ(GameSession::ReadField<bool>(reinterpret_cast<XelcorObject*>(results->level), "transitionDone"), true)
        << "the next tap hands back to the level";
    EXPECT_FALSE(results->highlight->running);
}
