#pragma once

#include <cstdint>

#include "Runtime/SceneGraph/Screen/ScreenManager.h"

// Screen orientations as the interface names them: portrait, portrait upside down, the
// interface's landscape right and landscape left, and the request for autorotation. The codes
// are the engine's orientation codes; the player settings name landscape from the device's
// side, so the engine's "landscape left" (3) is the interface's landscape right. 0 is unknown.
enum InterfaceOrientation : int32_t
{
    kScreenOrientationUnknown = 0,
    kScreenPortrait = 1,
    kScreenPortraitUpsideDown = 2,
    kScreenLandscapeRight = 3,
    kScreenLandscapeLeft = 4,
    kScreenAutorotation = 5,
};

// The engine's screen manager on this platform: the size the game view reports, the rendering
// size and orientation that scripts request, and the orientations the player may turn to. The
// shell reads the requests and reports the view's size (UpdateScreenSize). The engine creates
// the one instance through the factory this layer registers.
class ScreenManagerIPhone : public ScreenManager
{
public:
    // Autorotation mask bits: 1 portrait, 2 upside down, 4 orientation 3, 8 orientation 4.
    void InitAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRightSetting, bool landscapeLeftSetting);
    bool IsAutorotationAllowed(int32_t orientation) const;
    int32_t GetAutorotationMask() const { return GetEnabledOrientations(); }

    void RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate) override;
    // The surface follows the requested rendering size; nothing changes here.
    bool SetResolutionImmediate(int32_t, int32_t, bool, int32_t) override { return true; }
    bool IsFullscreen() const override { return true; }
    ScreenResolution GetCurrentResolution() const override { return {m_CurrentWidth, m_CurrentHeight, 60}; }
    int32_t GetWidth() const override { return m_CurrentWidth; }
    int32_t GetHeight() const override { return m_CurrentHeight; }
    float GetDPI() const override;
    void SetCurrentSize(int32_t width, int32_t height);

    // 15 while the idle timer may dim the screen, -1 (never sleep) while it is disabled.
    int32_t GetSleepTimeout() const override;
    void SetSleepTimeout(int32_t timeout) override;

    void RequestOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override { return m_Orientation; }
    // The shell owns the orientation: this only says so on the console.
    void SetScreenOrientation(int32_t orientation) override;

    // The game view's new size and orientation; answers the orientation after corrections.
    int32_t UpdateScreenSize(int32_t width, int32_t height, int32_t orientation);
    int32_t GetRequestedRenderingWidth() const { return m_RequestedRenderingWidth; }
    int32_t GetRequestedRenderingHeight() const { return m_RequestedRenderingHeight; }
    int32_t GetSurfaceWidth() const { return m_SurfaceWidth; }
    int32_t GetSurfaceHeight() const { return m_SurfaceHeight; }

    // Back to the state of a new manager.
    void Reset();

    // The player settings' default orientation 0-3 (portrait, upside down, landscape right,
    // landscape left, named from the device's side) as a screen orientation; 4 is autorotation;
    // any other value requests nothing (unknown).
    static int32_t OrientationForDefaultSetting(int32_t setting);

private:
    void FitRequestedSizeToOrientation(int32_t orientation);

    int32_t m_SurfaceWidth = 0;
    int32_t m_SurfaceHeight = 0;
    int32_t m_CurrentWidth = 0;
    int32_t m_CurrentHeight = 0;
    int32_t m_RequestedRenderingWidth = -1;
    int32_t m_RequestedRenderingHeight = -1;
    int32_t m_Orientation = kScreenOrientationUnknown;
};

// Makes the engine create a ScreenManagerIPhone as its screen manager; call before the engine
// initialises.
void RegisterScreenManagerIPhone();
// The engine's screen manager on this platform, created on first use when the engine has not.
ScreenManagerIPhone& GetScreenManagerIPhone();
