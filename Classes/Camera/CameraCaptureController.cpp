/*
 * Runs one camera from the permission check to the texture hand-over. InitCapture builds the
 * input, output and session and picks a preset and frame rate; Start and Pause run or halt that
 * session, and Stop takes it apart. Each frame arrives through the output's handler in
 * DidOutputFrame, is wrapped as a texture by the video sampling and goes on with userData to the
 * receiver. Without a session Start, Pause and Stop do nothing, so InitCapture must succeed first.
 */
#include "Classes/Camera/CameraCaptureController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Camera/WebCamTextureHandOver.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"

namespace
{
constexpr uint32_t kPixelFormatBGRA = 0x42475241;  // 'BGRA'

struct PresetWidth
{
    int width;
    const char* preset;
};
const PresetWidth kPresets[] = {{352, kCapturePreset352x288},
                                {640, kCapturePreset640x480},
                                {1280, kCapturePreset1280x720},
                                {1920, kCapturePreset1920x1080}};

// Zero inside the range, else the gap to its nearer end: for 15 to 30, a rate of 24 gives 0 and 60
// gives 30.
double DistanceToRange(double rate, const FrameRateRange& range)
{
    return std::fabs(rate - std::clamp(rate, range.minFrameRate, range.maxFrameRate));
}
}  // namespace

int ShellGetCaptureAuthorization(int mediaCode)
{
    const char* mediaType = mediaCode == 1 ? "vide" : mediaCode == 2 ? "soun" : nullptr;
    if (mediaType == nullptr)
        return 2;
    switch (HostAuthorizationStatusForMediaType(mediaType))
    {
    case HostAuthorizationStatus::notDetermined:
        return 0;
    case HostAuthorizationStatus::authorized:
        return 1;
    default:
        return 2;
    }
}

bool CameraCaptureController::InitCapture(HostCaptureDevice* device, int width, int height, float fps)
{
    // Only a refusal stops here; an undecided status (0) goes on.
    if (ShellGetCaptureAuthorization(1) == 2)
        return false;
    m_Device = device;
    // A null device leaves the input empty, so the check below returns before m_Device is used.
    m_Input = device != nullptr ? std::make_unique<HostCaptureDeviceInput>(device) : nullptr;
    m_Output = std::make_unique<HostCaptureVideoDataOutput>();
    if (!m_Input || !m_Output)
        return false;
    m_Output->alwaysDiscardsLateVideoFrames = true;
    // If the lock is not granted, the frame rate is left alone and the set-up continues.
    if (m_Device->LockForConfiguration())
    {
        ConfigureFrameRate(fps);
        m_Device->UnlockForConfiguration();
    }
    // The handler holds only a weak reference. Once Stop resets m_Receiver, a late frame fails to
    // lock and is dropped instead of reaching a controller that may be gone.
    m_Receiver = std::make_shared<CameraCaptureController*>(this);
    m_Output->handler = [receiver = std::weak_ptr<CameraCaptureController*>(m_Receiver)](const CaptureFrame& frame) {
        if (std::shared_ptr<CameraCaptureController*> controller = receiver.lock())
            (*controller)->DidOutputFrame(frame);
    };
    m_Output->pixelFormat = kPixelFormatBGRA;
    m_Session = std::make_unique<HostCaptureSession>();
    m_Session->AddInput(m_Input.get());
    m_Session->AddOutput(m_Output.get());
    // Comes after the input is added, so PickPresetFromWidth asks this very session what it
    // supports.
    m_Session->SetSessionPreset(PickPresetFromWidth(width, height));
    // Initialize overwrites the struct without releasing anything, so whatever an earlier capture
    // held is released first.
    CMVideoSamplingUninitialize(&m_VideoSampling);
    CMVideoSamplingInitialize(&m_VideoSampling);
    m_Width = m_Height = 0;
    return true;
}

void CameraCaptureController::ConfigureFrameRate(float fps)
{
    if (const FrameRateRange* range = PickFrameRateRange(fps))
    {
        if (m_Device->answersActiveFrameDurations)
        {
            // The requested rate only selects the range; the device then gets that range's own
            // limits, not the exact rate.
            m_Device->activeMinFrameDuration = range->minFrameDuration;
            m_Device->activeMaxFrameDuration = range->maxFrameDuration;
        }
        return;
    }
    // A rate below one frame a second (or not a number) would make a zero timescale: leave
    // the duration to the platform instead.
    if (!(fps >= 1) || fps > float(INT32_MAX))
        return;
    // The fraction is cut off: 29.97 becomes 1/29 of a second.
    m_Output->minFrameDuration = MediaTime{1, int32_t(fps)};
}

void CameraCaptureController::Start()
{
    if (m_Session)
        m_Session->StartRunning();
}

void CameraCaptureController::Pause()
{
    if (m_Session)
        m_Session->StopRunning();
}

void CameraCaptureController::Stop()
{
    if (!m_Session)
        return;
    // The session was given plain pointers to the input and output, so it is halted, detached and
    // destroyed before they are.
    m_Session->StopRunning();
    m_Session->RemoveInput(m_Input.get());
    m_Session->RemoveOutput(m_Output.get());
    m_Session.reset();
    m_Input.reset();
    m_Output.reset();
    m_Receiver.reset();
    m_Device = nullptr;
    CMVideoSamplingUninitialize(&m_VideoSampling);
}

std::string CameraCaptureController::PickPresetFromWidth(int width, int) const
{
    // Stands in when no session exists, so a preset can be picked before InitCapture.
    HostCaptureSession probe;
    const HostCaptureSession& session = m_Session ? *m_Session : probe;
    int bestWidth = -10000;
    const char* chosen = nullptr;
    for (const PresetWidth& candidate : kPresets)
    {
        // Strictly nearer wins, so a tie keeps the narrower preset: 960 is 320 from both 640 and
        // 1280 and stays at 640. An unsupported preset leaves bestWidth untouched.
        if (std::abs(width - candidate.width) < std::abs(width - bestWidth) && session.CanSetSessionPreset(candidate.preset))
        {
            chosen = candidate.preset;
            bestWidth = candidate.width;
        }
    }
    if (chosen != nullptr)
        return chosen;
    ErrorString("Cannot pick capture preset");
    return kCapturePresetHigh;
}

const FrameRateRange* CameraCaptureController::PickFrameRateRange(float rate) const
{
    const CaptureDeviceFormat* format = m_Device != nullptr ? m_Device->ActiveFormat() : nullptr;
    if (format == nullptr)
        return nullptr;
    const FrameRateRange* best = nullptr;
    double bestDistance = 0;
    for (const FrameRateRange& range : format->videoSupportedFrameRateRanges)
    {
        const double distance = DistanceToRange(rate, range);
        if (best == nullptr || distance < bestDistance)
        {
            best = &range;
            bestDistance = distance;
        }
    }
    if (best == nullptr)
        ErrorString("Cannot pick frame rate range");
    return best;
}

void CameraCaptureController::DidOutputFrame(const CaptureFrame& frame)
{
    size_t width = 0, height = 0;
    // A sample without an image yields texture 0 and size 0 by 0, and is still handed on.
    const intptr_t texture = CMVideoSamplingSampleBuffer(&m_VideoSampling, frame.sampleBuffer, &width, &height);
    m_Width = uint64_t(width);
    m_Height = uint64_t(height);
    WebCamUpdateNativeTexture(texture, userData);
}
