/*
 * Keeps one process-wide flag, false at start, in an atomic so threads need no lock.
 */
#include "Platform/Host/ApplicationIdleTimer.h"

#include <atomic>

namespace
{
std::atomic<bool> gHostIdleTimerDisabled{false};
}

bool HostApplicationIsIdleTimerDisabled()
{
    return gHostIdleTimerDisabled.load();
}

void HostApplicationSetIdleTimerDisabled(bool disabled)
{
    gHostIdleTimerDisabled.store(disabled);
}
