#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

// The sort the render loops share: an introsort whose top partitions hand ranges to up to four
// jobs (floor(log2(count)) - 5 of them, none below 64 items). `sorted` receives the handle of the completion job; wait on it before reading the items
// (it stays empty when everything was sorted on the calling thread: always below 64 items and
// without a job scheduler).
//
// Every sweep is bounded by its range, so a comparison that is no strict weak order (a NaN
// compared with <, a broken operator) leaves the items in some order but never reads or writes
// outside them. The comparison is copied once for the jobs, which call that copy at the same
// time: it must not change state, and what it points to must stay valid until they finish.
template <class Item, class Less>
void ParallelSortRenderItems(Item* items, size_t count, Less less, JobWaitHandle& sorted);

// A total order over floats for sort keys: every NaN after every number (and NaNs equal).
inline bool FloatLessNaNLast(float a, float b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

// The same order with the numbers descending: NaNs still after every number.
inline bool FloatGreaterNaNLast(float a, float b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a > b;
}

namespace RenderItemSort
{
constexpr ptrdiff_t kInsertionSortLimit = 31;
constexpr ptrdiff_t kNinetherLimit = 64;
constexpr int kMaxSortJobs = 4;

// floor(log2(count)) - 5 clamped to 0..4: no job below 64 items, four from 512.
inline int MaxSortJobs(size_t count)
{
    int log2 = -1;
    for (size_t c = count; c != 0; c >>= 1)
        ++log2;
    const int slots = log2 - 5;
    return slots < 0 ? 0 : (slots > kMaxSortJobs ? kMaxSortJobs : slots);
}

template <class Item, class Less>
void InsertionSort(Item* a, ptrdiff_t n, Less& less)
{
    for (ptrdiff_t i = 1; i < n; ++i)
    {
        Item value = std::move(a[i]);
        ptrdiff_t j = i;
        for (; j > 0 && less(value, a[j - 1]); --j)
            a[j] = std::move(a[j - 1]);
        a[j] = std::move(value);
    }
}

// The sift of a binary max-heap; every index it touches is below n.
template <class Item, class Less>
void SiftDown(Item* a, ptrdiff_t root, ptrdiff_t n, Less& less)
{
    for (;;)
    {
        ptrdiff_t child = 2 * root + 1;
        if (child >= n)
            return;
        if (child + 1 < n && less(a[child], a[child + 1]))
            ++child;
        if (!less(a[root], a[child]))
            return;
        std::swap(a[root], a[child]);
        root = child;
    }
}

template <class Item, class Less>
void HeapSort(Item* a, ptrdiff_t n, Less& less)
{
    for (ptrdiff_t i = n / 2; i-- > 0;)
        SiftDown(a, i, n, less);
    for (ptrdiff_t end = n - 1; end > 0; --end)
    {
        std::swap(a[0], a[end]);
        SiftDown(a, 0, end, less);
    }
}

template <class Item, class Less>
ptrdiff_t MedianOfThree(const Item* a, ptrdiff_t x, ptrdiff_t y, ptrdiff_t z, Less& less)
{
    if (less(a[x], a[y]))
    {
        if (less(a[y], a[z]))
            return y;
        return less(a[x], a[z]) ? z : x;
    }
    if (less(a[x], a[z]))
        return x;
    return less(a[y], a[z]) ? z : y;
}

// Places a pivot at its final position and returns it: the items before it are not greater,
// those after it not smaller. Needs n > kInsertionSortLimit.
template <class Item, class Less>
ptrdiff_t Partition(Item* a, ptrdiff_t n, Less& less)
{
    const ptrdiff_t last = n - 1;
    const ptrdiff_t middle = n / 2;
    ptrdiff_t pivot;
    if (n > kNinetherLimit)
    {
        const ptrdiff_t step = n / 8;
        const ptrdiff_t low = MedianOfThree(a, 0, step, 2 * step, less);
        const ptrdiff_t mid = MedianOfThree(a, middle - step, middle, middle + step, less);
        const ptrdiff_t high = MedianOfThree(a, last - 2 * step, last - step, last, less);
        pivot = MedianOfThree(a, low, mid, high, less);
    }
    else
    {
        pivot = MedianOfThree(a, 0, middle, last, less);
    }
    std::swap(a[pivot], a[last]);
    const Item& value = a[last];
    ptrdiff_t i = 0;
    ptrdiff_t j = last - 1;
    for (;;)
    {
        while (i < last && less(a[i], value))
            ++i;
        while (j > i && less(value, a[j]))
            --j;
        if (i >= j)
            break;
        std::swap(a[i], a[j]);
        ++i;
        --j;
    }
    std::swap(a[i], a[last]);
    return i;
}

template <class Item, class Less>
struct SortRecord;

template <class Item, class Less>
struct SortJob
{
    SortRecord<Item, Less>* record;
    Item* items;
    ptrdiff_t count;
    ptrdiff_t budget;
};

template <class Item, class Less>
struct SortRecord
{
    explicit SortRecord(const Less& comparison, int slots) : less(comparison), maxSlots(slots) {}

    JobWaitHandle handles[kMaxSortJobs];
    SortJob<Item, Less> jobs[kMaxSortJobs];
    std::atomic<int> slotCounter{-1};
    Less less;
    int maxSlots;
};

// Introsort of one range on one thread: partitions while the depth budget lasts, then a
// heap sort; short ranges by insertion.
template <class Item, class Less>
void SortRange(Item* a, ptrdiff_t n, ptrdiff_t budget, Less& less)
{
    while (n > kInsertionSortLimit)
    {
        if (budget <= 0)
        {
            HeapSort(a, n, less);
            return;
        }
        budget = budget / 4 + budget / 2;
        const ptrdiff_t split = Partition(a, n, less);
        Item* right = a + split + 1;
        const ptrdiff_t rightCount = n - split - 1;
        // Recurse into the smaller side so that the stack stays logarithmic.
        if (split < rightCount)
        {
            SortRange(a, split, budget, less);
            a = right;
            n = rightCount;
        }
        else
        {
            SortRange(right, rightCount, budget, less);
            n = split;
        }
    }
    if (n >= 2)
        InsertionSort(a, n, less);
}

template <class Item, class Less>
void RunSortJob(void* userData)
{
    SortJob<Item, Less>& job = *static_cast<SortJob<Item, Less>*>(userData);
    SortRange<Item, Less>(job.items, job.count, job.budget, job.record->less);
}

template <class Item, class Less>
void WaitForSortJobsAndFree(void* userData)
{
    auto* record = static_cast<SortRecord<Item, Less>*>(userData);
    const int used = std::min(record->slotCounter.load(std::memory_order_acquire) + 1, record->maxSlots);
    for (int i = 0; i < used; ++i)
        WaitForJobWaitHandle(record->handles[i]);
    record->~SortRecord();
    FreeLabeled(record, kMemTempJobAlloc);
}

// True when the range went to a job.
template <class Item, class Less>
bool HandToJob(Item* a, ptrdiff_t n, ptrdiff_t budget, SortRecord<Item, Less>& record)
{
    const int slot = record.slotCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
    if (slot >= record.maxSlots)
    {
        record.slotCounter.store(record.maxSlots, std::memory_order_release);
        return false;
    }
    record.jobs[slot] = SortJob<Item, Less>{&record, a, n, budget};
    ScheduleJob(record.handles[slot], &RunSortJob<Item, Less>, &record.jobs[slot]);
    return true;
}

// The calling thread splits the items into one range more than there are job slots, always
// partitioning the largest range, so that the jobs start with similar shares; the largest
// ranges go to the jobs and the rest is sorted here. Only this thread hands out ranges, so every
// slot is taken before the completion job is scheduled.
template <class Item, class Less>
void SortWithJobs(Item* items, ptrdiff_t n, Less& less, SortRecord<Item, Less>& record)
{
    struct Range
    {
        Item* items;
        ptrdiff_t count;
        ptrdiff_t budget;
    };
    Range ranges[kMaxSortJobs + 1];
    int rangeCount = 0;
    ranges[rangeCount++] = Range{items, n, n};
    while (rangeCount < record.maxSlots + 1)
    {
        int largest = -1;
        for (int i = 0; i < rangeCount; ++i)
            if (ranges[i].count > kInsertionSortLimit && ranges[i].budget > 0 &&
                (largest < 0 || ranges[i].count > ranges[largest].count))
                largest = i;
        if (largest < 0)
            break;
        const Range range = ranges[largest];
        const ptrdiff_t budget = range.budget / 4 + range.budget / 2;
        const ptrdiff_t split = Partition(range.items, range.count, less);
        ranges[largest] = Range{range.items, split, budget};
        ranges[rangeCount++] = Range{range.items + split + 1, range.count - split - 1, budget};
    }
    // Largest first, so that what is left for this thread is the smallest share.
    for (int i = 1; i < rangeCount; ++i)
        for (int j = i; j > 0 && ranges[j].count > ranges[j - 1].count; --j)
            std::swap(ranges[j], ranges[j - 1]);
    for (int i = 0; i < rangeCount; ++i)
    {
        const Range& range = ranges[i];
        if (range.count > kInsertionSortLimit && HandToJob(range.items, range.count, range.budget, record))
            continue;
        SortRange(range.items, range.count, range.budget, less);
    }
}
}  // namespace RenderItemSort

template <class Item, class Less>
void ParallelSortRenderItems(Item* items, size_t count, Less less, JobWaitHandle& sorted)
{
    using namespace RenderItemSort;
    WaitForJobWaitHandle(sorted);
    if (items == nullptr || count < 2)
        return;
    const ptrdiff_t n = static_cast<ptrdiff_t>(count);
    const int maxSlots = HasGlobalJobScheduler() ? MaxSortJobs(count) : 0;
    SortRecord<Item, Less>* record = nullptr;
    if (maxSlots > 0)
    {
        void* memory = AllocateLabeled(sizeof(SortRecord<Item, Less>), kMemTempJobAlloc,
                                       alignof(SortRecord<Item, Less>), __FILE__, __LINE__);
        if (memory != nullptr)
            record = new (memory) SortRecord<Item, Less>(less, maxSlots);
    }
    if (record == nullptr)
    {
        SortRange(items, n, n, less);
        return;
    }
    SortWithJobs(items, n, less, *record);
    if (record->slotCounter.load(std::memory_order_acquire) < 0)
    {
        // Nothing went to a job: no completion to wait for.
        record->~SortRecord();
        FreeLabeled(record, kMemTempJobAlloc);
        return;
    }
    ScheduleJob(sorted, &WaitForSortJobsAndFree<Item, Less>, record);
}
