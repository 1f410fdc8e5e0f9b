#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Orvex/CMVideoSampling.h"
#include "Platform/Media/CaptureSession.h"

// 0 undecided, 1 authorised, 2 denied, restricted or an unknown medium (1 video, 2 audio).
int ShellGetCaptureAuthorization(int mediaCode);

// Streams one camera's frames to the engine's camera texture: a session close to the
// requested width and frame rate, frames received on the main run loop, wrapped as textures
// through the video sampling and handed over with their size.
class CameraCaptureController
{
public:
    CameraCaptureController() = default;
    ~CameraCaptureController() { Stop(); }
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // False when camera access is refused (before the device is touched) or no input or
    // output can be made.
    bool InitCapture(HostCaptureDevice* device, int width, int height, float fps);
    void Start();
    void Pause();
    void Stop();

    std::string PickPresetFromWidth(int width, int height) const;
    // Null without an active format or without ranges.
    const FrameRateRange* PickFrameRateRange(float rate) const;

    void DidOutputFrame(const CaptureFrame& frame);

    void* userData = nullptr;
    uint64_t Width() const { return m_Width; }
    uint64_t Height() const { return m_Height; }
    HostCaptureSession* Session() const { return m_Session.get(); }
    HostCaptureVideoDataOutput* Output() const { return m_Output.get(); }
    const CMVideoSampling& VideoSampling() const { return m_VideoSampling; }

private:
    void ConfigureFrameRate(float fps);

    HostCaptureDevice* m_Device = nullptr;
    std::unique_ptr<HostCaptureSession> m_Session;
    std::unique_ptr<HostCaptureDeviceInput> m_Input;
    std::unique_ptr<HostCaptureVideoDataOutput> m_Output;
    // Frames already queued on the run loop when the capture stops find this empty.
    std::shared_ptr<CameraCaptureController*> m_Receiver;
    CMVideoSampling m_VideoSampling;
    uint64_t m_Width = 0;
    uint64_t m_Height = 0;
};
