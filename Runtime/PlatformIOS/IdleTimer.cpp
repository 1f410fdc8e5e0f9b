/*
 * Inverts the state both ways, because the host's flag says "disabled".
 */
#include "Runtime/PlatformIOS/IdleTimer.h"

#include "Platform/Host/ApplicationIdleTimer.h"

bool IsIdleTimerEnabled()
{
    return !HostApplicationIsIdleTimerDisabled();
}

void SetIdleTimerEnabled(bool enabled)
{
    HostApplicationSetIdleTimerDisabled(!enabled);
}
