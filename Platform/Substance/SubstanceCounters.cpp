/*
 * Keeps process-wide tallies of the kit's work, one armed refusal and the shuffles declared by
 * UID, written by the kit's calls and read or cleared by the tests. The tallies are separate
 * atomics, so counting needs no lock, but a snapshot or reset made while calls are running can mix
 * old and new values. The shuffle map is reached only under its mutex.
 */
#include "Platform/Substance/SubstanceCounters.h"

#include <atomic>
#include <map>
#include <mutex>

namespace
{
std::atomic<uint64_t> g_SubstanceLinks{0};
std::atomic<uint64_t> g_SubstanceComputations{0};
std::atomic<uint64_t> g_SubstanceOutputs{0};
std::atomic<uint64_t> g_SubstanceTexels{0};
std::atomic<uint64_t> g_SubstanceHints{0};
// The flag bit tells an armed UID 0 from the disarmed value 0; UID 7 is stored as 0x100000007.
std::atomic<uint64_t> g_SubstanceRefusedSelection{0};  // bit 32 set while armed, low half the UID

std::mutex& DeclaredShuffleMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<uint32_t, SubstanceDeclaredShuffle>& DeclaredShuffles()
{
    static std::map<uint32_t, SubstanceDeclaredShuffle> shuffles;
    return shuffles;
}
}  // namespace

namespace Substance
{
void CountLink()
{
    ++g_SubstanceLinks;
}

void CountComputation(uint64_t outputs, uint64_t texels)
{
    ++g_SubstanceComputations;
    g_SubstanceOutputs += outputs;
    g_SubstanceTexels += texels;
}

void CountHint()
{
    ++g_SubstanceHints;
}

bool TakeRefusedSelection(uint32_t uid)
{
    uint64_t armed = (1ull << 32) | uid;
    // Matching and disarming happen in one atomic step, so two threads cannot both take the same
    // refusal. A different UID leaves it armed.
    return g_SubstanceRefusedSelection.compare_exchange_strong(armed, 0);
}

void RecordDeclaredShuffle(uint32_t uid, const SubstanceDeclaredShuffle& declared)
{
    std::lock_guard<std::mutex> lock(DeclaredShuffleMutex());
    // A later declaration for the same UID replaces the earlier one.
    DeclaredShuffles()[uid] = declared;
}
}  // namespace Substance

SubstanceCounters SubstanceTestingCounters()
{
    SubstanceCounters counters;
    counters.links = g_SubstanceLinks.load();
    counters.computations = g_SubstanceComputations.load();
    counters.outputsComputed = g_SubstanceOutputs.load();
    counters.texelsComputed = g_SubstanceTexels.load();
    counters.hints = g_SubstanceHints.load();
    return counters;
}

void SubstanceTestingResetCounters()
{
    g_SubstanceLinks = 0;
    g_SubstanceComputations = 0;
    g_SubstanceOutputs = 0;
    g_SubstanceTexels = 0;
    g_SubstanceHints = 0;
    g_SubstanceRefusedSelection = 0;
    std::lock_guard<std::mutex> lock(DeclaredShuffleMutex());
    DeclaredShuffles().clear();
}

bool SubstanceTestingDeclaredShuffle(uint32_t uid, SubstanceDeclaredShuffle* declared)
{
    std::lock_guard<std::mutex> lock(DeclaredShuffleMutex());
    auto found = DeclaredShuffles().find(uid);
    if (found == DeclaredShuffles().end() || declared == nullptr)
        return false;
    *declared = found->second;
    return true;
}

void SubstanceTestingRefuseSelection(uint32_t uid)
{
    // There is a single slot, so arming a second UID drops the first.
    g_SubstanceRefusedSelection = (1ull << 32) | uid;
}
