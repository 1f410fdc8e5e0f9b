#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/LoadingTablePage.h"
#include "Runtime/ObjectModel/ThreadedActivationQueue.h"

namespace
{
// The queue never looks into its objects: distinct addresses stand in for them.
Object* FakeObject(int n)
{
    static char storage[4 * kLoadingTablePageSlots];
    return reinterpret_cast<Object*>(&storage[n]);
}

// The class each test entry is queued with: a function of its instance ID, in a class ID's range.
int32_t ClassOf(int32_t instanceID)
{
    return int32_t(uint32_t(instanceID) & 0x7FFu);
}

void Queue(ThreadedActivationQueue& queue, int32_t instanceID, Object* object, bool readRequested = false)
{
    auto [entry, inserted] = queue.Insert(instanceID);
    ASSERT_TRUE(inserted) << instanceID;
    entry.Start(ClassOf(instanceID), readRequested);
    queue.SetObject(instanceID, entry, object);
}

std::map<int32_t, Object*> Contents(const ThreadedActivationQueue& queue)
{
    std::map<int32_t, Object*> contents;
    queue.ForEach([&](int32_t instanceID, const ThreadedActivationEntry& entry) {
        EXPECT_EQ(ClassOf(instanceID), entry.GetClassID()) << "an entry reported under another instance ID";
        contents[instanceID] = entry.GetObject();
    });
    return contents;
}

constexpr int32_t kFirst = 1000;   // a range for local identifiers 0..10: IDs 1000, 1002, ... 1020

// A range of three table pages and a bit, every slot queued, with each entry's fields set from
// its local identifier; closed, as a finished load's is.
constexpr int64_t kPagedLocals = 3 * int64_t(kLoadingTablePageSlots) + 10;
int32_t PagedID(int64_t local) { return int32_t(kFirst + 2 * local); }

void QueueClosedPagedRange(ThreadedActivationQueue& queue)
{
    ASSERT_TRUE(queue.OpenRange(kFirst, kPagedLocals - 1, size_t(kPagedLocals)));
    for (int64_t local = 0; local < kPagedLocals; ++local)
    {
        Queue(queue, PagedID(local), FakeObject(int(local)), local % 2 == 0);
        if (local % 3 == 0)
            queue.Find(PagedID(local)).Complete(nullptr, false);
    }
    queue.CloseRange();
}

// Every entry of the locals [first, end) is there with what was queued for it.
void ExpectQueued(ThreadedActivationQueue& queue, int64_t first, int64_t end)
{
    for (int64_t local = first; local < end; ++local)
    {
        const ThreadedActivationEntry entry = queue.Find(PagedID(local));
        ASSERT_TRUE(entry) << local;
        EXPECT_EQ(FakeObject(int(local)), entry.GetObject()) << local;
        EXPECT_EQ(ClassOf(PagedID(local)), entry.GetClassID()) << local;
        EXPECT_EQ(local % 2 == 0, entry.IsReadRequested()) << local;
        EXPECT_EQ(local % 3 == 0, entry.IsCompleted()) << local;
    }
}

// What a taken entry held, copied before it went.
struct TakenEntry
{
    Object* object = nullptr;
    int32_t classID = 0;
};

bool Take(ThreadedActivationQueue& queue, int32_t instanceID, TakenEntry& taken)
{
    return queue.Take(instanceID, [&taken](const ThreadedActivationEntry& entry) {
        taken = TakenEntry{entry.GetObject(), entry.GetClassID()};
    });
}

void TakeInOrder(ThreadedActivationQueue& queue, int64_t first, int64_t end)
{
    TakenEntry taken;
    for (int64_t local = first; local < end; ++local)
    {
        ASSERT_TRUE(Take(queue, PagedID(local), taken)) << local;
        EXPECT_EQ(FakeObject(int(local)), taken.object) << local;
        EXPECT_EQ(ClassOf(PagedID(local)), taken.classID) << local;
    }
}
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
        const ThreadedActivationEntry entry = queue.Find(ids[i]);
        ASSERT_TRUE(entry) << ids[i];
        EXPECT_EQ(FakeObject(i), entry.GetObject());
    }
    EXPECT_FALSE(queue.Find(kFirst + 2));
    EXPECT_FALSE(queue.Find(42));
    EXPECT_EQ(7u, Contents(queue).size());

    queue.Erase(kFirst + 8, queue.Find(kFirst + 8));
    queue.Erase(40, queue.Find(40));
    EXPECT_FALSE(queue.Find(kFirst + 8));
    EXPECT_EQ(nullptr, queue.FindObjectWithoutLock(kFirst + 8));
    EXPECT_FALSE(queue.Find(40));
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
        queue.Erase(instanceID, entry);
        EXPECT_FALSE(queue.Find(instanceID));
    }
    EXPECT_TRUE(queue.Empty());
    queue.CloseRange();
    // Closed and empty, the range is gone: its IDs are ordinary keys now.
    Queue(queue, kFirst + 4, FakeObject(1));
    EXPECT_EQ(FakeObject(1), queue.Find(kFirst + 4).GetObject());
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
    ASSERT_TRUE(queue.Find(kFirst + 2));
    queue.Erase(kFirst + 2, queue.Find(kFirst + 2));

    // The next load's range overlaps nothing of the first, whose entry must not be lost.
    ASSERT_TRUE(queue.OpenRange(5000, 3, 4));
    Queue(queue, 5002, FakeObject(3));
    ASSERT_TRUE(queue.Find(kFirst + 6));
    EXPECT_EQ(FakeObject(2), queue.Find(kFirst + 6).GetObject());
    EXPECT_EQ(ClassOf(kFirst + 6), queue.Find(kFirst + 6).GetClassID()) << "the entry's fields move with it";
    EXPECT_EQ((std::map<int32_t, Object*>{{kFirst + 6, FakeObject(2)}, {5002, FakeObject(3)}}), Contents(queue));
    queue.Erase(kFirst + 6, queue.Find(kFirst + 6));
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
    EXPECT_EQ(FakeObject(1), queue.Find(kFirst + 2000000).GetObject());
    EXPECT_FALSE(queue.OpenRange(kFirst, -1, 4)) << "a negative largest identifier";
    // However many objects it holds, a range cannot have more slots than there are even instance
    // IDs: its slot look-ups count on it. Refused before any memory is asked for.
    EXPECT_FALSE(queue.OpenRange(kFirst, int64_t(INT32_MAX / 2), size_t(INT32_MAX)));
    EXPECT_FALSE(queue.IsInOpenRange(kFirst + 1));
}

// A closed range gives a page back as soon as its last entry is taken, and only then; the
// entries of the other pages stay where they are, whole, and a taken entry is gone.
TEST(ThreadedActivationQueue, AClosedRangeFreesEachPageWithItsLastEntry)
{
    ThreadedActivationQueue queue;
    QueueClosedPagedRange(queue);
    ASSERT_EQ(4u, queue.RangePageCount());
    const int64_t page = int64_t(kLoadingTablePageSlots);

    TakeInOrder(queue, 0, page - 1);
    EXPECT_EQ(4u, queue.RangePageCount()) << "a page with an entry left was freed";
    TakeInOrder(queue, page - 1, page + 5);
    EXPECT_EQ(3u, queue.RangePageCount());
    TakenEntry taken;
    EXPECT_FALSE(Take(queue, PagedID(3), taken)) << "an entry taken twice";
    EXPECT_FALSE(queue.Find(PagedID(page + 2)));
    ExpectQueued(queue, page + 5, kPagedLocals);
    EXPECT_EQ(size_t(kPagedLocals - page - 5), queue.Size());

    // A freed page's IDs are ordinary keys again, not slots of memory given back.
    Queue(queue, PagedID(7), FakeObject(7));
    EXPECT_EQ(FakeObject(7), queue.Find(PagedID(7)).GetObject());

    // Pages emptied out of order go too; the last entry takes the table with it.
    TakeInOrder(queue, 3 * page, kPagedLocals);
    TakeInOrder(queue, page + 5, 3 * page);
    EXPECT_EQ(0u, queue.RangePageCount());
    EXPECT_EQ(1u, queue.Size());
    EXPECT_EQ(FakeObject(7), queue.Find(PagedID(7)).GetObject());
}

// While the range is open its pages stay in place however empty they get: the loading thread
// reads them without the queue's lock. Closing it then frees the empty ones only.
TEST(ThreadedActivationQueue, AnOpenRangeKeepsItsEmptiedPagesUntilItCloses)
{
    ThreadedActivationQueue queue;
    const int64_t page = int64_t(kLoadingTablePageSlots);
    ASSERT_TRUE(queue.OpenRange(kFirst, kPagedLocals - 1, size_t(kPagedLocals)));
    for (int64_t local : {int64_t(0), page - 1, 2 * page + 3})
        Queue(queue, PagedID(local), FakeObject(int(local % 64)));
    TakenEntry taken;
    ASSERT_TRUE(Take(queue, PagedID(0), taken));
    ASSERT_TRUE(Take(queue, PagedID(page - 1), taken));
    EXPECT_EQ(4u, queue.RangePageCount());
    EXPECT_EQ(nullptr, queue.FindObjectWithoutLock(PagedID(1)));
    EXPECT_TRUE(queue.IsInOpenRange(PagedID(1)));
    Queue(queue, PagedID(1), FakeObject(1));
    EXPECT_EQ(FakeObject(1), queue.FindObjectWithoutLock(PagedID(1)));
    EXPECT_EQ(FakeObject(int((2 * page + 3) % 64)), queue.FindObjectWithoutLock(PagedID(2 * page + 3)));

    queue.CloseRange();
    EXPECT_EQ(2u, queue.RangePageCount()) << "the pages of locals 1 and 2 * page + 3 stay, the others go";
    EXPECT_EQ(FakeObject(1), queue.Find(PagedID(1)).GetObject());
    EXPECT_FALSE(queue.Find(PagedID(page + 4)));
}

// A load that opens its range while part of the previous one is still queued (its scene objects
// taken, its assets not) takes over none of the old pages: what is left moves out whole.
TEST(ThreadedActivationQueue, ANewRangeAfterAPartlyTakenOneKeepsWhatIsLeft)
{
    ThreadedActivationQueue queue;
    QueueClosedPagedRange(queue);
    const int64_t page = int64_t(kLoadingTablePageSlots);
    TakeInOrder(queue, 0, 2 * page);
    ASSERT_EQ(2u, queue.RangePageCount());

    ASSERT_TRUE(queue.OpenRange(kFirst + 2 * int32_t(kPagedLocals), 100, 101));
    EXPECT_EQ(1u, queue.RangePageCount());
    ExpectQueued(queue, 2 * page, kPagedLocals);
    EXPECT_FALSE(queue.Find(PagedID(page)));
    const int32_t newID = kFirst + 2 * int32_t(kPagedLocals) + 8;
    Queue(queue, newID, FakeObject(5));
    EXPECT_EQ(FakeObject(5), queue.FindObjectWithoutLock(newID));
    EXPECT_EQ(size_t(kPagedLocals - 2 * page + 1), queue.Size());
    EXPECT_EQ(size_t(kPagedLocals - 2 * page + 1), Contents(queue).size());
}

// Taking a list walks the runs of IDs the table covers and takes every other ID from the hash
// map, in the list's order; IDs with no entry, twice listed or far outside the range are passed.
TEST(ThreadedActivationQueue, TakingAListTakesWhatIsQueuedInItsOrder)
{
    ThreadedActivationQueue queue;
    QueueClosedPagedRange(queue);
    const int64_t page = int64_t(kLoadingTablePageSlots);
    Queue(queue, 40, FakeObject(3000));
    Queue(queue, -6, FakeObject(3001));
    const std::vector<int32_t> list = {
        PagedID(0), PagedID(1), 40, INT32_MIN,   // a run, a map entry, an ID far below the range
        PagedID(2), PagedID(1), PagedID(2) + 1,  // a taken ID again, one between two slots
        -6, PagedID(page),                       // a map entry, the first slot of a later page
        PagedID(kPagedLocals), INT32_MAX,        // past the range's end
        PagedID(kPagedLocals - 1),
    };
    std::vector<std::pair<int32_t, Object*>> taken;
    queue.TakeEach(list.data(), list.size(), [&taken](int32_t instanceID, const ThreadedActivationEntry& entry) {
        taken.emplace_back(instanceID, entry.GetObject());
    });
    const std::vector<std::pair<int32_t, Object*>> expected = {
        {PagedID(0), FakeObject(0)},
        {PagedID(1), FakeObject(1)},
        {40, FakeObject(3000)},
        {PagedID(2), FakeObject(2)},
        {-6, FakeObject(3001)},
        {PagedID(page), FakeObject(int(page))},
        {PagedID(kPagedLocals - 1), FakeObject(int(kPagedLocals - 1))},
    };
    EXPECT_EQ(expected, taken);
    EXPECT_EQ(size_t(kPagedLocals - 5), queue.Size());
    EXPECT_FALSE(queue.Find(40));
    ExpectQueued(queue, 3, page);
}

// A taker with a quick way gets every entry exactly once and in the list's order, whichever way
// each went: here the quick way refuses every third entry it is offered, so that the walk leaves
// and resumes its loop inside pages, at the page's last entry and across the map's entries.
namespace
{
struct RecordingQuickTaker
{
    std::vector<std::pair<int32_t, Object*>>* taken;
    std::vector<bool>* quickly;
    int* offered;

    void operator()(int32_t instanceID, const ThreadedActivationEntry& entry) const
    {
        taken->emplace_back(instanceID, entry.GetObject());
        quickly->push_back(false);
    }
    int BeginQuickly() const { return *offered; }
    bool TryTake(int& count, int32_t instanceID, Object* object, uint32_t state) const
    {
        EXPECT_EQ(uint32_t(ClassOf(instanceID)), state & ThreadedActivationState::kClassIDMask) << instanceID;
        if (++count % 3 == 0)
            return false;
        taken->emplace_back(instanceID, object);
        quickly->push_back(true);
        return true;
    }
    void EndQuickly(int count) const { *offered = count; }
};
}  // namespace

TEST(ThreadedActivationQueue, TakingAListQuicklyTakesEachEntryOnceInOrder)
{
    std::vector<int32_t> list;
    for (int64_t local = 0; local < kPagedLocals; ++local)
        list.push_back(PagedID(local));
    list.insert(list.begin() + 7, {40, PagedID(3), INT32_MIN});
    list.push_back(PagedID(5));
    for (bool open : {false, true})
    {
        ThreadedActivationQueue queue;
        if (open)
        {
            ASSERT_TRUE(queue.OpenRange(kFirst, kPagedLocals - 1, size_t(kPagedLocals)));
            for (int64_t local = 0; local < kPagedLocals; ++local)
                Queue(queue, PagedID(local), FakeObject(int(local)));
        }
        else
        {
            QueueClosedPagedRange(queue);
        }
        Queue(queue, 40, FakeObject(3000));
        std::vector<std::pair<int32_t, Object*>> taken;
        std::vector<bool> quickly;
        int offered = 0;
        queue.TakeEach(list.data(), list.size(), RecordingQuickTaker{&taken, &quickly, &offered});
        std::vector<std::pair<int32_t, Object*>> expected;
        for (int64_t local = 0; local < kPagedLocals; ++local)
        {
            expected.emplace_back(PagedID(local), FakeObject(int(local)));
            if (local == 6)
                expected.emplace_back(40, FakeObject(3000));
        }
        EXPECT_EQ(expected, taken) << (open ? "open" : "closed");
        EXPECT_NE(std::count(quickly.begin(), quickly.end(), true), 0);
        EXPECT_NE(std::count(quickly.begin(), quickly.end(), false), 0);
        EXPECT_TRUE(queue.Empty());
        if (open)
        {
            // The pages stay while the range is open: every slot, taken either way, was cleared
            // whole and comes back new.
            for (int64_t local : {int64_t(0), int64_t(2), int64_t(5), kPagedLocals - 1})
            {
                auto [entry, inserted] = queue.Insert(PagedID(local));
                EXPECT_TRUE(inserted) << local;
                EXPECT_EQ(0u, entry.GetState()) << local;
            }
            queue.CloseRange();
        }
        EXPECT_EQ(0u, queue.RangePageCount());
    }
}

// Taking a list lets go of each entry's object at once but clears the rest of an entry only when
// its page stays (some entry is left in it, or the range is still open): a slot taken from a
// page that stays must come back new when its ID is queued again, never half complete.
namespace
{
void ExpectQueuedAgainAsNew(ThreadedActivationQueue& queue, int64_t local)
{
    auto [entry, inserted] = queue.Insert(PagedID(local));
    ASSERT_TRUE(inserted) << local;
    EXPECT_FALSE(entry.IsCompleted()) << local;
    EXPECT_FALSE(entry.IsReadRequested()) << local;
    EXPECT_EQ(0, entry.GetClassID()) << local;
    queue.Erase(PagedID(local), entry);
}
}  // namespace

TEST(ThreadedActivationQueue, ASlotTakenFromAPageThatStaysIsQueuedAgainAsNew)
{
    const int64_t page = int64_t(kLoadingTablePageSlots);
    ThreadedActivationQueue closed;
    QueueClosedPagedRange(closed);
    // Every entry of the first page but its last, and one of the second.
    std::vector<int32_t> list;
    for (int64_t local = 0; local < page - 1; ++local)
        list.push_back(PagedID(local));
    list.push_back(PagedID(page + 3));
    closed.TakeEach(list.data(), list.size(), [](int32_t, const ThreadedActivationEntry&) {});
    ASSERT_EQ(4u, closed.RangePageCount());
    for (int64_t local : {int64_t(0), int64_t(3), page + 3})
        ExpectQueuedAgainAsNew(closed, local);
    ExpectQueued(closed, page - 1, page + 3);
    ExpectQueued(closed, page + 4, kPagedLocals);

    // A range still open keeps even its emptied pages; an ID listed twice is taken once.
    ThreadedActivationQueue open;
    ASSERT_TRUE(open.OpenRange(kFirst, 10, 11));
    for (int64_t local : {int64_t(0), int64_t(3)})
    {
        Queue(open, PagedID(local), FakeObject(int(local)), true);
        open.Find(PagedID(local)).Complete(nullptr, false);
    }
    const int32_t twice[] = {PagedID(0), PagedID(3), PagedID(0)};
    size_t taken = 0;
    open.TakeEach(twice, 3, [&taken](int32_t, const ThreadedActivationEntry&) { ++taken; });
    EXPECT_EQ(2u, taken);
    EXPECT_EQ(0u, open.Size());
    for (int64_t local : {int64_t(0), int64_t(3)})
        ExpectQueuedAgainAsNew(open, local);
}

// The class and the read's flags share one word: setting any of them keeps the others, for every
// class an object's bit word can hold (11 bits), and emptying the entry clears them all. Only an
// entry of the hash map keeps the stored type tree.
TEST(ThreadedActivationEntry, TheStateWordKeepsClassAndFlagsApart)
{
    const TypeTree* const storedTree = reinterpret_cast<const TypeTree*>(FakeObject(8));
    for (int32_t classID : {0, 1, 114, 1 << 10, (1 << 11) - 1})
    {
        for (bool requested : {false, true})
        {
            for (bool checked : {false, true})
            {
                SCOPED_TRACE(testing::Message() << classID << " " << requested << " " << checked);
                ThreadedActivationRecord record;
                Object* slotObject = nullptr;
                uint32_t slotState = 0;
                for (ThreadedActivationEntry entry : {ThreadedActivationEntry(record), ThreadedActivationEntry(slotObject, slotState)})
                {
                    entry.Start(classID, requested);
                    entry.StoreObject(FakeObject(1));
                    EXPECT_EQ(classID, entry.GetClassID());
                    EXPECT_EQ(requested, entry.IsReadRequested());
                    EXPECT_FALSE(entry.IsCompleted());
                    entry.SetReadRequested();
                    entry.Complete(storedTree, checked);
                    EXPECT_EQ(classID, entry.GetClassID());
                    EXPECT_TRUE(entry.IsReadRequested());
                    EXPECT_TRUE(entry.IsCompleted());
                    EXPECT_EQ(checked, entry.UsedCheckedReader());
                    EXPECT_EQ(FakeObject(1), entry.GetObject());
                    entry.Empty();
                    EXPECT_EQ(0u, entry.GetState());
                    EXPECT_EQ(nullptr, entry.GetObject());
                    EXPECT_EQ(nullptr, entry.GetStoredTypeTree());
                }
                ThreadedActivationEntry(record).Complete(storedTree, checked);
                EXPECT_EQ(storedTree, record.storedTypeTree);
            }
        }
    }
}

// A producer filling a list's slots of the open range is counted per page, across pages, as the
// slots it says it filled: the pages then go with their last entries as if filled one by one.
// The run stops at the first ID outside the open range; a closed range takes none.
TEST(ThreadedActivationQueue, FillingAListCountsTheSlotsFilledInEachPage)
{
    const int64_t page = int64_t(kLoadingTablePageSlots);
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, kPagedLocals - 1, size_t(kPagedLocals)));
    const std::vector<int32_t> list = {
        PagedID(page - 2), PagedID(page - 1), PagedID(page),  // across a page's end
        PagedID(page), PagedID(page + 1),                     // a slot listed twice, one left empty
        40, PagedID(page + 2),                                // outside the range: the run ends
    };
    const int32_t leftEmpty = PagedID(page + 1);
    std::vector<size_t> visited;
    const auto fill = [&](size_t i, ThreadedActivationEntry slot) {
        visited.push_back(i);
        if (slot.GetObject() != nullptr || list[i] == leftEmpty)
            return false;
        slot.Start(ClassOf(list[i]), true);
        slot.StoreObject(FakeObject(int(i)));
        return true;
    };
    EXPECT_EQ(5u, queue.FillOpenRangeRun(list.data(), list.size(), fill));
    EXPECT_EQ((std::vector<size_t>{0, 1, 2, 3, 4}), visited);
    EXPECT_EQ(3u, queue.Size());
    const std::map<int32_t, Object*> expected = {
        {PagedID(page - 2), FakeObject(0)}, {PagedID(page - 1), FakeObject(1)}, {PagedID(page), FakeObject(2)}};
    EXPECT_EQ(expected, Contents(queue));
    EXPECT_TRUE(queue.Find(PagedID(page)).IsReadRequested());

    TakenEntry taken;
    ASSERT_TRUE(Take(queue, PagedID(page - 2), taken));
    ASSERT_TRUE(Take(queue, PagedID(page - 1), taken));
    queue.CloseRange();
    EXPECT_EQ(1u, queue.RangePageCount()) << "only the page still holding an entry stays";
    EXPECT_EQ(0u, queue.FillOpenRangeRun(list.data() + 4, 1, fill)) << "a closed range is filled no more";
    ASSERT_TRUE(Take(queue, PagedID(page), taken));
    EXPECT_EQ(0u, queue.RangePageCount());
    EXPECT_TRUE(queue.Empty());
}

// Producers filling runs of their own apart count into their own page counts; once those are
// added, the queue holds and counts exactly what filling both runs under the lock gives, across
// a page both runs share, and frees each page with its last entry.
TEST(ThreadedActivationQueue, FillingRunsApartCountsAsFillingThemUnderTheLock)
{
    const int64_t page = int64_t(kLoadingTablePageSlots);
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    for (int64_t local = 1; local < page + 5; ++local)
        first.push_back(PagedID(local));
    for (int64_t local = page + 5; local < 2 * page + 3; ++local)
        second.push_back(PagedID(local));
    const auto fillFrom = [](const std::vector<int32_t>& list) {
        return [&list](size_t i, ThreadedActivationEntry slot) {
            if (list[i] % 7 == 0)
                return false;   // left empty, as an object that cannot be produced
            slot.Start(ClassOf(list[i]), true);
            slot.StoreObject(FakeObject(int((list[i] - kFirst) / 2)));
            return true;
        };
    };
    ThreadedActivationQueue underLock;
    ThreadedActivationQueue apart;
    for (ThreadedActivationQueue* queue : {&underLock, &apart})
        ASSERT_TRUE(queue->OpenRange(kFirst, kPagedLocals - 1, size_t(kPagedLocals)));
    EXPECT_EQ(first.size(), underLock.FillOpenRangeRun(first.data(), first.size(), fillFrom(first)));
    EXPECT_EQ(second.size(), underLock.FillOpenRangeRun(second.data(), second.size(), fillFrom(second)));
    dynamic_array<uint32_t> firstCounts(kMemDefault);
    dynamic_array<uint32_t> secondCounts(kMemDefault);
    EXPECT_EQ(first.size(), apart.FillOpenRangeRunApart(first.data(), first.size(), fillFrom(first), firstCounts));
    EXPECT_EQ(second.size(), apart.FillOpenRangeRunApart(second.data(), second.size(), fillFrom(second), secondCounts));
    EXPECT_EQ(0u, apart.Size()) << "counted only once added";
    apart.AddOpenRangeCounts(firstCounts);
    apart.AddOpenRangeCounts(secondCounts);
    EXPECT_EQ(underLock.Size(), apart.Size());
    EXPECT_EQ(Contents(underLock), Contents(apart));

    apart.CloseRange();
    EXPECT_EQ(3u, apart.RangePageCount());
    auto takeFilled = [&apart](const std::vector<int32_t>& list) {
        TakenEntry taken;
        for (int32_t instanceID : list)
            EXPECT_EQ(instanceID % 7 != 0, Take(apart, instanceID, taken)) << instanceID;
    };
    takeFilled(first);
    EXPECT_EQ(2u, apart.RangePageCount()) << "the first page goes with its last entry, the shared one stays";
    takeFilled(second);
    EXPECT_EQ(0u, apart.RangePageCount());
    EXPECT_TRUE(apart.Empty());
}

// Counting a list's IDs outside the open range agrees with asking for each one, at the range's
// edges, between its slots, far outside it and for 0; a closed range covers none.
TEST(ThreadedActivationQueue, CountingAListOutsideTheOpenRangeAgreesWithEachID)
{
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, 10, 11));
    const std::vector<int32_t> list = {kFirst,      kFirst + 20, kFirst + 1, kFirst - 2, kFirst + 22,
                                       kFirst + 21, 0,           INT32_MIN,  INT32_MAX,  -kFirst};
    size_t outside = 0;
    for (int32_t instanceID : list)
        outside += instanceID != 0 && !queue.IsInOpenRange(instanceID);
    EXPECT_EQ(7u, outside);
    EXPECT_EQ(outside, queue.CountOutsideOpenRange(list.data(), list.size()));
    // Every length and start, so that each ID is counted in every place of a group of four and
    // in the rest after the last group.
    for (size_t start = 0; start < list.size(); ++start)
    {
        size_t outsideOfPart = 0;
        for (size_t end = start; end <= list.size(); ++end)
        {
            EXPECT_EQ(outsideOfPart, queue.CountOutsideOpenRange(list.data() + start, end - start))
                << "IDs " << start << " to " << end;
            if (end < list.size())
                outsideOfPart += list[end] != 0 && !queue.IsInOpenRange(list[end]);
        }
    }
    queue.CloseRange();
    EXPECT_EQ(list.size() - 1, queue.CountOutsideOpenRange(list.data(), list.size()));
}

// The loading thread's completion marks an entry of the open range complete only when the slot
// holds the object it read, and keeps the entry's class and request; an ID the range does not
// cover (its odd gaps, before or past it), an empty slot or another object's are
// left alone. A completion made for a closed range completes nothing.
TEST(ThreadedActivationQueue, CompletingWithoutTheLockTouchesOnlyTheOpenRangesSlotOfTheObjectRead)
{
    // Completion is handed the object read by reference: stand-ins aligned as objects are.
    alignas(16) static char objects[8 * 16];
    auto fake = [](int n) { return reinterpret_cast<Object*>(&objects[16 * n]); };
    ThreadedActivationQueue queue;
    ASSERT_TRUE(queue.OpenRange(kFirst, 10, 11));
    Queue(queue, kFirst + 4, fake(1), true);
    Queue(queue, kFirst + 20, fake(2));
    Queue(queue, kFirst + 22, fake(3));   // one past the range: in the hash map
    Queue(queue, kFirst - 2, fake(4));
    const LoadingObjectTable::OpenRangeCompletion completion = queue.CompletionWhileOpen();
    struct Case
    {
        int32_t instanceID;
        Object* read;
        bool usedChecked;
        bool completes;
    };
    const Case kCases[] = {
        {kFirst + 4, fake(1), false, true},    // its own slot
        {kFirst + 20, fake(2), true, true},    // the last slot, read by the checked reader
        {kFirst + 6, fake(5), false, false},   // an empty slot
        {kFirst + 5, fake(1), false, false},   // an odd gap next to a queued slot
        {kFirst + 22, fake(3), false, false},  // past the range
        {kFirst - 2, fake(4), false, false},   // before it
        {0, fake(1), false, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.completes, completion.Complete(c.instanceID, *c.read, c.usedChecked)) << c.instanceID;
    for (const Case& c : kCases)
    {
        const ThreadedActivationEntry entry = queue.Find(c.instanceID);
        if (!entry)
            continue;
        EXPECT_EQ(c.completes, entry.IsCompleted()) << c.instanceID;
        EXPECT_EQ(c.completes && c.usedChecked, entry.UsedCheckedReader()) << c.instanceID;
        EXPECT_EQ(ClassOf(c.instanceID), entry.GetClassID()) << c.instanceID;
    }
    EXPECT_TRUE(queue.Find(kFirst + 4).IsReadRequested());
    EXPECT_FALSE(queue.Find(kFirst + 20).IsReadRequested());

    // A slot given another object than the one read is not marked.
    Queue(queue, kFirst + 8, fake(6));
    EXPECT_FALSE(completion.Complete(kFirst + 8, *fake(7), false));
    EXPECT_FALSE(queue.Find(kFirst + 8).IsCompleted());

    queue.CloseRange();
    EXPECT_FALSE(queue.CompletionWhileOpen().Complete(kFirst + 8, *fake(6), false));
    EXPECT_FALSE(queue.Find(kFirst + 8).IsCompleted());
    EXPECT_FALSE(LoadingObjectTable::OpenRangeCompletion().Complete(kFirst + 8, *fake(6), false));
}
