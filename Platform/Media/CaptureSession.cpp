/*
 * Makes numbered test frames and queues them to the session's output. CaptureFrameForTest takes
 * the size from the preset, builds the frame at once and leaves the delivery to the main run loop,
 * so the handler runs only when that loop does. The set of usable presets is shared by all
 * sessions in the process, so a test that narrows it affects the others until ResetUsablePresets.
 */
#include "Platform/Media/CaptureSession.h"

#include <map>
#include <utility>

#include "Platform/Host/RunLoop.h"

const char* const kCapturePreset352x288 = "AVCaptureSessionPreset352x288";
const char* const kCapturePreset640x480 = "AVCaptureSessionPreset640x480";
const char* const kCapturePreset1280x720 = "AVCaptureSessionPreset1280x720";
const char* const kCapturePreset1920x1080 = "AVCaptureSessionPreset1920x1080";
const char* const kCapturePresetHigh = "AVCaptureSessionPresetHigh";

namespace
{
std::set<std::string> AllPresets()
{
    return {kCapturePreset352x288, kCapturePreset640x480, kCapturePreset1280x720, kCapturePreset1920x1080};
}

std::set<std::string>& UsablePresets()
{
    static std::set<std::string> presets = AllPresets();
    return presets;
}

// The high preset has no entry in the table and gets the fallback of 1280 by 720, as does any
// unlisted name.
std::pair<int, int> PresetSize(const std::string& preset)
{
    static const std::map<std::string, std::pair<int, int>> sizes = {{kCapturePreset352x288, {352, 288}},
                                                                      {kCapturePreset640x480, {640, 480}},
                                                                      {kCapturePreset1280x720, {1280, 720}},
                                                                      {kCapturePreset1920x1080, {1920, 1080}}};
    auto found = sizes.find(preset);
    return found == sizes.end() ? std::make_pair(1280, 720) : found->second;
}

std::shared_ptr<CaptureFrame> PatternFrame(int width, int height, uint32_t pixelFormat, int64_t index)
{
    auto frame = std::make_shared<CaptureFrame>();
    frame->width = width;
    frame->height = height;
    // Records the format the output asked for; the pixels below are 32BGRA whatever it says.
    frame->pixelFormat = pixelFormat;
    frame->index = index;
    CVPixelBufferAttributes attributes;
    attributes.pixelFormat = kCVPixelFormatType_32BGRA;
    attributes.width = width;
    attributes.height = height;
    CVPixelBuffer* pixels = nullptr;
    if (CVPixelBufferCreate(width, height, kCVPixelFormatType_32BGRA, attributes, &pixels) == kCVReturnSuccess)
    {
        // Lowest byte first: index 258 is written as 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i)
            pixels->bytes[size_t(i)] = uint8_t(index >> (8 * i));
    }
    frame->sampleBuffer = CMSampleBufferCreateForImageBuffer(pixels, MediaTime{index, 30});
    CVRelease(pixels);
    return frame;
}
}  // namespace

void HostCaptureSession::SetUsablePresets(const std::set<std::string>& presets)
{
    UsablePresets() = presets;
}

void HostCaptureSession::ResetUsablePresets()
{
    UsablePresets() = AllPresets();
}

bool HostCaptureSession::CanSetSessionPreset(const std::string& preset) const
{
    return preset == kCapturePresetHigh || UsablePresets().count(preset) != 0;
}

void HostCaptureSession::RemoveInput(HostCaptureDeviceInput* input)
{
    // Removing an input that is not the attached one changes nothing.
    if (m_Input == input)
        m_Input = nullptr;
}

void HostCaptureSession::RemoveOutput(HostCaptureVideoDataOutput* output)
{
    if (m_Output == output)
        m_Output = nullptr;
}

void HostCaptureSession::CaptureFrameForTest()
{
    if (!m_Running || m_Output == nullptr || !m_Output->handler)
        return;
    const std::pair<int, int> size = PresetSize(m_Preset);
    // The index belongs to the session and is not reset by StopRunning, so numbers and time stamps
    // go on rising after a restart.
    std::shared_ptr<CaptureFrame> frame = PatternFrame(size.first, size.second, m_Output->pixelFormat, m_FrameIndex++);
    // Copied now, so a queued frame still reaches this handler if the output is removed or the
    // session stopped before the loop runs. The shared frame is released once the queued call is
    // gone.
    HostCaptureVideoDataOutput::FrameHandler handler = m_Output->handler;
    HostRunLoop::Main().Perform([handler, frame] { handler(*frame); });
}
