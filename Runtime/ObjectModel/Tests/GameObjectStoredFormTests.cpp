/*
 * Checks the bytes, type tree, pointer remapping and reading of game objects, including data of an
 * older version. Expected streams are assembled by hand and compared with the writer's output or
 * given to the readers. The fixture supplies a game object with a transform and a light; since
 * component references are stored as instance IDs, these objects must stay alive while a copy is
 * read back and resolves them.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Little-endian bytes laid out by hand, as the stream format defines them.
class ExpectedBytes
{
public:
    // Copies the value as it lies in memory, which gives little-endian output only on a
    // little-endian host. Callers name T explicitly because it sets the stored width. No padding
    // is added.
    template <class T>
    ExpectedBytes& Add(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    // A string is its length, its characters without a terminator, then zeros up to a multiple of
    // four. The padding counts from the start of the whole buffer, not of the string: after a
    // four-byte layer, "Child" ends at 4 + 4 + 5 = 13 and is padded to 16.
    ExpectedBytes& Text(const std::string& text)
    {
        Add<int32_t>(int32_t(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    // The reference points into this builder, so a result taken from a temporary builder has to be
    // copied before the statement ends.
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// Exchanges two instance IDs and passes others through, so applying it twice restores the start.
// Each request is recorded with its flags in the order it arrives.
class SwapIDs : public GenerateIDFunctor
{
public:
    SwapIDs(int a, int b) : m_A(a), m_B(b) {}
    int32_t GenerateInstanceID(int32_t id, uint32_t metaFlags) override
    {
        seen.push_back({id, metaFlags});
        return id == m_A ? m_B : id == m_B ? m_A : id;
    }
    std::vector<std::pair<int32_t, uint32_t>> seen;

private:
    int m_A;
    int m_B;
};

class GameObjectStoredFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_GameObject = NewGameObjectWithTransform("Hero", false, &m_Transform);
        m_Light = NewTestObject<TestLight>();
        m_GameObject->AddComponentInternal(m_Light);
        m_GameObject->SetLayer(5);
        m_GameObject->SetTag(3);
        m_GameObject->SetActive(true);
    }
    void TearDown() override { DeleteGameObjectAndComponents(m_GameObject); }

    GameObject* m_GameObject = nullptr;
    TestTransform* m_Transform = nullptr;
    TestLight* m_Light = nullptr;
};
}

TEST_F(GameObjectStoredFormTest, WritesComponentsLayerNameTagAndActiveFlagInOrder)
{
    // Each component takes 16 bytes: a class ID (4 for the transform, 108 for the light), then a
    // reference made of a 32-bit instance ID and a 64-bit zero. The stream is 4 + 2 * 16 + 4 + 8 +
    // 2 + 1 = 51 bytes, with no padding after the last field.
    std::vector<uint8_t> written = WriteTransferBytes(*m_GameObject);
    ExpectedBytes expected;
    expected.Add<int32_t>(2)
        .Add<int32_t>(4).Add<int32_t>(m_Transform->GetInstanceID()).Add<int64_t>(0)
        .Add<int32_t>(108).Add<int32_t>(m_Light->GetInstanceID()).Add<int64_t>(0)
        .Add<uint32_t>(5)
        .Text("Hero")
        .Add<uint16_t>(3)
        .Add<uint8_t>(1);
    EXPECT_EQ(written, expected.Bytes());

    // With the flag 0x4000 the component list is left out entirely, count included, and the
    // remaining 15 bytes start at the layer.
    std::vector<uint8_t> withoutHierarchy = WriteTransferBytes(*m_GameObject, 0x4000);
    ExpectedBytes expectedWithoutHierarchy;
    expectedWithoutHierarchy.Add<uint32_t>(5).Text("Hero").Add<uint16_t>(3).Add<uint8_t>(1);
    EXPECT_EQ(withoutHierarchy, expectedWithoutHierarchy.Bytes());
}

TEST_F(GameObjectStoredFormTest, ReadingResolvesTheComponentPointersAtOnce)
{
    std::vector<uint8_t> written = WriteTransferBytes(*m_GameObject);
    GameObject* copy = NewTestObject<GameObject>();
    size_t end = ReadTransferBytes<StreamReadTransfer>(*copy, written);
    EXPECT_EQ(end, written.size());
    ASSERT_EQ(copy->GetComponentCount(), 2);
    EXPECT_EQ(copy->GetComponentAtIndex(0), m_Transform);
    EXPECT_EQ(copy->GetComponentAtIndex(1), m_Light);
    EXPECT_EQ(copy->GetComponentClassIDAtIndex(1), 108);
    EXPECT_STREQ(copy->GetName(), "Hero");
    EXPECT_EQ(copy->GetLayer(), 5u);
    EXPECT_EQ(copy->GetTag(), 3);
    EXPECT_TRUE(copy->IsActive());
    // The copy refers to the fixture's own transform and light, so it is deleted alone; deleting
    // its components as well would leave the fixture with dangling pointers.
    DeleteObject(copy);

    std::vector<uint8_t> component = WriteTransferBytes(*m_Light);
    EXPECT_EQ(component, ExpectedBytes().Add<int32_t>(m_GameObject->GetInstanceID()).Add<int64_t>(0).Bytes());
    TestLight* detached = NewTestObject<TestLight>();
    ReadTransferBytes<StreamReadTransfer>(*detached, component);
    EXPECT_EQ(detached->GetGameObject(), m_GameObject);
    DeleteObject(detached);
}

TEST_F(GameObjectStoredFormTest, TypeTreeNamesEveryFieldWithItsType)
{
    TypeTree tree;
    GenerateTypeTree(*m_GameObject, "GameObject", tree, 0);
    TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "GameObject");
    EXPECT_EQ(root.GetNode().m_Version, 4);

    std::vector<std::pair<std::string, std::string>> fields;
    // Collecting the fields in a list and comparing it whole also catches extra, missing or
    // reordered fields.
    for (TypeTreeIterator field = root.FirstChild(); field; field = field.NextSibling())
        fields.push_back({field.GetName(), field.GetType()});
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"m_Component", "vector"},
                                                                         {"m_Layer", "unsigned int"},
                                                                         {"m_Name", "string"},
                                                                         {"m_Tag", "UInt16"},
                                                                         {"m_IsActive", "bool"}}));
    TypeTreeIterator components = root.FirstChild();
    EXPECT_EQ(components.GetNode().m_MetaFlag & 0x10041u, 0x10041u);
    // Goes from the vector to its child, then past that node's first child to the element
    // description named "data".
    TypeTreeIterator pair = components.FirstChild().FirstChild().NextSibling();
    EXPECT_STREQ(pair.GetName(), "data");
    EXPECT_STREQ(pair.GetType(), "pair");
    EXPECT_STREQ(pair.FirstChild().GetType(), "int");
    EXPECT_STREQ(pair.FirstChild().NextSibling().GetName(), "second");
    EXPECT_STREQ(pair.FirstChild().NextSibling().GetType(), "PPtr<Component>");
}

TEST_F(GameObjectStoredFormTest, RemappingWithWriteBackRepointsTheImmediatePointers)
{
    SwapIDs swap(m_Transform->GetInstanceID(), m_Light->GetInstanceID());
    // Without write-back the functor is still asked about each reference, but its answers are
    // dropped, so the components stay as they were. The flags it receives are those of the
    // m_Component field.
    RemapTransfer collect(swap, 0, false);
    m_GameObject->TransferRemap(collect);
    EXPECT_EQ(m_GameObject->GetComponentAtIndex(0), m_Transform);
    ASSERT_EQ(swap.seen.size(), 2u);
    EXPECT_EQ(swap.seen[0], (std::pair<int32_t, uint32_t>{m_Transform->GetInstanceID(), 0x10041u}));

    // With write-back the answers are stored: the slot holding the transform's ID gets the
    // light's, and the other way round. The pointers follow immediately, without another load
    // step.
    RemapTransfer rewrite(swap, 0, true);
    m_GameObject->TransferRemap(rewrite);
    EXPECT_EQ(m_GameObject->GetComponentAtIndex(0), m_Light);
    EXPECT_EQ(m_GameObject->GetComponentAtIndex(1), m_Transform);
    // Put the list back as it was, for the clean-up.
    m_GameObject->TransferRemap(rewrite);
    EXPECT_EQ(m_GameObject->GetComponentAtIndex(0), m_Transform);
}

namespace
{
// A game object as data of version 3 stored it: the same fields, an older version number.
struct GameObjectVersion3
{
    // Stays empty, so the read has no component references to resolve.
    std::vector<std::pair<int32_t, TransferTestReference>> m_Component;
    uint32_t m_Layer = 9;
    std::string m_Name = "Old";
    uint16_t m_Tag = 0;
    bool m_IsActive = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The current game object writes version 4, so 3 is what marks this data as old to the
        // checked reader. The field names match the current ones.
        transfer.SetVersion(3);
        transfer.Transfer(m_Component, "m_Component", 0x10041);
        transfer.Transfer(m_Layer, "m_Layer");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Tag, "m_Tag");
        transfer.Transfer(m_IsActive, "m_IsActive");
    }
};
}

TEST(GameObjectCheckedRead, OldDataMakesPrefabGameObjectsActive)
{
    for (bool persistent : {true, false})
    {
        GameObjectVersion3 stored;
        GameObject* gameObject = NewTestObject<GameObject>();
        // Must be set before the read, because the outcome depends on it: the stored flag is false
        // in both rounds, yet a persistent object ends up active while the other keeps the stored
        // value.
        gameObject->SetIsPersistent(persistent);
        CheckedReadTransferBytes(stored, *gameObject, 0, "GameObject");
        EXPECT_STREQ(gameObject->GetName(), "Old");
        EXPECT_EQ(gameObject->GetLayer(), 9u);
        EXPECT_EQ(gameObject->IsActive(), persistent) << persistent;
        gameObject->SetIsPersistent(false);
        DeleteObject(gameObject);
    }
}

// The game object keeps short names inside itself and its layer in two bytes: names on both
// sides of that room come back as written, through the streamed reader's in-place path and the
// checked reader's general one, and a stored layer beyond two bytes stays out of range.
TEST(GameObjectStoredNameAndLayer, ComeBackAsWrittenThroughEveryReader)
{
    struct Case
    {
        std::string name;
        uint32_t layer;
        uint32_t expectedLayer;
    };
    // The names cover empty, short, exactly 15 characters, 16, and well beyond. Layer 65535 is the
    // largest that two bytes hold, and 70000 is held at that limit instead of wrapping to 4464.
    const Case kCases[] = {
        {"", 0, 0},
        {"Child", 31, 31},
        {std::string(15, 'f'), 7, 7},
        {std::string(16, 's'), 65535, 65535},
        {"A game object name longer than its inline room", 70000, 65535},
    };
    for (const Case& c : kCases)
    {
        const std::vector<uint8_t> bytes =
            ExpectedBytes().Add<uint32_t>(c.layer).Text(c.name).Add<uint16_t>(9).Add<uint8_t>(1).Bytes();
        GameObject* streamed = NewTestObject<GameObject>();
        EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*streamed, bytes, 0x4000), bytes.size()) << c.name;
        EXPECT_EQ(std::string(streamed->GetName()), c.name);
        EXPECT_EQ(streamed->GetLayer(), c.expectedLayer) << c.name;
        EXPECT_EQ(streamed->GetTag(), 9);
        EXPECT_TRUE(streamed->IsActive());
        // A layer that was cut can't be written back as it came: 70000 would return as 65535 and
        // the bytes would differ. The checked read below uses this object as its source, so it has
        // the same condition.
        if (c.layer == c.expectedLayer)
        {
            EXPECT_EQ(WriteTransferBytes(*streamed, 0x4000), bytes) << c.name;
        }

        GameObject* checked = NewTestObject<GameObject>();
        // Starts from a long name, so the read has to replace it with shorter ones and even with
        // an empty one.
        checked->SetName("previous name, long enough for a block");
        if (c.layer == c.expectedLayer)
        {
            CheckedReadTransferBytes(*streamed, *checked, 0x4000);
            EXPECT_EQ(std::string(checked->GetName()), c.name);
            EXPECT_EQ(checked->GetLayer(), c.layer);
        }
        DeleteObject(checked);
        DeleteObject(streamed);
    }
}

// A name length running past the object is not read in place: the general read reports the
// corruption and leaves the name empty, as for any other string.
TEST(GameObjectStoredNameAndLayer, ANameRunningPastTheObjectReadsEmpty)
{
    // The length claims 40 characters, but only the eight bytes added next follow it.
    std::vector<uint8_t> bytes = ExpectedBytes().Add<uint32_t>(2).Add<int32_t>(40).Bytes();
    bytes.insert(bytes.end(), {'s', 'h', 'o', 'r', 't', 0, 0, 0});
    GameObject* read = NewTestObject<GameObject>();
    read->SetName("Old");
    {
        LogCapture log;
        ReadTransferBytes<StreamReadTransfer>(*read, bytes, 0x4000);
        EXPECT_TRUE(log.ContainsSubstring("corrupted"));
    }
    // The earlier name "Old" must not survive a failed read. The layer comes before the name in
    // the stream, so it still arrives.
    EXPECT_STREQ(read->GetName(), "");
    EXPECT_EQ(read->GetLayer(), 2u);
    DeleteObject(read);
}
