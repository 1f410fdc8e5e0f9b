// The resource table and the stored fields of scripts: assets entered under resource paths go into
// "resources.assets" with the resource manager's table over them, and a script's record stores its
// class's fields in the engine's order.

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/Content/Tests/ContentFolderTest.h"

namespace
{
class ContentResourceTest : public ContentFolderTest
{
protected:
    // Copies the image from the real project folder to the same relative place in the test's own
    // content. The folder is created first because copy_file makes no parent folders. It also
    // throws when the target exists, so copy a given name once per test.
    void CopyProjectImage(const char* name)
    {
        std::filesystem::create_directories(Content() + "/Images");
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/Images/" + name, Content() + "/Images/" + name);
    }

    // The names of the stored fields of the open file's object, right below its root.
    std::vector<std::string> StoredFieldNames(int64_t pathID)
    {
        // Stays null unless the read hands back a type tree, and the result is then an empty list
        // of names.
        const TypeTree* tree = nullptr;
        // The record is produced by class ID and entered in the fixture's list before it is read.
        // ReadObject then fills this existing object instead of returning a new one.
        auto* record = static_cast<ScriptComponentRecord*>(
            Object::Produce(ScriptComponentRecord::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_ReadObjects.push_back(record);
        m_File->ReadObject(pathID, false, false, &tree, nullptr, *record);
        std::vector<std::string> names;
        // Walks siblings only and never descends, so a list or a nested record such as "pools"
        // gives one name, whatever it holds.
        if (tree != nullptr)
            for (TypeTreeIterator child = tree->Root().FirstChild(); child; child = child.NextSibling())
                names.push_back(child.GetName());
        return names;
    }
};
}  // namespace

TEST_F(ContentResourceTest, AssetsWithAResourcePathGoIntoTheResourceTable)
{
    CopyProjectImage("Ship.png");
    // The sprite and the script asset each have a "resource" line and the texture has none. That
    // difference alone decides which file each should land in.
    Write("Scenes/Main.scene",
          "texture Ship\n"
          "    image Images/Ship.png\n"
          "sprite Ship\n"
          "    texture Ship\n"
          "    rect 0 0 32 32\n"
          "    resource Sprites/Ship\n"
          "asset Game\n"
          "    script ContentTests.GameSettings\n"
          "    field title Welcome aboard\n"
          "    field level 4\n"
          "    resource Conversations/Game\n");
    // An ASSERT inside BuildOrFail returns only from that function. This wrapper ends the test as
    // well, so that nothing below reads a folder that was not built.
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    Open("resources.assets");
    EXPECT_EQ(PathIDsOfClass(Sprite::kClassID).size(), 1u);
    EXPECT_EQ(PathIDsOfClass(ScriptComponentRecord::kClassID).size(), 1u);
    EXPECT_TRUE(PathIDsOfClass(Texture2D::kClassID).empty()) << "the texture the sprite draws stays in the shared assets";
    Open("sharedassets0.assets");
    EXPECT_EQ(PathIDsOfClass(Texture2D::kClassID).size(), 1u);
    EXPECT_TRUE(PathIDsOfClass(Sprite::kClassID).empty());

    // The table is read from a different file than the assets it lists.
    Open("globalgamemanagers");
    ResourceManager* resources = ReadFirst<ResourceManager>();
    ASSERT_NE(resources, nullptr);
    // Only the paths are compared, and a set makes the table's order irrelevant. The expected keys
    // are lower case: "Sprites/Ship" in the scene is stored as "sprites/ship".
    std::set<std::string> paths;
    for (const auto& [path, object] : resources->m_Container)
        paths.insert(path);
    EXPECT_EQ(paths, (std::set<std::string>{"conversations/game", "sprites/ship"}));
}

TEST_F(ContentResourceTest, AScriptStoresItsClassesFieldsInTheEnginesOrderAfterTheComponentsOwn)
{
    // "field big 5" gives one field a value, yet the record must still list the other fields.
    // Names are compared here, not values.
    Write("Scenes/Main.scene",
          "object Counter\n"
          "    script ContentTests.Numbers\n"
          "    field big 5\n"
          "object Pools\n"
          "    script ContentTests.Records\n");
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    Open("level0");
    const std::vector<int64_t> scripts = PathIDsOfClass(ScriptComponentRecord::kClassID);
    ASSERT_EQ(scripts.size(), 2u);
    // The test counts on path IDs following the scene's order: scripts[0] is Counter and
    // scripts[1] is Pools. The first four names are the component's own, and the class's fields
    // begin at the fifth.
    EXPECT_EQ(StoredFieldNames(scripts[0]),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name", "tiny", "small", "shortValue",
                                        "unsignedShort", "whole", "unsignedWhole", "big", "unsignedBig", "single", "precise",
                                        "letter", "kept"}));
    EXPECT_EQ(StoredFieldNames(scripts[1]),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name", "pools", "range", "main"}));
}

// The first scene entered again with other parameters: the first entry describes the built-in
// shader and enters the resource path, the later entry keeps its copies in its own shared assets.
TEST_F(ContentResourceTest, TheFirstSceneEnteredAgainKeepsItsBuiltinAndResourceAssetsAsItsOwnCopies)
{
    CopyProjectImage("Ship.png");
    // Both entries name one scene file and differ in `kind`, which the scene uses as its object's
    // name through $kind. The second entry has index 1, hence "sharedassets1.assets" below.
    Write("Project.settings",
          "settings Build\n"
          "    scene Scenes/Level.scene kind=plain\n"
          "    scene Scenes/Level.scene as Special kind=special\n");
    std::filesystem::create_directories(Content() + "/Shaders");
    std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/Shaders/Sprite.shader", Content() + "/Shaders/Sprite.shader");
    Write("Scenes/Level.scene",
          "texture Ship\n"
          "    image Images/Ship.png\n"
          "sprite Ship\n"
          "    texture Ship\n"
          "    rect 0 0 32 32\n"
          "    resource Sprites/Ship\n"
          "shader Sprite\n"
          "    source Shaders/Sprite.shader\n"
          "    builtin Sprites-Default.shader\n"
          "object $kind\n");
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    Open("resources.assets");
    EXPECT_EQ(PathIDsOfClass(Sprite::kClassID).size(), 1u) << "the first entry's sprite alone";
    Open("sharedassets1.assets");
    EXPECT_EQ(PathIDsOfClass(Sprite::kClassID).size(), 1u) << "the second entry's own copy";
    Open("globalgamemanagers");
    ResourceManager* resources = ReadFirst<ResourceManager>();
    ASSERT_NE(resources, nullptr);
    // Two copies of the sprite exist, but its path has one entry in the table.
    EXPECT_EQ(resources->m_Container.size(), 1u);
}
