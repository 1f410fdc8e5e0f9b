// The test scenes' tools: the save probe on the second keeper's file, and the keys that send
// damage and spawn copies.

#include <string>
#include <vector>

#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/FrontEnd/Widgets/DebugKeyMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Tools/ColourShaderSwitcher.h"
#include "Game/Gameplay/Tools/DebugKeyMover.h"
#include "Game/Gameplay/Tools/HexMeshGrid.h"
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
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PublishedRecordBytes.h"

namespace
{
using Game::SaveProbe;
using GameDataTest::BytesOf;
using GameDataTest::WriteBytes;

// Letter keys use their lowercase ASCII codes, so E is 101.
constexpr int32_t kKeyE = 101;

// Runs the tools in the plain game world and drives them with simulated keys. The recorded calls
// are emptied first, so that a message sent in an earlier test is not counted.
class TestToolsTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        GameTest::RecordedCalls().clear();
    }

    // One frame with the key going down or up, then the input frame's end.
    void KeyFrame(bool down, int32_t key = kKeyE)
    {
        // The key state is set before the frame, so scripts see the press or release during it.
        // NextFrame then ends that edge; without it a held key would look newly pressed on the
        // following frame.
        GetInputManager().SetKeyState(key, down);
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
    // Capturing starts after the first frame, so the counts cover the save alone.
    LogCapture logs;
    probe->Save();
    EXPECT_EQ(logs.CountOf(SaveProbe::kSavingLog), 1u);
    EXPECT_EQ(logs.CountOf(SaveProbe::kSavedLog), 1u);

    PublishedRecordBytes b;
    // The expected file is built by hand and compared byte for byte, so a change of class name,
    // field names or field order shows up even if saving and loading still agree with each other.
    b.HeaderAndLibrary(MainSaveFixture::kLibrary).RecordClass("SecondaryProgressData", {"valueA", "valueB"});
    b.U8({0, 0}).U8({8, 8}).I32(2).I32(12).I32(-3).End();
    EXPECT_EQ(BytesOf(SavePath(Game::Names::kSecondaryProgressFile)), b.data);

    // Zeroed first, so the values can only come back from the file.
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
    // Three kinds of damage: a file cut in half, an empty one, and one of the right length whose
    // bytes are all 0xFF.
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),
        std::vector<uint8_t>{},
        std::vector<uint8_t>(bytes.size(), 0xFF),
    };
    for (const std::vector<uint8_t>& file : damaged)
    {
        WriteBytes(SavePath(Game::Names::kSecondaryProgressFile), file);
        // 7 and 8 differ from the saved 12 and -3 and from zero, so a partial load or a reset
        // would both be noticed.
        probe->valueA = 7;
        probe->valueB = 8;
        LogCapture logs;
        probe->Load();
        EXPECT_EQ(probe->valueA, 7);
        EXPECT_EQ(probe->valueB, 8);
        // The log must name the damaged file by its path.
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
    // A frame without keys lets the sender start before the first press.
    RunFrame();
    // Down for two frames, then up: only the first frame is a press, so one message is expected,
    // with 10 as its damage.
    KeyFrame(true);
    KeyFrame(true);
    KeyFrame(false);
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{"TakeDamage 10"})) << "once per press";
}

TEST_F(TestToolsTest, TheSpawnKeysCopyThePrefabAtTheSpawnPointAndTheHoldKeyRemovesItsCopyOnRelease)
{
    GameObject& holder = MakeGameObject("Prefabs");
    // Under an inactive parent the prefab itself stays inactive in the scene, while copies made
    // outside that parent can be active.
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

    // Both spawners listen to E, so this one press works them together; the checks follow the hold
    // spawner's copy.
    KeyFrame(true);
    ASSERT_NE(hold->instance, nullptr);
    const OrvexEngine::Vector3 at = hold->instance->get_transform()->get_position();
    EXPECT_EQ(at.x, 4.0f);
    EXPECT_EQ(at.y, 5.0f);
    // Kept apart from the spawner's own field, so the copy can still be tested after the release
    // whatever the field then holds.
    OrvexEngine::GameObject* copy = hold->instance;
    KeyFrame(false);
    // One more frame lets the removal finish. The managed object outlives the native one, so the
    // test asks for its truth value instead of comparing the pointer with null.
    RunFrame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(copy)) << "released, the held copy is gone";
}
}

namespace
{
constexpr int32_t kKeyA = 97;
constexpr int32_t kKeyD = 100;

TEST_F(TestToolsTest, TheToolsKeyMoverDriftsAtItsSpeedWhichDAndAReleasedTurnAndMeasuresItsVelocity)
{
    XelcorImage* image = xelcor_api_class_get_image(Game::Tools::DebugKeyMover::Class());
    // Two classes share the name DebugKeyMover in one image and are told apart only by namespace,
    // so each lookup must give its own class.
    EXPECT_EQ(xelcor_api_class_from_name(image, "Tools", "DebugKeyMover"), Game::Tools::DebugKeyMover::Class());
    EXPECT_EQ(xelcor_api_class_from_name(image, "", "DebugKeyMover"), Game::DebugKeyMover::Class()) << "the front end's stays";

    GameObject& object = MakeGameObject("Mover");
    auto* mover = Add<Game::Tools::DebugKeyMover>(object);
    OrvexEngine::Transform* here = GameTest::Managed<OrvexEngine::GameObject>(&object)->get_transform();
    RunFrame();
    const float start = here->get_position().x;
    RunFrame();
    // A frame lasts a sixtieth of a second, so a speed of 10 moves it 10 / 60, about 0.167.
    EXPECT_NEAR(here->get_position().x - start, 10.0f / 60.0f, 1e-4f) << "the default speed of 10";
    RunFrame();
    // The velocity is measured from the movement between frames, so it is read after several
    // frames of steady drift and with a wider tolerance.
    EXPECT_NEAR(mover->velocity.x, 10.0f, 1e-2f);

    KeyFrame(true, kKeyA);
    EXPECT_EQ(mover->speed, 10.0f) << "A's press changes nothing";
    // A acts on release and D, further down, on press; the two are not symmetrical.
    KeyFrame(false, kKeyA);
    EXPECT_EQ(mover->speed, -10.0f) << "A's release turns it";
    const float turned = here->get_position().x;
    RunFrame();
    EXPECT_NEAR(here->get_position().x - turned, -10.0f / 60.0f, 1e-4f);
    RunFrame();
    EXPECT_NEAR(mover->velocity.x, -10.0f, 1e-2f);
    KeyFrame(true, kKeyD);
    EXPECT_EQ(mover->speed, 10.0f);
}

TEST_F(TestToolsTest, TheColourSwitchWithAnUnknownShaderLogsAndSwitchesNothingAndItsLoopCountsDownEveryFiveSeconds)
{
    auto* switcher = Add<Game::ColourShaderSwitcher>(MakeGameObject("Switcher"));
    EXPECT_EQ(switcher->colorA.r, 1.0f);
    EXPECT_EQ(switcher->colorB.g, 0.0f);
    switcher->shaderName = System::String::FromUtf8("No/Such Shader");
    // The first frame lowers the count from 1 to 0 and starts a five-second wait. After 4.9 s
    // nothing has changed; 0.2 s more makes 5.1 s and lowers it to -1, which ends the loop, so ten
    // further seconds change nothing.
    switcher->count = 1.0f;
    RunFrame();
    EXPECT_EQ(switcher->count, 0.0f) << "lowered at once, then 5 s";
    RunFrame(4.9);
    EXPECT_EQ(switcher->count, 0.0f);
    RunFrame(0.2);
    EXPECT_EQ(switcher->count, -1.0f);
    RunFrame(10.0);
    EXPECT_EQ(switcher->count, -1.0f) << "below 0 the loop ends";

    LogCapture log;
    // E asks for the switch; the shader is looked up by name, and the log must include the name
    // that was not found.
    KeyFrame(true);
    EXPECT_TRUE(log.ContainsSubstring(std::string(Game::ColourShaderSwitcher::kMissingShaderLog) + "No/Such Shader"));
}

TEST_F(TestToolsTest, TheHexGridBuildsItsPointsAndTrianglesIntoTheMeshFilter)
{
    GameObject& object = MakeGameObject("Grid");
    // Inactive until its fields are set, because the grid builds itself once it is switched on.
    object.SetActive(false);
    auto& filter = GameTest::AddNative<MeshFilter>(object);
    auto* grid = Add<Game::HexMeshGrid>(object);
    grid->size = 4;
    grid->spacing = 2.0f;
    grid->plateauRadius = 3.0f;
    grid->meshFilter = GameTest::Managed<OrvexEngine::MeshFilter>(&filter);
    LogCapture log;
    object.SetActive(true);
    RunFrame();
    EXPECT_TRUE(log.ContainsSubstring("HexMeshGrid: built in "));

    const int n = 4;
    // Half the grid's width, 4 points × 2 spacing / 2, which centres the grid on the origin.
    const float half = 4.0f;
    std::vector<int32_t> expected;
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            // g is 1 on odd rows and 0 on even ones, and picks which neighbours in the row below a
            // point joins.
            const int g = i % 2;
            if (j + 1 - g < 2 || j + 1 - g >= n)
                continue;
            // Points are numbered row × 4 + column. For row 1, column 2, g is 1, giving the
            // triangle 6, 2, 1 and then the second one 6, 1, 5. Row 2, column 1 gives only 9, 6,
            // 5, because its column is below 2.
            expected.insert(expected.end(), {i * n + j, (i - 1) * n + j + 1 - g, (i - 1) * n + j - g});
            if (j >= 2)
                expected.insert(expected.end(), {i * n + j, (i - 1) * n + j - g, i * n + j - 1});
        }
    Mesh* mesh = filter.GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 16u);
    dynamic_array<int32_t> triangles(kMemTempAlloc);
    mesh->GetTriangles(triangles);
    // The order of the indices matters as well as their values, since it decides which way each
    // triangle faces.
    EXPECT_EQ(std::vector<int32_t>(triangles.begin(), triangles.end()), expected);

    System::SZArray<OrvexEngine::Vector3>* points = grid->meshFilter->get_mesh()->get_vertices();
    const OrvexEngine::Vector3 oddRowStart = points->Get(1 * n + 0);
    // Column 0 would lie at -4; the odd row moves it by half the spacing, to -5. Row 1 lies at 1 ×
    // 2 - 4 = -2 in z.
    EXPECT_FLOAT_EQ(oddRowStart.x, -half - 1.0f) << "odd rows shift half a step";
    EXPECT_FLOAT_EQ(oddRowStart.z, 2.0f - half);
    // Row 2, column 2 is 2 × 2 - 4 = 0 on both axes, well inside the plateau radius of 3, so its
    // height is 0.
    const OrvexEngine::Vector3 nearCentre = points->Get(2 * n + 2);
    EXPECT_FLOAT_EQ(nearCentre.x, 0.0f);
    EXPECT_FLOAT_EQ(nearCentre.y, 0.0f) << "on the plateau";
    const OrvexEngine::Vector3 corner = points->Get(0);
    // The corner at (-4, -4) is √32, about 5.66, from the centre, so it lies 5.66 - 3 = 2.66 below
    // the plateau.
    EXPECT_FLOAT_EQ(corner.y, 3.0f - std::sqrt(32.0f)) << "outside it the ground sinks";
    // The texture coordinate is the plain column number, without the odd row's shift or the
    // spacing.
    EXPECT_EQ(grid->meshFilter->get_mesh()->get_uv()->Get(1 * n + 3).x, 3.0f);
    // Reading the filter's mesh from managed code gave it a copy; the test owns both.
    Mesh* copy = filter.GetSharedMesh();
    // If no copy was made, both pointers name the same mesh, and it must be destroyed only once.
    if (copy != mesh)
        DestroyObjectImmediate(copy, true);
    DestroyObjectImmediate(mesh, true);
}

TEST_F(TestToolsTest, TheHexGridWithoutAMeshFilterOrTooLargeLogsAndBuildsNothing)
{
    GameObject& object = MakeGameObject("Grid");
    object.SetActive(false);
    auto* grid = Add<Game::HexMeshGrid>(object);
    LogCapture log;
    object.SetActive(true);
    RunFrame();
    // A missing filter is reported as an error when the grid starts, without an exception.
    EXPECT_TRUE(log.Contains(Game::HexMeshGrid::kMissingFilterLog, kLogTypeError));

    auto& filter = GameTest::AddNative<MeshFilter>(object);
    // The filter is now present, so the size is the only reason left to refuse.
    grid->meshFilter = GameTest::Managed<OrvexEngine::MeshFilter>(&filter);
    // Squaring the largest int32_t would overflow the point count, so the size has to be refused
    // before any mesh is made; the filter's mesh stays null.
    grid->size = 2147483647;
    grid->Build();
    EXPECT_TRUE(log.ContainsSubstring(Game::HexMeshGrid::kTooLargeLog));
    EXPECT_EQ(filter.GetSharedMesh(), nullptr);
}
}
