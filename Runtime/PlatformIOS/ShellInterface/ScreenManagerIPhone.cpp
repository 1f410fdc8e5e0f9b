#include "Runtime/PlatformIOS/ShellInterface/ScreenManagerIPhone.h"

#include <utility>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

namespace
{
bool IsPortrait(int orientation)
{
    return orientation == kScreenPortrait || orientation == kScreenPortraitUpsideDown;
}

bool IsLandscape(int orientation)
{
    return orientation == kScreenLandscapeRight || orientation == kScreenLandscapeLeft;
}

// A view whose shape contradicts its reported orientation is one quarter turn further along
// the cycle portrait, landscape right, upside down, landscape left.
int CorrectOrientationForShape(int width, int height, int orientation)
{
    if (height < width && IsPortrait(orientation))
        return orientation == kScreenPortrait ? kScreenLandscapeRight : kScreenLandscapeLeft;
    if (width < height && IsLandscape(orientation))
        return orientation == kScreenLandscapeRight ? kScreenPortraitUpsideDown : kScreenPortrait;
    return orientation;
}
}  // namespace

void ScreenManagerIPhone::InitAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRightSetting,
                                           bool landscapeLeftSetting)
{
    // The settings name landscape from the device's side, the orientations from the interface's.
    m_AutorotationMask = (portrait ? 1 : 0) | (portraitUpsideDown ? 2 : 0) | (landscapeLeftSetting ? 4 : 0) |
                         (landscapeRightSetting ? 8 : 0);
}

bool ScreenManagerIPhone::IsAutorotationAllowed(int orientation) const
{
    if (orientation < kScreenPortrait || orientation > kScreenLandscapeLeft)
        return false;
    return (m_AutorotationMask & (1 << (orientation - 1))) != 0;
}

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedRenderingWidth = width;
    m_RequestedRenderingHeight = height;
    FitRequestedSizeToOrientation(m_RequestedOrientation == kScreenAutorotation ? m_Orientation
                                                                                 : m_RequestedOrientation);
}

void ScreenManagerIPhone::SetCurrentSize(int width, int height)
{
    m_CurrentWidth = width;
    m_CurrentHeight = height;
}

float ScreenManagerIPhone::GetScreenDPI() const
{
    return ShellGetScreenDPI();
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return IsIdleTimerEnabled() ? 15 : -1;
}

void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    SetIdleTimerEnabled(timeout != -1);
}

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    m_RequestedOrientation = orientation;
    FitRequestedSizeToOrientation(orientation == kScreenAutorotation ? m_Orientation : orientation);
}

void ScreenManagerIPhone::SetScreenOrientation(int orientation)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

int ScreenManagerIPhone::UpdateScreenSize(int width, int height, int orientation)
{
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    m_Orientation = orientation;
    if (orientation == kScreenOrientationUnknown)
        return kScreenOrientationUnknown;
    m_Orientation = CorrectOrientationForShape(width, height, orientation);
    FitRequestedSizeToOrientation(m_Orientation);
    if (m_RequestedOrientation != kScreenAutorotation)
        m_RequestedOrientation = m_Orientation;
    m_CurrentWidth = m_RequestedRenderingWidth > 0 ? m_RequestedRenderingWidth : width;
    m_CurrentHeight = m_RequestedRenderingHeight > 0 ? m_RequestedRenderingHeight : height;
    return m_Orientation;
}

void ScreenManagerIPhone::FitRequestedSizeToOrientation(int orientation)
{
    if (m_RequestedRenderingWidth <= 0 || m_RequestedRenderingHeight <= 0)
        return;
    bool portraitWantsSwap = IsPortrait(orientation) && m_RequestedRenderingHeight < m_RequestedRenderingWidth;
    bool landscapeWantsSwap = IsLandscape(orientation) && m_RequestedRenderingWidth < m_RequestedRenderingHeight;
    if (portraitWantsSwap || landscapeWantsSwap)
        std::swap(m_RequestedRenderingWidth, m_RequestedRenderingHeight);
}

void ScreenManagerIPhone::Reset()
{
    *this = ScreenManagerIPhone();
}

int ScreenManagerIPhone::OrientationForDefaultSetting(int setting)
{
    switch (setting)
    {
    case 0:
        return kScreenPortrait;
    case 1:
        return kScreenPortraitUpsideDown;
    case 2:
        return kScreenLandscapeLeft;
    case 3:
        return kScreenLandscapeRight;
    case 4:
        return kScreenAutorotation;
    default:
        return kScreenOrientationUnknown;
    }
}

ScreenManagerIPhone& GetScreenManagerIPhone()
{
    static ScreenManagerIPhone screenManager;
    return screenManager;
}
