/*
 * Feeds a TagManager hand-built streams and checks the tags, layers and sorting layers it ends up
 * with. The fixture makes a fresh, reset manager for each test, and Read() replaces its state from
 * bytes laid out as tags, then layers, then sorting layers. Other tests write the manager back to
 * bytes, load the older one-field-per-layer layout, or reach the manager through the global
 * context. Together they fix which built-in names and numbers stored data cannot override.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Builds streamed tag-manager bytes by hand: int32 counts, strings padded to 4 bytes.
class TagManagerBytes
{
public:
    // Appends the value in the machine's own byte order. Returning the builder lets calls be
    // chained in stream order.
    TagManagerBytes& Int(int32_t value)
    {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        m_Bytes.insert(m_Bytes.end(), raw, raw + 4);
        return *this;
    }
    // Writes the length without padding, then the characters, then zeros up to a multiple of 4.
    // Padding goes by the size of the whole buffer, which works because every append leaves it
    // aligned: "A" takes 4 + 1 + 3 = 8 bytes, and an empty string only the 4 of its length.
    TagManagerBytes& String(const std::string& text)
    {
        Int(int32_t(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    TagManagerBytes& Strings(const std::vector<std::string>& texts)
    {
        Int(int32_t(texts.size()));
        for (const std::string& text : texts)
            String(text);
        return *this;
    }
    // Each entry is its name followed by its ID, so the padding of the name comes before the ID.
    TagManagerBytes& SortingLayers(const std::vector<SortingLayerEntry>& entries)
    {
        Int(int32_t(entries.size()));
        for (const SortingLayerEntry& entry : entries)
            String(entry.name).Int(int32_t(entry.uniqueID));
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// Gives a full list of 32 layer names, empty except where named. Indices must be 0 to 31, since
// they are not checked.
std::vector<std::string> UserLayers(const std::vector<std::pair<int, std::string>>& named)
{
    std::vector<std::string> layers(32);
    for (const auto& entry : named)
        layers[entry.first] = entry.second;
    return layers;
}

class TagManagerTest : public testing::Test
{
protected:
    // Reset() puts the default tags and layers in place, which the tests rely on before and after
    // reading.
    void SetUp() override
    {
        manager = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(manager, nullptr);
        manager->Reset();
    }
    void TearDown() override { DeleteObject(manager); }

    void Read(const TagManagerBytes& bytes)
    {
        // The reader must stop exactly at the end of the bytes; a field skipped or read twice
        // would otherwise go unnoticed.
        size_t end = ReadTransferBytes<StreamReadTransfer>(*manager, bytes.Bytes());
        EXPECT_EQ(end, bytes.Bytes().size());
    }

    TagManager* manager = nullptr;
};

TEST_F(TagManagerTest, DefaultsNameTheBuiltInTagsAndLayers)
{
    struct TagCase { const char* name; int tag; };
    // Number 4 is a gap between the built-in tags, and an unknown name gives -1.
    const TagCase kTags[] = {{"Untagged", 0}, {"Respawn", 1}, {"Finish", 2}, {"EditorOnly", 3},
                             {"MainCamera", 5}, {"Player", 6}, {"GameController", 7}, {"NoSuchTag", -1}};
    for (const TagCase& c : kTags)
        EXPECT_EQ(manager->TagFromName(c.name), c.tag) << c.name;
    EXPECT_EQ(manager->TagToName(6), "Player");
    EXPECT_EQ(manager->TagToName(4), "");

    const char* kLayers[8] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
    for (uint32_t layer = 0; layer < 8; ++layer)
        EXPECT_EQ(manager->LayerToName(layer), kLayers[layer]) << layer;

    // Stops the test here if the list is empty, as the next checks index into it.
    ASSERT_EQ(manager->GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetSortingLayers()[0].uniqueID, 0u);
}

TEST_F(TagManagerTest, LayerOutOfBoundsLogsAndGivesEmptyName)
{
    LogCapture log;
    // 32 is the first index past the end, and -1 wraps to the largest unsigned value; each logs
    // one error.
    EXPECT_EQ(manager->LayerToName(32), "");
    EXPECT_EQ(manager->LayerToName(uint32_t(-1)), "");
    EXPECT_EQ(log.CountOf("Layer index out of bounds"), 2u);
    EXPECT_TRUE(log.Contains("Layer index out of bounds", kLogTypeError));
}

TEST_F(TagManagerTest, StoredUserTagsSkipEmptyNames)
{
    Read(TagManagerBytes().Strings({"A", "", "B"}).Strings(UserLayers({})).SortingLayers({{"Default", 0}}));
    // User tags are numbered from 20000 in stored order, and an empty name uses up no number, so
    // "B" gets 20001 and not 20002.
    EXPECT_EQ(manager->TagFromName("A"), 20000);
    EXPECT_EQ(manager->TagFromName("B"), 20001);
    EXPECT_EQ(manager->TagToName(20001), "B");
    EXPECT_EQ(manager->TagFromName(""), -1);
}

TEST_F(TagManagerTest, WritingAfterReadingStoresOnlyNonEmptyUserTags)
{
    Read(TagManagerBytes().Strings({"A", "", "B"}).Strings(UserLayers({{8, "Ground"}})).SortingLayers({{"Default", 0}}));
    std::vector<uint8_t> written = WriteTransferBytes(*manager);

    // The stream left layers 0 to 7 empty, yet the built-in names are written out, next to the
    // stored "Ground".
    std::vector<std::string> expectedLayers = UserLayers({{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                                          {4, "Water"}, {5, "UI"}, {8, "Ground"}});
    TagManagerBytes expected;
    expected.Strings({"A", "B"}).Strings(expectedLayers).SortingLayers({{"Default", 0}});
    EXPECT_EQ(written, expected.Bytes());
}

TEST_F(TagManagerTest, StoredUserTagNamedLikeBuiltInTagKeepsBuiltInNumber)
{
    LogCapture log;
    Read(TagManagerBytes().Strings({"Player"}).Strings(UserLayers({})).SortingLayers({{"Default", 0}}));
    EXPECT_EQ(log.CountOf("Default GameObject Tag: Player already registered"), 1u);
    // The two directions differ after a clash: the name still leads to the built-in 6, while
    // number 20000 also gives back "Player".
    EXPECT_EQ(manager->TagFromName("Player"), 6);
    EXPECT_EQ(manager->TagToName(20000), "Player");
}

TEST_F(TagManagerTest, StoredLayersCannotRenameBuiltInLayers)
{
    // Every slot tries to rename its layer, and a 33rd entry goes beyond the 32 layers. That entry
    // must still be consumed, since Read() checks the end position.
    std::vector<std::string> layers(32, "Renamed");
    layers[9] = "Enemies";
    layers.push_back("PastTheEnd");
    LogCapture quiet;   // the repeated user-layer name is reported once per layer
    Read(TagManagerBytes().Strings({}).Strings(layers).SortingLayers({{"Default", 0}}));
    EXPECT_EQ(manager->LayerToName(0), "Default");
    // Layer 3 is reserved although it has no name, so the stored name is dropped here too.
    EXPECT_EQ(manager->LayerToName(3), "");
    EXPECT_EQ(manager->LayerToName(5), "UI");
    EXPECT_EQ(manager->LayerToName(8), "Renamed");
    EXPECT_EQ(manager->LayerToName(9), "Enemies");
    EXPECT_EQ(manager->LayerToName(31), "Renamed");
}

TEST_F(TagManagerTest, SortingLayerValuesAreRelativeToTheDefaultLayer)
{
    Read(TagManagerBytes().Strings({}).Strings(UserLayers({})).SortingLayers({{"B", 7}, {"Default", 0}, {"F", 9}}));
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    struct Case { uint32_t uniqueID; int32_t value; bool valid; };
    // A value is the layer's index minus the index of the default layer: "B" gives 0 - 1 = -1 and
    // "F" gives 2 - 1 = 1. An unknown ID gives 0 just as the default layer does, so only the
    // validity check tells them apart.
    const Case kCases[] = {{7, -1, true}, {9, 1, true}, {0, 0, true}, {12345, 0, false}};
    for (const Case& c : kCases)
    {
        EXPECT_EQ(manager->GetSortingLayerValueFromUniqueID(c.uniqueID), c.value) << c.uniqueID;
        EXPECT_EQ(manager->IsSortingLayerUniqueIDValid(c.uniqueID), c.valid) << c.uniqueID;
    }
}

TEST_F(TagManagerTest, SortingLayersWithoutDefaultGetOneInsertedFirst)
{
    Read(TagManagerBytes().Strings({}).Strings(UserLayers({})).SortingLayers({{"Back", 3}, {"Front", 4}}));
    const std::vector<SortingLayerEntry>& layers = manager->GetSortingLayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "Default");
    EXPECT_EQ(layers[0].uniqueID, 0u);
    EXPECT_EQ(layers[1].name, "Back");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
    // The inserted default moves "Front" from index 1 to 2, and its value is 2 - 0 = 2.
    EXPECT_EQ(manager->GetSortingLayerValueFromUniqueID(4), 2);
}

// The old layout stored one string field per layer.
struct Version1TagManagerData
{
    std::vector<std::string> tags{"Legacy"};
    // The "X" names would show up in the manager if stored built-in layers were applied.
    std::string builtin[8] = {"Default", "X", "X", "X", "X", "X", "X", "X"};
    std::string user[24];
    std::vector<SortingLayerEntry> sortingLayers{{"Default", 0}};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* kBuiltinNames[8] = {"Builtin Layer 0", "Builtin Layer 1", "Builtin Layer 2", "Builtin Layer 3",
                                               "Builtin Layer 4", "Builtin Layer 5", "Builtin Layer 6", "Builtin Layer 7"};
        // Built once and kept static. Entry i belongs to layer i + 8, so the names run from "User
        // Layer 8" to "User Layer 31".
        static std::vector<std::string> userNames = [] {
            std::vector<std::string> names;
            for (int i = 8; i < 32; ++i)
                names.push_back("User Layer " + std::to_string(i));
            return names;
        }();
        transfer.Transfer(tags, "tags");
        for (int i = 0; i < 8; ++i)
            transfer.Transfer(builtin[i], kBuiltinNames[i]);
        for (int i = 0; i < 24; ++i)
            transfer.Transfer(user[i], userNames[i].c_str());
        transfer.Transfer(sortingLayers, "m_SortingLayers");
    }
};

TEST_F(TagManagerTest, CheckedReadAcceptsVersion1Layers)
{
    Version1TagManagerData stored;
    // User layers start at 8, so layer 12 is element 4, transferred as "User Layer 12".
    stored.user[12 - 8] = "Twelve";
    CheckedReadTransferBytes(stored, *manager, 0, "TagManager");
    EXPECT_EQ(manager->TagFromName("Legacy"), 20000);
    EXPECT_EQ(manager->LayerToName(1), "TransparentFX");
    EXPECT_EQ(manager->LayerToName(12), "Twelve");
}

TEST_F(TagManagerTest, ReachedThroughTheManagerContext)
{
    SetManagerInContext(kTagManager, manager);
    EXPECT_EQ(GetTagManagerPtr(), manager);
    // Cleared before TearDown() deletes the manager, so that the context does not keep a pointer
    // to a deleted object.
    SetManagerInContext(kTagManager, nullptr);
}
}
