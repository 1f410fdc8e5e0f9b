#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Media/CaptureDevice.h"
#include "Platform/Media/SampleBuffer.h"

// Stand-in for a capture session with a device input and a video-data output. A running
// session delivers frames, when the test asks for one, on the main run loop: a sample buffer of
// 32BGRA pixels whose first four bytes carry the frame's index, stamped at index / 30 seconds.
struct CaptureFrame
{
    CaptureFrame() = default;
    ~CaptureFrame() { CVRelease(sampleBuffer); }
    CaptureFrame(const CaptureFrame&) = delete;
    CaptureFrame& operator=(const CaptureFrame&) = delete;

    int width = 0;
    int height = 0;
    uint32_t pixelFormat = 0;
    int64_t index = 0;
    CMSampleBuffer* sampleBuffer = nullptr;  // owned
};

class HostCaptureDeviceInput
{
public:
    explicit HostCaptureDeviceInput(HostCaptureDevice* device) : device(device) {}
    HostCaptureDevice* device;
};

class HostCaptureVideoDataOutput
{
public:
    using FrameHandler = std::function<void(const CaptureFrame&)>;
    bool alwaysDiscardsLateVideoFrames = false;
    MediaTime minFrameDuration;
    uint32_t pixelFormat = 0;
    FrameHandler handler;  // called on the main run loop
};

// The session presets by name; the high preset is always usable.
extern const char* const kCapturePreset352x288;
extern const char* const kCapturePreset640x480;
extern const char* const kCapturePreset1280x720;
extern const char* const kCapturePreset1920x1080;
extern const char* const kCapturePresetHigh;

class HostCaptureSession
{
public:
    // The presets this host's camera offers; all four sizes unless a test narrows them.
    static void SetUsablePresets(const std::set<std::string>& presets);
    static void ResetUsablePresets();
    bool CanSetSessionPreset(const std::string& preset) const;
    void SetSessionPreset(const std::string& preset) { m_Preset = preset; }
    const std::string& SessionPreset() const { return m_Preset; }

    void AddInput(HostCaptureDeviceInput* input) { m_Input = input; }
    void AddOutput(HostCaptureVideoDataOutput* output) { m_Output = output; }
    void RemoveInput(HostCaptureDeviceInput* input);
    void RemoveOutput(HostCaptureVideoDataOutput* output);
    HostCaptureDeviceInput* Input() const { return m_Input; }
    HostCaptureVideoDataOutput* Output() const { return m_Output; }

    void StartRunning() { m_Running = true; }
    void StopRunning() { m_Running = false; }
    bool IsRunning() const { return m_Running; }

    // Queues one frame of the preset's size to the output on the main run loop (running only).
    void CaptureFrameForTest();

private:
    std::string m_Preset = kCapturePresetHigh;
    HostCaptureDeviceInput* m_Input = nullptr;
    HostCaptureVideoDataOutput* m_Output = nullptr;
    bool m_Running = false;
    int64_t m_FrameIndex = 0;
};
