#pragma once

// Entering a scene afresh in the suite's one session, finding a scene object's script and waiting
// for a level's play: for the end-to-end suites whose tests each start from a scene load of their
// own.

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/GameSession.h"

namespace SceneEntry
{
// The session starts on `firstScene` at the suite's first call; every call then loads `scene`,
// so that a test runs alone or after the others.
inline GameSession& Enter(const char* scene, const char* firstScene = "Level")
{
    GameSession::Options options;
    options.firstScene = firstScene;
    GameSession& session = GameSession::Start(options);
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(scene));
    EXPECT_TRUE(session.Step(1));
    EXPECT_EQ(GameSession::ActiveSceneName(), scene);
    return session;
}

// The named object's script of that class; null, with a failure, when the object is missing.
template <class T>
T* ScriptOf(const char* objectName, const char* className)
{
    OrvexEngine::GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(object, className)) : nullptr;
}

// Steps until the level's arrival is over and its play has begun; false when it never does. The
// arrival now and then draws the companion's tip, which waits for the player to read it and
// brings the companion beside the ship: these checks want the ship alone, so a drawn tip is put
// away before the companion comes and the play begun as the tip's end would begin it.
inline bool UntilPlayBegins(GameSession& session)
{
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    for (int frames = 0; level != nullptr && frames < 900 && !level->playBegun; ++frames)
    {
        if (!session.Step(1))
            return false;
        Game::CompanionArrival* arrival = level->companionArrival;
        if (level->playBegun || arrival == nullptr || arrival->messagePanel == nullptr)
            continue;
        OrvexEngine::GameObject* tip = arrival->messagePanel->get_gameObject();
        if (tip->get_activeSelf())
        {
            arrival->StopAllCoroutines();
            tip->SetActive(false);
            level->BeginPlay();
        }
    }
    return level != nullptr && level->playBegun;
}

// The fly-through's bands slide across the sky behind the play; checks that look for something
// against the bare sky put them away.
inline void PutAwayTheFlyThroughBands()
{
    OrvexEngine::GameObject* flyThrough = GameSession::FindGameObject("FlyThrough");
    ASSERT_NE(flyThrough, nullptr);
    OrvexEngine::Transform* streams = flyThrough->get_transform()->Find(System::String::FromUtf8("Streams"));
    ASSERT_NE(streams, nullptr);
    streams->get_gameObject()->SetActive(false);
}
}  // namespace SceneEntry
