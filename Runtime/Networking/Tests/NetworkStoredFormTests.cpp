// The network manager's stored settings and the network view's stored fields through the
// streamed and checked readers and the writer, against hand-made bytes.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Tests/MultiplayerTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Adds the value's bytes as they lie in memory, without padding or alignment between values, so
// the expected bytes follow the machine's own byte order.
void Append(Bytes& bytes, const void* value, size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(value);
    bytes.insert(bytes.end(), begin, begin + size);
}
template <class T>
void Append(Bytes& bytes, T value)
{
    Append(bytes, &value, sizeof(T));
}

// Writes the object through the streamed writer and returns exactly the bytes produced. Finish
// comes before the copy so that the array holds the complete output.
template <class T>
Bytes StreamedBytesOf(T& object, const char* className)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    writer.TransferRoot(object, className);
    writer.GetStream().Finish();
    return Bytes(bytes.begin(), bytes.end());
}

// Reads the stored bytes into an existing object. The streamed form carries no field names, so the
// bytes must match the order and sizes of the object's current fields; a missing field would shift
// everything after it.
template <class T>
void ReadStreamed(T& object, const char* className, const Bytes& stored)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(stored.data(), stored.data() + stored.size());
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader(0);
    reader.GetStream().Init(source, 0, bytes.size());
    reader.TransferRoot(object, className);
}

// The settings as an older file stores them: no prefab table.
struct SettingsWithoutPrefabs
{
    // Both values are looked for after the checked read, which shows that they came from the old
    // bytes.
    int32_t m_DebugLevel = 2;
    float m_Sendrate = 30.0f;
    // The names must equal the manager's own field names: they go into the type tree, and the
    // checked reader uses them to find each value.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DebugLevel, "m_DebugLevel");
        transfer.Transfer(m_Sendrate, "m_Sendrate");
    }
};

// Gives each test its own manager, reset to defaults so that the expected bytes and table sizes
// start from a known state. TearDown deletes it, so a test that puts it in the manager context
// must take it out again first.
class NetworkStoredFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        manager = NewNetworkManager();
        manager->Reset();
    }
    void TearDown() override { DeleteObject(manager); }
    NetworkManager* manager = nullptr;
};

TEST_F(NetworkStoredFormTest, TheManagersSettingsAreStoredInOrder)
{
    manager->SetDebugLevel(1);
    manager->SetSendRate(20.0f);
    Bytes expected;
    Append(expected, int32_t(1));
    Append(expected, 20.0f);
    // The prefab table is empty and is stored as its count alone, which makes 4 + 4 + 4 = 12 bytes
    // in total.
    Append(expected, int32_t(0));
    EXPECT_EQ(StreamedBytesOf(*manager, "NetworkManager"), expected);
}

TEST_F(NetworkStoredFormTest, ARepeatedGUIDInTheStoredTableKeepsOneEntry)
{
    Bytes stored;
    Append(stored, int32_t(2));
    Append(stored, 10.0f);
    // The count is that of the stored entries, repeats included: three here, although only two
    // remain after the read.
    Append(stored, int32_t(3));
    // The GUIDs start with 7, 7 and 3. The repeat tests the merging, and putting 3 last makes the
    // stored order differ from the sorted order checked below.
    for (uint32_t first : {7u, 7u, 3u})
    {
        for (uint32_t word : {first, 0u, 0u, 1u})
            Append(stored, word);
        // A null prefab reference, 4 + 8 bytes after the GUID's 16, so each entry takes 28 bytes.
        Append(stored, int32_t(0));
        Append(stored, int64_t(0));
    }
    ReadStreamed(*manager, "NetworkManager", stored);
    EXPECT_EQ(manager->GetDebugLevel(), 2);
    EXPECT_EQ(manager->GetSendRate(), 10.0f);
    ASSERT_EQ(manager->GetAssetToPrefab().size(), 2u);
    EXPECT_EQ(manager->GetAssetToPrefab().begin()->first.data[0], 3u);   // ordered by the words
}

TEST_F(NetworkStoredFormTest, ACheckedReadWithoutThePrefabTableKeepsIt)
{
    NetworkAssetGUID guid;
    guid.data[0] = 5;
    // Put in before the read. The old layout has no table, so this entry must survive; a null
    // prefab will do because only the size is checked.
    manager->GetAssetToPrefab()[guid] = PPtr<GameObject>();
    SettingsWithoutPrefabs old;
    TypeTree tree;
    // The tree is made from the old struct but under the manager's class name, so it describes the
    // bytes as stored and not the manager's present fields.
    GenerateTypeTree(old, "NetworkManager", tree, 0);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    writer.TransferRoot(old, "NetworkManager");
    writer.GetStream().Finish();

    MemoryCacheReader source(bytes);
    // The reader is given the stored layout and matches it against the manager's fields, so a
    // field absent from the tree leaves the member as it was.
    CheckedReadTransfer reader(tree.Root(), 0);
    reader.Init(source, 0, bytes.size());
    reader.TransferRoot(*manager, "NetworkManager");
    EXPECT_EQ(manager->GetDebugLevel(), 2);
    EXPECT_EQ(manager->GetSendRate(), 30.0f);
    EXPECT_EQ(manager->GetAssetToPrefab().size(), 1u);
}

TEST_F(NetworkStoredFormTest, AfterLoadRebuildsTheReversePrefabTable)
{
    GameObject* prefab = NewListenerObject(false);
    NetworkAssetGUID guid;
    guid.data[2] = 9;
    manager->GetAssetToPrefab()[guid] = PPtr<GameObject>(prefab);
    // Only the GUID-to-prefab table was filled above. AfterLoad derives the opposite direction
    // from it, keyed by the prefab's instance ID, so the prefab must be alive at this point.
    manager->AfterLoad(0);
    ASSERT_EQ(manager->GetPrefabToAsset().count(prefab->GetInstanceID()), 1u);
    EXPECT_TRUE(manager->GetPrefabToAsset().at(prefab->GetInstanceID()) == guid);
    DestroyListenerObject(prefab);
}

TEST_F(NetworkStoredFormTest, AViewKeepsItsSynchronisationAndIDButNotTheLevelPrefix)
{
    // The manager stays in the context for as long as the view exists and is taken out before
    // TearDown deletes it.
    SetManagerInContext(kNetworkManager, manager);
    GameObject* gameObject = CreateGameObjectWithTransform("Stored");
    auto* view = static_cast<NetworkView*>(AddComponent(*gameObject, NetworkView::kClassID, nullptr));
    // Not attached: the read also brings the stored game-object reference.
    auto* copy = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    view->SetStateSynchronization(NetworkView::kUnreliable);
    NetworkViewID id;
    id.SetSceneID(12);
    // A prefix other than 0, so that its loss in the stored form can be seen: 3 goes in and 0
    // comes back in the copy.
    id.SetLevelPrefix(3);
    view->SetViewID(id);

    const Bytes stored = StreamedBytesOf(*view, "NetworkView");
    // Guards the subtraction below: size() is unsigned, so fewer than 8 bytes would wrap round to
    // a huge offset.
    ASSERT_GE(stored.size(), 8u);
    uint32_t tail[2];
    // The last 8 bytes are the whole stored ID, two 32-bit words. memcpy is used because the
    // offset need not be aligned for uint32_t.
    std::memcpy(tail, stored.data() + stored.size() - 8, 8);
    EXPECT_EQ(tail[0], 12u);   // m_ID, then m_Type
    EXPECT_EQ(tail[1], NetworkViewID::kSceneType);
    ReadStreamed(*copy, "NetworkView", stored);
    EXPECT_EQ(copy->GetStateSynchronization(), NetworkView::kUnreliable);
    EXPECT_EQ(copy->GetViewID().m_ID, 12u);
    EXPECT_EQ(copy->GetViewID().m_LevelPrefix, 0u);
    // The copy was never added to the game object, so destroying that would not remove it.
    DeleteObject(copy);
    DestroyObjectImmediate(gameObject, true);
    SetManagerInContext(kNetworkManager, nullptr);
}
}  // namespace

namespace
{
TEST_F(NetworkStoredFormTest, ADuplicatedSceneViewIDIsReplacedByOneAboveTheHighest)
{
    SetManagerInContext(kNetworkManager, manager);
    std::vector<NetworkView*> views;
    // The gap between 3 and 5 matters: the replacement must be 5 + 1 = 6, not the free 4.
    for (uint32_t sceneID : {3u, 5u})
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Scene view");
        views.push_back(static_cast<NetworkView*>(AddComponent(*gameObject, NetworkView::kClassID, nullptr)));
        NetworkViewID id;
        id.SetSceneID(sceneID);
        views.back()->SetViewID(id);
    }
    NetworkViewID duplicate;
    duplicate.SetSceneID(3);
    LogCapture logs;
    // Asks whether the second view, which holds 5, may take 3. The first view already has that ID,
    // so a new one is returned and the refused one is logged.
    const NetworkViewID fixed = manager->ValidateSceneViewID(*views[1], duplicate);
    EXPECT_TRUE(logs.Contains("Fixing invalid scene view ID SceneID: 3 Level Prefix: 0", kLogTypeLog));
    EXPECT_TRUE(fixed.IsSceneID());
    EXPECT_EQ(fixed.m_ID, 6u);
    // Its own ID, unique, stays.
    EXPECT_TRUE(manager->ValidateSceneViewID(*views[0], views[0]->GetViewID()) == views[0]->GetViewID());
    for (NetworkView* view : views)
        DestroyObjectImmediate(view->GetGameObject(), true);
    SetManagerInContext(kNetworkManager, nullptr);
}
}  // namespace

namespace
{
TEST_F(NetworkStoredFormTest, TheDataBuildersManagerFileHoldsANewProjectsSettings)
{
    // The file readers go through the persistent manager's file system.
    CreatePersistentManager();
    // Destroys the persistent manager on every way out of the test, including the early return of
    // a failed ASSERT. Locals go in reverse order, so the folder declared after it is removed
    // first.
    struct PersistentManagerScope
    {
        ~PersistentManagerScope() { DestroyPersistentManager(); }
    } persistentManagerScope;
    TemporaryFolder folder;
    ASSERT_TRUE(WritePlayerManagerFiles(folder.Path(), std::vector<std::string>{}));
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    ASSERT_EQ(file->InitializeRead(folder.Child("globalgamemanagers"), nullptr, kSerializedFileCacheBlockSize, 0, 0, -1),
              kSerializedFileOpened);
    // Values that the stored ones must replace.
    manager->SetDebugLevel(2);
    manager->SetSendRate(40.0f);
    // The stored table is present but empty, so this entry must go, unlike in the checked read,
    // where the table is absent and the entry stays.
    manager->GetAssetToPrefab()[NetworkAssetGUID{{1, 2, 3, 4}}] = PPtr<GameObject>(77);
    LogCapture logs;
    // The manager's object is stored in the file under its manager index plus one.
    file->ReadObject(kNetworkManager + 1, false, false, nullptr, nullptr, *manager);
    file->Release();
    // The read must log nothing at all, not even a warning about the layout.
    EXPECT_EQ(logs.Count(), 0u);
    EXPECT_EQ(manager->GetDebugLevel(), 0);
    EXPECT_EQ(manager->GetSendRate(), 15.0f);
    EXPECT_TRUE(manager->GetAssetToPrefab().empty());
}
}  // namespace

namespace
{
// Compares two separate descriptions of the same layout, the data builder's plain struct and the
// engine's component. If a field is added or moved in one of them only, the bytes differ.
TEST_F(NetworkStoredFormTest, TheDataBuildersViewIsStoredAsTheEnginesViewIs)
{
    auto* view = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    view->SetStateSynchronization(NetworkView::kUnreliable);
    NetworkViewID id;
    id.SetSceneID(21);
    view->SetViewID(id);
    // Only the two values set on the view are set here. The other fields keep their defaults, so
    // the comparison also covers those defaults, including the reference to a game object, which
    // neither side sets.
    StoredNetworkView stored;
    stored.m_StateSynchronization = NetworkView::kUnreliable;
    stored.m_ViewID.m_ID = 21;
    const Bytes built = StreamedBytesOf(stored, "NetworkView");
    EXPECT_EQ(built, StreamedBytesOf(*view, "NetworkView"));

    auto* copy = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Equal bytes could still be read wrongly, so the builder's bytes also go through the engine's
    // reader.
    ReadStreamed(*copy, "NetworkView", built);
    EXPECT_EQ(copy->GetStateSynchronization(), NetworkView::kUnreliable);
    // The whole ID can be compared because no level prefix was set; the prefix is not stored and
    // would be lost.
    EXPECT_TRUE(copy->GetViewID() == id);
    DeleteObject(copy);
    DeleteObject(view);
}
}  // namespace
