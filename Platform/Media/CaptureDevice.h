#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Media/MediaTime.h"

// Stand-in for a capture device and the media authorisation. The host has no camera: tests
// make devices with the formats, rate ranges and lock behaviour they need.
struct FrameRateRange
{
    double minFrameRate = 0;
    double maxFrameRate = 0;
    MediaTime minFrameDuration;
    MediaTime maxFrameDuration;
};

struct CaptureDeviceFormat
{
    std::vector<FrameRateRange> videoSupportedFrameRateRanges;
};

class HostCaptureDevice
{
public:
    // Null without an active format.
    const CaptureDeviceFormat* ActiveFormat() const { return m_ActiveFormat ? &*m_ActiveFormat : nullptr; }
    void SetActiveFormat(const std::optional<CaptureDeviceFormat>& format) { m_ActiveFormat = format; }

    bool LockForConfiguration();
    void UnlockForConfiguration() { m_Locked = false; }
    void SetLockRefused(bool refused) { m_LockRefused = refused; }

    bool answersActiveFrameDurations = true;
    MediaTime activeMinFrameDuration;
    MediaTime activeMaxFrameDuration;
    // How often the device was configured or read; an untouched device stays at 0.
    int touches = 0;

private:
    std::optional<CaptureDeviceFormat> m_ActiveFormat;
    bool m_Locked = false;
    bool m_LockRefused = false;
};

enum class HostAuthorizationStatus
{
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
};
// The status for "vide" (video) or "soun" (audio); the host answers authorised unless set.
HostAuthorizationStatus HostAuthorizationStatusForMediaType(const std::string& mediaType);
void HostSetAuthorizationStatus(const std::string& mediaType, HostAuthorizationStatus status);
void HostResetAuthorizationStatuses();
