#pragma once

#include <atomic>
#include <cstdint>

// The process-wide record the audio manager and its master unit keep current and every engine
// effect reads. The mixer thread advances the tick while the main thread writes the rest, so
// every field is atomic; relaxed order is enough, as no field guards another.
struct AudioHostInfo
{
    static constexpr uint32_t kFlagUpdated = 1u << 0;
    static constexpr uint32_t kFlagPlayerPaused = 1u << 1;

    std::atomic<uint64_t> dspTick{0};
    std::atomic<uint32_t> flags{0};
    std::atomic<int32_t> sampleRate{0};
    std::atomic<int32_t> dspBufferSize{0};
};

AudioHostInfo& GetAudioHostInfo();
