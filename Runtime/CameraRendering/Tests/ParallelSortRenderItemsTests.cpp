/*
 * Runs the parallel render item sort over many sizes, input shapes and worker counts and compares
 * the outcome with std::sort. Items carry their original position as an ID, which lets the checks
 * prove that nothing was lost or duplicated even where the order of ties is free. The sort works
 * in place and may hand ranges to jobs, so a test waits on the handle before it reads the items,
 * unless it expects the handle to be empty. Other tests pin the job thresholds, NaN keys,
 * inconsistent comparisons and the heap sort fallback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"

namespace
{
// A render item with a sort key that repeats (so runs of equal keys occur) and its original
// position, to check that the result is a permutation.
struct Item
{
    float key;
    uint32_t queue;
    uint32_t id;
};

// Queue decides first and key second, with NaN after the numbers. The ID is left out on purpose of
// the comparison result: items alike in queue and key are ties and may end up in any order.
bool ItemLess(const Item& a, const Item& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    return FloatLessNaNLast(a.key, b.key);
}

// Input patterns that stress a partitioning sort in different ways. The organ pipe rises and then
// falls: six items get the keys 0, 1, 2, 3, 2, 1.
enum class Shape
{
    kRandom,
    kFewKeys,
    kSorted,
    kReversed,
    kAllEqual,
    kOrganPipe,
};

std::vector<Item> MakeItems(size_t count, Shape shape, uint32_t seed)
{
    // The generator depends on the seed alone, so a failing combination can be repeated.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> keys(-1000.0f, 1000.0f);
    std::vector<Item> items(count);
    for (size_t i = 0; i < count; ++i)
    {
        Item& item = items[i];
        item.id = uint32_t(i);
        item.queue = random() % 3 == 0 ? 3000u : 2000u;
        switch (shape)
        {
        case Shape::kRandom: item.key = keys(random); break;
        case Shape::kFewKeys: item.key = float(random() % 4); break;
        case Shape::kSorted: item.key = float(i); break;
        case Shape::kReversed: item.key = -float(i); break;
        case Shape::kAllEqual: item.key = 1.0f; break;
        case Shape::kOrganPipe: item.key = float(i < count / 2 ? i : count - i); break;
        }
        // The queue outranks the key, so a random queue would break up these patterns. Only the
        // random and few-keys shapes keep their mix of two queues.
        if (shape == Shape::kSorted || shape == Shape::kReversed || shape == Shape::kOrganPipe ||
            shape == Shape::kAllEqual)
            item.queue = 2000u;
    }
    return items;
}

// Sorted by the comparison (equal keys in any order) and every item still there once.
void ExpectSortedPermutation(const std::vector<Item>& sorted, const std::vector<Item>& input, const char* what)
{
    // The standard sort needs a strict weak order, so this helper may only be used for items
    // sorted by ItemLess.
    std::vector<Item> expected = input;
    std::sort(expected.begin(), expected.end(), &ItemLess);
    ASSERT_EQ(sorted.size(), expected.size());
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        // Same key sequence as the standard sort gives.
        ASSERT_EQ(sorted[i].queue, expected[i].queue) << what << " at " << i;
        // NaN is unequal to itself, so a plain == would reject two matching NaN keys.
        ASSERT_TRUE(sorted[i].key == expected[i].key || (std::isnan(sorted[i].key) && std::isnan(expected[i].key)))
            << what << " at " << i;
    }
    // MakeItems numbers the items from 0 to count - 1. With equal sizes, IDs in range and no ID
    // seen twice, each one must be present exactly once.
    std::vector<bool> seen(input.size(), false);
    for (const Item& item : sorted)
    {
        ASSERT_LT(item.id, seen.size());
        ASSERT_FALSE(seen[item.id]) << what << ": item " << item.id << " twice";
        seen[item.id] = true;
    }
}
}  // namespace

TEST(ParallelSortRenderItems, EqualsTheStandardSortForAnySizeAndWorkerCount)
{
    // The sizes cluster around powers of two, among them 64, the smallest count with a job slot,
    // and 512, the first with four.
    const size_t kCounts[] = {0, 1, 2, 31, 32, 33, 63, 64, 65, 127, 511, 512, 1000, 5000};
    const Shape kShapes[] = {Shape::kRandom, Shape::kFewKeys, Shape::kSorted, Shape::kReversed, Shape::kAllEqual,
                             Shape::kOrganPipe};
    for (int workers : {0, 1, 7})
    {
        ScopedCullingWorkers scope(workers);
        // Restarts for each worker count, so all of them sort the same 84 inputs (14 counts times
        // 6 shapes).
        uint32_t seed = 1;
        for (size_t count : kCounts)
            for (Shape shape : kShapes)
            {
                const std::vector<Item> input = MakeItems(count, shape, seed++);
                std::vector<Item> items = input;
                JobWaitHandle sorted;
                ParallelSortRenderItems(items.data(), items.size(), &ItemLess, sorted);
                // Jobs may still be moving items until this returns, so neither reading nor
                // freeing the vector is allowed before it.
                WaitForJobWaitHandle(sorted);
                ExpectSortedPermutation(items, input,
                                        ("workers " + std::to_string(workers) + " count " + std::to_string(count) +
                                         " shape " + std::to_string(int(shape)))
                                            .c_str());
            }
    }
}

TEST(ParallelSortRenderItems, SortsWithoutAJobScheduler)
{
    // The test relies on no scheduler being left over from another test. The same 5000 items with
    // three workers give a non-empty handle, so an empty one here shows that the call did the
    // whole sort itself.
    ASSERT_FALSE(HasGlobalJobScheduler());
    const std::vector<Item> input = MakeItems(5000, Shape::kRandom, 99);
    std::vector<Item> items = input;
    JobWaitHandle sorted;
    ParallelSortRenderItems(items.data(), items.size(), &ItemLess, sorted);
    EXPECT_TRUE(sorted.IsEmpty());
    ExpectSortedPermutation(items, input, "no scheduler");
}

TEST(ParallelSortRenderItems, FewerThanSixtyFourItemsUseNoJob)
{
    ScopedCullingWorkers scope(3);
    // 63 is the largest count without a job slot. With the handle empty there is nothing to wait
    // for, and the items can be read at once.
    for (size_t count : {size_t(2), size_t(40), size_t(63)})
    {
        std::vector<Item> items = MakeItems(count, Shape::kRandom, uint32_t(count));
        JobWaitHandle sorted;
        ParallelSortRenderItems(items.data(), items.size(), &ItemLess, sorted);
        EXPECT_TRUE(sorted.IsEmpty()) << count;
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), &ItemLess)) << count;
    }
}

TEST(ParallelSortRenderItems, JobSlotsGrowWithTheLogarithmOfTheCount)
{
    struct Case
    {
        size_t count;
        int slots;
    };
    // One slot from 64 items on, one more for each doubling, and no more than four: 127 gives 1,
    // 128 gives 2, 511 gives 3, and both 512 and 100000 give 4.
    const Case kCases[] = {{0, 0}, {63, 0}, {64, 1}, {127, 1}, {128, 2}, {256, 3}, {511, 3}, {512, 4}, {100000, 4}};
    for (const Case& c : kCases)
        EXPECT_EQ(RenderItemSort::MaxSortJobs(c.count), c.slots) << c.count;
}

TEST(ParallelSortRenderItems, NaNKeysSortLastWithTheTotalOrder)
{
    ScopedCullingWorkers scope(3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Item> input = MakeItems(3000, Shape::kRandom, 5);
    // Puts NaN at positions 0, 7, 14 and so on, 429 of the 3000 items, spread over both queues.
    for (size_t i = 0; i < input.size(); i += 7)
        input[i].key = nan;
    std::vector<Item> items = input;
    JobWaitHandle sorted;
    ParallelSortRenderItems(items.data(), items.size(), &ItemLess, sorted);
    WaitForJobWaitHandle(sorted);
    ExpectSortedPermutation(items, input, "NaN keys");
    // Within each queue the NaNs come after every number.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].queue == items[i - 1].queue && std::isnan(items[i - 1].key))
            EXPECT_TRUE(std::isnan(items[i].key)) << i;
}

TEST(ParallelSortRenderItems, ABrokenComparisonNeverLeavesTheItems)
{
    // None of these is a strict weak order; the sort may leave any order, but it must stay inside
    // the array (the sanitizer watches) and lose or duplicate nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto plainLess = [](const Item& a, const Item& b) { return a.key < b.key; };  // NaN breaks it
    // Even an item compared with itself counts as less, so a scan that stops only when the
    // comparison turns false would run past the end.
    auto always = [](const Item&, const Item&) { return true; };
    auto never = [](const Item&, const Item&) { return false; };
    auto lessOrEqual = [](const Item& a, const Item& b) { return a.key <= b.key; };
    // Depends only on the two IDs, so the same pair gets the same answer each time, yet the
    // answers follow no order. The unsigned products wrap, and the result is 0 or 4, read as false
    // or true.
    auto erratic = [](const Item& a, const Item& b) { return ((a.id * 2654435761u) ^ (b.id * 40503u)) & 4; };

    for (int workers : {0, 3})
    {
        ScopedCullingWorkers scope(workers);
        for (size_t count : {size_t(40), size_t(700), size_t(5000)})
        {
            std::vector<Item> input = MakeItems(count, Shape::kFewKeys, uint32_t(count));
            for (size_t i = 0; i < input.size(); i += 3)
                input[i].key = nan;
            // Takes the comparison as auto because each lambda has its own type, and copies the
            // input so that each comparison starts from the same arrangement.
            auto check = [&](auto comparison, const char* what) {
                std::vector<Item> items = input;
                JobWaitHandle sorted;
                ParallelSortRenderItems(items.data(), items.size(), comparison, sorted);
                WaitForJobWaitHandle(sorted);
                std::vector<uint32_t> ids;
                for (const Item& item : items)
                    ids.push_back(item.id);
                // Sorted IDs that read 0, 1, 2 and so on prove a permutation without assuming
                // anything about the order the sort left.
                std::sort(ids.begin(), ids.end());
                for (size_t i = 0; i < ids.size(); ++i)
                    ASSERT_EQ(ids[i], uint32_t(i)) << what << " count " << count << " workers " << workers;
            };
            check(plainLess, "NaN with <");
            check(always, "always true");
            check(never, "always false");
            check(lessOrEqual, "<=");
            check(erratic, "erratic");
        }
    }
}

TEST(ParallelSortRenderItems, LargeSortsHandRangesToJobsAndFinishThroughTheCompletion)
{
    ScopedCullingWorkers scope(3);
    const std::vector<Item> input = MakeItems(5000, Shape::kRandom, 17);
    std::vector<Item> items = input;
    JobWaitHandle sorted;
    ParallelSortRenderItems(items.data(), items.size(), &ItemLess, sorted);
    // The handle stays non-empty until it is waited on, and the wait clears it.
    EXPECT_FALSE(sorted.IsEmpty());
    WaitForJobWaitHandle(sorted);
    EXPECT_TRUE(sorted.IsEmpty());
    ExpectSortedPermutation(items, input, "jobs");
}

TEST(ParallelSortRenderItems, TheHeapSortFallbackSortsToo)
{
    // The fallback runs only once the depth budget is spent, which ordinary inputs never reach.
    for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(100), size_t(1025)})
    {
        const std::vector<Item> input = MakeItems(count, Shape::kFewKeys, uint32_t(count) + 3);
        std::vector<Item> items = input;
        auto less = &ItemLess;
        RenderItemSort::HeapSort(items.data(), ptrdiff_t(items.size()), less);
        ExpectSortedPermutation(items, input, "heap sort");
    }
}
