/*
 * Runs the content build end to end through WriteContentDataFolder, then reopens the serialized
 * files it wrote and checks class IDs, object fields and error texts. Tests of a good build use
 * the player scene's content folder as it is or a temporary copy with extra lines; tests of
 * refusals spoil a copy and look for a part of the error. Opening a file, directly or through
 * ClassIDs, decides where later ReadBack calls and m_File look, so the order of opening matters
 * inside a test. Many expected counts follow from the scene content itself and change along with
 * it.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"
#include "Tools/DataBuilder/Content/Tests/ContentReadBack.h"

namespace
{
// GoogleTest constructs a new fixture object for every TEST_F, so a test has to build and open its
// own files and cannot lean on what another test left open.
class ContentDataFolderTest : public ContentReadBackTest
{
protected:
    // The tests go on to use ReadBack and m_File without naming a path, and expect both to refer
    // to the file passed here last.
    SerializedFile& Open(const std::string& path) { return OpenFile(path); }

    // Opening the file is a side effect that callers use: after ClassIDs(data + "/level0"),
    // m_File->GetObjects() walks level0. The result has one entry for each object, in the file's
    // order and with duplicates kept, so that CountOf can tally them.
    std::vector<int> ClassIDs(const std::string& path)
    {
        std::vector<int> classIDs;
        for (const SerializedObjectInfo& object : Open(path).GetObjects())
            classIDs.push_back(object.classID);
        return classIDs;
    }

    // A copy of the cube scene's content that a test may damage.
    std::string CopyOfContent()
    {
        // The target name is fixed, so this works once per test. A second call would meet existing
        // files, and std::filesystem::copy throws on those when it is given neither a skip nor an
        // overwrite option.
        const std::string copy = m_Folder.Child("Content");
        std::filesystem::copy(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, copy, std::filesystem::copy_options::recursive);
        return copy;
    }
};

// std::count returns a signed number; the cast lets the result be compared with unsigned literals
// such as 3u. A value that does not occur gives 0.
size_t CountOf(const std::vector<int>& values, int value)
{
    return size_t(std::count(values.begin(), values.end(), value));
}

// Binary mode writes the bytes as given, without newline translation, and trunc drops the old
// content, so an empty text leaves a file of zero bytes. The stream is a temporary that closes at
// the end of the statement, so the data is written out before the next statement runs.
void Overwrite(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first occurrence and leaves later ones alone; an empty replacement deletes the
// text. The ASSERT macros return from this helper and not from the calling test, so after a
// failure here the test is marked as failed but carries on with the file unchanged.
void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to)
{
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(text, path));
    const size_t at = text.find(from);
    // Guards the damage cases against drift: if the scene no longer holds the text to be replaced,
    // the failure shows the text that was looked for.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Overwrite(path, text);
}
}  // namespace

TEST_F(ContentDataFolderTest, TheCubeSceneContentBuildsIntoTheFilesThePlayerReads)
{
    std::string error;
    const std::string data = m_Folder.Child("Data");
    // An ASSERT, because every check below reads the folder this call writes. The streamed error
    // puts the build's own explanation into the test log.
    ASSERT_TRUE(WriteContentDataFolder(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    for (const char* file : {"globalgamemanagers", "globalgamemanagers.assets", "level0", "sharedassets0.assets"})
        EXPECT_TRUE(FileExists(data + "/" + file)) << file;

    // The sprite shader and material are the engine's built-in defaults, at the built-in
    // table's IDs; the rest are the scene's: three textures, two sprites, two meshes, two
    // shaders (lit and sky) and five materials.
    SerializedFile& builtins = Open(data + "/orvex default resources");
    // Lookup is by path ID, so these checks prove that the shader (class 48) and the material
    // (class 21) sit at exactly these IDs, and not merely that the file has one of each.
    EXPECT_EQ(builtins.GetClassID(10753), 48);
    EXPECT_EQ(builtins.GetClassID(10754), 21);
    // The GUI's built-in font: a dynamic font over DejaVu Sans with its texture.
    EXPECT_EQ(builtins.GetClassID(10102), 128);
    EXPECT_EQ(builtins.GetClassID(10103), 28);
    TextRenderingPrivate::Font* font = ReadBack<TextRenderingPrivate::Font>(10102);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->m_FontNames, std::vector<std::string>{"Arial"});
    EXPECT_EQ(font->m_FontSize, 16);
    // A lower bound shows that the font's data is stored inside the object without tying the test
    // to an exact file size.
    EXPECT_GT(font->m_FontData.size(), 100000u);
    // The counts follow the order of the list above: 28 is textures, 213 sprites, 43 meshes, 48
    // shaders and 21 materials. This call also moves ReadBack on to another file, so the font has
    // to be checked before it.
    const std::vector<int> assets = ClassIDs(data + "/sharedassets0.assets");
    EXPECT_EQ(CountOf(assets, 28), 3u);
    EXPECT_EQ(CountOf(assets, 213), 2u);
    EXPECT_EQ(CountOf(assets, 43), 2u);
    EXPECT_EQ(CountOf(assets, 48), 2u);
    EXPECT_EQ(CountOf(assets, 21), 5u);
    // The menu's label is set in the built-in font, which the preload data ahead of the assets
    // loads before the scene.
    EXPECT_EQ(m_File->GetClassID(1), 150);
    // The preload data holds ID 1, so the assets proper start after it. This read relies on the
    // checker texture being the one that gets ID 2.
    Texture2D* checker = ReadBack<Texture2D>(2);
    EXPECT_EQ(checker->GetSourceWidth(), 8);
    EXPECT_EQ(checker->GetSettings().m_FilterMode, GLTextureSettings::kFilterPoint);

    // Forty-six game objects: thirty-eight with transforms (the heads-up display's, the event
    // system's, the coin pool's, the game data object and the sound object with their twenty-three
    // sound children among them) and the menu's canvas, button, label and the slider's five objects
    // with rect transforms; one camera and one light; three mesh filter and renderer pairs; three sprite
    // renderers; the falling crate's body and the two box colliders; the fountain's particle system
    // and its renderer; the canvas and the canvas renderers of the button's image, its label and the
    // slider's track, fill and handle; the render settings.
    const std::vector<int> scene = ClassIDs(data + "/level0");
    // Class 1 is the game object. Each one has either a transform (class 4) or a rect transform
    // (class 224), so the next two counts must add up to this one: 38 + 8 = 46. A new object in
    // the scene changes two of the three numbers.
    EXPECT_EQ(CountOf(scene, 1), 46u);
    EXPECT_EQ(CountOf(scene, 4), 38u);
    EXPECT_EQ(CountOf(scene, 224), 8u);
    EXPECT_EQ(CountOf(scene, 223), 1u);
    // One canvas renderer for each drawn UI element: the button's image, its label and the
    // slider's three parts, 1 + 1 + 3 = 5.
    EXPECT_EQ(CountOf(scene, 222), 5u);
    EXPECT_EQ(CountOf(scene, 198), 1u);
    EXPECT_EQ(CountOf(scene, 199), 1u);
    EXPECT_EQ(CountOf(scene, 20), 1u);
    EXPECT_EQ(CountOf(scene, 108), 1u);
    EXPECT_EQ(CountOf(scene, 33), 3u);
    EXPECT_EQ(CountOf(scene, 23), 3u);
    EXPECT_EQ(CountOf(scene, 212), 3u);
    EXPECT_EQ(CountOf(scene, 54), 1u);
    EXPECT_EQ(CountOf(scene, 65), 2u);
    EXPECT_EQ(CountOf(scene, 104), 1u);
    // Class 114 is a script component. The list in the message adds up as 14 of the game's own and
    // 11 of the UI's, which makes 25.
    EXPECT_EQ(CountOf(scene, 114), 25u)
        << "two frame reporters, a spinner, a drifter, the crate's impact reporter, the heads-up display, the menu "
           "button's click reporter, the coin pool and its two placed coins' pool items, the game data manager, "
           "the sound effects player, the music player and its starter, and the UI's scaler, raycaster, four "
           "images, button, text, slider, event system and input module";
    // A reference into the file that is open now. The camera and light iterators taken from it are
    // used up before the last check of the test opens another file.
    const std::vector<SerializedObjectInfo>& objects = m_File->GetObjects();
    const auto camera = std::find_if(objects.begin(), objects.end(), [](const SerializedObjectInfo& o) { return o.classID == 20; });
    // Guards the dereference below, as find_if returns end() when nothing matches. The count above
    // expects a single camera, so the first match is the right one.
    ASSERT_NE(camera, objects.end());
    EXPECT_FLOAT_EQ(ReadBack<Camera>(camera->pathID)->GetFieldOfView(), 60.0f);
    EXPECT_EQ(ReadBack<Camera>(camera->pathID)->GetClearFlags(), uint32_t(kCameraClearSkybox));
    // The sun casts hard shadows of strength 0.8.
    const auto light = std::find_if(objects.begin(), objects.end(), [](const SerializedObjectInfo& o) { return o.classID == 108; });
    ASSERT_NE(light, objects.end());
    const ShadowSettings& shadows = ReadBack<Light>(light->pathID)->GetLightData().m_Shadows;
    // Type 1 is the stored form of the scene's shadows=hard.
    EXPECT_EQ(shadows.m_Type, 1);
    EXPECT_FLOAT_EQ(shadows.m_Strength, 0.8f);

    // The scripting manager's assets list the ten game scripts the scenes use, the eight UI classes
    // and the kit's two.
    EXPECT_EQ(CountOf(ClassIDs(data + "/globalgamemanagers.assets"), 115), 20u);
}

// Every case must satisfy three things: the build returns false, the error contains the expected
// words, and neither a data folder nor a partial one is left behind.
TEST_F(ContentDataFolderTest, ABrokenContentFileStopsTheBuildNamingItAndWritesNothing)
{
    struct Case
    {
        // Streamed into each expectation, because all cases run in one test and a failure would
        // otherwise not say which of them it belongs to.
        const char* what;
        // Receives the root of a fresh content copy. A plain function pointer is enough, since the
        // lambdas below capture nothing and therefore convert to it.
        void (*damage)(const std::string& content);
        // Matched anywhere in the error, so the temporary folder's changing path does not have to
        // be known here.
        const char* messagePart;
    };
    // The expected parts differ in strictness. "Main.scene:" just asks for the file to be named,
    // while "Project.settings:4:" also fixes the line, so inserting a line above the scene entry
    // in that file means changing the number here.
    const Case cases[] = {
        {"missing image", [](const std::string& c) { std::filesystem::remove(c + "/Images/Ship.png"); },
         "Images/Ship.png' is missing"},
        {"corrupt image", [](const std::string& c) { Overwrite(c + "/Images/Coin.png", "not a png"); },
         "Images/Coin.png' is not a readable PNG"},
        {"unterminated program", [](const std::string& c) { ReplaceInFile(c + "/Shaders/Sprite.shader", "ENDGLSL", ""); },
         "Sprite.shader:"},
        {"unknown material", [](const std::string& c) { ReplaceInFile(c + "/Scenes/Main.scene", "material=CubeOrange", "material=Nope"); },
         "Main.scene:"},
        {"path outside the content", [](const std::string& c) { ReplaceInFile(c + "/Scenes/Main.scene", "Images/Checker.png", "../Checker.png"); },
         "is not a path inside the content folder"},
        {"built-in name of another kind", [](const std::string& c) { ReplaceInFile(c + "/Scenes/Main.scene", "builtin Sprites-Default.mat", "builtin Sprites-Default.shader"); },
         "'Sprites-Default.shader' is no built-in resource of this kind"},
        {"unknown sky material", [](const std::string& c) { ReplaceInFile(c + "/Scenes/Main.scene", "skybox Sky", "skybox Nope"); },
         "no material 'Nope'"},
        {"unknown camera clear", [](const std::string& c) { ReplaceInFile(c + "/Scenes/Main.scene", "clear=skybox", "clear=sometimes"); },
         "clear is one of solid, skybox, depth, nothing"},
        {"unknown shadow type", [](const std::string& c) { ReplaceInFile(c + "/Scenes/Main.scene", "shadows=hard", "shadows=dark"); },
         "light shadows are none, hard or soft"},
        {"missing scene", [](const std::string& c) { std::filesystem::remove(c + "/Scenes/Main.scene"); },
         "Project.settings:4: the scene description '"},
    };
    for (const Case& c : cases)
    {
        // Created inside the loop so that each case starts from whole content. With a shared
        // folder, the damage of an earlier case could be reported in place of the current one.
        TemporaryFolder folder;
        const std::string content = folder.Child("Content");
        std::filesystem::copy(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, content, std::filesystem::copy_options::recursive);
        c.damage(content);
        const std::string data = folder.Child("Data");
        std::string error;
        EXPECT_FALSE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << c.what;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.what << ": " << error;
        // Even an empty data folder would fail this check.
        EXPECT_FALSE(std::filesystem::exists(data)) << c.what;
        // Looks beside the data folder for anything with Data.partial in its name. The iterator
        // does not descend into subfolders, and it need not, because data is a direct child of
        // this folder.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find("Data.partial"), std::string::npos) << c.what;
    }
}

// Builds twice into the same path, the second time from damaged content, and compares level0 byte
// for byte as a sample of the folder.
TEST_F(ContentDataFolderTest, AFailedBuildLeavesTheEarlierDataFolderAsItWas)
{
    const std::string content = CopyOfContent();
    const std::string data = m_Folder.Child("Data");
    std::string error;
    ASSERT_TRUE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    std::string before;
    ASSERT_TRUE(ReadStringFromFile(before, data + "/level0"));

    // The image still exists but holds zero bytes, which is no PNG, so the second build has to
    // fail.
    Overwrite(content + "/Images/Checker.png", "");
    EXPECT_FALSE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error));
    std::string after;
    ASSERT_TRUE(ReadStringFromFile(after, data + "/level0"));
    EXPECT_EQ(before, after);
}

// The first scene's file entered again later in the build describes the same built-in
// resources, so its built-in lines are allowed there; in another scene's file they stop the build.
TEST_F(ContentDataFolderTest, BuiltInLinesBuildInEveryEntryOfTheFirstScenesFileOnly)
{
    const std::string content = CopyOfContent();
    // Keeps the existing entry and adds the first scene's file once more behind it, under a name
    // of its own. Levels are numbered from 0, so a third entry shows up as level2.
    ReplaceInFile(content + "/Project.settings", "    scene Scenes/Second.scene\n",
                  "    scene Scenes/Second.scene\n    scene Scenes/Main.scene as MainAgain\n");
    const std::string data = m_Folder.Child("Data");
    std::string error;
    ASSERT_TRUE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(data + "/level2"));

    // Added after the good build, so this block is all that differs between the two builds. The
    // leading newline keeps its header off the last existing line, even if the file does not end
    // in a newline.
    std::ofstream(content + "/Scenes/Second.scene", std::ios::binary | std::ios::app)
        << "\nshader SecondSprite\n    source Shaders/Sprite.shader\n    builtin Sprites-Default.shader\n";
    // A separate output folder keeps this result independent of the Data folder that the first
    // build wrote.
    EXPECT_FALSE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, m_Folder.Child("Data2"), error));
    EXPECT_NE(error.find("Second.scene:"), std::string::npos) << error;
    EXPECT_NE(error.find("built-in resources are described in the build's first scene"), std::string::npos) << error;
}

namespace
{
// Opens in append mode, so the existing content stays. Callers start their text with a newline,
// which separates the new block from whatever the file ends with.
void AppendToFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

TEST_F(ContentDataFolderTest, TwoDimensionalPhysicsLinesBuildTheirComponents)
{
    const std::string content = CopyOfContent();
    // The appended objects come last in the scene, which the lookup by last match further down
    // depends on.
    AppendToFile(content + "/Scenes/Main.scene", "\nobject Crate\n"
                                                 "    position 0 4 0\n"
                                                 "    rigidbody2D mass=2.5 gravityScale=0.5 kinematic=true\n"
                                                 "    boxCollider2D size=2,0.5 offset=0.25,0\n"
                                                 "\nobject Pickup\n"
                                                 "    circleCollider2D radius=0.75 trigger=true\n");
    const std::string data = m_Folder.Child("Data");
    std::string error;
    ASSERT_TRUE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    const std::vector<int> scene = ClassIDs(data + "/level0");
    // These are ASSERTs because the reads below need an object of each class: 50 is the 2D body,
    // 61 the box and 58 the circle.
    ASSERT_EQ(CountOf(scene, 50), 1u);
    ASSERT_EQ(CountOf(scene, 61), 1u);
    ASSERT_EQ(CountOf(scene, 58), 3u) << "the pickup's, after the trigger circles of the scene's two coins";
    // The last object of the class: the pickup's circle is the file's last.
    auto pathOf = [&](int classID) {
        // Stays 0 when the class does not occur; the asserted counts above end the test before
        // that can happen.
        int64_t path = 0;
        // There is no break on a match, so a later object replaces an earlier one, and of the
        // three circles the third is returned. m_File is still level0 from the ClassIDs call.
        for (const SerializedObjectInfo& object : m_File->GetObjects())
            if (object.classID == classID)
                path = object.pathID;
        return path;
    };
    Rigidbody2D* rigidbody = ReadBack<Rigidbody2D>(pathOf(50));
    // Exact comparison of floats holds here, as 2.5, 0.5, 0.25, 0.75 and 2 all have exact binary
    // forms.
    EXPECT_EQ(rigidbody->GetMass(), 2.5f);
    EXPECT_EQ(rigidbody->m_GravityScale, 0.5f);
    EXPECT_TRUE(rigidbody->GetIsKinematic());
    BoxCollider2D* box = ReadBack<BoxCollider2D>(pathOf(61));
    EXPECT_EQ(box->GetSize().x, 2.0f);
    EXPECT_EQ(box->GetOffset().x, 0.25f);
    CircleCollider2D* circle = ReadBack<CircleCollider2D>(pathOf(58));
    EXPECT_EQ(circle->GetRadius(), 0.75f);
    EXPECT_TRUE(circle->GetIsTrigger());
}

TEST_F(ContentDataFolderTest, TwoDimensionalPhysicsLinesRefuseValuesOutOfRange)
{
    // One bad value per line: no mass, a word that is no boolean, a box without width, a negative
    // radius and an infinite offset. The last needs a check of its own, since common number
    // parsers such as strtof accept "inf" as a number.
    const char* const lines[] = {"rigidbody2D mass=0", "rigidbody2D kinematic=maybe", "boxCollider2D size=0,1",
                                 "circleCollider2D radius=-1", "boxCollider2D offset=inf,0"};
    for (const char* line : lines)
    {
        TemporaryFolder folder;
        const std::string content = folder.Child("Content");
        std::filesystem::copy(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, content, std::filesystem::copy_options::recursive);
        // The four spaces make the line a property of the object Broken; without them it would
        // start a block of its own. The explicit std::string is needed because two C strings
        // cannot be joined with +.
        AppendToFile(content + "/Scenes/Main.scene", std::string("\nobject Broken\n    ") + line + "\n");
        std::string error;
        EXPECT_FALSE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, folder.Child("Data"), error)) << line;
        EXPECT_NE(error.find("Main.scene:"), std::string::npos) << line << ": " << error;
    }
}

TEST_F(ContentDataFolderTest, AParticleSystemLineBuildsTheSystemAndItsRenderer)
{
    const std::string content = CopyOfContent();
    // The last two literals join into a single line of text, so all the options belong to the one
    // particleSystem property.
    AppendToFile(content + "/Scenes/Main.scene",
                 "\nobject Puff\n"
                 "    particleSystem rate=7 lifetime=2 speed=0.5 size=0.3 color=0,1,0,1 shape=sphere radius=0.4 "
                 "material=Sparks\n");
    const std::string data = m_Folder.Child("Data");
    std::string error;
    ASSERT_TRUE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    const std::vector<int> scene = ClassIDs(data + "/level0");
    // The project's own fountain and the one added here.
    ASSERT_EQ(CountOf(scene, ParticleSystem::kClassID), 2u);
    ASSERT_EQ(CountOf(scene, ParticleSystemRenderer::kClassID), 2u);
    // Collected in file order. The new object was appended to the scene, so its system is the last
    // one, and the asserted count of 2 guarantees that back() has an element to return.
    std::vector<int64_t> systems;
    for (const SerializedObjectInfo& object : m_File->GetObjects())
        if (object.classID == ParticleSystem::kClassID)
            systems.push_back(object.pathID);
    ParticleSystem* puff = ReadBack<ParticleSystem>(systems.back());
    EXPECT_EQ(puff->GetEmissionModule().rate.scalar, 7.0f);
    EXPECT_EQ(puff->GetInitialModule().startLifetime.scalar, 2.0f);
    EXPECT_EQ(puff->GetInitialModule().startSpeed.scalar, 0.5f);
    // 0.3 has no exact binary form. The comparison still holds as long as the text and the literal
    // round to the same float.
    EXPECT_EQ(puff->GetInitialModule().startSize.scalar, 0.3f);
    // The scene gives colour channels from 0 to 1, and they are stored as bytes: in color=0,1,0,1
    // the green 1 becomes 255 and the red 0 stays 0.
    EXPECT_EQ(puff->GetInitialModule().startColor.maxColor.g, 255);
    EXPECT_EQ(puff->GetInitialModule().startColor.maxColor.r, 0);
    EXPECT_EQ(puff->GetShapeModule().type, kShapeSphere);
    EXPECT_EQ(puff->GetShapeModule().radius, 0.4f);
    // The line does not mention prewarm, so this checks the default.
    EXPECT_FALSE(puff->GetMainState().prewarm);
}

TEST_F(ContentDataFolderTest, ParticleSystemLinesRefuseValuesOutOfRange)
{
    // "rate=3" is a good value; that line is refused because it names no material, which all the
    // others do. "material=Nothing" names one that the scene does not have.
    const char* const lines[] = {"particleSystem material=Sparks lifetime=0", "particleSystem material=Sparks size=-1",
                                 "particleSystem material=Sparks shape=star", "particleSystem rate=3",
                                 "particleSystem material=Nothing", "particleSystem material=Sparks prewarm=maybe"};
    for (const char* line : lines)
    {
        TemporaryFolder folder;
        const std::string content = folder.Child("Content");
        std::filesystem::copy(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, content, std::filesystem::copy_options::recursive);
        AppendToFile(content + "/Scenes/Main.scene", std::string("\nobject Broken\n    ") + line + "\n");
        std::string error;
        EXPECT_FALSE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, folder.Child("Data"), error)) << line;
        EXPECT_NE(error.find("Main.scene:"), std::string::npos) << line << ": " << error;
    }
}
}  // namespace

TEST_F(ContentDataFolderTest, BodiesAndCollidersBuildIntoTheScene)
{
    const std::string content = CopyOfContent();
    // Crate, Ball and Floater have a body while Post has just a collider, so the count of class 54
    // rises by three, from 1 to 4. Ball's rigidbody has no options and so covers the defaults.
    std::ofstream(content + "/Scenes/Main.scene", std::ios::app)
        << "\nobject Crate\n    position 0 4 0\n    rigidbody mass=2\n    boxCollider size=1,1,1\n"
        << "\nobject Ball\n    position 1 5 0\n    rigidbody\n    sphereCollider radius=0.25\n"
        << "\nobject Post\n    capsuleCollider radius=0.2 height=2 direction=1 trigger=yes\n"
        << "\nobject Floater\n    rigidbody gravity=no\n";
    std::string error;
    const std::string data = m_Folder.Child("Data");
    ASSERT_TRUE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    const std::vector<int> scene = ClassIDs(data + "/level0");
    EXPECT_EQ(CountOf(scene, 54), 4u) << "the content's crate and the three added bodies";
    // Filled in object order: the content's own crate, then Crate, Ball and Floater as appended
    // above. Reordering those blocks would move the false in the expected list.
    std::vector<bool> gravities;
    for (const SerializedObjectInfo& object : m_File->GetObjects())
        if (object.classID == 54)
            gravities.push_back(ReadBack<Rigidbody>(object.pathID)->GetUseGravity());
    EXPECT_EQ(gravities, (std::vector<bool>{true, true, true, false})) << "only the floater leaves gravity off";
    EXPECT_EQ(CountOf(scene, 65), 3u) << "the content's crate and ground, and the added crate";
    // Class 135 is Ball's sphere collider and 136 is Post's capsule. The content itself has
    // neither, so each count comes from the appended text alone.
    EXPECT_EQ(CountOf(scene, 135), 1u);
    EXPECT_EQ(CountOf(scene, 136), 1u);

    // Pairs one property line with the words its refusal must contain, so these cases check the
    // reason given and not just the file named.
    struct Case { const char* line; const char* messagePart; };
    // Direction 4 lies outside 0 to 2, whereas the good build above used 1. The last two cases
    // show that a flag takes yes or no and that the error names the flag concerned.
    const Case cases[] = {
        {"    rigidbody mass=-1\n", "a rigidbody's mass is above 0"},
        {"    capsuleCollider direction=4\n", "a capsule's direction is 0, 1 or 2"},
        {"    boxCollider trigger=maybe\n", "trigger is yes or no"},
        {"    rigidbody gravity=maybe\n", "gravity is yes or no"},
    };
    for (const Case& c : cases)
    {
        TemporaryFolder folder;
        const std::string broken = folder.Child("Content");
        std::filesystem::copy(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, broken, std::filesystem::copy_options::recursive);
        std::ofstream(broken + "/Scenes/Main.scene", std::ios::app) << "\nobject Broken\n" << c.line;
        EXPECT_FALSE(WriteContentDataFolder(broken, ORVEX_GENERATED_CONTENT_FOLDER, folder.Child("Data"), error)) << c.line;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST_F(ContentDataFolderTest, SoundsBecomeClipsInABankAndSourcesAndListenersJoinTheScene)
{
    std::string error;
    const std::string data = m_Folder.Child("Data");
    ASSERT_TRUE(WriteContentDataFolder(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, ORVEX_GENERATED_CONTENT_FOLDER, data, error)) << error;
    // The chime and the game's 22 effects and three world tracks.
    const std::vector<int> assets = ClassIDs(data + "/sharedassets0.assets");
    // 1 chime + 22 effects + 3 tracks = 26.
    ASSERT_EQ(CountOf(assets, AudioClip::kClassID), 26u);
    // Serves as "not found" until the loop meets the clip; the ASSERT after the loop turns a
    // missing chime into a failure before anything is read with it.
    int64_t clipPath = 0;
    // The clip is found by name, so its place among the 26 does not matter. Wrapping the name in
    // std::string makes == compare characters, where two C strings would compare as pointers.
    for (const SerializedObjectInfo& object : m_File->GetObjects())
        if (object.classID == AudioClip::kClassID && std::string(ReadBack<AudioClip>(object.pathID)->GetName()) == "Chime")
            clipPath = object.pathID;
    ASSERT_NE(clipPath, 0);
    AudioClip* clip = ReadBack<AudioClip>(clipPath);
    EXPECT_EQ(clip->GetStoredFrequency(), 44100);
    EXPECT_FLOAT_EQ(clip->GetStoredLength(), 0.3f);
    // The clip refers to its samples by file name, offset and size. The bytes themselves are in
    // this resource file beside the assets file.
    EXPECT_EQ(clip->GetResource().m_Source, "sharedassets0.resource");
    std::string bank;
    ASSERT_TRUE(ReadStringFromFile(bank, data + "/sharedassets0.resource"));
    // Must come before the substr below, which throws if the offset is past the end and silently
    // returns fewer bytes if the size reaches too far.
    ASSERT_LE(clip->GetResource().m_Offset + clip->GetResource().m_Size, bank.size());
    // The chime's range of the bank holds one WAV of 0.3 s of 16-bit mono samples.
    const std::string chime = bank.substr(size_t(clip->GetResource().m_Offset), size_t(clip->GetResource().m_Size));
    EXPECT_NE(chime.find("RIFF"), std::string::npos);
    // 44100 samples a second for 0.3 s at 2 bytes each is about 26460 bytes. The WAV header comes
    // on top, so the stored range has to be larger than that.
    EXPECT_GT(chime.size(), size_t(44100 * 0.3 * 2));

    // The cube's chime plays on wake in 3D; the game data object's and the sound object's 23
    // sources wait for their players.
    const std::vector<int> scene = ClassIDs(data + "/level0");
    EXPECT_EQ(CountOf(scene, AudioListener::kClassID), 1u);
    // The chime's source and the 23 waiting ones, 1 + 23 = 24.
    ASSERT_EQ(CountOf(scene, AudioSource::kClassID), 24u);
    int playingOnWake = 0;
    for (const SerializedObjectInfo& object : m_File->GetObjects())
    {
        if (object.classID != AudioSource::kClassID)
            continue;
        AudioSource* source = ReadBack<AudioSource>(object.pathID);
        if (!source->GetPlayOnAwake())
            continue;
        ++playingOnWake;
        // A blend of 1 is fully 3D sound; 0 would be flat 2D.
        EXPECT_EQ(source->GetSpatialBlendCurve().GetKey(0).value, 1.0f);
    }
    // Without this count, the blend check inside the loop would also pass if no source played on
    // wake, because it would never run.
    EXPECT_EQ(playingOnWake, 1);
}

TEST_F(ContentDataFolderTest, SoundAndSourceLinesRefuseWhatCannotPlay)
{
    // The first three blocks are bad sounds, the rest are bad sources. Apart from "Missing", the
    // sources use Chime, a clip that the scene does have, so the option is what gets refused. With
    // minDistance=5 and maxDistance=2, the two values contradict each other.
    const char* const blocks[] = {
        "\nsound Silent\n    tone 0\n",
        "\nsound Endless\n    seconds 600\n",
        "\nsound Loud\n    volume 2\n",
        "\nobject Speaker\n    audioSource clip=Missing\n",
        "\nobject Speaker\n    audioSource clip=Chime pitch=4\n",
        "\nobject Speaker\n    audioSource clip=Chime mute=maybe\n",
        "\nobject Speaker\n    audioSource clip=Chime volume=3\n",
        "\nobject Speaker\n    audioSource clip=Chime minDistance=5 maxDistance=2\n",
        "\nobject Speaker\n    audioSource clip=Chime loop=maybe\n",
    };
    for (const char* block : blocks)
    {
        TemporaryFolder folder;
        const std::string content = folder.Child("Content");
        std::filesystem::copy(ORVEX_PLAYER_SCENE_CONTENT_FOLDER, content, std::filesystem::copy_options::recursive);
        // Each block brings its own header line and starts with a newline, so it can be appended
        // to the scene as it stands.
        std::ofstream(content + "/Scenes/Main.scene", std::ios::app) << block;
        std::string error;
        EXPECT_FALSE(WriteContentDataFolder(content, ORVEX_GENERATED_CONTENT_FOLDER, folder.Child("Data"), error)) << block;
        EXPECT_NE(error.find("Main.scene:"), std::string::npos) << block << ": " << error;
    }
}
