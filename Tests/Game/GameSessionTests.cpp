// The game session started on the first level: the level's frame as its following main camera
// draws it, touches of a script reaching the game's input, and the game data object's state and
// its main save in the persistent folder the session set.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Touch.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
// The ground strip's top edge is at y = 0 under the following camera: a few rows above it the
// sky shows (blue over red), just below it the grass of the tile's top three texel rows (some 32
// points deep), and under that the brown earth (red over blue).
void ExpectTheLevelsView(const GameSession::Frame& frame)
{
    ASSERT_EQ(frame.width, FramePixels::ScreenTexels().x);
    ASSERT_EQ(frame.height, FramePixels::ScreenTexels().y);
    OrvexEngine::GameObject* ship = GameSession::FindGameObject("Ship");
    ASSERT_NE(ship, nullptr);
    // The edge runs along x, square to the camera's view: one row across the frame.
    const float shipX = ship->get_transform()->get_position().x;
    const int top = FramePixels::Projected(frame, OrvexEngine::Vector3{shipX, 0.0f, 0.0f}).y;
    for (int x : {4, frame.width / 4, frame.width - 5})
    {
        const FramePixels::Rgb sky = FramePixels::ColourAt(frame, x, top - FramePixels::Texels(frame, 6));
        const FramePixels::Rgb grass = FramePixels::ColourAt(frame, x, top + FramePixels::Texels(frame, 10));
        const FramePixels::Rgb earth = FramePixels::ColourAt(frame, x, top + FramePixels::Texels(frame, 55));
        EXPECT_GT(sky.b, sky.r + 20) << "the sky above the ground at column " << x;
        EXPECT_GT(grass.g, grass.r + 50) << "the grass along the top edge at column " << x;
        EXPECT_GT(earth.r, earth.b + 20) << "the earth below the grass at column " << x;
    }
}

GameSession& Session()
{
    return GameSession::Start({.firstScene = "Level"});
}
}  // namespace

TEST(GameSession, TheLevelsFrameShowsTheSkyAboveTheGroundStripAtItsRows)
{
    GameSession& session = Session();
    const long framesBefore = session.FramesRun();
    const GameSession::Frame frame = session.Shoot("level-first-frame");
    EXPECT_EQ(session.FramesRun(), framesBefore + 1);
    ExpectTheLevelsView(frame);
}

TEST(GameSession, AScriptsTouchesReachTheGameAndItsShotIsTheFrameItRan)
{
    GameSession& session = Session();
    std::string error;
    ASSERT_TRUE(session.Play("1 down 0 0.25 0.75", 1, &error)) << error;
    ASSERT_EQ(OrvexEngine::Input::get_touchCount(), 1);
    OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(0);
    // Script fractions run from the view's top left, the game's touch positions from its bottom left.
    EXPECT_FLOAT_EQ(touch.get_position().x, 0.25f * FramePixels::ScreenTexels().x);
    EXPECT_FLOAT_EQ(touch.get_position().y, 0.25f * FramePixels::ScreenTexels().y);

    const long framesBefore = session.FramesRun();
    ASSERT_TRUE(session.Play("# the finger drags right, the frame after is shot, then it lifts\n"
                             "2 move 0 0.50 0.75\n"
                             "3 shot dragged\n"
                             "4 up 0 0.50 0.75\n",
                             5, &error))
        << error;
    EXPECT_EQ(session.FramesRun(), framesBefore + 5);
    EXPECT_EQ(OrvexEngine::Input::get_touchCount(), 0);
    ExpectTheLevelsView(session.ReadShot("dragged"));
    EXPECT_EQ(session.ReadShot("never-shot").width, 0);
}

// The clock runs on across plays: each frame is 1/60 s, and a tap a second after the last one
// counts from 1 again, whichever play each came in.
TEST(GameSession, GameTimeIsASixtiethOfASecondAFrameAcrossPlays)
{
    GameSession& session = Session();
    ASSERT_TRUE(session.Play("1 down 0 0.5 0.5\n2 up 0 0.5 0.5\n", 2));
    const float time = OrvexEngine::Time::get_time();
    const int32_t frameCount = OrvexEngine::Time::get_frameCount();
    ASSERT_TRUE(session.Step(60));
    EXPECT_NEAR(OrvexEngine::Time::get_time() - time, 1.0f, 1e-4f);
    EXPECT_NEAR(OrvexEngine::Time::get_deltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(OrvexEngine::Time::get_frameCount(), frameCount + 60);

    ASSERT_TRUE(session.Play("1 down 0 0.5 0.5", 1));
    ASSERT_EQ(OrvexEngine::Input::get_touchCount(), 1);
    EXPECT_EQ(OrvexEngine::Input::GetTouch(0).get_tapCount(), 1) << "a second after the last tap";
    ASSERT_TRUE(session.Play("1 up 0 0.5 0.5\n3 down 0 0.5 0.5", 3));
    ASSERT_EQ(OrvexEngine::Input::get_touchCount(), 1);
    EXPECT_EQ(OrvexEngine::Input::GetTouch(0).get_tapCount(), 2) << "two frames after the last tap";
}

TEST(GameSession, AScriptThatCannotBeReadRunsNoFrame)
{
    GameSession& session = Session();
    const long framesBefore = session.FramesRun();
    std::string error;
    EXPECT_FALSE(session.Play("1 down 0 0.5 0.5\n2 wave 0 0.5 0.5\n", 2, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(session.FramesRun(), framesBefore);
}

TEST(GameSession, AFrameWrittenAsAPngReadsBackTheSame)
{
    GameSession& session = Session();
    const GameSession::Frame frame = session.Shoot("to-copy");
    ASSERT_GT(frame.width, 0);
    const std::string copy = session.ShotsFolder() + "/copy.png";
    ASSERT_TRUE(frame.WritePng(copy));
    const GameSession::Frame read = session.ReadShot("copy");
    EXPECT_EQ(read.width, frame.width);
    EXPECT_EQ(read.height, frame.height);
    EXPECT_EQ(read.rgba, frame.rgba);
}

TEST(GameSession, TheGameDataObjectIsFoundByNameAndItsFieldsByTheirNamesAndTypes)
{
    GameSession::Start({.firstScene = "Level"});
    OrvexEngine::GameObject* data = GameSession::FindGameObject(Game::Names::kGameDataObject);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GameSession::FindGameObject("No Such Object"), nullptr);
    XelcorObject* manager = GameSession::FindComponent(data, "GameDataManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, reinterpret_cast<XelcorObject*>(Game::GameDataManager::instance));
    EXPECT_EQ(GameSession::FindComponent(data, "OrvexEngine.Transform"), GameSession::FindComponent(data, "Transform"));
    EXPECT_EQ(GameSession::FindComponent(data, "Spawner"), nullptr);

    EXPECT_EQ(GameSession::ReadField<int32_t>(manager, "startingHearts"), 5);
    EXPECT_EQ(GameSession::ReadField<bool>(manager, "introSeen"), false);
    EXPECT_NE(GameSession::ReadField<System::Object*>(manager, "offerPool"), std::nullopt) << "read as a base class";
    EXPECT_EQ(GameSession::ReadField<float>(manager, "startingHearts"), std::nullopt) << "not its type";
    EXPECT_EQ(GameSession::ReadField<int32_t>(manager, "noSuchField"), std::nullopt);
    EXPECT_EQ(GameSession::ReadField<Game::GameDataManager*>(manager, "instance"), std::nullopt) << "a static field";
}

TEST(GameSession, TheGameSavesIntoThePersistentFolderTheSessionSet)
{
    GameSession& session = Session();
    EXPECT_EQ(System::String::ToUtf8(OrvexEngine::Application::get_persistentDataPath()), session.PersistentFolder());
    EXPECT_EQ(session.ReadSavedFile("GameSave.dat"), std::nullopt) << "the game has not saved yet";

    Game::GameDataManager* manager = Game::GameDataManager::instance;
    ASSERT_NE(manager, nullptr);
    manager->worldNumber = 3;
    manager->Save();
    const std::optional<std::string> bytes = session.ReadSavedFile("GameSave.dat");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(bytes->empty());
    auto* saved = reinterpret_cast<Game::GameSaveData*>(
        Game::SavedGameFile::Read(Game::Names::kMainSaveFile, System::Type::Of<Game::GameSaveData*>()));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->worldNumber, 3);
}

// Each frame of a session waits for the loading thread to read what the frame asked: a load held
// at 0.9 is read by the end of the next frame, and activates in the frame after the one that
// allows it, on a busy machine as on an idle one. The level loads again over itself, a read
// that takes the thread many frames' time. Runs last.
TEST(GameSession, ASceneLoadEndsAtTheSameFramesHoweverLongItsThreadTakes)
{
    GameSession& session = Session();
    using OrvexEngine::SceneManagement::SceneManager;
    const int32_t levelBefore = SceneManager::GetSceneAt(0).get_handle();
    OrvexEngine::AsyncOperation* load = SceneManager::LoadSceneAsync(SceneManager::GetSceneAt(0).get_buildIndex());
    ASSERT_NE(load, nullptr);
    load->set_allowSceneActivation(false);
    ASSERT_TRUE(session.Step(1));
    EXPECT_FLOAT_EQ(load->get_progress(), 0.9f) << "read within the frame after the request";
    ASSERT_TRUE(session.Step(30));
    EXPECT_FALSE(load->get_isDone()) << "held";
    EXPECT_EQ(SceneManager::GetSceneAt(0).get_handle(), levelBefore);

    load->set_allowSceneActivation(true);
    ASSERT_TRUE(session.Step(1));
    EXPECT_TRUE(load->get_isDone()) << "live in the frame after it was allowed";
    EXPECT_NE(SceneManager::GetSceneAt(0).get_handle(), levelBefore);
}
