#pragma once

// What a drawing benchmark checks of its timed frames: the device's draw statistics per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GfxDevice.h"

// What the device says one frame drew.
struct FrameWork
{
    int32_t drawCalls = 0;
    int32_t vertices = 0;
};

inline FrameWork FrameWorkOf(const GfxDevice& device)
{
    const GfxDeviceStats::BackendCounters& counters = device.GetFrameStats().Backend();
    return FrameWork{counters.drawCalls, counters.vertices};
}

// Empty when every timed frame drew what it should, else what the first frame that did not drew.
inline std::string CheckFrameWork(const std::vector<FrameWork>& frames, const FrameWork& expected)
{
    for (size_t i = 0; i < frames.size(); ++i)
    {
        if (frames[i].drawCalls == expected.drawCalls && frames[i].vertices == expected.vertices)
            continue;
        return "timed frame " + std::to_string(i) + " drew " + std::to_string(frames[i].drawCalls) + " calls of " +
               std::to_string(frames[i].vertices) + " vertices, not " + std::to_string(expected.drawCalls) +
               " calls of " + std::to_string(expected.vertices);
    }
    return frames.empty() ? "no frame was timed" : "";
}
