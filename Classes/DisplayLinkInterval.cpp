/*
 * Turns a target frame rate into a whole number of 60 Hz refreshes, rounding down: 25 gives 2.
 */
#include "Classes/DisplayLinkInterval.h"

int DisplayLinkIntervalAtStart(int targetFrameRate)
{
    int rate = targetFrameRate <= 0 ? 30 : (targetFrameRate > 60 ? 60 : targetFrameRate);
    return int(60.0f / float(rate));
}

int DisplayLinkIntervalForRateChange(int targetFrameRate)
{
    if (targetFrameRate < 1)
        return 1;
    int interval = int(60.0f / float(targetFrameRate));
    return interval < 1 ? 1 : interval;
}
