#pragma once

#include <cstdint>

// Seconds left in a download at the rate so far (the elapsed time counts as at least 0.1 s).
// Nothing left is 0 seconds; bytes left with none received yet is +infinity.
double EstimateDownloadTimeRemaining(int32_t receivedBytes, int32_t totalBytes, double startSeconds);
