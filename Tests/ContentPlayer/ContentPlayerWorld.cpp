/*
 * Writes a small content project into a temporary folder, has the data builder turn it into player
 * data in a process of its own, and starts the player engine on the result inside the test
 * process. A global test environment does this once before the first test and shuts the engine
 * down after the last, so the tests share one engine and whatever state they leave in it. The
 * helpers at the end step frames, load scenes and find objects. Messages logged during the first
 * load and each later one gather in one string, which LoadMessages returns.
 */
#include "Tests/ContentPlayer/ContentPlayerWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "Classes/PlayerClassRegistration.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/RuntimeScene.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Tests/ContentScripts/ContentTestAssembly.h"
#include "Tests/Support/InProcessPlayer.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace ContentPlayerWorld
{
namespace
{
// Bounds the wait in LoadScene, so a load that never finishes fails the test instead of hanging
// it.
constexpr int kMostFramesToLoad = 30;

// The order of the scene lines sets the build indices, which the tests rely on. Level.scene is
// listed twice under different names, and each line gives its own value for the "$height" in the
// scene text. The tag and layer named here are used by the level scene.
constexpr const char kProjectSettings[] =
    "settings Build\n"
    "    scene Scenes/Menu.scene\n"
    "    scene Scenes/Level.scene as Level1 height=2\n"
    "    scene Scenes/Level.scene as Level2 height=5\n"
    "settings Tags\n"
    "    tag Enemy\n"
    "settings Layers\n"
    "    layer 11 Ships\n"
    "settings Input\n"
    "    axis Horizontal positive=d negative=a gravity=1000 sensitivity=1000 snap=yes\n";

// A button over the whole screen whose click calls the target with each kind of argument, and an
// event on a script that calls it too.
constexpr const char kMenuScene[] =
    "texture Ship\n"
    "    image Images/Ship.png\n"
    "sprite Ship\n"
    "    texture Ship\n"
    "    rect 0 0 32 32\n"
    "    resource Sprites/Ship\n"
    "asset Game\n"
    "    script ContentTests.GameSettings\n"
    "    field title Welcome aboard\n"
    "    field lines file=Texts/Lines.txt\n"
    "    resource Conversations/Game\n"
    "object Canvas\n"
    "    rectTransform\n"
    "    canvas mode=overlay\n"
    "    graphicRaycaster\n"
    "object Press\n"
    "    parent Canvas\n"
    "    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0\n"
    "    image\n"
    "    button onClick=Target.ListenerTarget.Count(7) onClick=Target.ListenerTarget.Scale(2.5) "
    "onClick=Target.ListenerTarget.Say('hello') onClick=Target.ListenerTarget.Toggle(true) onClick=Target.ListenerTarget.Hit\n"
    "object EventSystem\n"
    "    eventSystem\n"
    "    standaloneInputModule\n"
    "object Target\n"
    "    script ContentTests.ListenerTarget\n"
    "object Relay\n"
    "    script ContentTests.Events\n"
    "    field onDone Target.ListenerTarget.Count(11) Target.ListenerTarget.Say('relayed')\n";

// Most objects here hold one script each and bear the name the tests look it up by. Their values
// are repeated as expected numbers in the tests, so the two must change together. Fields called
// "kept" are left out on those objects on purpose of the check: they must come out with the
// constructor's value. Only Right, a placed prefab, sets them. Left, Right and Holder also cover
// references to blocks that come later in the text.
constexpr const char kLevelScene[] =
    "sound Beep\n"
    "    tone 440\n"
    "    seconds 0.1\n"
    "texture Dot\n"
    "    image Images/Coin.png\n"
    "sprite Dot\n"
    "    texture Dot\n"
    "    rect 0 0 16 16\n"
    "shader Sprite\n"
    "    source Shaders/Sprite.shader\n"
    "material Plain\n"
    "    shader Sprite\n"
    "asset Local\n"
    "    script ContentTests.GameSettings\n"
    "    field level 9\n"
    "object Floor\n"
    "    position 0 $height 0\n"
    "    tag Enemy\n"
    "    layer Ships\n"
    "object Numbers\n"
    "    script ContentTests.Numbers\n"
    "    field tiny -5\n"
    "    field small 250\n"
    "    field shortValue -300\n"
    "    field unsignedShort 60000\n"
    "    field whole 123456\n"
    "    field unsignedWhole 4000000000\n"
    "    field big -9000000000\n"
    "    field unsignedBig 18000000000000000000\n"
    "    field single 1.5\n"
    "    field precise 2.25\n"
    "    field letter Q\n"
    "object Flags\n"
    "    script ContentTests.Flags\n"
    "    field on yes\n"
    "object Texts\n"
    "    script ContentTests.Texts\n"
    "    field title Hello content world\n"
    "object Choices\n"
    "    script ContentTests.Choices\n"
    "    field mood Angry\n"
    "    field size 200\n"
    "object Colours\n"
    "    script ContentTests.Colours\n"
    "    field tint 1,0.5,0.25,1\n"
    "    field packed 10,20,30,40\n"
    "object Vectors\n"
    "    script ContentTests.Vectors\n"
    "    field flat 1,2\n"
    "    field place 1 2 3\n"
    "    field wide 1,2,3,4\n"
    "object Rotations\n"
    "    script ContentTests.Rotations\n"
    "    field turn 0,90,0\n"
    "object Areas\n"
    "    script ContentTests.Areas\n"
    "    field area 1,2,3,4\n"
    "    field hits Ships|Default\n"
    "object Curves\n"
    "    script ContentTests.Curves\n"
    "    field speed 0:0 1:2\n"
    "object Gradients\n"
    "    script ContentTests.Gradients\n"
    "    field fade 0:1,0,0,1 1:0,0,1,1\n"
    "object Lists\n"
    "    script ContentTests.Lists\n"
    "    field numbers 1 2 3\n"
    "    field names Alice Bob\n"
    "    field lines file=Texts/Lines.txt\n"
    "    field points 0,0,1 0,1,0\n"
    "object Records\n"
    "    script ContentTests.Records\n"
    "    field pools[1].preloadCount 10\n"
    "    field pools[1].name Bullets\n"
    "    field pools[0].grows no\n"
    "    field range.low 1\n"
    "    field range.high 2\n"
    "    field main.name Main\n"
    "object Refs\n"
    "    script ContentTests.References\n"
    "    field target @Floor\n"
    "    field place @Left/Body\n"
    "    field numbers @Numbers\n"
    "    field prefab prefab:Enemy\n"
    "    field clip sound:Beep\n"
    "    field sprite sprite:Dot\n"
    "    field texture texture:Dot\n"
    "    field material material:Plain\n"
    "    field settings asset:Local\n"
    "object Left\n"
    "    prefab Enemy\n"
    "    position -2 0 0\n"
    "object Right\n"
    "    prefab Enemy\n"
    "    parent Holder\n"
    "    tag Player\n"
    "    field whole 9\n"
    "    field kept 6\n"
    "    field Lists:kept 8\n"
    "object Holder\n"
    "    position 0 3 0\n";

// Gun names its parent as Enemy/Body although Body's block comes after it, so the order of blocks
// does not have to follow the hierarchy. The second script, Lists, gets no field line here;
// Right's "Lists:kept" line is what reaches it.
constexpr const char kEnemyPrefab[] =
    "object Enemy\n"
    "    tag Respawn\n"
    "    boxCollider2D size=1,1\n"
    "    script ContentTests.Numbers\n"
    "    field whole 3\n"
    "    script ContentTests.Lists\n"
    "object Gun\n"
    "    parent Enemy/Body\n"
    "    position 0 0.5 0\n"
    "    script ContentTests.Flags\n"
    "object Body\n"
    "    position 0 1 0\n"
    "    circleCollider2D radius=0.5\n";

void WriteFile(const std::string& path, const std::string& text)
{
    // Opening a stream for writing does not create missing folders, so the parent has to exist
    // first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the builder is run.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Handed to the engine start as a callback, so the test scripts' assembly is registered next to
// the game's own and the scenes can name its classes.
void RegisterAssemblies()
{
    RegisterGameManagedAssemblies();
    RegisterContentTestAssembly();
}

// Made on first use, so it does not depend on the order in which static objects are initialised.
// The text only grows: nothing here clears it.
std::string& LoadLog()
{
    static std::string log;
    return log;
}

// The steps of the set-up depend on each other: the content must be complete before the builder
// reads it, the data must be built before the engine starts, and the screen must have its size
// before the first scene loads.
class ContentPlayerEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        const std::string content = m_Folder.Child("Content");
        WriteFile(content + "/Project.settings", kProjectSettings);
        WriteFile(content + "/Scenes/Menu.scene", kMenuScene);
        WriteFile(content + "/Scenes/Level.scene", kLevelScene);
        WriteFile(content + "/Prefabs/Enemy.prefab", kEnemyPrefab);
        WriteFile(content + "/Texts/Lines.txt", "First line\nSecond line\n");
        // These files are copied from the shared content folder under the same relative paths that
        // the scene texts use. This form of copy_file throws when the source is missing or the
        // target already exists.
        for (const char* file : {"Images/Ship.png", "Images/Coin.png", "Shaders/Sprite.shader"})
        {
            std::filesystem::create_directories(std::filesystem::path(content + "/" + file).parent_path());
            std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/" + file, content + "/" + file);
        }
        const std::string bundle = m_Folder.Child("Bundle");
        // The paths are quoted so that blanks in them do not split the command. Both output
        // streams go to build.log, which is printed if the builder fails.
        const std::string command =
            "\"" ORVEX_CONTENT_TEST_DATABUILDER "\" \"" + content + "\" \"" + bundle + "/Data\" > \"" + m_Folder.Child("build.log") + "\" 2>&1";
        if (std::system(command.c_str()) != 0)
        {
            std::ifstream log(m_Folder.Child("build.log"));
            // FAIL returns from SetUp, so the engine is not started on data that was not built.
            FAIL() << command << "\n" << std::string(std::istreambuf_iterator<char>(log), {});
        }
        // The engine gets the bundle folder, while the builder wrote to "Data" inside it.
        in_process_player::StartPlayerEngine(bundle, &RegisterPlayerClassesAndModules, &RegisterAssemblies);
        // No shell reports a view: the screen is the recording device's back buffer, upright.
        GetScreenManagerIPhone().UpdateScreenSize(in_process_player::kBackBufferSize, in_process_player::kBackBufferSize, 1);
        // The capture begins before the first scene loads and its text is taken after two more
        // frames, so messages from both are kept.
        LogCapture log;
        PlayerLoadFirstScene();
        RunFrames(2);
        LoadLog() += log.ConsoleText();
    }

    void TearDown() override { AppShutdownEngine(); }

private:
    TemporaryFolder m_Folder;
};

// The initialiser runs before main, so the environment is in place when the tests are started. The
// test library takes ownership of the object and deletes it; nothing here may do so.
testing::Environment* const gContentPlayerEnvironment = testing::AddGlobalTestEnvironment(new ContentPlayerEnvironment);

}  // namespace

void RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        in_process_player::RunFrame();
}

// Starts the load, then steps frames until it is done, since the load moves on only as the player
// runs. The ASSERT leaves this function alone: the calling test goes on after a failed load, with
// the failure recorded.
void LoadScene(const std::string& name, int index)
{
    LogCapture log;
    AsyncOperation* operation = GetRuntimeSceneManager().LoadSceneByNameOrIndex(name, index, false, true);
    ASSERT_NE(operation, nullptr) << name << " " << index;
    // IsDone is asked before each frame, so a load that is already done runs none here, and one
    // that never ends stops after 30.
    for (int frame = 0; frame < kMostFramesToLoad && !operation->IsDone(); ++frame)
        RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    // This gives up the operation, so it must come after the last IsDone.
    operation->Release();
    // One more frame runs after the load is done and before the log is taken, so what the new
    // scene logs in it is kept too.
    RunFrames(1);
    LoadLog() += log.ConsoleText();
}

const std::string& ActiveScenePath()
{
    // The function returns a reference, so the empty path for "no active scene" has to outlive the
    // call. The other reference belongs to the scene and should not be held across a load.
    static const std::string none;
    RuntimeScene* scene = GetRuntimeSceneManager().GetActiveScene();
    return scene != nullptr ? scene->GetPath() : none;
}

OrvexEngine::GameObject* Find(const char* name)
{
    return OrvexEngine::GameObject::Find(System::String::FromUtf8(name));
}

// Returns the text of all loads so far, not just the latest, so a message from an earlier test's
// scene is found here too.
const std::string& LoadMessages()
{
    return LoadLog();
}
}  // namespace ContentPlayerWorld
