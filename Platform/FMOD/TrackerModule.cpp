/*
 * Renders a tracker module with libxmp: the bytes are loaded into a context, the player is stepped
 * one tick at a time, and each tick's 16-bit samples are scaled to floats and appended. It stops
 * at the song's first repeat, at the frame cap or when the library has no more. ModulePlayer owns
 * the context and undoes just the steps that succeeded, in reverse order.
 */
#include "Platform/FMOD/TrackerModule.h"

#include <xmp.h>

#include <algorithm>
#include <climits>

namespace FMOD
{
namespace
{
// The library's context, released on every path.
class ModulePlayer
{
public:
    ModulePlayer() : m_Context(xmp_create_context()) {}
    ~ModulePlayer()
    {
        if (m_Playing)
            xmp_end_player(m_Context);
        if (m_Loaded)
            xmp_release_module(m_Context);
        if (m_Context != nullptr)
            xmp_free_context(m_Context);
    }
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    bool Start(const uint8_t* bytes, size_t size, int rate)
    {
        if (m_Context == nullptr || size > size_t(LONG_MAX))
            return false;
        m_Loaded = xmp_load_module_from_memory(m_Context, bytes, long(size)) == 0;
        // Format flags of 0 ask for signed 16-bit interleaved stereo, which the rendering loop
        // relies on.
        m_Playing = m_Loaded && xmp_start_player(m_Context, rate, 0) == 0;
        return m_Playing;
    }
    xmp_context Context() const { return m_Context; }

private:
    xmp_context m_Context;
    bool m_Loaded = false;
    bool m_Playing = false;
};
}  // namespace

bool RenderTrackerModule(const uint8_t* bytes, size_t size, int rate, int64_t maxFrames, std::vector<float>& out)
{
    out.clear();
    if (bytes == nullptr || size == 0 || maxFrames <= 0)
        return false;
    const int used = std::clamp(rate, kMinTrackerRate, kMaxTrackerRate);
    ModulePlayer player;
    if (!player.Start(bytes, size, used))
        return false;
    const auto maxSamples = size_t(maxFrames) * 2;
    // The library knows the song's length, so the rendering is held in one allocation.
    xmp_module_info info;
    xmp_get_module_info(player.Context(), &info);
    // The duration is in milliseconds, and one second is added as slack: 1920 ms at 44100 Hz
    // reserve 84672 + 44100 frames, times two samples.
    if (info.num_sequences > 0 && info.seq_data != nullptr && info.seq_data[0].duration > 0)
        out.reserve(std::min(maxSamples, size_t(int64_t(info.seq_data[0].duration) * used / 1000 + used) * 2));
    xmp_frame_info frame;
    while (out.size() < maxSamples && xmp_play_frame(player.Context()) == 0)
    {
        xmp_get_frame_info(player.Context(), &frame);
        // Checked before copying, so the first tick of the repeat is not appended.
        if (frame.loop_count > 0)
            break;
        const auto* samples = static_cast<const int16_t*>(frame.buffer);
        size_t count = std::min(size_t(std::max(frame.buffer_size, 0)) / sizeof(int16_t), maxSamples - out.size());
        for (size_t i = 0; i < count; ++i)
            out.push_back(float(samples[i]) / 32768.0f);
    }
    if (out.size() < 2)
        out.clear();
    return !out.empty();
}
}  // namespace FMOD
