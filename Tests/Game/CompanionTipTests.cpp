// The companion's tip as the first level draws it: a ship with no hearts left always gets one. The
// tip opens in the encounter panel with the companion's portrait, the companion comes in beside
// the ship in its smoke, its arrival message holds the input off, and once that message is tapped
// through play begins and the first wave comes.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/GameSession.h"

namespace
{
// The arrival flies the ship in for two seconds; the tip, the companion and its message follow
// within a few seconds more, and the first wave within a few after play begins.
constexpr long kTipBy = 240;
constexpr long kPlayBy = 1500;
constexpr long kFirstCreatureBy = 1900;

// A tap on the left half, below the HUD's buttons, every 20 frames: each one completes the
// panel's typing or turns its page.
std::string TapsEveryTwentyFrames(long last)
{
    std::string taps;
    for (long frame = 1; frame + 5 <= last; frame += 20)
        taps += std::to_string(frame) + " down 0 0.30 0.60\n" + std::to_string(frame + 5) + " up 0 0.30 0.60\n";
    return taps;
}
}  // namespace

TEST(CompanionTip, ALevelStartedWithNoHeartsShowsATipBringsTheCompanionAndBeginsItsWavesOnceTheMessageIsDone)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    Game::GameDataManager* data = Game::GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    data->currentHearts = 0;

    OrvexEngine::GameObject* controllerObject = GameSession::FindGameObject("GameController");
    ASSERT_NE(controllerObject, nullptr);
    auto* arrival = reinterpret_cast<Game::CompanionArrival*>(GameSession::FindComponent(controllerObject, "CompanionArrival"));
    ASSERT_NE(arrival, nullptr);
    Game::ConversationPanel* panel = arrival->messagePanel;
    ASSERT_NE(panel, nullptr) << "the arrival's message panel is wired";

    // No touches until the tip shows: the arrival's own frames.
    long next = session.FramesRun() + 1;
    const std::string none;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, none, next, kTipBy, [&] { return panel->isActive; }))
        << "the tip opened in the panel";
    const int32_t tip = panel->conversationId;
    EXPECT_GE(tip, 10);
    EXPECT_LE(tip, 17);

    // The companion, then its message with the input off, tapped through into play.
    const std::string taps = TapsEveryTwentyFrames(kPlayBy);
    const long tapsFrom = next;
    bool inputOffDuringTheMessage = false;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, taps, next, kPlayBy, [&] {
        if (arrival->companionBrain != nullptr && panel->isActive && !arrival->touchInput->inputEnabled)
            inputOffDuringTheMessage = true;
        return arrival->companionBrain != nullptr && arrival->companionBrain->chasing;
    })) << "the companion went to work once its message was done (taps from frame " << tapsFrom << ")";
    EXPECT_TRUE(inputOffDuringTheMessage) << "the arrival message held the input off";
    EXPECT_TRUE(arrival->companionBrain->get_gameObject()->get_activeInHierarchy()) << "the companion beside the ship";
    EXPECT_TRUE(arrival->touchInput->inputEnabled) << "play began with the input on";

    Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, none, next, kFirstCreatureBy, [&] {
        return spawner->liveCreatures != nullptr && spawner->liveCreatures->get_Count() > 0;
    })) << "the first wave came";
    EXPECT_GE(data->currentWave, 1);
}
