// A content folder's project settings: the build list with its parameters, and the global
// managers the settings fill, read back from the data folder.

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/SceneGraph/InputKeyNames.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tools/DataBuilder/Content/Tests/ContentFolderTest.h"

namespace
{
class ContentProjectTest : public ContentFolderTest
{
};

// Reads one direction only: row a, bit b. Collides(matrix, 11, 13) tests bit 13 of matrix[11] and
// says nothing of matrix[13], so a pair is asked both ways round.
bool Collides(const std::vector<uint32_t>& matrix, int a, int b)
{
    // Nothing is range checked here: a must be below the matrix's size and b below 32, the width
    // of a row. The unsigned 1u keeps the shift valid for bit 31 as well.
    return (matrix[size_t(a)] & (1u << b)) != 0;
}
}  // namespace

// Covers the path from a build list entry to its level file, its shared assets and its row in the
// build settings. One source scene is listed twice to show that each entry is built separately.
TEST_F(ContentProjectTest, TheBuildListWritesEachEntryAsALevelAndOneFileTwiceWithItsParameters)
{
    // Entry order gives the level number, so Menu becomes level0 and the two entries of
    // Level.scene become level1 and level2. The name after "as" tells the two apart, and height
    // feeds the $height in the scene.
    Write("Project.settings",
          "settings Build\n"
          "    scene Scenes/Menu.scene\n"
          "    scene Scenes/Level.scene as Level1 height=2\n"
          "    scene Scenes/Level.scene as Level2 height=5\n");
    // This is the only script in the three levels, which the script count further down relies on.
    Write("Scenes/Menu.scene", "object Title\n    script ContentTests.Flags\n");
    // $height is filled in per entry, so Floor's position is 0 2 0 in level1 and 0 5 0 in level2.
    // The clip gives both levels sound data, and with it a .resource file each.
    Write("Scenes/Level.scene",
          "sound Beep\n"
          "    tone 440\n"
          "    seconds 0.1\n"
          "object Floor\n"
          "    position 0 $height 0\n"
          "    audioSource clip=Beep\n");
    // A fatal ASSERT inside BuildOrFail returns only from that method. This wrapper ends the test
    // as well, instead of letting it go on to read files that were not built.
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    for (const char* file : {"level0", "level1", "level2", "sharedassets0.assets", "sharedassets1.assets", "sharedassets2.assets",
                             "sharedassets1.resource", "sharedassets2.resource"})
        EXPECT_TRUE(FileExists(Data(file))) << file;
    EXPECT_FALSE(FileExists(Data("sharedassets0.resource"))) << "the menu plays no sound";

    // Every ReadFirst and ReadBack uses the file opened last. Opening another releases this one,
    // but objects already read stay alive until TearDown.
    Open("globalgamemanagers");
    BuildSettings* build = ReadFirst<BuildSettings>();
    // ReadFirst records a failure and returns null when the class has no object, so the pointer is
    // checked before use.
    ASSERT_NE(build, nullptr);
    ASSERT_EQ(build->GetSceneCount(), 3);
    // Scene paths are stored under Assets/. For an entry with "as", the given name replaces the
    // file's own: Scenes/Level.scene as Level1 becomes Assets/Scenes/Level1.scene.
    EXPECT_EQ(build->GetScenePath(0), "Assets/Scenes/Menu.scene");
    EXPECT_EQ(build->GetScenePath(1), "Assets/Scenes/Level1.scene");
    EXPECT_EQ(build->GetScenePath(2), "Assets/Scenes/Level2.scene");
    EXPECT_EQ(build->GetSceneIndex("Level2"), 2);
    // The scripting manager keeps the build's script assets loaded whichever scene is.
    MonoManager* scripting = ReadFirst<MonoManager>();
    ASSERT_NE(scripting, nullptr);
    EXPECT_EQ(scripting->GetScripts().size(), 1u);
    // The player opens the engine's library, then the game's band with the kit between the UI's and the game's.
    EXPECT_EQ(scripting->GetAssemblyNames(),
              (std::vector<std::string>{"OrvexEngine.dll", "OrvexEngine.Analytics.dll", "OrvexEngine.UI.dll", "Quillomar.dll",
                                        "ContentTests.dll", "PlayerSceneScripts.dll", "GameScripts.dll"}));

    // The two copies of one file differ in what their parameters gave.
    for (const auto& [level, height] : {std::pair{"level1", 2.0f}, std::pair{"level2", 5.0f}})
    {
        // Floor is the scene's only object, so the first transform in the file is its own.
        Open(level);
        Transform* floor = ReadFirst<Transform>();
        ASSERT_NE(floor, nullptr);
        EXPECT_FLOAT_EQ(floor->GetLocalPosition().y, height) << level;
    }
}

// One settings file fills several managers, which are read from globalgamemanagers. The scene's
// two objects are then read from level0 to show that tag and layer names became the same numbers.
TEST_F(ContentProjectTest, SettingsFillTheirManagersAndObjectsTakeTagsAndLayersByName)
{
    // The pair 11 and 13 is ignored by number under Physics2D and by layer name under Physics, so
    // both spellings are covered. The gravities differ as well, which would show one manager being
    // filled with the other's values.
    Write("Project.settings",
          "settings Build\n"
          "    scene Scenes/Main.scene\n"
          "settings Tags\n"
          "    tag Enemy\n"
          "    tag Pickup\n"
          "settings Layers\n"
          "    layer 11 Ships\n"
          "    layer 13 Shots\n"
          "settings Physics2D\n"
          "    gravity 0 -3\n"
          "    ignore 11 13\n"
          "settings Physics\n"
          "    gravity 0 -20 0\n"
          "    ignore Ships Shots\n"
          "settings Time\n"
          "    fixedStep 0.01\n"
          "    maximumStep 0.25\n"
          "settings Input\n"
          "    axis Horizontal positive=d negative=a altPositive=right gravity=10 dead=0.01 sensitivity=8 snap=yes\n"
          "settings Player\n"
          "    orientation landscapeLeft\n"
          "    productName Quillomar Tests\n"
          "    companyName Content Studio\n");
    // Ship names its layer while Shot gives the number. GameController is not among the declared
    // tags, so Shot also covers a built-in one.
    Write("Scenes/Main.scene",
          "object Ship\n"
          "    tag Pickup\n"
          "    layer Ships\n"
          "object Shot\n"
          "    tag GameController\n"
          "    layer 13\n");
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    Open("globalgamemanagers");
    TagManager* tags = ReadFirst<TagManager>();
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->TagFromName("Enemy"), int(kFirstUserTag));
    // User tags are numbered in the order they are declared: Enemy takes kFirstUserTag and Pickup
    // the next value.
    EXPECT_EQ(tags->TagFromName("Pickup"), int(kFirstUserTag) + 1);
    EXPECT_EQ(tags->LayerToName(11), "Ships");
    EXPECT_EQ(tags->LayerToName(13), "Shots");
    // Layer 0 is not in the settings, so its name shows that declaring layers leaves the built-in
    // ones in place.
    EXPECT_EQ(tags->LayerToName(0), "Default");

    // "ignore" clears the pair both ways in each matrix; every other pair, a layer with itself
    // among them, still collides.
    Physics2DSettings* physics2D = ReadFirst<Physics2DSettings>();
    PhysicsManager* physics = ReadFirst<PhysicsManager>();
    ASSERT_NE(physics2D, nullptr);
    ASSERT_NE(physics, nullptr);
    EXPECT_FLOAT_EQ(physics2D->m_Gravity.y, -3.0f);
    EXPECT_FLOAT_EQ(physics->GetGravity().y, -20.0f);
    // The cast gives both pointers the same const type, because a braced list in a range for must
    // deduce a single element type.
    for (const std::vector<uint32_t>* matrix : {static_cast<const std::vector<uint32_t>*>(&physics2D->m_LayerCollisionMatrix), &physics->GetLayerCollisionMatrix()})
    {
        // Collides indexes without a check, so the row count must hold before it is called.
        ASSERT_EQ(matrix->size(), 32u);
        EXPECT_FALSE(Collides(*matrix, 11, 13));
        EXPECT_FALSE(Collides(*matrix, 13, 11));
        EXPECT_TRUE(Collides(*matrix, 11, 11));
        EXPECT_TRUE(Collides(*matrix, 13, 13));
        // Layer 12 shares row 11 with the ignored bit, so this shows that only bit 13 was cleared
        // there and not the whole row.
        EXPECT_TRUE(Collides(*matrix, 11, 12));
        EXPECT_TRUE(Collides(*matrix, 0, 13));
    }

    TimeManager* time = ReadFirst<TimeManager>();
    ASSERT_NE(time, nullptr);
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(time->GetMaximumTimestep(), 0.25f);

    InputManager* input = ReadFirst<InputManager>();
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->GetAxes().size(), 1u) << "the content's axes replace the default ones";
    const InputAxis& axis = input->GetAxes().front();
    EXPECT_EQ(axis.GetName(), "Horizontal");
    // The settings give keys by name and the axis stores codes, so the expected value goes through
    // the engine's own lookup.
    EXPECT_EQ(axis.m_PositiveButton, KeyNameToCode("d"));
    EXPECT_EQ(axis.m_NegativeButton, KeyNameToCode("a"));
    EXPECT_EQ(axis.m_AltPositiveButton, KeyNameToCode("right"));
    EXPECT_FLOAT_EQ(axis.m_Gravity, 10.0f);
    EXPECT_FLOAT_EQ(axis.m_Sensitivity, 8.0f);
    EXPECT_TRUE(axis.m_Snap);

    PlayerSettings* player = ReadFirst<PlayerSettings>();
    ASSERT_NE(player, nullptr);
    // The stored form of landscapeLeft from the settings.
    EXPECT_EQ(player->defaultScreenOrientation, 3);
    EXPECT_EQ(player->productName, "Quillomar Tests");
    EXPECT_EQ(player->companyName, "Content Studio");

    Open("level0");
    const std::vector<int64_t> objects = PathIDsOfClass(GameObject::kClassID);
    ASSERT_EQ(objects.size(), 2u);
    GameObject* ship = ReadBack<GameObject>(objects[0]);
    GameObject* shot = ReadBack<GameObject>(objects[1]);
    // Pickup is the second declared tag, hence one past kFirstUserTag, matching what the tag
    // manager returned above.
    EXPECT_EQ(ship->GetTag(), kFirstUserTag + 1);
    EXPECT_EQ(ship->GetLayer(), 11u);
    EXPECT_EQ(shot->GetTag(), kGameControllerTag);
    EXPECT_EQ(shot->GetLayer(), 13u);
}
