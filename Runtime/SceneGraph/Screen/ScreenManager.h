#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Object;

// Orientation codes and the enabled-orientation bits (bit = 1 << (orientation - 1)).
enum ScreenOrientation : int32_t
{
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};
constexpr int32_t kOrientationBitPortrait = 1;
constexpr int32_t kOrientationBitPortraitUpsideDown = 2;
constexpr int32_t kOrientationBitLandscapeLeft = 4;
constexpr int32_t kOrientationBitLandscapeRight = 8;

struct ScreenResolution
{
    int32_t width;
    int32_t height;
    int32_t refreshRate;
};

// The engine's view of the output screen. The base keeps the state and answers neutrally;
// the platform derives from it and answers the device questions (size, density, refresh rate,
// idle timer). A pending request lives in fields where -1 means none; the player loop applies
// it once per frame. Main thread only.
class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Platform subclasses live on the engine heap under the manager label.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* pointer);

    virtual void RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate);
    // Applies a pending request merged with the current values; false when none is pending.
    virtual bool ApplyRequestedResolution();
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate);
    virtual void SetCurrentDisplay(int32_t displayIndex) {}
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const { return GetDisplayResolution(); }
    virtual ScreenResolution GetDisplayResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool show) {}
    virtual int32_t GetCursorLockState() const { return 0; }  // 1 locked
    virtual void SetCursorLockState(int32_t state) {}
    virtual int32_t GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int32_t timeout) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Requests the current values merged with what is pending, as they stand.
    virtual void RequestCurrentResolution();
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullscreen() const { return m_Fullscreen; }
    virtual bool IsStereoscopic3D() const { return false; }
    virtual void RequestOrientation(int32_t orientation) { m_RequestedOrientation = orientation; }
    virtual int32_t GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int32_t orientation) { m_ScreenOrientation = orientation; }
    virtual void SetIsOrientationEnabled(int32_t orientationBit, bool enabled);

    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    bool IsOrientationEnabled(int32_t orientationBit) const { return (m_EnabledOrientations & orientationBit) != 0; }
    int32_t GetEnabledOrientations() const { return m_EnabledOrientations; }
    int32_t GetRequestedOrientation() const { return m_RequestedOrientation; }
    bool HasResolutionRequest() const;

    // Portrait, upside down, landscape right, landscape left, in that order.
    void EnableOrientationsFromPlayerSettings(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                              bool landscapeLeft);
    // Player-settings code 0..3: portrait, upside down, landscape right, landscape left.
    void RequestDefaultOrientation(int32_t defaultOrientationCode);

    // Created on first call by the textures subsystem's factory; null without one.
    Object* GetLowerResBlitTexture();

protected:
    // Asks the system to re-evaluate the interface orientation after the mask changed.
    virtual void OrientationsChanged() {}

    int32_t m_RequestedWidth = -1;
    int32_t m_RequestedHeight = -1;
    int32_t m_RequestedFullscreen = -1;
    int32_t m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_Fullscreen = false;
    int32_t m_EnabledOrientations = 0;
    int32_t m_ScreenOrientation = kPortrait;
    int32_t m_RequestedOrientation = 0;
    Object* m_LowerResBlitTexture = nullptr;

private:
    ScreenResolution MergedRequest(bool& fullscreen) const;
};

// The platform layer's factory of its subclass, and the textures subsystem's of the blit
// texture; the engine calls them at initialisation and on first use.
using ScreenManagerFactory = ScreenManager* (*)();
void SetScreenManagerFactory(ScreenManagerFactory factory);
using LowerResBlitTextureFactory = Object* (*)();
void SetLowerResBlitTextureFactory(LowerResBlitTextureFactory factory);

ScreenManager* GetScreenManager();
void CreateScreenManager();
void DestroyScreenManager();
