#pragma once

#include <cstdint>

// Screen orientations: portrait, portrait upside down, the interface's landscape right and
// landscape left, and the request for autorotation. 0 is unknown.
enum ScreenOrientation : int
{
    kScreenOrientationUnknown = 0,
    kScreenPortrait = 1,
    kScreenPortraitUpsideDown = 2,
    kScreenLandscapeRight = 3,
    kScreenLandscapeLeft = 4,
    kScreenAutorotation = 5,
};

struct ScreenResolution
{
    int width;
    int height;
    int refreshRate;
};

// The screen as the engine sees it on this platform: the size the game view reports, the
// rendering size and orientation that scripts request, and the orientations the player may
// turn to. The shell reads the requests and reports the view's size (Update).
class ScreenManagerIPhone
{
public:
    // Autorotation mask bits: 1 portrait, 2 upside down, 4 orientation 3, 8 orientation 4.
    void InitAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRightSetting, bool landscapeLeftSetting);
    bool IsAutorotationAllowed(int orientation) const;
    int GetAutorotationMask() const { return m_AutorotationMask; }

    void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    bool IsFullScreen() const { return true; }
    ScreenResolution GetCurrentResolution() const { return {m_CurrentWidth, m_CurrentHeight, 60}; }
    int GetWidth() const { return m_CurrentWidth; }
    int GetHeight() const { return m_CurrentHeight; }
    void SetCurrentSize(int width, int height);
    float GetScreenDPI() const;

    // 15 while the idle timer may dim the screen, -1 (never sleep) while it is disabled.
    int GetSleepTimeout() const;
    void SetSleepTimeout(int timeout);

    void RequestOrientation(int orientation);
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetScreenOrientation() const { return m_Orientation; }
    // The shell owns the orientation: this only says so on the console.
    void SetScreenOrientation(int orientation);

    // The game view's new size and orientation; answers the orientation after corrections.
    int UpdateScreenSize(int width, int height, int orientation);
    int GetRequestedRenderingWidth() const { return m_RequestedRenderingWidth; }
    int GetRequestedRenderingHeight() const { return m_RequestedRenderingHeight; }
    int GetSurfaceWidth() const { return m_SurfaceWidth; }
    int GetSurfaceHeight() const { return m_SurfaceHeight; }

    void Reset();

    // The player settings' default orientation 0-3 (portrait, upside down, landscape right,
    // landscape left, named from the device's side) as a screen orientation; 4 is autorotation;
    // any other value requests nothing (unknown).
    static int OrientationForDefaultSetting(int setting);

private:
    void FitRequestedSizeToOrientation(int orientation);

    int m_AutorotationMask = 0;
    int m_SurfaceWidth = 0;
    int m_SurfaceHeight = 0;
    int m_CurrentWidth = 0;
    int m_CurrentHeight = 0;
    int m_RequestedRenderingWidth = -1;
    int m_RequestedRenderingHeight = -1;
    int m_Orientation = kScreenOrientationUnknown;
    int m_RequestedOrientation = kScreenOrientationUnknown;
};

ScreenManagerIPhone& GetScreenManagerIPhone();
