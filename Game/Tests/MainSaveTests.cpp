// The main save of the game data manager: the file against the hand-made fixture of the
// published record layouts, the fixture read back, the best score, and the faults a save file
// meets (refused files, failed writes).
#include <filesystem>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/GameDataTestSupport.h"
#include "Game/Tests/GameTestWorld.h"
#include "Game/Tests/MainSaveFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::GameDataManager;
using GameDataTest::BytesOf;
using GameDataTest::FieldOf;
using GameDataTest::WriteBytes;
using MainSaveFixture::kMembers;
using MainSaveFixture::Member;

// Marks the two members that are not compared with a manager field of the same name. The first of
// them carries the coin balance, which has a test of its own.
bool IsReserved(const std::string& name)
{
    return name == "reservedValueA" || name == "reservedValueB";
}

// Compares the text, not the pointers. An unknown name gives 53, one past the last member, and
// callers use the result as an index straight away, so the name must be spelled as in the table.
size_t IndexOf(const char* name)
{
    for (size_t i = 0; i < std::size(kMembers); ++i)
        if (std::string(kMembers[i].name) == name)
            return i;
    return std::size(kMembers);
}

// Fills the manager's fields by name, with the type taken from the table. The coins keep the
// manager's own value, since the reserved members are passed over.
void SetMembers(GameDataManager* manager, const std::vector<int32_t>& values)
{
    for (size_t i = 0; i < std::size(kMembers); ++i)
    {
        if (IsReserved(kMembers[i].name))
            continue;
        if (kMembers[i].isBoolean)
            FieldOf<bool>(manager, kMembers[i].name) = values[i] != 0;
        else
            FieldOf<int32_t>(manager, kMembers[i].name) = values[i];
    }
}

// Turns a boolean into 0 or 1, so that it compares directly with the fixture's values.
int32_t MemberOf(GameDataManager* manager, const Member& member)
{
    return member.isBoolean ? int32_t(FieldOf<bool>(manager, member.name)) : FieldOf<int32_t>(manager, member.name);
}

// Each MakeManager call adds a new manager on a new object, while the save folder stays the same.
// Saving with one and loading with the next is how these tests act out a restart.
class MainSaveTest : public GameWorldTest
{
protected:
    GameDataManager* MakeManager() { return Add<GameDataManager>(MakeGameObject(Game::Names::kGameDataObject)); }
    std::string MainSave() const { return SavePath(Game::Names::kMainSaveFile); }
};

TEST_F(MainSaveTest, TheMainSaveIsOneRecordOfTheFiftyThreeMembersInThePublishedLayout)
{
    GameDataManager* manager = MakeManager();
    const std::vector<int32_t> values = MainSaveFixture::DistinctValues();
    SetMembers(manager, values);
    manager->Save();

    std::vector<int32_t> saved = values;
    // Saving raises the best score to the last one, so the file holds 900 where the manager was
    // given 700.
    saved[IndexOf("bestScore")] = values[IndexOf("lastScore")];
    const std::vector<uint8_t> bytes = BytesOf(MainSave());
    // Compares the whole file. The checks after it name single parts, which helps to find where a
    // difference lies.
    EXPECT_EQ(bytes, MainSaveFixture::File(saved));
    const std::vector<uint8_t> header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17), header);
    EXPECT_EQ(bytes[17], 12) << "a library record";
    // The library record takes 6 bytes besides its name: one for the record type, four for the id
    // and one for the name's length. The name has 66 characters, so the class record starts at 17
    // + 6 + 66 = 89.
    EXPECT_EQ(bytes[17 + 6 + std::string(MainSaveFixture::kLibrary).size()], 5) << "then the class record";
    EXPECT_EQ(bytes.back(), 0x0B);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFolder()), {}), 1) << "no temporary file is left";
}

TEST_F(MainSaveTest, TheHandMadeFileLoadsEveryMemberButProgressFlagB)
{
    std::vector<int32_t> values = MainSaveFixture::DistinctValues();
    // The fixture gives this member 0 because its position is odd. It has to be 1 in the file, or
    // a load that leaves it out would look the same as one that reads it.
    values[IndexOf("progressFlagB")] = 1;
    WriteBytes(MainSave(), MainSaveFixture::File(values));
    GameDataManager* manager = MakeManager();
    manager->Load();
    for (size_t i = 0; i < std::size(kMembers); ++i)
    {
        const std::string name = kMembers[i].name;
        if (IsReserved(name))
            continue;
        const int32_t expected = name == "progressFlagB" ? 0 : values[i];
        EXPECT_EQ(MemberOf(manager, kMembers[i]), expected) << name;
    }
    // Loading keeps the stored pair as it is, even with the best score below the last; the two are
    // brought together on saving.
    EXPECT_EQ(manager->bestScore, 700) << "the stored best score, below the stored last score";
    EXPECT_EQ(manager->lastScore, 900);
}

TEST_F(MainSaveTest, TheCoinBalanceSurvivesARestartInTheFirstReservedMember)
{
    GameDataManager* manager = MakeManager();
    manager->coins = 122;
    manager->Save();
    // A new manager saves zeros except for the coins and two shop members that start with other
    // values, which are taken from the manager itself.
    std::vector<int32_t> expected(std::size(kMembers), 0);
    expected[IndexOf("reservedValueA")] = 122;
    expected[IndexOf("shopChoice")] = manager->shopChoice;
    expected[IndexOf("shopValue4")] = manager->shopValue4;
    EXPECT_EQ(BytesOf(MainSave()), MainSaveFixture::File(expected)) << "the record keeps its 53 members";
    GameDataManager* restarted = MakeManager();
    restarted->Load();
    EXPECT_EQ(restarted->coins, 122);

    // A file from before the balance was kept holds 0 there, the balance of a start with no save.
    WriteBytes(MainSave(), MainSaveFixture::File(MainSaveFixture::DistinctValues()));
    GameDataManager* older = MakeManager();
    older->Load();
    EXPECT_EQ(older->coins, 0);
    // The 100 from the file shows that it was really read, so the 0 coins come from the file too.
    EXPECT_EQ(older->worldNumber, MainSaveFixture::DistinctValues()[IndexOf("worldNumber")]);
}

TEST_F(MainSaveTest, TheBestScoreSavedIsTheLargerOfBestAndLastAndNeverBelowZero)
{
    struct Case
    {
        int32_t best;
        int32_t last;
        int32_t saved;
    };
    // In the third case the larger of -5 and -7 is -5, which is raised to 0 for the best score,
    // while the last score is stored as -7.
    const Case cases[] = {{700, 900, 900}, {900, 700, 900}, {-5, -7, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        GameDataManager* manager = MakeManager();
        manager->bestScore = c.best;
        manager->lastScore = c.last;
        manager->Save();
        GameDataManager* loaded = MakeManager();
        loaded->Load();
        EXPECT_EQ(loaded->bestScore, c.saved) << c.best << " " << c.last;
        EXPECT_EQ(loaded->lastScore, c.last);
    }
}

TEST_F(MainSaveTest, ARefusedFileIsLoggedOnceWithItsPathAndReasonAndChangesNothing)
{
    const std::vector<uint8_t> good = MainSaveFixture::File(MainSaveFixture::DistinctValues());
    std::vector<uint8_t> renamed = good;
    // Changes the first letter of the class name, 6 bytes into the class record, and leaves the
    // rest of the file valid.
    renamed[17 + 6 + std::string(MainSaveFixture::kLibrary).size() + 6] = 'Z';
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each reason is the part of the log that tells the cases apart. In the last one the first
    // byte is the letter s, code 115, which is read as a record type.
    std::vector<Case> cases = {
        {"empty", {}, "Attempting to deserialize an empty stream."},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 10), "the data ends inside the member values"},
        {"another class", {}, "the class is 'PurchasedItemsData', not 'GameSaveData'"},
        {"another class name", renamed, "the class is 'ZameSaveData', not 'GameSaveData'"},
        {"text", {'s', 'a', 'v', 'e', 'd'}, "record type 115 stands where the header belongs"},
    };
    // A real file of another class, written under the main save's name and copied into the third
    // case. This has to come before the loop, which overwrites the file.
    Game::SavedGameFile::Write(Game::Names::kMainSaveFile, xelcor::New<Game::PurchasedItemsData>());
    cases[2].bytes = BytesOf(MainSave());
    for (const Case& c : cases)
    {
        WriteBytes(MainSave(), c.bytes);
        GameDataManager* manager = MakeManager();
        // Both differ from the fixture's 100 and 900, so even a partly applied load would show.
        manager->worldNumber = 4;
        manager->lastScore = 12;
        // Starts after the setup, so the count covers the load alone.
        LogCapture logs;
        manager->Load();
        EXPECT_EQ(manager->worldNumber, 4) << c.what;
        EXPECT_EQ(manager->lastScore, 12) << c.what;
        // Stops the test here if the count is wrong, since the next step takes the first entry.
        ASSERT_EQ(logs.Count(), 1u) << c.what;
        const CapturedLog& entry = logs.Entries()[0];
        EXPECT_EQ(entry.type, kLogTypeError) << c.what;
        // A search from the end that may begin no later than position 0 succeeds only if the
        // message starts with this text.
        EXPECT_EQ(entry.message.rfind("The saved game file '" + MainSave() + "' was not read and is left as it is: ", 0), 0u)
            << entry.message;
        EXPECT_NE(entry.message.find(c.reason), std::string::npos) << c.what << ": " << entry.message;
        EXPECT_EQ(BytesOf(MainSave()), c.bytes) << c.what << ": the file stays until a save replaces it";
    }
}

TEST_F(MainSaveTest, StartUpGoesOnPastARefusedMainSave)
{
    const std::vector<uint8_t> good = MainSaveFixture::File(MainSaveFixture::DistinctValues());
    // Forty bytes hold the 17 of the header and end inside the library name.
    WriteBytes(MainSave(), std::vector<uint8_t>(good.begin(), good.begin() + 40));
    GameDataManager* manager = MakeManager();
    manager->worldNumber = 2;
    LogCapture logs;
    // The manager loads by itself during its first frame, so this tests the start-up and not a
    // direct call to Load.
    RunFrame();
    EXPECT_EQ(GameDataManager::instance, manager);
    // The fixture stores 0 for this member, so the true value can only come from the start-up
    // steps.
    EXPECT_TRUE(manager->optionToggle) << "the steps after the load ran";
    EXPECT_EQ(manager->worldNumber, 2);
    EXPECT_EQ(logs.Count(), 1u);
    EXPECT_FALSE(logs.ContainsSubstring("Exception"));

    // The next save replaces the file, and a later start reads it.
    manager->worldNumber = 5;
    manager->Save();
    GameDataManager* later = MakeManager();
    later->Load();
    EXPECT_EQ(later->worldNumber, 5);
}

// Makes the save fail at two points, first when the temporary file is created and then when it
// replaces the main save.
TEST_F(MainSaveTest, AWriteThatFailsLeavesTheOldFileWhole)
{
    GameDataManager* manager = MakeManager();
    manager->worldNumber = 1;
    manager->Save();
    const std::vector<uint8_t> old = BytesOf(MainSave());
    manager->worldNumber = 2;
    // A folder where the temporary file would go makes its creation fail.
    std::filesystem::create_directory(MainSave() + ".tmp");
    EXPECT_EQ(GameTest::RaisedClassOf([&] { manager->Save(); }), "IOException");
    EXPECT_EQ(BytesOf(MainSave()), old);
    // The failed write does not roll back the manager, so the change can still be saved later.
    EXPECT_EQ(manager->worldNumber, 2);
    std::filesystem::remove(MainSave() + ".tmp");

    // A destination that cannot be replaced fails at the rename: the temporary file goes.
    std::filesystem::remove(MainSave());
    std::filesystem::create_directory(MainSave());
    EXPECT_EQ(GameTest::RaisedClassOf([&] { manager->Save(); }), "IOException");
    EXPECT_FALSE(std::filesystem::exists(MainSave() + ".tmp"));
    std::filesystem::remove(MainSave());
    // With the obstacles gone, the same manager saves normally: a failed write leaves nothing
    // behind that blocks the next one.
    manager->Save();
    GameDataManager* loaded = MakeManager();
    loaded->Load();
    EXPECT_EQ(loaded->worldNumber, 2);
}

TEST_F(MainSaveTest, AFirstStartWithNoFilesWritesNothing)
{
    GameDataManager* manager = MakeManager();
    // Two frames, so that a write made after the start-up frame would also be seen.
    RunFrame();
    RunFrame();
    EXPECT_EQ(GameDataManager::instance, manager);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFolder()), {}), 0);
    EXPECT_EQ(manager->maxHearts, 5);
    EXPECT_EQ(manager->shopValue4, 5);
}
}  // namespace
