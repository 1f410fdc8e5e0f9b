#include <gtest/gtest.h>

#include <map>

#include "Runtime/ObjectModel/ThreadedActivationQueue.h"

namespace
{
// The queue never looks into its objects: distinct addresses stand in for them.
Object* FakeObject(int n)
{
    static char storage[64];
    return reinterpret_cast<Object*>(&storage[n]);
}

void Queue(ThreadedActivationQueue& queue, int32_t instanceID, Object* object)
{
    auto [entry, inserted] = queue.Insert(instanceID);
    ASSERT_TRUE(inserted) << instanceID;
    entry->classID = instanceID;
    queue.SetObject(instanceID, *entry, object);
}

std::map<int32_t, Object*> Contents(const ThreadedActivationQueue& queue)
{
    std::map<int32_t, Object*> contents;
    queue.ForEach([&](int32_t instanceID, const ThreadedActivationEntry& entry) {
        EXPECT_EQ(instanceID, entry.classID) << "an entry reported under another instance ID";
        contents[instanceID] = entry.object;
    });
    return contents;
}

constexpr int32_t kFirst = 1000;   // a range for local identifiers 0..10: IDs 1000, 1002, ... 1020
}  // namespace

// Entries inside the load's range and outside it behave alike: found, counted, listed and
// taken out by instance ID; an ID of the range's odd gaps or past its end is an ordinary key.
TEST(ThreadedActivationQueue, EntriesInsideAndOutsideTheRangeAreFoundCountedAndErased)
{
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, 10, 11));
    const int32_t ids[] = {kFirst, kFirst + 8, kFirst + 20, kFirst + 1, kFirst + 22, 40, -6};
    for (int i = 0; i < 7; ++i)
        Queue(queue, ids[i], FakeObject(i));
    EXPECT_EQ(7u, queue.Size());
    EXPECT_FALSE(queue.Insert(kFirst + 8).second) << "an ID already queued is not new";
    for (int i = 0; i < 7; ++i)
    {
        ThreadedActivationEntry* entry = queue.Find(ids[i]);
        ASSERT_NE(nullptr, entry) << ids[i];
        EXPECT_EQ(FakeObject(i), entry->object);
    }
    EXPECT_EQ(nullptr, queue.Find(kFirst + 2));
    EXPECT_EQ(nullptr, queue.Find(42));
    EXPECT_EQ(7u, Contents(queue).size());

    queue.Erase(kFirst + 8, *queue.Find(kFirst + 8));
    queue.Erase(40, *queue.Find(40));
    EXPECT_EQ(nullptr, queue.Find(kFirst + 8));
    EXPECT_EQ(nullptr, queue.FindObjectWithoutLock(kFirst + 8));
    EXPECT_EQ(nullptr, queue.Find(40));
    EXPECT_EQ(5u, queue.Size());
    EXPECT_EQ(FakeObject(2), queue.FindObjectWithoutLock(kFirst + 20));
}

// A new entry that never gets its object (the class could not be produced) leaves no trace.
TEST(ThreadedActivationQueue, AnEntryErasedBeforeItGetsItsObjectIsNotCounted)
{
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, 10, 11));
    for (int32_t instanceID : {kFirst + 4, 77})
    {
        auto [entry, inserted] = queue.Insert(instanceID);
        ASSERT_TRUE(inserted);
        queue.Erase(instanceID, *entry);
        EXPECT_EQ(nullptr, queue.Find(instanceID));
    }
    EXPECT_TRUE(queue.Empty());
    queue.CloseRange();
    // Closed and empty, the range is gone: its IDs are ordinary keys now.
    Queue(queue, kFirst + 4, FakeObject(1));
    EXPECT_EQ(FakeObject(1), queue.Find(kFirst + 4)->object);
    EXPECT_FALSE(queue.IsInOpenRange(kFirst + 4));
}

// The objects of a load that are not taken out before its end (its assets, waiting for the main
// thread) stay queued after its range closes, and after the next load's range opens.
TEST(ThreadedActivationQueue, EntriesOutliveTheirRangeAndTheOpeningOfTheNext)
{
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, 10, 11));
    Queue(queue, kFirst + 2, FakeObject(1));
    Queue(queue, kFirst + 6, FakeObject(2));
    queue.CloseRange();
    EXPECT_FALSE(queue.IsInOpenRange(kFirst + 2));
    ASSERT_NE(nullptr, queue.Find(kFirst + 2));
    queue.Erase(kFirst + 2, *queue.Find(kFirst + 2));

    // The next load's range overlaps nothing of the first, whose entry must not be lost.
    ASSERT_TRUE(queue.OpenRange(5000, 3, 4));
    Queue(queue, 5002, FakeObject(3));
    ASSERT_NE(nullptr, queue.Find(kFirst + 6));
    EXPECT_EQ(FakeObject(2), queue.Find(kFirst + 6)->object);
    EXPECT_EQ(kFirst + 6, queue.Find(kFirst + 6)->classID) << "the entry's fields move with it";
    EXPECT_EQ((std::map<int32_t, Object*>{{kFirst + 6, FakeObject(2)}, {5002, FakeObject(3)}}), Contents(queue));
    queue.Erase(kFirst + 6, *queue.Find(kFirst + 6));
    EXPECT_EQ(1u, queue.Size());
}

// Clearing the queue in the middle of a load (the main thread integrating everything) leaves
// the running load's range open and usable.
TEST(ThreadedActivationQueue, ClearingDuringALoadKeepsItsRangeOpen)
{
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, 10, 11));
    Queue(queue, kFirst, FakeObject(1));
    Queue(queue, 12, FakeObject(2));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(nullptr, queue.FindObjectWithoutLock(kFirst));
    EXPECT_TRUE(queue.IsInOpenRange(kFirst + 10));
    Queue(queue, kFirst + 10, FakeObject(3));
    EXPECT_EQ(FakeObject(3), queue.FindObjectWithoutLock(kFirst + 10));
}

// A file whose identifiers are spread far wider than its objects gets no table: its objects
// are queued by hash like any other.
TEST(ThreadedActivationQueue, ASparseRangeGetsNoTable)
{
    ThreadedActivationQueue queue;
    EXPECT_FALSE(queue.OpenRange(kFirst, 1000000, 4));
    EXPECT_FALSE(queue.IsInOpenRange(kFirst));
    Queue(queue, kFirst + 2000000, FakeObject(1));
    EXPECT_EQ(FakeObject(1), queue.Find(kFirst + 2000000)->object);
    EXPECT_FALSE(queue.OpenRange(kFirst, -1, 4)) << "a negative largest identifier";
}
