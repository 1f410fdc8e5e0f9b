#include "Runtime/CoreServices/Support/DownloadTimeEstimate.h"

#include "Runtime/PlatformIOS/MonotonicClock.h"

double EstimateDownloadTimeRemaining(int32_t receivedBytes, int32_t totalBytes, double startSeconds)
{
    double elapsed = GetMonotonicSeconds() - startSeconds;
    if (elapsed < 0.1)
        elapsed = 0.1;
    const int32_t left = totalBytes - receivedBytes;
    // Checked before dividing: with nothing received the rate is 0, and 0 / 0 is no answer.
    if (left <= 0)
        return 0.0;
    const double rate = double(receivedBytes) / elapsed;
    return double(left) / rate;
}
