#include "Runtime/CoreServices/Memory/SystemHeapSettings.h"

#include <malloc.h>

namespace
{
bool gApplied = false;
}

void ApplySystemHeapSettings()
{
    // Chosen by measuring the GLES device benchmark on Mesa's software rasteriser: freed memory
    // below 512 MB stays in the heap, blocks below 512 MB come from the heap instead of their own
    // mappings, and the heap grows 64 MB at a time. A frame then reuses the pages the previous
    // frame faulted in; the player's peak resident memory stays about what it was.
    constexpr int kMegabyte = 1024 * 1024;
    constexpr int kTrimThreshold = 512 * kMegabyte;
    constexpr int kMmapThreshold = 512 * kMegabyte;
    constexpr int kTopPad = 64 * kMegabyte;
    const bool trim = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
    const bool mmap = mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
    const bool pad = mallopt(M_TOP_PAD, kTopPad) == 1;
    gApplied = trim && mmap && pad;
}

bool SystemHeapSettingsApplied()
{
    return gApplied;
}
