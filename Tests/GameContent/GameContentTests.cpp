// The game's persistent core as the project's content places it, played in process from the first
// level: the game data object's manager becomes the instance and keeps it across the load of the
// second scene, whose copy is gone at the end of that frame; the sound object's players find their
// sources on the game data object, and the first world track fades in.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Classes/PlayerClassRegistration.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Tests/Support/InProcessPlayer.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using Game::GameDataManager;
namespace Names = Game::Names;

// Bounds the wait in LoadScene, so a load that never finishes ends in a failed expectation after
// 30 frames instead of hanging the test program.
constexpr int kMostFramesToLoad = 30;
// The build opens on the title; the level (its theme-0 entry) holds the sound object.
constexpr int kFirstLevelBuildIndex = 3;

// One player engine serves every test in the program, so static state such as
// GameDataManager::instance carries over from one test to the next.
class GameContentEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The temporary folder itself is the bundle: the builder writes Data beneath it, and the
        // log lies beside Data.
        const std::string bundle = m_Folder.Path();
        const std::string log = m_Folder.Child("build.log");
        const std::string command = "\"" ORVEX_DATABUILDER_EXECUTABLE "\" \"" + bundle + "/Data\" -generated \"" +
                                    ORVEX_GENERATED_CONTENT_FOLDER + "\" > \"" + log + "\" 2>&1";
        // The builder's output went to the log file, so a failure has to read it back for the
        // reason to show in the test report. FAIL also returns here, before an engine is started
        // on a half-built folder.
        if (std::system(command.c_str()) != 0)
        {
            std::ifstream text(log);
            FAIL() << command << "\n" << std::string(std::istreambuf_iterator<char>(text), {});
        }
        // The order matters: the engine starts on the built bundle, the screen gets its size, and
        // only then is the level loaded. The single frame afterwards lets the level's objects run
        // once before the first test looks at them.
        in_process_player::StartPlayerEngine(bundle, &RegisterPlayerClassesAndModules, &RegisterGameManagedAssemblies);
        GetScreenManagerIPhone().UpdateScreenSize(in_process_player::kBackBufferSize, in_process_player::kBackBufferSize, 1);
        PlayerLoadFirstScene(kFirstLevelBuildIndex);
        in_process_player::RunFrame();
    }

    void TearDown() override { AppShutdownEngine(); }

private:
    // A member rather than a local of SetUp, because the engine runs on this folder for as long as
    // the environment lives.
    TemporaryFolder m_Folder;
};

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment and deletes it, so nothing here may.
testing::Environment* const gGameContentEnvironment = testing::AddGlobalTestEnvironment(new GameContentEnvironment);

OrvexEngine::GameObject* Find(const char* name)
{
    return OrvexEngine::GameObject::Find(System::String::FromUtf8(name));
}

// The child is picked by its position under the parent's transform, so reordering the children in
// the content changes which source comes back. The parent must not be null.
OrvexEngine::AudioSource* ChildSource(OrvexEngine::GameObject* parent, int32_t child)
{
    return parent->get_transform()->GetChild(child)->get_gameObject()->GetComponent<OrvexEngine::AudioSource>();
}

// ASSERT_NE returns from the function it stands in, which is why this helper returns void.
void LoadScene(const char* name)
{
    AsyncOperation* operation = GetRuntimeSceneManager().LoadSceneByNameOrIndex(name, -1, false, true);
    ASSERT_NE(operation, nullptr) << name;
    for (int frame = 0; frame < kMostFramesToLoad && !operation->IsDone(); ++frame)
        in_process_player::RunFrame();
    EXPECT_TRUE(operation->IsDone());
    // Gives up the reference to the operation, so it must stay the last use.
    operation->Release();
}

// In build order: the first scene's checks, then the load of the second.
TEST(GameContent, TheFirstScenesSoundObjectFindsItsSourcesAndTheMusicFadesIn)
{
    OrvexEngine::GameObject* data = Find(Names::kGameDataObject);
    ASSERT_NE(data, nullptr);
    // Fatal, because the lines below read through the instance.
    ASSERT_EQ(GameDataManager::instance, data->GetComponent<GameDataManager>());
    EXPECT_EQ(GameDataManager::instance->startingHearts, 5);
    EXPECT_EQ(GameDataManager::instance->maxHearts, 5);

    OrvexEngine::GameObject* sound = Find(Names::kSoundObject);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(System::String::ToUtf8(sound->get_tag()), Names::kSoundObject) << "its tag is its name";
    auto* effects = sound->GetComponent<Game::SoundEffectsPlayer>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->gameData, GameDataManager::instance);
    EXPECT_EQ(effects->source18, ChildSource(data, 0));
    // Walks the fields as an array: index 0 is source01 and index 21 the twenty-second. This
    // relies on the 22 pointers being declared one after another, so a field put between them
    // would be read as a source.
    OrvexEngine::AudioSource** sources = &effects->source01;
    for (int i = 0; i < 22; ++i)
        EXPECT_NE(sources[i], nullptr) << "source " << i + 1;
    EXPECT_EQ(effects->source09->get_volume(), 0.5f);
    EXPECT_EQ(effects->basePitch, 0.5f);

    auto* music = sound->GetComponent<Game::MusicPlayer>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->worldTracks->get_Count(), 3);
    ASSERT_EQ(music->musicSource, ChildSource(data, 1));
    EXPECT_TRUE(music->musicSource->get_isPlaying());
    // Each frame may leave the volume as it was but must not lower it. The check after the loop
    // then proves that it has left zero.
    float volume = music->musicSource->get_volume();
    EXPECT_LT(volume, 0.2f) << "the fade has only begun";
    for (int frame = 0; frame < 10; ++frame)
    {
        in_process_player::RunFrame();
        EXPECT_GE(music->musicSource->get_volume(), volume);
        volume = music->musicSource->get_volume();
    }
    EXPECT_GT(volume, 0.0f);
}

TEST(GameContent, TheFirstManagerOutlivesTheLoadOfTheSecondSceneWhoseCopyIsGone)
{
    // Takes the manager left by the first scene, so this test needs that scene to be the one still
    // open.
    GameDataManager* first = GameDataManager::instance;
    ASSERT_NE(first, nullptr);
    // Marks to be read back after the load: a manager that was kept but reset would pass the
    // pointer comparison and fail on these.
    first->coins = 40;
    first->worldNumber = 2;
    LoadScene("Second");
    ASSERT_EQ(System::String::ToUtf8(reinterpret_cast<OrvexEngine::Object*>(first)->get_name()), Names::kGameDataObject);
    // Destruction takes effect at the end of a frame, so a whole frame has to pass before the
    // managers are counted.
    in_process_player::RunFrame();
    EXPECT_EQ(GameDataManager::instance, first);
    // A pointer can stay non-null after its object has been destroyed, so the engine's own
    // conversion to bool is asked as well.
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(first)) << "the first manager is alive";
    EXPECT_EQ(first->coins, 40);
    EXPECT_EQ(first->worldNumber, 2);
    System::SZArray<GameDataManager*>* managers = OrvexEngine::Object::FindObjectsOfType<GameDataManager>();
    ASSERT_EQ(managers->Length(), 1) << "the second scene's copy destroyed itself";
    EXPECT_EQ(managers->At(0), first);
    EXPECT_EQ(Find(Names::kSoundObject), nullptr) << "the first scene's other objects went with it";
}

// The conversation asset is loaded from the resources, whichever scene is open.
TEST(GameContent, TheConversationAssetLoadsAndEveryConversationRunsToItsEnd)
{
    using Game::ConversationSystem;
    ConversationSystem::Initialize();
    Game::ConversationEvents* relay = ConversationSystem::Events;
    ASSERT_NE(relay, nullptr);
    ConversationSystem::Initialize();
    EXPECT_EQ(ConversationSystem::Events, relay) << "the second call does nothing";

    Game::ConversationDatabase* database = Game::DatabaseHolder::current;
    ASSERT_NE(database, nullptr);
    const int32_t count = database->conversations->get_Count();
    // With 37 conversations the last index is 36, the one the tutorial test opens.
    ASSERT_GE(count, 37);
    EXPECT_GE(database->globals->bools->get_Count(), 3);
    EXPECT_GE(database->globals->floats->get_Count(), 3);
    EXPECT_GE(database->globals->strings->get_Count(), 1);
    for (int32_t index = 0; index < count; ++index)
    {
        Game::Conversation* conversation = Game::DatabaseHolder::GetConversation(index);
        // The globals outlive a conversation. Flag 0 must be false beforehand, or the check at the
        // end could pass on the previous conversation's value; number 0 holds the tutorial's
        // stage, and a leftover would open it midway.
        ConversationSystem::SetBool(0, false);
        ConversationSystem::SetFloat(0, 0.0f);
        ConversationSystem::StartConversation(index);
        // Taps on the first answer, and frames for the waits (timed by the real clock), until the end.
        for (int step = 0; step < 400 && Game::ConversationRunner::currentConversation != nullptr; ++step)
        {
            // At most 400 steps, each sleeping at least 5 ms, give a conversation two seconds or
            // more of real time before it counts as stuck.
            ConversationSystem::ContinueConversation();
            in_process_player::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(Game::ConversationRunner::currentConversation, nullptr) << System::String::ToUtf8(conversation->name);
        EXPECT_TRUE(ConversationSystem::GetBool(0)) << System::String::ToUtf8(conversation->name) << " sets flag 0 at its end";
    }
}

TEST(GameContent, TheGuidedTutorialResumesAtItsStage)
{
    using Game::ConversationSystem;
    constexpr int32_t kTutorial = 36;
    ConversationSystem::Initialize();
    // Stage 0, so that the tutorial opens at its beginning whatever an earlier test left behind.
    ConversationSystem::SetFloat(0, 0.0f);
    ConversationSystem::StartConversation(kTutorial);
    ConversationSystem::ContinueConversation();
    ConversationSystem::ContinueConversation();
    EXPECT_EQ(ConversationSystem::GetFloat(0), 2.0f) << "two stages passed";
    // Remembered by address: after two taps the stage is 2 and this is the third node, which the
    // restart must find again from the stored number alone.
    Game::ConversationNode* third = Game::ConversationRunner::currentNode;

    ConversationSystem::StartConversation(kTutorial);

    EXPECT_EQ(Game::ConversationRunner::currentNode, third) << "reopened at the third stage";
    // It stops after stage 4 and after stage 5 for their lessons, and resumes at each.
    for (const float lesson : {4.0f, 5.0f})
    {
        // Three taps are the limit, and the loop leaves sooner once the conversation stops, so no
        // tap is sent to a closed one.
        for (int tap = 0; tap < 3 && Game::ConversationRunner::currentConversation != nullptr; ++tap)
            ConversationSystem::ContinueConversation();
        EXPECT_EQ(ConversationSystem::GetFloat(0), lesson);
        EXPECT_EQ(Game::ConversationRunner::currentConversation, nullptr) << "stopped for lesson " << lesson;
        ConversationSystem::StartConversation(kTutorial);
        // The next round needs an open conversation; without one its loop would not tap at all.
        ASSERT_NE(Game::ConversationRunner::currentConversation, nullptr);
    }
    // The stage is 5 here, and one tap for each of the two stages brings it to 7. The tap after
    // the check closes the conversation.
    for (int stage = 6; stage <= 7; ++stage)
        ConversationSystem::ContinueConversation();
    EXPECT_EQ(ConversationSystem::GetFloat(0), 7.0f);
    ConversationSystem::ContinueConversation();
    EXPECT_EQ(Game::ConversationRunner::currentConversation, nullptr);
}
}  // namespace
