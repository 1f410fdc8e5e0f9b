// The save files with lists: the map progress as the published records lay it out, its lists
// of none, one and many ids read back, the restore rule of a map not yet walked, and the other
// two records through the shared file procedure.
#include <string>
#include <vector>

#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/FrontEnd/Saves/SecondaryProgressData.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/GameDataTestSupport.h"
#include "Game/Tests/GameTestWorld.h"
#include "Game/Tests/MainSaveFixture.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Tests/Support/PublishedRecordBytes.h"

namespace
{
using Game::MapProgressData;
using GameDataTest::BytesOf;
using GameDataTest::WriteBytes;
using IdList = MapProgressData::IdList;

// Writes records through SavedGameFile and checks them in two ways: byte by byte against a stream
// laid out in the test, and by reading them back into a new object. The list names here and the
// pointers from ListsOf share one order, which is also the member order in the written map record,
// so an index means the same list in both and a change to one needs the same change in the other.
// The restore test goes a step further and passes the record it read on to an owner that already
// holds other values.
const char* const kListNames[] = {"visited", "goalPath", "stageKinds", "listD", "listE", "specialStages", "listG"};

std::vector<int32_t> ItemsOf(IdList* list)
{
    std::vector<int32_t> items;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        items.push_back(list->get_Item(i));
    return items;
}

// Appends without clearing, so the list must start empty to hold just these items.
void Fill(IdList* list, const std::vector<int32_t>& items)
{
    for (int32_t item : items)
        list->Add(item);
}

struct MapLists
{
    IdList* lists[7];
};

// The pointers are the record's own lists, so filling or restoring through them changes the
// record.
MapLists ListsOf(MapProgressData* data)
{
    return {{data->visited, data->goalPath, data->stageKinds, data->listD, data->listE, data->specialStages, data->listG}};
}

// The cast checks nothing, so the type passed to Read has to be the one cast to. The result is
// null when the file is missing.
MapProgressData* ReadMap()
{
    return reinterpret_cast<MapProgressData*>(
        Game::SavedGameFile::Read(Game::Names::kMapProgressFile, System::Type::Of<MapProgressData*>()));
}

class SaveRecordFileTest : public GameWorldTest
{
};

TEST_F(SaveRecordFileTest, TheMapsSevenListsAreMemberReferencesToListRecordsOfInt32Arrays)
{
    auto* map = xelcor::New<MapProgressData>();
    Fill(map->visited, {3, 4});
    Fill(map->goalPath, {9});
    map->stepCounter = 5;
    map->nextStepAt = 6;
    map->targetWorld = 2;
    Game::SavedGameFile::Write(Game::Names::kMapProgressFile, map);

    // Lists 3 to 9 as the record names them; visited's items (capacity 4), goalPath's (capacity
    // 4), and the one empty array the five untouched lists share.
    PublishedRecordBytes b;
    std::vector<std::string> members(std::begin(kListNames), std::end(kListNames));
    for (const char* name : {"stepCounter", "nextStepAt", "targetWorld"})
        members.push_back(name);
    b.HeaderAndLibrary(MainSaveFixture::kLibrary).RecordClass("MapProgressData", members);
    b.U8({3, 3, 3, 3, 3, 3, 3, 0, 0, 0});
    for (int i = 0; i < 7; ++i)
        b.Str(PublishedRecordBytes::kInt32ListClass);
    b.U8({8, 8, 8}).I32(2);
    // The record holds only the ids of its lists; the lists follow after the three integers, and
    // their arrays after them.
    for (int32_t id = 3; id <= 9; ++id)
        b.Reference(id);
    b.I32(5).I32(6).I32(2);
    // Each list names its array and how much of it is used: list 3 has 2 items in array 10, list 4
    // has 1 in array 11.
    b.FirstList(3, 10, 2, 2).LaterList(4, 3, 11, 1, 1);
    for (int32_t id = 5; id <= 9; ++id)
        b.LaterList(id, 3, 12, 0, 0);
    // Arrays are written at full capacity, so the unused slots appear as zeros after the ids.
    b.Array(10, {3, 4, 0, 0}).Array(11, {9, 0, 0, 0}).Array(12, {}).End();
    EXPECT_EQ(BytesOf(SavePath(Game::Names::kMapProgressFile)), b.data);
}

TEST_F(SaveRecordFileTest, ListsOfNoneOneAndManyIdsReadBack)
{
    const std::vector<std::vector<int32_t>> contents = {{}, {17}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}};
    auto* map = xelcor::New<MapProgressData>();
    // The three contents repeat over the seven lists: 0, 3 and 6 stay empty, 1 and 4 get one id, 2
    // and 5 get twenty, which outgrows the first capacity of 4.
    for (size_t i = 0; i < 7; ++i)
        Fill(ListsOf(map).lists[i], contents[i % contents.size()]);
    map->targetWorld = -3;
    Game::SavedGameFile::Write(Game::Names::kMapProgressFile, map);
    MapProgressData* read = ReadMap();
    ASSERT_NE(read, nullptr);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(ItemsOf(ListsOf(read).lists[i]), contents[i % contents.size()]) << kListNames[i];
    EXPECT_EQ(read->targetWorld, -3);
}

TEST_F(SaveRecordFileTest, AMapWithFewerThanTwoVisitedIdsRestoresOnlyItsThreeIntegers)
{
    struct Case
    {
        std::vector<int32_t> visited;
        bool listsRestored;
    };
    // One visited id is the last count that leaves the owner's lists alone, and two is the first
    // that restores them.
    const Case cases[] = {{{}, false}, {{4}, false}, {{4, 8}, true}};
    for (const Case& c : cases)
    {
        auto* saved = xelcor::New<MapProgressData>();
        Fill(saved->visited, c.visited);
        Fill(saved->specialStages, {6, 6});
        saved->stepCounter = 11;
        saved->nextStepAt = 12;
        saved->targetWorld = 3;
        Game::SavedGameFile::Write(Game::Names::kMapProgressFile, saved);

        // The owner's state before the load.
        auto* owner = xelcor::New<MapProgressData>();
        // Different from what was saved, so a list left alone, replaced or merely added to can be
        // told apart: after the third case visited is 4, 8 and not 1, 2, 3, 4, 8.
        Fill(owner->visited, {1, 2, 3});
        Fill(owner->specialStages, {9});
        ReadMap()->RestoreInto(ListsOf(owner).lists, owner->stepCounter, owner->nextStepAt, owner->targetWorld);
        EXPECT_EQ(ItemsOf(owner->visited), (c.listsRestored ? c.visited : std::vector<int32_t>{1, 2, 3})) << c.visited.size();
        EXPECT_EQ(ItemsOf(owner->specialStages), (c.listsRestored ? std::vector<int32_t>{6, 6} : std::vector<int32_t>{9}));
        EXPECT_EQ(owner->stepCounter, 11);
        EXPECT_EQ(owner->nextStepAt, 12);
        EXPECT_EQ(owner->targetWorld, 3);
    }
}

TEST_F(SaveRecordFileTest, TheBoughtItemsAndTheSecondKeepersRecordsReadBackFromTheirFiles)
{
    auto* items = xelcor::New<Game::PurchasedItemsData>();
    // The repeated 23 shows that the list keeps duplicates and their order.
    Fill(items->ownedItemIds, {23, 4, 23});
    Game::SavedGameFile::Write(Game::Names::kPurchasedItemsFile, items);
    auto* readItems = reinterpret_cast<Game::PurchasedItemsData*>(
        Game::SavedGameFile::Read(Game::Names::kPurchasedItemsFile, System::Type::Of<Game::PurchasedItemsData*>()));
    ASSERT_NE(readItems, nullptr);
    EXPECT_EQ(ItemsOf(readItems->ownedItemIds), (std::vector<int32_t>{23, 4, 23}));

    auto* keeper = xelcor::New<Game::SecondaryProgressData>();
    keeper->valueA = 8;
    keeper->valueB = -1;
    Game::SavedGameFile::Write(Game::Names::kSecondaryProgressFile, keeper);
    auto* readKeeper = reinterpret_cast<Game::SecondaryProgressData*>(
        Game::SavedGameFile::Read(Game::Names::kSecondaryProgressFile, System::Type::Of<Game::SecondaryProgressData*>()));
    ASSERT_NE(readKeeper, nullptr);
    EXPECT_EQ(readKeeper->valueA, 8);
    EXPECT_EQ(readKeeper->valueB, -1);

    // Relies on a save folder without a map file, though other tests here write one; this test
    // must not write it before this line.
    EXPECT_EQ(Game::SavedGameFile::Read(Game::Names::kMapProgressFile, System::Type::Of<MapProgressData*>()), nullptr)
        << "a missing file gives no record";
    Game::SavedGameFile::Delete(Game::Names::kPurchasedItemsFile);
    // The second delete finds no file and must pass quietly.
    Game::SavedGameFile::Delete(Game::Names::kPurchasedItemsFile);
    EXPECT_EQ(Game::SavedGameFile::Read(Game::Names::kPurchasedItemsFile, System::Type::Of<Game::PurchasedItemsData*>()),
              nullptr);
}
}  // namespace
