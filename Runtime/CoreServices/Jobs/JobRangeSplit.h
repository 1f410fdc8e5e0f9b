#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"

// How many jobs a range of items is worth: 1 without workers, else
// min(16, 2 x workers + 2, ceil(items / minimumItemsPerJob)).
int ComputeJobCountForRange(int64_t items, int64_t minimumItemsPerJob, uint32_t workerCount);
// The same for the global scheduler's workers.
int ComputeJobCountForRange(int64_t items, int64_t minimumItemsPerJob);
// Splits items into equal pieces of ceil(items / jobCount), the last taking the rest, and
// returns how many pieces that makes (at most kMaxJobRanges records are written).
int SplitRangeIntoJobs(JobRange* ranges, int64_t items, int jobCount);
int PrepareRangeJobs(JobRange* ranges, int64_t items, int64_t minimumItemsPerJob);

// Packs requests into blocks of fixed capacity: each request's items are cut into ranges
// that fill the current block before a new one starts.
struct BlockRange
{
    int64_t start;  // within the request
    int64_t count;
};

struct BlockRangeBlocks
{
    int64_t capacity;         // items per block
    int64_t blockCount;       // blocks begun
    int64_t itemsInLastBlock; // items already in the current block
    int64_t* firstRangeOfBlock;  // per block: index of its first range
    int64_t* rangeCountOfBlock;  // per block: its number of ranges
    int64_t requestCount;
};

struct BlockRangeAddition
{
    int64_t firstRange;
    int64_t rangeCount;
};

// Appends one request of items. The caller sizes every array for the total it will add.
BlockRangeAddition AddToBlockRanges(BlockRangeBlocks& blocks, int64_t items, BlockRange* ranges, int64_t& rangeCount,
                                    int64_t* owners);
