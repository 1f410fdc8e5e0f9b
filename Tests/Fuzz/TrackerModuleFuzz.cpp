// Links: FMOD
// Arbitrary bytes rendered as a tracker module by the sound kit's module reader, at the lowest
// rate and for at most a few seconds, so that long songs do not slow the search. The input is
// the module file's bytes.
#include <cstdint>
#include <vector>

#include "Platform/FMOD/TrackerModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int64_t kMostFrames = int64_t(FMOD::kMinTrackerRate) * 4;
    std::vector<float> rendered;
    if (FMOD::RenderTrackerModule(data, size, FMOD::kMinTrackerRate, kMostFrames, rendered) &&
        (rendered.empty() || rendered.size() % 2 != 0 || rendered.size() > size_t(kMostFrames) * 2))
        __builtin_trap();
    return 0;
}
