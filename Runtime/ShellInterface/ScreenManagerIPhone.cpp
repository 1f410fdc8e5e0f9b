/*
 * Reconciles two views of the screen: the size and orientation scripts ask for, and those the game
 * view reports. Requests are stored and turned to match the orientation in force; UpdateScreenSize
 * then records the surface, corrects the orientation against its shape, turns the requested size
 * again and derives the current size from it. The getters therefore show a new request in the
 * requested size at once, but in the current size only after the next view update or
 * SetCurrentSize. The idle timer and the screen density are passed through to platform functions.
 */
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"

#include <utility>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

namespace
{
// Unknown (0) and autorotation (5) are neither portrait nor landscape, so with them no shape
// correction or size swap takes place.
bool IsPortrait(int32_t orientation)
{
    return orientation == kScreenPortrait || orientation == kScreenPortraitUpsideDown;
}

bool IsLandscape(int32_t orientation)
{
    return orientation == kScreenLandscapeRight || orientation == kScreenLandscapeLeft;
}

// A view whose shape contradicts its reported orientation is one quarter turn further along
// the cycle portrait, landscape right, upside down, landscape left.
int32_t CorrectOrientationForShape(int32_t width, int32_t height, int32_t orientation)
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
    EnableOrientationsFromPlayerSettings(portrait, portraitUpsideDown, landscapeRightSetting, landscapeLeftSetting);
}

bool ScreenManagerIPhone::IsAutorotationAllowed(int32_t orientation) const
{
    // The range check keeps the shift below valid: 0 would shift by -1, and 5 is a request, not an
    // orientation. Landscape left (4) tests bit 8.
    if (orientation < kScreenPortrait || orientation > kScreenLandscapeLeft)
        return false;
    return IsOrientationEnabled(1 << (orientation - 1));
}

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullscreen, refreshRate);
    m_RequestedRenderingWidth = width;
    m_RequestedRenderingHeight = height;
    // Under autorotation the request carries no shape, so the orientation last reported decides. A
    // request of 960 x 640 while portrait is requested is stored as 640 x 960.
    FitRequestedSizeToOrientation(m_RequestedOrientation == kScreenAutorotation ? m_Orientation
                                                                                 : m_RequestedOrientation);
}

void ScreenManagerIPhone::SetCurrentSize(int32_t width, int32_t height)
{
    m_CurrentWidth = width;
    m_CurrentHeight = height;
}

float ScreenManagerIPhone::GetDPI() const
{
    return ShellGetScreenDPI();
}

int32_t ScreenManagerIPhone::GetSleepTimeout() const
{
    // Only on or off survives a round trip: a timeout set to 60 enables the timer and reads back
    // as 15.
    return IsIdleTimerEnabled() ? 15 : -1;
}

void ScreenManagerIPhone::SetSleepTimeout(int32_t timeout)
{
    SetIdleTimerEnabled(timeout != -1);
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation)
{
    ScreenManager::RequestOrientation(orientation);
    FitRequestedSizeToOrientation(orientation == kScreenAutorotation ? m_Orientation : orientation);
}

void ScreenManagerIPhone::SetScreenOrientation(int32_t orientation)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

int32_t ScreenManagerIPhone::UpdateScreenSize(int32_t width, int32_t height, int32_t orientation)
{
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    m_Orientation = orientation;
    // An unknown orientation still updates the surface size, but leaves the current size and the
    // requests as they were.
    if (orientation == kScreenOrientationUnknown)
        return kScreenOrientationUnknown;
    m_Orientation = CorrectOrientationForShape(width, height, orientation);
    // The swap has to come before the current size is read from the request below. A 1136 x 640
    // view reported as portrait becomes landscape right, a 640 x 960 request turns into 960 x 640,
    // and that becomes the current size.
    FitRequestedSizeToOrientation(m_Orientation);
    // A fixed request follows what the view really shows; autorotation stays a standing request.
    if (m_RequestedOrientation != kScreenAutorotation)
        m_RequestedOrientation = m_Orientation;
    m_CurrentWidth = m_RequestedRenderingWidth > 0 ? m_RequestedRenderingWidth : width;
    m_CurrentHeight = m_RequestedRenderingHeight > 0 ? m_RequestedRenderingHeight : height;
    return m_Orientation;
}

// Swaps the stored request in place, so a second call with the same orientation changes nothing.
// Square sizes stay as they are, and a size with either side at or below zero counts as no
// request.
void ScreenManagerIPhone::FitRequestedSizeToOrientation(int32_t orientation)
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
    // Calls the base version directly, because the override would also store and fit a size that
    // is set explicitly below.
    ScreenManager::RequestResolution(-1, -1, -1, -1);
    m_EnabledOrientations = 0;
    m_RequestedOrientation = kScreenOrientationUnknown;
    m_SurfaceWidth = m_SurfaceHeight = 0;
    m_CurrentWidth = m_CurrentHeight = 0;
    m_RequestedRenderingWidth = m_RequestedRenderingHeight = -1;
    m_Orientation = kScreenOrientationUnknown;
}

// The codes cannot be had by adding one: settings 2 and 3 cross over to 4 and 3, because the two
// sides name landscape oppositely.
int32_t ScreenManagerIPhone::OrientationForDefaultSetting(int32_t setting)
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

void RegisterScreenManagerIPhone()
{
    SetScreenManagerFactory([]() -> ScreenManager* { return new ScreenManagerIPhone(); });
}

ScreenManagerIPhone& GetScreenManagerIPhone()
{
    if (GetScreenManager() == nullptr)
    {
        // The factory has to be registered before the manager is created, or the unchecked cast
        // below would have the wrong type.
        RegisterScreenManagerIPhone();
        CreateScreenManager();
    }
    // This layer registers the only factory, so the engine's manager is always this subclass.
    return static_cast<ScreenManagerIPhone&>(*GetScreenManager());
}
