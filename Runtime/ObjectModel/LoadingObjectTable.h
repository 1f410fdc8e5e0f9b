#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/LoadingTablePage.h"
#include "Runtime/ObjectModel/ThreadedActivationEntry.h"

// The activation-queue entries of one file load's preallocated instance-ID range, indexed by
// their place in it (first + 2 * local identifier): finding, adding and removing one of the
// load's objects is an index operation instead of a hash probe. A slot holds an entry exactly
// while its object pointer is set.
//
// The slots sit in pages of a fixed number each. While the range is open (its load runs, under
// the loading lock) every page stays where it is, and the loading thread may also read a slot's
// object and class without the queue's lock; object pointers and state words are therefore read
// and written atomically, since another thread may take an object out of the queue meanwhile. A
// pointer read so is as current as one read under the lock. Once the range is closed, a page is
// freed as soon as its last entry leaves: a scene taken out of the queue in instance-ID order
// gives the table's memory back as it goes, instead of all of it at the end. An instance ID whose
// page is gone is no longer covered by the table.
//
// Changed only under the queue's lock.
class LoadingObjectTable
{
public:
    LoadingObjectTable();
    ~LoadingObjectTable();
    LoadingObjectTable(const LoadingObjectTable&) = delete;
    LoadingObjectTable& operator=(const LoadingObjectTable&) = delete;

    // Under the loading lock and the queue lock, on an empty table. Answers false (and the table
    // stays unused) when the range is too sparse for its object count to be worth a slot per
    // identifier, or when its slots cannot be had.
    bool Open(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount);
    // Ends the lock-free reads and frees the pages without entries; the entries stay.
    void Close();
    bool IsOpen() const { return m_Open; }

    bool Covers(int32_t instanceID) const
    {
        return InRange(instanceID) && m_ObjectPages[LoadingTablePages::PageOf(SlotOf(instanceID))] != nullptr;
    }
    // The same for an open range, whose pages are all in place.
    bool CoversWhileOpen(int32_t instanceID) const { return m_Open && InRange(instanceID); }
    size_t Size() const { return m_Count; }
    // How many of the listed instance IDs other than 0 an open range does not cover (all of
    // them when it is closed), with the range's bounds read once for the list.
    size_t CountNotCoveredWhileOpen(const int32_t* instanceIDs, size_t count) const;

    // The rest under the queue lock, for covered instance IDs only.
    // The entry of a queued object, or none.
    ThreadedActivationEntry Find(int32_t instanceID) const
    {
        const ThreadedActivationEntry entry = EntryAt(SlotOf(instanceID));
        return entry.GetObject() != nullptr ? entry : ThreadedActivationEntry();
    }
    // The slot for a new entry; the caller sets its object with SetObject (counting it) or
    // leaves the slot empty.
    ThreadedActivationEntry Slot(int32_t instanceID) const { return EntryAt(SlotOf(instanceID)); }
    void SetObject(int32_t instanceID, ThreadedActivationEntry entry, Object* object)
    {
        if (entry.GetObject() == nullptr && object != nullptr)
        {
            ++m_Count;
            ++m_PageCounts[LoadingTablePages::PageOf(SlotOf(instanceID))];
        }
        entry.StoreObject(object);
    }
    void Erase(int32_t instanceID, ThreadedActivationEntry entry)
    {
        if (entry.GetObject() != nullptr)
            EmptySlot(SlotOf(instanceID), entry);
    }
    // Finds and erases in one step: calls take(entry) on the ID's entry, when it has one, just
    // before the entry goes. True when it had one.
    template <class TakeEntry>
    bool Take(int32_t instanceID, TakeEntry take)
    {
        const size_t slot = SlotOf(instanceID);
        ThreadedActivationEntry entry = EntryAt(slot);
        if (entry.GetObject() == nullptr)
            return false;
        take(static_cast<const ThreadedActivationEntry&>(entry));
        EmptySlot(slot, entry);
        return true;
    }
    // Take for a run of instance IDs, walking the slots directly: calls take(instanceID, entry)
    // for each that has an entry and stops at the first the table does not cover. Answers how
    // many IDs it went through.
    template <class TakeEntry>
    size_t TakeRun(const int32_t* instanceIDs, size_t count, TakeEntry take)
    {
        const ListWalk walk = Walk();
        const int32_t* id = instanceIDs;
        const int32_t* const end = instanceIDs + count;
        while (id != end)
        {
            size_t page = 0;
            if (!walk.PageOf(*id, page) || walk.objectPages[page] == nullptr)
                return size_t(id - instanceIDs);
            // The IDs that follow in the same page are taken in one go: each entry lets go of its
            // object at once (an ID listed twice is passed the second time), the counts are
            // settled once per run, and the rest of the entries is cleared only when their page
            // stays.
            Object** const objects = walk.objectPages[page];
            uint32_t* const states = walk.statePages[page];
            const uint32_t held = m_PageCounts[page];
            const int32_t* const runStart = id;
            const uint32_t pageFirstID = walk.PageFirstInstanceID(page);
            const uint32_t pageSlots = walk.PageSlotCount(page);
            uint32_t left = held;
            while (id != end)
            {
                id = TakeQuickly(id, end, objects, states, pageFirstID, pageSlots, left, take);
                // The page's last entry: what follows is looked at once the page has gone.
                if (id == end || left == 0)
                    break;
                const uint32_t place = ListWalk::PlaceFrom(*id, pageFirstID);
                if (place >= pageSlots)
                    break;
                // An entry the taker takes the slow way, outside the loop above.
                ThreadedActivationEntry entry(objects[place], states[place]);
                take(*id, static_cast<const ThreadedActivationEntry&>(entry));
                entry.StoreObject(nullptr);
                ++id;
                if (--left == 0)
                    break;
            }
            const uint32_t taken = held - left;
            if (taken == 0)
                continue;
            m_Count -= taken;
            m_PageCounts[page] = left;
            if (left != 0 || m_Open)
                ClearTaken(runStart, size_t(id - runStart), objects, states);
            if (left == 0)
            {
                PageEmptied(page);
                // The last entry takes the whole table with it.
                if (m_Count == 0)
                    return size_t(id - instanceIDs);
            }
        }
        return count;
    }
    // The part of TakeRun's walk over one page's IDs without a call, for takers with a quick way
    // (BeginQuickly, then TryTake(quick, instanceID, object, state), false when the entry must go
    // the slow way, and EndQuickly(quick)): it takes
    // each entry the taker takes quickly and answers where it stopped: at the end, at an ID
    // outside the page, after the page's last entry (left 0), or at an entry for the slow way.
    // Out of line: the loop then has every register to itself.
    template <class TakeEntry>
    __attribute__((noinline)) static const int32_t* TakeQuickly(const int32_t* id, const int32_t* end, Object** objects, uint32_t* states,
                                      uint32_t pageFirstID, uint32_t pageSlots, uint32_t& left, TakeEntry& take)
    {
        if constexpr (requires { take.BeginQuickly(); })
        {
            // What the taker and the walk change as they go is held here, so that it stays in
            // registers.
            auto quick = take.BeginQuickly();
            uint32_t pageLeft = left;
            for (; id != end; ++id)
            {
                const uint32_t place = ListWalk::PlaceFrom(*id, pageFirstID);
                if (place >= pageSlots)
                    break;
                ThreadedActivationEntry entry(objects[place], states[place]);
                Object* const object = entry.GetObject();
                if (object == nullptr)
                    continue;
                if (!take.TryTake(quick, *id, object, entry.GetState()))
                    break;
                entry.StoreObject(nullptr);
                if (--pageLeft == 0)
                {
                    ++id;
                    break;
                }
            }
            take.EndQuickly(quick);
            left = pageLeft;
            return id;
        }
        else
        {
            // Every entry goes the slow way: only the empty slots before it are passed here.
            while (id != end)
            {
                const uint32_t place = ListWalk::PlaceFrom(*id, pageFirstID);
                if (place >= pageSlots || ThreadedActivationEntry(objects[place], states[place]).GetObject() != nullptr)
                    break;
                ++id;
            }
            return id;
        }
    }

    // For a producer under the queue lock: calls fill(i, slot) with the slot of each instance ID
    // of the list, from the first on, as long as the open range covers them; fill answers whether
    // it gave an empty slot its object (an ID listed twice finds its slot taken the second time).
    // A page's run of slots is found once and counted once. Answers how many IDs it went through:
    // none when the range is closed.
    template <class Fill>
    size_t FillRun(const int32_t* instanceIDs, size_t count, Fill fill)
    {
        return FillRunCounting(instanceIDs, count, fill, [this](size_t page, uint32_t added) {
            m_Count += added;
            m_PageCounts[page] += added;
        });
    }
    // The same for a producer that fills a run of slots no other thread fills, beside others and
    // without the queue lock: what the run adds is counted in counts (one per page) instead, for
    // AddCounts under the lock before any of its entries may be taken or asked for.
    template <class Fill>
    size_t FillRunApart(const int32_t* instanceIDs, size_t count, Fill fill, dynamic_array<uint32_t>& counts) const
    {
        if (counts.size() < m_PageCounts.size())
            counts.resize(m_PageCounts.size());
        return FillRunCounting(instanceIDs, count, fill,
                               [&counts](size_t page, uint32_t added) { counts[page] += added; });
    }
    void AddCounts(const dynamic_array<uint32_t>& counts)
    {
        for (size_t page = 0; page < counts.size() && page < m_PageCounts.size(); ++page)
        {
            m_Count += counts[page];
            m_PageCounts[page] += counts[page];
        }
    }
    // Every entry gone; the pages are freed when the range is closed.
    void Clear();

    // The open range's queued object of a covered instance ID, without the queue lock.
    Object* FindObjectWithoutLock(int32_t instanceID) const
    {
        return std::atomic_ref<Object*>(Pages().ObjectAt(SlotOf(instanceID))).load(std::memory_order_acquire);
    }
    // The pages, kLoadingTablePageSlots slots each (the last may hold fewer), one slot per local
    // identifier of the open range; they stay in place while it is open.
    LoadingTablePages Pages() const { return LoadingTablePages{m_ObjectPages.data(), m_StatePages.data()}; }
    // Pages holding memory now; for the tests of the memory given back.
    size_t AllocatedPageCount() const;

    // Calls visit(instanceID, entry) for every entry, in instance-ID order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        if (m_Count == 0)
            return;
        for (size_t page = 0; page < m_ObjectPages.size(); ++page)
        {
            if (m_PageCounts[page] == 0)
                continue;
            Object** const objects = m_ObjectPages[page];
            uint32_t* const states = m_StatePages[page];
            const size_t first = page << kLoadingTablePageShift;
            for (size_t i = 0, end = PageSlotCount(page); i < end; ++i)
            {
                if (objects[i] != nullptr)
                {
                    const int32_t instanceID = int32_t(m_FirstInstanceID + int32_t(first + i) * 2);
                    visit(instanceID, ThreadedActivationEntry(objects[i], states[i]));
                }
            }
        }
    }

private:
    struct ListWalk;

public:
    // For the loading thread of the open range, without the queue lock: records the reads of the
    // range's objects and marks their entries complete. Sound because nothing else writes an
    // entry that is not complete while its range is open: other threads take only complete
    // entries out of the queue, and everything that empties the table or produces into it runs
    // under the loading lock. The range's bounds and pages are read once, when the completion is
    // made, and stay as they are while the range is open: a completion is used only until the
    // range closes. Made for a closed range, it completes nothing.
    class OpenRangeCompletion;
    OpenRangeCompletion CompletionWhileOpen() const;

private:
    // FillRun's walk; countAdded(page, added) takes what each page's run added.
    template <class Fill, class CountAdded>
    size_t FillRunCounting(const int32_t* instanceIDs, size_t count, Fill fill, CountAdded countAdded) const
    {
        if (!m_Open)
            return 0;
        const ListWalk walk = Walk();
        size_t i = 0;
        while (i < count)
        {
            size_t page = 0;
            if (!walk.PageOf(instanceIDs[i], page))
                return i;
            Object** const objects = walk.objectPages[page];
            uint32_t* const states = walk.statePages[page];
            uint32_t added = 0;
            const uint32_t pageFirst = walk.PageFirstSlot(page);
            const uint32_t pageSlots = walk.PageSlotCount(page);
            for (size_t place = 0; i < count && walk.PlaceIn(instanceIDs[i], pageFirst, pageSlots, place); ++i)
                added += fill(i, ThreadedActivationEntry(objects[place], states[place])) ? 1 : 0;
            countAdded(page, added);
        }
        return count;
    }
    // One comparison: see ListWalk::SlotOf.
    bool InRange(int32_t instanceID) const { return Walk().SlotOf(instanceID) < m_SlotCount; }
    // The range's bounds and pages, read once for a walk over a list of instance IDs: the compiler
    // could not tell the stores into entries from changes to them.
    struct ListWalk
    {
        uint32_t first;
        uint32_t slotCount;
        Object** const* objectPages;
        uint32_t* const* statePages;

        // The slot of an instance ID of the range, and one past every slot for any other.
        uint32_t SlotOf(int32_t instanceID) const { return SlotFromInstanceID(instanceID, first); }
        // The page of an instance ID the range has a slot for; false for any other.
        bool PageOf(int32_t instanceID, size_t& page) const
        {
            const uint32_t slot = SlotOf(instanceID);
            page = LoadingTablePages::PageOf(slot);
            return slot < slotCount;
        }
        uint32_t PageFirstSlot(size_t page) const { return uint32_t(page << kLoadingTablePageShift); }
        // The instance ID of a page's first slot, for PlaceFrom.
        uint32_t PageFirstInstanceID(size_t page) const { return first + 2 * PageFirstSlot(page); }
        // The place of an instance ID among the slots of the page whose first slot has the ID
        // given, one past every place for any other: SlotOf counted from the page.
        static uint32_t PlaceFrom(int32_t instanceID, uint32_t pageFirstInstanceID)
        {
            return SlotFromInstanceID(instanceID, pageFirstInstanceID);
        }
        uint32_t PageSlotCount(size_t page) const
        {
            const uint32_t left = slotCount - PageFirstSlot(page);
            return left < kLoadingTablePageSlots ? left : uint32_t(kLoadingTablePageSlots);
        }
        // The place of an instance ID among a page's slots; false for an ID without a slot there.
        bool PlaceIn(int32_t instanceID, uint32_t pageFirst, uint32_t pageSlots, size_t& place) const
        {
            const uint32_t at = SlotOf(instanceID) - pageFirst;
            place = at;
            return at < pageSlots;
        }
    };
    ListWalk Walk() const
    {
        return ListWalk{uint32_t(m_FirstInstanceID), uint32_t(m_SlotCount), m_ObjectPages.data(), m_StatePages.data()};
    }
    size_t SlotOf(int32_t instanceID) const { return size_t(instanceID - m_FirstInstanceID) >> 1; }
    ThreadedActivationEntry EntryAt(size_t slot) const
    {
        const LoadingTablePages pages = Pages();
        return ThreadedActivationEntry(pages.ObjectAt(slot), pages.StateAt(slot));
    }
    size_t PageSlotCount(size_t page) const;
    bool AllocatePages();
    void FreePage(size_t page);
    void FreeIfUnused();
    // Empties an occupied slot.
    void EmptySlot(size_t slot, ThreadedActivationEntry entry)
    {
        entry.Empty();
        --m_Count;
        const size_t page = LoadingTablePages::PageOf(slot);
        if (--m_PageCounts[page] == 0)
            PageEmptied(page);
    }
    void PageEmptied(size_t page);
    // Clears the state of a run of one page's instance IDs whose objects were taken (the others
    // are empty already).
    void ClearTaken(const int32_t* instanceIDs, size_t count, Object** objects, uint32_t* states) const
    {
        const ListWalk walk = Walk();
        for (size_t i = 0; i < count; ++i)
        {
            const size_t place = LoadingTablePages::PlaceOf(walk.SlotOf(instanceIDs[i]));
            if (objects[place] == nullptr)
                ThreadedActivationEntry(objects[place], states[place]).Empty();
        }
    }

    // Per page: its object pointers and its state words, allocated and freed together.
    dynamic_array<Object**> m_ObjectPages;
    dynamic_array<uint32_t*> m_StatePages;
    // Live entries per page, so that a page is known empty without looking through it.
    dynamic_array<uint32_t> m_PageCounts;
    size_t m_SlotCount = 0;   // none: an empty range
    size_t m_Count = 0;
    int32_t m_FirstInstanceID = 0;
    bool m_Open = false;
};

class LoadingObjectTable::OpenRangeCompletion
{
public:
    OpenRangeCompletion() : m_Walk{0, 0, nullptr, nullptr} {}
    explicit OpenRangeCompletion(const ListWalk& walk) : m_Walk(walk) {}

    // Marks the entry of a covered instance ID complete when it holds object; false (nothing
    // done) for an ID the range does not cover or a slot that holds another object.
    bool Complete(int32_t instanceID, const Object& object, bool usedCheckedReader) const
    {
        const uint32_t slot = m_Walk.SlotOf(instanceID);
        if (slot >= m_Walk.slotCount)
            return false;
        const LoadingTablePages pages{m_Walk.objectPages, m_Walk.statePages};
        ThreadedActivationEntry entry(pages.ObjectAt(slot), pages.StateAt(slot));
        if (entry.GetObject() != &object)
            return false;
        entry.Complete(nullptr, usedCheckedReader);
        return true;
    }

private:
    ListWalk m_Walk;
};

inline LoadingObjectTable::OpenRangeCompletion LoadingObjectTable::CompletionWhileOpen() const
{
    if (!m_Open)
        return OpenRangeCompletion();
    return OpenRangeCompletion(Walk());
}
