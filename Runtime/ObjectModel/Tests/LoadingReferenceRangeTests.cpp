#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/InlineDynamicArray.h"
#include "Runtime/ObjectModel/ImmediatePtr.h"
#include "Runtime/ObjectModel/LoadingReferenceRange.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr uint32_t kLoadingRead = kTransferOptionFileReferences | kTransferOptionLoadingPath;
constexpr int32_t kMarker = 0x5a5a5a5a;

// A load's range of local identifiers 1 to 3 (instance IDs 1000 + 2 x identifier) as the reading
// thread sees it: 1 is a queued asset, 2 a queued renderer, 3 not produced yet.
class LoadingReferenceRangeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Asset = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Renderer = Object::Produce(StoredTestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Objects[1] = m_Asset;
        m_Objects[2] = m_Renderer;
        m_Range = LoadingReferenceRange{1000, 3, LoadingTablePages{m_ObjectPages, m_StatePages}};
        t_LoadingReferenceRange = &m_Range;
    }
    void TearDown() override
    {
        t_LoadingReferenceRange = nullptr;
        DeleteObject(m_Asset);
        DeleteObject(m_Renderer);
    }

    Object* m_Asset = nullptr;
    Object* m_Renderer = nullptr;
    Object* m_Objects[4] = {};
    uint32_t m_States[4] = {};
    // One page is enough for identifiers this small.
    Object** m_ObjectPages[1] = {m_Objects};
    uint32_t* m_StatePages[1] = {m_States};
    LoadingReferenceRange m_Range;
};

// A stored reference followed by a marker, in either byte order.
std::vector<uint8_t> StoredReference(int32_t fileID, int64_t pathID, bool swapped)
{
    int32_t marker = kMarker;
    if (swapped)
    {
        SwapEndianBytes(fileID);
        SwapEndianBytes(pathID);
    }
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const auto& value) {
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(value));
    };
    add(fileID);
    add(pathID);
    add(marker);
    return bytes;
}

// What the reader's shortcut answers for the stored bytes, and how far it moved the cursor.
template <class Reader>
std::pair<Object*, size_t> TakeQueued(const std::vector<uint8_t>& bytes, size_t objectSize, uint32_t flags)
{
    dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
    MemoryCacheReader source(stored);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, objectSize);
    Object* object = transfer.TakeQueuedReference().object;
    return {object, transfer.GetStream().GetPosition()};
}

template <class Pointer>
Pointer ReadImmediate(const std::vector<uint8_t>& bytes)
{
    dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
    MemoryCacheReader source(stored);
    StreamReadTransfer transfer(kLoadingRead);
    transfer.GetStream().Init(source, 0, bytes.size());
    Pointer pointer;
    pointer.Transfer(transfer);
    int32_t marker = 0;
    transfer.Transfer(marker, "marker");
    EXPECT_EQ(kMarker, marker);
    transfer.GetStream().End();
    return pointer;
}
}  // namespace

// Only a same-file reference to a queued object of the range, read on the loading path, is
// taken; every other one is left unread for the general path.
TEST_F(LoadingReferenceRangeTest, OnlyQueuedObjectsOfTheRangeAreTakenFromTheirSlots)
{
    struct Case
    {
        int32_t fileID;
        int64_t pathID;
        uint32_t flags;
        int expected;   // 0 none, 1 the asset, 2 the renderer
    };
    const Case kCases[] = {
        {0, 1, kLoadingRead, 1},
        {0, 2, kLoadingRead, 2},
        {0, 3, kLoadingRead, 0},                               // not queued yet
        {0, 0, kLoadingRead, 0},                               // null
        {0, 4, kLoadingRead, 0},                               // past the range
        {0, -1, kLoadingRead, 0},
        {0, int64_t(1) << 32 | 1, kLoadingRead, 0},            // the low word alone would be in range
        {1, 1, kLoadingRead, 0},                               // another file
        {0, 1, kTransferOptionFileReferences, 0},              // not the loading path
        {0, 1, kTransferOptionLoadingPath, 0},                 // instance IDs, not file references
    };
    for (bool swapped : {false, true})
    {
        for (const Case& c : kCases)
        {
            SCOPED_TRACE(testing::Message() << "swapped " << swapped << " file " << c.fileID << " path " << c.pathID
                                            << " flags " << c.flags);
            const std::vector<uint8_t> bytes = StoredReference(c.fileID, c.pathID, swapped);
            auto [object, position] = swapped ? TakeQueued<SwappedStreamReadTransfer>(bytes, bytes.size(), c.flags)
                                              : TakeQueued<StreamReadTransfer>(bytes, bytes.size(), c.flags);
            Object* expected = c.expected == 1 ? m_Asset : c.expected == 2 ? m_Renderer : nullptr;
            EXPECT_EQ(expected, object);
            EXPECT_EQ(expected != nullptr ? 12u : 0u, position);
        }
    }
}

TEST_F(LoadingReferenceRangeTest, AReferenceCutByTheEndOfTheObjectIsLeftToTheCheckedRead)
{
    const std::vector<uint8_t> bytes = StoredReference(0, 1, false);
    for (size_t objectSize : {size_t(0), size_t(4), size_t(11)})
    {
        SCOPED_TRACE(objectSize);
        auto [object, position] = TakeQueued<StreamReadTransfer>(bytes, objectSize, kLoadingRead);
        EXPECT_EQ(nullptr, object);
        EXPECT_EQ(0u, position);
    }
}

// A typed pointer keeps the class check on objects taken from a slot: a reference to an object
// of another class reads as null, as through the instance ID. The check takes the class the slot
// keeps, and the object's own when the slot's was cleared (the object taken out meanwhile).
TEST_F(LoadingReferenceRangeTest, ImmediatePointersTakeSlotObjectsOfTheirClassOnly)
{
    for (bool slotsKeepClasses : {true, false})
    {
        SCOPED_TRACE(slotsKeepClasses);
        ThreadedActivationEntry(m_Objects[1], m_States[1]).Start(slotsKeepClasses ? m_Asset->GetClassID() : 0, true);
        ThreadedActivationEntry(m_Objects[2], m_States[2]).Start(slotsKeepClasses ? m_Renderer->GetClassID() : 0, true);
        EXPECT_EQ(m_Renderer, ReadImmediate<ImmediatePtr<StoredTestRenderer>>(StoredReference(0, 2, false)).Get());
        EXPECT_EQ(nullptr, ReadImmediate<ImmediatePtr<StoredTestRenderer>>(StoredReference(0, 1, false)).Get());
        EXPECT_EQ(m_Asset, ReadImmediate<ImmediatePtr<Object>>(StoredReference(0, 1, false)).Get());
        EXPECT_EQ(m_Renderer, ReadImmediate<ImmediatePtr<Object>>(StoredReference(0, 2, false)).Get());
        // Not queued and not registered: the general path finds nothing either.
        EXPECT_EQ(nullptr, ReadImmediate<ImmediatePtr<Object>>(StoredReference(0, 3, false)).Get());
    }
}

namespace
{
using QueuedPairList = InlineDynamicArray<std::pair<int32_t, ImmediatePtr<Object>>, 2>;

// A stored list of (key, reference) pairs followed by a marker, in either byte order.
std::vector<uint8_t> StoredPairList(const std::vector<std::pair<int32_t, int64_t>>& keysAndPaths, bool swapped)
{
    std::vector<uint8_t> bytes;
    auto add = [&bytes, swapped](auto value) {
        if (swapped)
            SwapEndianBytes(value);
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(value));
    };
    add(uint32_t(keysAndPaths.size()));
    for (const auto& [key, pathID] : keysAndPaths)
    {
        add(key);
        add(int32_t(0));
        add(pathID);
    }
    add(kMarker);
    return bytes;
}

template <class Reader>
QueuedPairList ReadPairList(const std::vector<uint8_t>& bytes, size_t objectSize, bool& markerFollowed)
{
    dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
    MemoryCacheReader source(stored);
    Reader transfer(kLoadingRead);
    transfer.GetStream().Init(source, 0, objectSize);
    QueuedPairList list;
    // What a list read over holds before: the read replaces it.
    list.push_back({77, ImmediatePtr<Object>(nullptr)});
    transfer.Transfer(list, "list");
    int32_t marker = 0;
    transfer.Transfer(marker, "marker");
    markerFollowed = marker == kMarker;
    transfer.GetStream().End();
    return list;
}
}  // namespace

// The list of one queued reference is read in one go; every other list (longer, empty, naming
// what is not queued) by the general read, with the same result either way.
TEST_F(LoadingReferenceRangeTest, PairListsReadTheSameWhetherTakenInOneGoOrNot)
{
    struct Case
    {
        std::vector<std::pair<int32_t, int64_t>> stored;
        std::vector<std::pair<int32_t, Object*>> expected;
    };
    const Case kCases[] = {
        {{{4, 1}}, {{4, m_Asset}}},
        {{{-9, 2}}, {{-9, m_Renderer}}},
        {{{4, 3}}, {{4, nullptr}}},   // not queued: the general read finds nothing
        {{{4, 0}}, {{4, nullptr}}},
        {{{4, 1}, {5, 2}}, {{4, m_Asset}, {5, m_Renderer}}},
        {{}, {}},
    };
    for (bool swapped : {false, true})
    {
        for (size_t i = 0; i < std::size(kCases); ++i)
        {
            SCOPED_TRACE(testing::Message() << "swapped " << swapped << " case " << i);
            const std::vector<uint8_t> bytes = StoredPairList(kCases[i].stored, swapped);
            bool markerFollowed = false;
            const QueuedPairList list = swapped ? ReadPairList<SwappedStreamReadTransfer>(bytes, bytes.size(), markerFollowed)
                                                : ReadPairList<StreamReadTransfer>(bytes, bytes.size(), markerFollowed);
            EXPECT_TRUE(markerFollowed);
            ASSERT_EQ(kCases[i].expected.size(), list.size());
            for (size_t e = 0; e < list.size(); ++e)
            {
                EXPECT_EQ(kCases[i].expected[e].first, list[e].first);
                EXPECT_EQ(kCases[i].expected[e].second, list[e].second.Get());
            }
        }
    }
}

// A one-pair list cut by the end of the object is not taken from the span: the general read
// reports the corruption.
TEST_F(LoadingReferenceRangeTest, APairListCutByTheEndOfTheObjectIsLeftToTheCheckedRead)
{
    const std::vector<uint8_t> bytes = StoredPairList({{4, 1}}, false);
    LogCapture log;
    bool markerFollowed = false;
    const QueuedPairList list = ReadPairList<StreamReadTransfer>(bytes, 16, markerFollowed);
    EXPECT_FALSE(markerFollowed);
    EXPECT_TRUE(list.empty() || list[0].second.Get() == nullptr);
    EXPECT_TRUE(log.ContainsSubstring("is corrupted!"));
}

// A range without a table of queued objects hands out none, whatever its identifiers.
TEST_F(LoadingReferenceRangeTest, ARangeWithoutATableTakesNoReference)
{
    const LoadingReferenceRange withoutTable(1000, 3, LoadingTablePages{});
    t_LoadingReferenceRange = &withoutTable;
    EXPECT_EQ(nullptr, FindQueuedForStoredReference(0, 1).object);
    const std::vector<uint8_t> bytes = StoredReference(0, 1, false);
    EXPECT_EQ(0u, TakeQueued<StreamReadTransfer>(bytes, bytes.size(), kLoadingRead).second);
    const LoadingReferenceRange emptyRange(1000, 0, LoadingTablePages{m_ObjectPages, m_StatePages});
    t_LoadingReferenceRange = &emptyRange;
    EXPECT_EQ(nullptr, FindQueuedForStoredReference(0, 0).object);
    EXPECT_EQ(nullptr, FindQueuedForStoredReference(0, 1).object);
}

// A thread reading beside the loading thread takes what the range answers and leaves every other
// reference null with its read marked deferred; a null reference is null for it too, and marks
// nothing.
TEST_F(LoadingReferenceRangeTest, AReaderBesideTheLoadingThreadDefersWhatTheRangeCannotAnswer)
{
    ThreadedActivationEntry(m_Objects[1], m_States[1]).Start(m_Asset->GetClassID(), true);
    struct Case
    {
        int32_t fileID;
        int64_t pathID;
        Object* expected;
        bool deferred;
    };
    const Case kCases[] = {
        {0, 1, m_Asset, false},
        {0, 0, nullptr, false},   // null
        {0, 3, nullptr, true},    // in the range, not produced yet
        {0, 4, nullptr, true},    // past the range
        {1, 1, nullptr, true},    // another file
        {1, 0, nullptr, false},   // null, whatever the file
    };
    bool deferred = false;
    m_Range.deferredRead = &deferred;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "file " << c.fileID << " path " << c.pathID);
        deferred = false;
        EXPECT_EQ(c.expected, ReadImmediate<ImmediatePtr<Object>>(StoredReference(c.fileID, c.pathID, false)).Get());
        EXPECT_EQ(c.deferred, deferred);
        deferred = false;
        const int32_t converted = ConvertSerializedReferenceToInstanceID(SerializedReference{c.fileID, c.pathID});
        EXPECT_EQ(c.fileID == 0 && c.pathID >= 1 && c.pathID <= 3 ? 1000 + 2 * int32_t(c.pathID) : 0, converted);
        EXPECT_EQ(c.deferred && converted == 0, deferred);
    }
    deferred = false;
    EXPECT_EQ(nullptr, Object::ResolveInstanceIDForRead(1006, true));
    EXPECT_TRUE(deferred);
    deferred = false;
    EXPECT_EQ(nullptr, Object::ResolveInstanceIDForRead(0, true));
    EXPECT_FALSE(deferred);
    m_Range.deferredRead = nullptr;
}
