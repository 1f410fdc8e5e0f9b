/*
 * Supplies a tick counter that reads either the system's monotonic clock or a value set by hand,
 * and a timebase that can be changed or made to fail. The state is held in atomics, so no lock is
 * taken. Clock mode and timebase are independent: changing the fraction does not rescale the
 * ticks.
 */
#include "Platform/Host/MachTime.h"

#include <atomic>
#include <ctime>

namespace
{
std::atomic<bool> gHostClockManual{false};
std::atomic<uint64_t> gHostClockManualTicks{0};
std::atomic<uint32_t> gHostTimebaseNumer{1};
std::atomic<uint32_t> gHostTimebaseDenom{1};
std::atomic<bool> gHostTimebaseFails{false};

uint64_t SystemMonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}
}

uint64_t mach_absolute_time()
{
    if (gHostClockManual.load(std::memory_order_acquire))
        return gHostClockManualTicks.load(std::memory_order_acquire);
    return SystemMonotonicNanoseconds();
}

kern_return_t mach_timebase_info(mach_timebase_info_data_t* info)
{
    if (info == nullptr || gHostTimebaseFails.load())
        return KERN_FAILURE;
    info->numer = gHostTimebaseNumer.load();
    info->denom = gHostTimebaseDenom.load();
    return KERN_SUCCESS;
}

void HostClockSetManual(uint64_t ticks)
{
    // The ticks are stored before the flag, with release order, so a reader that sees this switch
    // to manual mode also sees the value.
    gHostClockManualTicks.store(ticks, std::memory_order_release);
    gHostClockManual.store(true, std::memory_order_release);
}

void HostClockAdvance(uint64_t ticks)
{
    // In system mode this changes only the stored value, which HostClockSetManual later
    // overwrites.
    gHostClockManualTicks.fetch_add(ticks, std::memory_order_acq_rel);
}

void HostClockUseSystem()
{
    gHostClockManual.store(false, std::memory_order_release);
}

void HostClockSetTimebase(uint32_t numer, uint32_t denom)
{
    gHostTimebaseNumer.store(numer);
    gHostTimebaseDenom.store(denom);
}

void HostClockSetTimebaseFails(bool fails)
{
    gHostTimebaseFails.store(fails);
}

void HostClockResetTimebase()
{
    HostClockSetTimebase(1, 1);
    HostClockSetTimebaseFails(false);
}
