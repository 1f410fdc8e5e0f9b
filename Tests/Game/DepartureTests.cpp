// The level's departure played end to end: a won level's departure runs the fly-through's leg out
// (its streams four times faster, eased back once their carrier has reached its exit) while the
// ship accelerates away under a lifted camera, and the level still ends in the menu.
#include <string>

#include <gtest/gtest.h>

#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/FlyThroughSequence.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/SceneryStream.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace Departure
{
using OrvexEngine::GameObject;

template <class T>
T* ScriptOf(const char* objectName, const char* className)
{
    GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(object, className)) : nullptr;
}

// Steps one frame at a time until the condition holds, at most `cap` frames.
template <class Condition>
bool StepUntil(GameSession& session, long cap, Condition condition)
{
    for (long frame = 0; frame < cap; ++frame)
    {
        if (condition())
            return true;
        if (!session.Step(1))
            return false;
    }
    return condition();
}

float XOf(const char* objectName)
{
    return GameSession::FindGameObject(objectName)->get_transform()->get_position().x;
}

TEST(FlyThroughDeparture, AWonLevelFliesOutAlongTheFlyThroughAndEndsInTheMenu)
{
    LogCapture log;
    GameSession::Options options;
    options.firstScene = "Level";
    GameSession& session = GameSession::Start(options);
    ASSERT_TRUE(session.Step(1));
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    auto* input = ScriptOf<Game::TouchInputController>("TouchInput", "TouchInputController");
    auto* driver = ScriptOf<Game::ArrivalDriver>("TouchInput", "ArrivalDriver");
    ASSERT_TRUE(driver != nullptr && driver->departureObject != nullptr);
    // The departure stays inactive until the ship is centred, out of reach of a search by name.
    GameObject* departure = driver->departureObject;
    auto* sequence = reinterpret_cast<Game::FlyThroughSequence*>(GameSession::FindComponent(departure, "FlyThroughSequence"));
    auto* follow = ScriptOf<Game::CameraFollow>("MainCamera", "CameraFollow");
    ASSERT_TRUE(level != nullptr && input != nullptr && sequence != nullptr && follow != nullptr);
    auto* streamB = reinterpret_cast<Game::SceneryStream*>(sequence->streamB);
    ASSERT_NE(streamB, nullptr);
    ASSERT_TRUE(StepUntil(session, 900, [&] { return input->inputEnabled; })) << "the ship arrived";

    // The win, forced: the level completes and departs.
    level->CompleteLevel();
    const float shipX = XOf("Ship"), height = follow->height;
    ASSERT_TRUE(StepUntil(session, 600, [&] { return streamB->rate == 4.0f * sequence->rateB; })) << "the leg out began";
    EXPECT_TRUE(departure->get_activeInHierarchy());
    const float streamX = streamB->get_transform()->get_localPosition().x;
    ASSERT_TRUE(StepUntil(session, 600, [&] { return sequence->traveller->get_position().x == sequence->exitX; })) << "the carrier reached its exit";
    EXPECT_EQ(streamB->rate, sequence->rateB) << "the streams' rates eased back";
    EXPECT_NE(streamB->get_transform()->get_localPosition().x, streamX) << "the stream slid on";
    EXPECT_GT(XOf("Ship"), shipX + 1.0f) << "the ship flew out to the right";
    EXPECT_GT(follow->height, height) << "the camera lifted toward its departure height";
    EXPECT_LE(follow->height, 12.5f);

    // The fade to white, then the exit screen's tap lets the menu in.
    ASSERT_TRUE(StepUntil(session, 900, [&] { return level->fadeComplete; })) << "the fade to white ended";
    level->OnTransitionDone();
    ASSERT_TRUE(StepUntil(session, 300, [] { return GameSession::ActiveSceneName() == "Menu"; })) << "the menu scene";
    const std::vector<std::string> errors = log.ErrorMessages();
    EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace Departure
