// The game data manager: one instance across scenes, its start-up steps, raising the world,
// and the two resets with their analytics events and files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/FrontEnd/Widgets/SlidingPanel.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/RecordedAnalytics.h"
#include "Game/Tests/GameDataTestSupport.h"
#include "Game/Tests/GameTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::GameDataManager;
using Game::SlidingPanel;
using Game::TitleScreenController;
using GameDataTest::FieldOf;
using nlohmann::json;
namespace Names = Game::Names;

// Runs managers in the base test world. A manager's start waits for the next RunFrame, so fields
// set between MakeManager and that frame are what the start sees. The static instance is shared by
// the managers in a test, so tests that replace the lasting one clear it by hand.
class GameDataManagerTest : public GameWorldTest
{
protected:
    // Analytics are stopped for each test, including those that never started them, and before the
    // base world goes.
    void TearDown() override
    {
        GameTest::StopAnalytics();
        GameWorldTest::TearDown();
    }

    // Adds a manager to a new object with the game data name, without running its start; owner,
    // when given, receives the native object so that a test can rename or destroy it.
    GameDataManager* MakeManager(GameObject** owner = nullptr)
    {
        GameObject& gameObject = MakeGameObject(Names::kGameDataObject);
        if (owner != nullptr)
            *owner = &gameObject;
        return Add<GameDataManager>(gameObject);
    }

    static void StartAnalytics() { GameTest::StartAnalytics(); }
    static std::vector<json> CustomEvents() { return GameTest::CustomEvents(); }
};

TEST_F(GameDataManagerTest, ACopyInALaterSceneDestroysItselfAndTheFirstManagerStaysAsItWas)
{
    GameObject* firstObject = nullptr;
    GameDataManager* first = MakeManager(&firstObject);
    RunFrame();
    ASSERT_EQ(GameDataManager::instance, first);
    const std::vector<int32_t> survivors = GetRuntimeSceneManager().GetDontDestroyOnLoadList();
    EXPECT_NE(std::find(survivors.begin(), survivors.end(), firstObject->GetInstanceID()), survivors.end())
        << "the first manager's object survives scene loads";
    // Marks the first manager with values that must still be there after the copy has come and
    // gone.
    first->worldNumber = 3;
    first->coins = 40;

    GameObject* copyObject = nullptr;
    GameDataManager* copy = MakeManager(&copyObject);
    // The ID is read while the object still exists; after the frame, looking it up is how the test
    // learns that the object is gone.
    const int copyID = copyObject->GetInstanceID();
    RunFrame();
    EXPECT_EQ(Object::IDToPointer(copyID), nullptr) << "the copy's game object is gone at the end of the frame";
    EXPECT_EQ(GameDataManager::instance, first);
    EXPECT_EQ(first->worldNumber, 3);
    EXPECT_EQ(first->coins, 40);
    EXPECT_TRUE(copy->optionToggle) << "the copy's start ran on to its end";
}

// The scripts of a later scene find the game data by its object's name, which names the scene's
// copy as well as the manager that lives on: they take the manager, or what the name finds when
// there is none yet.
TEST_F(GameDataManagerTest, TheGameDataFoundByNameIsTheLastingManagerBeforeASceneCopy)
{
    GameObject* firstObject = nullptr;
    GameDataManager* first = MakeManager(&firstObject);
    EXPECT_EQ(Game::FindGameData(), first) << "no manager yet: the one the name finds";
    RunFrame();
    ASSERT_EQ(GameDataManager::instance, first);
    // Once the lasting object is renamed, a search by name can reach just the copy, so getting the
    // first manager back proves that the static instance is preferred.
    firstObject->SetName("LastingData");
    GameDataManager* copy = MakeManager();
    EXPECT_EQ(Game::FindGameData(), first) << "the name finds only the copy";
    EXPECT_EQ(Game::LivingGameData(copy), first);
    // With no instance, LivingGameData falls back to the manager it was given. The instance is put
    // back afterwards.
    GameDataManager::instance = nullptr;
    EXPECT_EQ(Game::LivingGameData(copy), copy);
    GameDataManager::instance = first;
}

TEST_F(GameDataManagerTest, StartOpensTheScreenThatASceneChangeOrAMenuReturnAskedFor)
{
    struct Case
    {
        bool sceneChange;
        bool menuReturn;
        bool titleBegun;
        bool menuSlidAway;
    };
    // With neither flag set, no screen opens. When both are set the scene change wins: the title
    // begins and the menu stays where it was.
    const Case cases[] = {{false, false, false, false}, {true, false, true, false}, {true, true, true, false}, {false, true, false, true}};
    for (const Case& c : cases)
    {
        GameTest::RecordedCalls().clear();
        GameObject& startScreenObject = MakeGameObject(Names::kStartScreenObject);
        GameObject& menuObject = MakeGameObject(Names::kMenuObject);
        GameObject* managerObject = nullptr;
        auto* recorder = Add<GameTest::CallRecorder>(startScreenObject);
        auto* title = Add<TitleScreenController>(startScreenObject);
        // One recorder fills all four slots, so whatever the title screen calls on them lands in a
        // single list, where the fade is looked for.
        title->fader = title->introAnimator = recorder;
        title->bossReturnObject = title->returnMenuObject = recorder;
        auto* menu = Add<SlidingPanel>(menuObject);
        menu->hiddenX = -745.0f;
        // Starts away from hiddenX, so a target of -745 afterwards can only come from the menu
        // having been sent away.
        menu->targetX = 99.0f;
        GameDataManager* manager = MakeManager(&managerObject);
        manager->sceneChangeFlag = c.sceneChange;
        manager->menuReturnFlag = c.menuReturn;
        RunFrame();
        const std::vector<std::string>& calls = GameTest::RecordedCalls();
        const bool faded = std::find(calls.begin(), calls.end(), Names::kFadeFromColorMethod) != calls.end();
        EXPECT_EQ(faded, c.titleBegun) << c.sceneChange << c.menuReturn;
        EXPECT_EQ(menu->targetX == -745.0f, c.menuSlidAway) << c.sceneChange << c.menuReturn;
        EXPECT_FALSE(manager->sceneChangeFlag && manager->menuReturnFlag) << "each request clears the other";
        // The next case makes objects with the same names, so these must be gone before the start
        // searches for them.
        for (GameObject* gameObject : {&startScreenObject, &menuObject, managerObject})
            DestroyObjectImmediate(gameObject, true);
        // The static pointer outlives the destroyed object; cleared, it lets the next case's
        // manager become the first one.
        GameDataManager::instance = nullptr;
    }
    // Without the object the request names, the start ends in the null-reference error.
    GameDataManager* alone = MakeManager();
    alone->menuReturnFlag = true;
    // Capturing begins before the frame, because the error raised in the start is logged during it
    // and does not reach the test as an exception.
    LogCapture logs;
    RunFrame();
    EXPECT_TRUE(logs.ContainsSubstring("NullReferenceException"));
}

TEST_F(GameDataManagerTest, StartSetsTheSerializerSwitchOnThePhone)
{
    // The environment belongs to the whole process, so a value left by an earlier test must be
    // removed or the check would prove nothing.
    unsetenv(Names::kSerializerVariable);
    MakeManager();
    RunFrame();
    ASSERT_NE(std::getenv(Names::kSerializerVariable), nullptr) << "this player is the phone's";
    EXPECT_STREQ(std::getenv(Names::kSerializerVariable), Names::kSerializerValue);
}

TEST_F(GameDataManagerTest, RaisingTheWorldSavesOnlyWhenItRises)
{
    GameDataManager* manager = MakeManager();
    RunFrame();
    manager->worldNumber = 3;
    manager->musicResumeTime = 12.5f;
    // Raising 3 to 3 is no rise, so the music time stays at 12.5 and no save file appears.
    GameDataManager::RaiseWorldNumber(3);
    EXPECT_EQ(manager->musicResumeTime, 12.5f);
    EXPECT_FALSE(std::filesystem::exists(SavePath(Names::kMainSaveFile))) << "nothing written";

    manager->worldNumber = 2;
    // Going from 2 to 3 is a rise: it clears the music time and writes the save.
    GameDataManager::RaiseWorldNumber(3);
    EXPECT_EQ(manager->worldNumber, 3);
    EXPECT_EQ(manager->musicResumeTime, 0.0f);
    // This second manager is loaded without a frame of its own, so its world number comes from the
    // file and not from the first manager.
    GameDataManager* loaded = MakeManager();
    loaded->Load();
    EXPECT_EQ(loaded->worldNumber, 3) << "written";
    // The save folder holds exactly one entry, so the save leaves no extra file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFolder()), {}), 1);
}

TEST_F(GameDataManagerTest, ResetProgressSendsTheTwoEventsDeletesTheProgressFilesKeepsScoresAndSaves)
{
    GameTest::StartAnalytics();
    GameDataManager* manager = MakeManager();
    RunFrame();
    // The values differ from what the reset should leave, so a field that is wrongly kept or
    // wrongly cleared shows up below.
    manager->startingHearts = 5;
    manager->progressValueA = 7;
    manager->lastNodeState = 4;
    manager->worldNumber = 3;
    manager->mapHidden = true;
    manager->goalReached = true;
    manager->progressValueD = 250;
    manager->lastScore = 80;
    manager->bestScore = 95;
    manager->hitCount = 6;
    manager->coins = 30;
    manager->currentHearts = 1;
    manager->maxHearts = 9;
    manager->shopChoice = 3;
    manager->shopFlag22 = true;
    manager->musicOff = true;
    manager->offerSlotB = 12;
    manager->introSeen = true;
    manager->levelFromMap = true;
    // Both progress files are written first, so that their absence after the reset means they were
    // deleted.
    Game::SavedGameFile::Write(Names::kPurchasedItemsFile, xelcor::New<Game::PurchasedItemsData>());
    Game::SavedGameFile::Write(Names::kMapProgressFile, xelcor::New<Game::MapProgressData>());
    // Drops the events sent during start-up, leaving just the two from the reset to be counted.
    SessionDoubles::Bridge().events.clear();

    manager->ResetProgress();
    const std::vector<json> events = GameTest::CustomEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], Names::kProgressResetEvent);
    // The event carries the values from before the reset, such as progress 7 and world 3, so it
    // has to be built before the fields are cleared.
    EXPECT_EQ(events[0]["entries"], json({{Names::kProgressKey, 7},
                                          {Names::kLastNodeKey, 4},
                                          {Names::kWorldKey, 3},
                                          {Names::kMapHiddenKey, true},
                                          {Names::kMapArrivedKey, false},
                                          {Names::kGoalReachedKey, true},
                                          {Names::kResultsFlagKey, false}}));
    EXPECT_EQ(events[1]["name"], Names::kProgressResetTotalEvent);
    // The total reported is progressValueD, 250, and not the current balance of 30 coins.
    EXPECT_EQ(events[1]["entries"], json({{Names::kCoinTotalKey, 250}}));

    EXPECT_FALSE(std::filesystem::exists(SavePath(Names::kPurchasedItemsFile)));
    EXPECT_FALSE(std::filesystem::exists(SavePath(Names::kMapProgressFile)));
    EXPECT_EQ(manager->resetCount, 1);
    // Current hearts go up from 1 and the maximum comes down from 9, both to the 5 in
    // startingHearts.
    EXPECT_EQ(manager->currentHearts, 5) << "the starting hearts";
    EXPECT_EQ(manager->maxHearts, 5);
    EXPECT_EQ(manager->worldNumber, 0);
    EXPECT_EQ(manager->coins, 0);
    // Not everything returns to zero: progressValueA goes from 7 to 1, and shopChoice from 3 to 1.
    EXPECT_EQ(manager->progressValueA, 1);
    EXPECT_EQ(manager->shopChoice, 1);
    EXPECT_FALSE(manager->shopFlag22);
    EXPECT_FALSE(manager->goalReached);
    EXPECT_FALSE(manager->levelFromMap);
    EXPECT_EQ(manager->lastScore, 80) << "scores and settings are kept";
    EXPECT_EQ(manager->bestScore, 95);
    EXPECT_EQ(manager->hitCount, 6);
    EXPECT_EQ(manager->progressValueD, 250);
    EXPECT_TRUE(manager->musicOff);
    EXPECT_TRUE(manager->introSeen);
    EXPECT_EQ(manager->offerSlotB, 12);

    GameDataManager* loaded = MakeManager();
    loaded->Load();
    EXPECT_EQ(loaded->resetCount, 1) << "the reset was saved";
    EXPECT_EQ(loaded->bestScore, 95);
    EXPECT_EQ(loaded->coins, 0) << "with the cleared balance";
}

TEST_F(GameDataManagerTest, AfterAFullResetARestartStartsFromTheConstructorValues)
{
    GameObject* owner = nullptr;
    GameDataManager* manager = MakeManager(&owner);
    RunFrame();
    manager->worldNumber = 4;
    manager->bestScore = 300;
    manager->hitCount = 9;
    manager->progressValueD = 70;
    manager->progressFlagG = true;
    manager->shopFlag9 = true;
    manager->coins = 120;
    // Saved first, so there is a main file holding these values for the full reset to remove.
    manager->Save();
    manager->FullReset();
    EXPECT_FALSE(std::filesystem::exists(SavePath(Names::kMainSaveFile)));

    // A restart: a new process's manager, on a fresh object.
    DestroyObjectImmediate(owner, true);
    GameDataManager::instance = nullptr;
    GameDataManager* restarted = MakeManager();
    // The reference for the comparison: its object is inactive before the script is added, so its
    // start never runs and its fields keep the constructor's values.
    GameObject& inactive = MakeGameObject("NeverStarted");
    inactive.SetActive(false);
    GameDataManager* constructed = Add<GameDataManager>(inactive);
    RunFrame();
    ASSERT_EQ(GameDataManager::instance, restarted);
    // Walks the class's own field records, so a new int, bool or float field is compared without a
    // change here. Static fields and fields of other types are passed over.
    for (const XelcorField* field : GameDataManager::Class()->fields)
    {
        if ((field->flags & kFieldStatic) != 0)
            continue;
        const std::string name = field->name;
        // The start sets these two itself, so they may differ from the constructor's values and
        // are checked separately after the loop.
        if (name == "maxHearts" || name == "optionToggle")
            continue;
        const XelcorTypeCode code = XelcorTypeCode(field->type->typeCode);
        if (code == kTypeInt32)
            EXPECT_EQ(FieldOf<int32_t>(restarted, field->name), FieldOf<int32_t>(constructed, field->name)) << name;
        else if (code == kTypeBoolean)
            EXPECT_EQ(FieldOf<bool>(restarted, field->name), FieldOf<bool>(constructed, field->name)) << name;
        else if (code == kTypeSingle)
            EXPECT_EQ(FieldOf<float>(restarted, field->name), FieldOf<float>(constructed, field->name)) << name;
    }
    EXPECT_EQ(restarted->maxHearts, 5) << "as every start sets it";
    EXPECT_TRUE(restarted->optionToggle);
}
}  // namespace
