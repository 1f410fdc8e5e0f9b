#pragma once

#include "Platform/Substance/SubstanceTypes.h"

#include <cstdint>

// What the kit did, for tests. The counters are process-wide and atomic.
struct SubstanceCounters
{
    uint64_t links = 0;            // successful substanceLinkerHandleLink calls
    uint64_t computations = 0;     // starts that computed at least one output
    uint64_t outputsComputed = 0;
    uint64_t texelsComputed = 0;   // top-level texels evaluated
    uint64_t hints = 0;            // inputs and outputs pushed as hints
};

SubstanceCounters SubstanceTestingCounters();
void SubstanceTestingResetCounters();

// The last declaration of a shuffled output UID, as the linker recorded it.
struct SubstanceDeclaredShuffle
{
    SubstanceShuffleDesc shuffle;
    uint32_t pixelFormat = 0;
    uint32_t mipLevels = 0;
};
bool SubstanceTestingDeclaredShuffle(uint32_t uid, SubstanceDeclaredShuffle* declared);

// The next selection of `uid` answers kSubstanceUnknownUID, once.
void SubstanceTestingRefuseSelection(uint32_t uid);

// The last budget descriptor handed to an engine handle (zeros before any) and the number of
// threads its computations use.
void SubstanceTestingBudgetDescriptor(const SubstanceHandle* handle, uint8_t descriptor[kSubstanceBudgetDescSize]);
uint32_t SubstanceTestingComputeThreads(const SubstanceHandle* handle);
