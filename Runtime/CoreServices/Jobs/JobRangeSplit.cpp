/*
 * Divides item counts into contiguous ranges, either one per job or packed into blocks of fixed
 * capacity. The job side derives a job count from the items, the minimum per job and the workers,
 * then cuts equal ranges of which the last may be shorter. The block side fills blocks across
 * successive requests, recording which ranges each block holds and which request owns each range.
 */
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"

#include <algorithm>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"

namespace
{
int64_t CeilDivideJobRange(int64_t value, int64_t divisor)
{
    return (value + divisor - 1) / divisor;
}
}  // namespace

int ComputeJobCountForRange(int64_t items, int64_t minimumItemsPerJob, uint32_t workerCount)
{
    if (workerCount == 0)
        return 1;
    int64_t byItems = CeilDivideJobRange(items, std::max<int64_t>(minimumItemsPerJob, 1));
    // 1000 items with a minimum of 64 give 16 by items; 4 workers limit that to 10, or to
    // kMaxJobRanges if lower.
    int64_t count = std::min<int64_t>({int64_t(kMaxJobRanges), 2 * int64_t(workerCount) + 2, byItems});
    return int(std::max<int64_t>(count, 1));
}

int ComputeJobCountForRange(int64_t items, int64_t minimumItemsPerJob)
{
    return ComputeJobCountForRange(items, minimumItemsPerJob, GetJobWorkerCount());
}

int SplitRangeIntoJobs(JobRange* ranges, int64_t items, int jobCount)
{
    if (items <= 0 || jobCount <= 0)
        return 0;
    jobCount = std::min(jobCount, kMaxJobRanges);
    int64_t perJob = CeilDivideJobRange(items, jobCount);
    // Rounding up can leave fewer ranges than jobs asked for: 10 items over 6 jobs make 2 per job,
    // hence 5 ranges.
    int jobs = int(CeilDivideJobRange(items, perJob));
    for (int i = 0; i < jobs; ++i)
    {
        int64_t start = i * perJob;
        ranges[i] = {start, std::min(perJob, items - start), jobs};
    }
    return jobs;
}

int PrepareRangeJobs(JobRange* ranges, int64_t items, int64_t minimumItemsPerJob)
{
    return SplitRangeIntoJobs(ranges, items, ComputeJobCountForRange(items, minimumItemsPerJob));
}

BlockRangeAddition AddToBlockRanges(BlockRangeBlocks& blocks, int64_t items, BlockRange* ranges, int64_t& rangeCount,
                                    int64_t* owners)
{
    BlockRangeAddition added{rangeCount, 0};
    int64_t start = 0;
    while (blocks.capacity > 0 && start < items)
    {
        if (blocks.blockCount == 0 || blocks.itemsInLastBlock == blocks.capacity)
        {
            blocks.firstRangeOfBlock[blocks.blockCount] = rangeCount;
            blocks.rangeCountOfBlock[blocks.blockCount] = 0;
            ++blocks.blockCount;
            blocks.itemsInLastBlock = 0;
        }
        // With capacity 10 and 7 items in the last block, a request for 5 puts 3 here and 2 in a
        // new block.
        int64_t count = std::min(blocks.capacity - blocks.itemsInLastBlock, items - start);
        ranges[rangeCount] = {start, count};
        owners[rangeCount] = blocks.requestCount;
        ++rangeCount;
        ++blocks.rangeCountOfBlock[blocks.blockCount - 1];
        blocks.itemsInLastBlock += count;
        start += count;
        ++added.rangeCount;
    }
    // Counted even when no range was added, so owner numbers follow the calls.
    ++blocks.requestCount;
    return added;
}
