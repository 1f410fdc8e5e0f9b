#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FMOD
{
// The module library's range of mixing rates; a module is rendered at the nearest one.
constexpr int kMinTrackerRate = 8000;
constexpr int kMaxTrackerRate = 48000;
// The kit plays at most this much of a module.
constexpr int64_t kMaxTrackerSeconds = 600;

// Renders a tracker module (MOD, S3M, XM, IT and the other formats the module library reads)
// once through, to interleaved stereo floats at `rate` (clamped into the library's range), stopping where the song would start
// over or after `maxFrames`. False, with `out` empty, when the bytes are no module or render
// nothing.
bool RenderTrackerModule(const uint8_t* bytes, size_t size, int rate, int64_t maxFrames, std::vector<float>& out);
}  // namespace FMOD
