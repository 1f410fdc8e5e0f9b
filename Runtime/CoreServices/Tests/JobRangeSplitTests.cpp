/*
 * Checks the arithmetic that cuts a number of items into jobs: how many jobs to use, which start
 * and count each one gets, and how successive requests are packed into blocks of fixed size. The
 * functions are called directly with small tables of numbers, and no scheduler runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"

TEST(JobRangeSplitTests, JobCountFollowsWorkersAndMinimumItems)
{
    struct Case
    {
        int64_t items;
        int64_t minimum;
        uint32_t workers;
        int expected;
    };
    // The rows fit the smaller of ceil(items / minimum) and 2 x workers + 2, with 16 as the upper
    // bound. Zero workers is a case of its own, since the formula alone would give 2.
    const Case cases[] = {
        {1000, 10, 3, 8},    // 2 x 3 + 2
        {1000, 10, 20, 16},  // capped at 16
        {5, 10, 3, 1},       // fewer items than one job's minimum
        {1000, 10, 0, 1},    // no workers: one job on the caller
        {35, 10, 7, 4},      // ceil(35 / 10)
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeJobCountForRange(c.items, c.minimum, c.workers), c.expected)
            << c.items << " items, minimum " << c.minimum << ", " << c.workers << " workers";
}

TEST(JobRangeSplitTests, SplitGivesEqualPiecesAndTheRestToTheLast)
{
    struct Case
    {
        int64_t items;
        int jobCount;
        // Start and count of each expected piece, in order.
        std::vector<std::pair<int64_t, int64_t>> ranges;
    };
    // Each piece takes ceil(items / jobs) items until they run out: 10 over 3 gives 4, 4 and the
    // remaining 2.
    const Case cases[] = {
        {10, 3, {{0, 4}, {4, 4}, {8, 2}}},
        {10, 4, {{0, 3}, {3, 3}, {6, 3}, {9, 1}}},
        {9, 4, {{0, 3}, {3, 3}, {6, 3}}},  // ceil(9/4) = 3 per job leaves only 3 jobs
        {3, 16, {{0, 1}, {1, 1}, {2, 1}}},
        {7, 1, {{0, 7}}},
    };
    for (const Case& c : cases)
    {
        JobRange ranges[kMaxJobRanges] = {};
        int jobs = SplitRangeIntoJobs(ranges, c.items, c.jobCount);
        // Has to stop the test on a mismatch, because the loop below indexes the expected ranges
        // up to the returned count.
        ASSERT_EQ(jobs, int(c.ranges.size())) << c.items << " / " << c.jobCount;
        for (int i = 0; i < jobs; ++i)
        {
            EXPECT_EQ(ranges[i].start, c.ranges[i].first);
            EXPECT_EQ(ranges[i].count, c.ranges[i].second);
            // Each range carries the number of jobs really made, not the number asked for: 3 when
            // 9 items are split for 4.
            EXPECT_EQ(ranges[i].jobCount, jobs);
        }
    }
}

TEST(JobRangeSplitTests, EmptyRangeMakesNoJobs)
{
    JobRange ranges[kMaxJobRanges] = {};
    EXPECT_EQ(SplitRangeIntoJobs(ranges, 0, 4), 0);
}

TEST(JobRangeSplitTests, BlockRangesFillEachBlockBeforeStartingTheNext)
{
    int64_t firstRangeOfBlock[8] = {};
    int64_t rangeCountOfBlock[8] = {};
    BlockRangeBlocks blocks{4, 0, 0, firstRangeOfBlock, rangeCountOfBlock, 0};
    BlockRange ranges[8] = {};
    int64_t owners[8] = {};
    int64_t rangeCount = 0;

    // With 4 items per block, the request for 6 becomes {0, 4} in block 0 and {4, 2} in block 1.
    // The request for 3 first fills the 2 places left in block 1 with {0, 2}, then opens block 2
    // with {2, 1}. Starts count from the beginning of their own request.
    BlockRangeAddition first = AddToBlockRanges(blocks, 6, ranges, rangeCount, owners);
    BlockRangeAddition second = AddToBlockRanges(blocks, 3, ranges, rangeCount, owners);

    EXPECT_EQ(first.firstRange, 0);
    EXPECT_EQ(first.rangeCount, 2);
    EXPECT_EQ(second.firstRange, 2);
    EXPECT_EQ(second.rangeCount, 2);
    ASSERT_EQ(rangeCount, 4);
    const int64_t expectedStart[] = {0, 4, 0, 2};
    const int64_t expectedCount[] = {4, 2, 2, 1};
    // The owner is the index of the request a range came from, which tells apart the two ranges
    // sharing block 1.
    const int64_t expectedOwner[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(ranges[i].start, expectedStart[i]) << i;
        EXPECT_EQ(ranges[i].count, expectedCount[i]) << i;
        EXPECT_EQ(owners[i], expectedOwner[i]) << i;
    }
    EXPECT_EQ(blocks.blockCount, 3);
    EXPECT_EQ(firstRangeOfBlock[1], 1);
    EXPECT_EQ(rangeCountOfBlock[1], 2);  // the rest of the first request and the start of the second
    EXPECT_EQ(firstRangeOfBlock[2], 3);
    EXPECT_EQ(blocks.requestCount, 2);
}
