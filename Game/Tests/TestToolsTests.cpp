// The test scenes' tools: the save probe on the second keeper's file, and the keys that send
// damage and spawn copies.

#include <string>
#include <vector>

#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Tools/KeyHoldSpawner.h"
#include "Game/Gameplay/Tools/KeyMessageSender.h"
#include "Game/Gameplay/Tools/SaveProbe.h"
#include "Game/Gameplay/Tools/SimpleKeySpawner.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/GameDataTestSupport.h"
#include "Game/Tests/GameTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/MainSaveFixture.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PublishedRecordBytes.h"

namespace
{
using Game::SaveProbe;
using GameDataTest::BytesOf;
using GameDataTest::WriteBytes;

constexpr int32_t kKeyE = 101;

class TestToolsTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        GameTest::RecordedCalls().clear();
    }

    // One frame with the key going down or up, then the input frame's end.
    void KeyFrame(bool down)
    {
        GetInputManager().SetKeyState(kKeyE, down);
        RunFrame();
        GetInputManager().NextFrame();
    }
};

TEST_F(TestToolsTest, TheSaveProbesTwoValuesRoundTripThroughTheSecondKeepersRecord)
{
    auto* probe = Add<SaveProbe>(MakeGameObject("Probe"));
    RunFrame();
    EXPECT_EQ(SaveProbe::instance, probe);
    probe->valueA = 12;
    probe->valueB = -3;
    LogCapture logs;
    probe->Save();
    EXPECT_EQ(logs.CountOf(SaveProbe::kSavingLog), 1u);
    EXPECT_EQ(logs.CountOf(SaveProbe::kSavedLog), 1u);

    PublishedRecordBytes b;
    b.HeaderAndLibrary(MainSaveFixture::kLibrary).RecordClass("SecondaryProgressData", {"valueA", "valueB"});
    b.U8({0, 0}).U8({8, 8}).I32(2).I32(12).I32(-3).End();
    EXPECT_EQ(BytesOf(SavePath(Game::Names::kSecondaryProgressFile)), b.data);

    probe->valueA = probe->valueB = 0;
    probe->Load();
    EXPECT_EQ(probe->valueA, 12);
    EXPECT_EQ(probe->valueB, -3);
}

TEST_F(TestToolsTest, ADamagedFileIsRefusedWithTheReadersErrorAndTheProbeKeepsItsValues)
{
    auto* probe = Add<SaveProbe>(MakeGameObject("Probe"));
    probe->valueA = 12;
    probe->valueB = -3;
    probe->Save();
    std::vector<uint8_t> bytes = BytesOf(SavePath(Game::Names::kSecondaryProgressFile));
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),
        std::vector<uint8_t>{},
        std::vector<uint8_t>(bytes.size(), 0xFF),
    };
    for (const std::vector<uint8_t>& file : damaged)
    {
        WriteBytes(SavePath(Game::Names::kSecondaryProgressFile), file);
        probe->valueA = 7;
        probe->valueB = 8;
        LogCapture logs;
        probe->Load();
        EXPECT_EQ(probe->valueA, 7);
        EXPECT_EQ(probe->valueB, 8);
        EXPECT_TRUE(logs.ContainsSubstring(Game::SavedGameFile::PathOf(Game::Names::kSecondaryProgressFile)->ToUtf8()))
            << file.size();
    }
}

TEST_F(TestToolsTest, TheDamageKeySendsTheTargetAFloatTakeDamage)
{
    GameObject& target = MakeGameObject("Creature");
    Add<GameTest::ShipHealthStandIn>(target);
    auto* sender = Add<Game::KeyMessageSender>(MakeGameObject("Sender"));
    sender->target = GameTest::Managed<OrvexEngine::GameObject>(&target);
    RunFrame();
    KeyFrame(true);
    KeyFrame(true);
    KeyFrame(false);
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{"TakeDamage 10"})) << "once per press";
}

TEST_F(TestToolsTest, TheSpawnKeysCopyThePrefabAtTheSpawnPointAndTheHoldKeyRemovesItsCopyOnRelease)
{
    GameObject& holder = MakeGameObject("Prefabs");
    holder.SetActive(false);
    GameObject& prefab = MakeGameObject("Crate", &holder);
    GameObject& point = MakeGameObject("SpawnPoint");
    GameTest::Managed<OrvexEngine::GameObject>(&point)->get_transform()->set_position(OrvexEngine::Vector3{4.0f, 5.0f, 0.0f});
    auto* simple = Add<Game::SimpleKeySpawner>(MakeGameObject("Simple"));
    simple->prefab = GameTest::Managed<OrvexEngine::GameObject>(&prefab);
    simple->spawnPoint = GameTest::Managed<OrvexEngine::GameObject>(&point);
    auto* hold = Add<Game::KeyHoldSpawner>(MakeGameObject("Hold"));
    hold->prefab = simple->prefab;
    hold->spawnPoint = simple->spawnPoint;
    RunFrame();

    KeyFrame(true);
    ASSERT_NE(hold->instance, nullptr);
    const OrvexEngine::Vector3 at = hold->instance->get_transform()->get_position();
    EXPECT_EQ(at.x, 4.0f);
    EXPECT_EQ(at.y, 5.0f);
    OrvexEngine::GameObject* copy = hold->instance;
    KeyFrame(false);
    RunFrame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(copy)) << "released, the held copy is gone";
}
}
