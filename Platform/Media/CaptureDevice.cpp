/*
 * Keeps a process-wide table of authorisation statuses by media type, which lasts until it is
 * reset, and the device's configuration lock.
 */
#include "Platform/Media/CaptureDevice.h"

#include <map>

namespace
{
std::map<std::string, HostAuthorizationStatus>& Statuses()
{
    static std::map<std::string, HostAuthorizationStatus> statuses;
    return statuses;
}
}  // namespace

bool HostCaptureDevice::LockForConfiguration()
{
    // Counted before the refusal check, so a refused attempt shows in touches too.
    ++touches;
    if (m_LockRefused)
        return false;
    m_Locked = true;
    return true;
}

HostAuthorizationStatus HostAuthorizationStatusForMediaType(const std::string& mediaType)
{
    auto found = Statuses().find(mediaType);
    return found == Statuses().end() ? HostAuthorizationStatus::authorized : found->second;
}

void HostSetAuthorizationStatus(const std::string& mediaType, HostAuthorizationStatus status)
{
    Statuses()[mediaType] = status;
}

void HostResetAuthorizationStatuses()
{
    Statuses().clear();
}
