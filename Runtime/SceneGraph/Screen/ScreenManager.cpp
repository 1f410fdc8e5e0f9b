/*
 * Holds the state of the output screen and the platform-neutral part of changing it. A resolution
 * change is stored in request fields, later merged with the current values and passed to the
 * virtual SetResolutionImmediate. Orientation changes update a bit mask and call a hook. The
 * global instance comes from a factory that has to be registered before CreateScreenManager runs,
 * or GetScreenManager keeps returning null.
 */
#include "Runtime/SceneGraph/Screen/ScreenManager.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
ScreenManager* gScreenManager = nullptr;
ScreenManagerFactory gScreenManagerFactory = nullptr;
LowerResBlitTextureFactory gLowerResBlitTextureFactory = nullptr;

// The order differs from the enum: code 2 gives kLandscapeRight (4) and code 3 gives
// kLandscapeLeft (3). Codes outside 0 to 3 give 0, which stands for no orientation.
int32_t OrientationForDefaultCode(int32_t code)
{
    static const int32_t kOrientations[4] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    return code >= 0 && code < 4 ? kOrientations[code] : 0;
}
}  // namespace

ScreenManager::~ScreenManager() = default;

// Because it is noexcept, a null result makes the new expression yield null instead of running the
// constructor.
void* ScreenManager::operator new(size_t size) noexcept
{
    return AllocateLabeled(size, kMemManager, 16, "", __LINE__);
}

void ScreenManager::operator delete(void* pointer)
{
    FreeLabeled(pointer, kMemManager);
}

// Overwrites all four fields, so a second request before the next apply replaces the first, even
// where it passes -1.
void ScreenManager::RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullscreen;
    m_RequestedRefreshRate = refreshRate;
}

bool ScreenManager::HasResolutionRequest() const
{
    return m_RequestedWidth != -1 || m_RequestedHeight != -1 || m_RequestedFullscreen != -1 ||
           m_RequestedRefreshRate != -1;
}

// If just a width of 1280 is pending on a 1920 x 1080 windowed screen, the result is 1280 x 1080,
// windowed. A pending fullscreen value other than 1 means windowed.
ScreenResolution ScreenManager::MergedRequest(bool& fullscreen) const
{
    ScreenResolution merged;
    merged.width = m_RequestedWidth != -1 ? m_RequestedWidth : GetWidth();
    merged.height = m_RequestedHeight != -1 ? m_RequestedHeight : GetHeight();
    merged.refreshRate = m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : GetDisplayResolution().refreshRate;
    fullscreen = m_RequestedFullscreen != -1 ? m_RequestedFullscreen == 1 : IsFullscreen();
    return merged;
}

bool ScreenManager::ApplyRequestedResolution()
{
    if (!HasResolutionRequest())
        return false;
    bool fullscreen = false;
    const ScreenResolution merged = MergedRequest(fullscreen);
    SetResolutionImmediate(merged.width, merged.height, fullscreen, merged.refreshRate);
    // Cleared whatever SetResolutionImmediate returned, so a refused size is not tried again on
    // the next frame.
    RequestResolution(-1, -1, -1, -1);
    return true;
}

bool ScreenManager::SetResolutionImmediate(int32_t, int32_t, bool, int32_t)
{
    return false;
}

// Writes the merged values back as a full request, so the next apply sets them even if nothing was
// pending before.
void ScreenManager::RequestCurrentResolution()
{
    bool fullscreen = false;
    const ScreenResolution merged = MergedRequest(fullscreen);
    RequestResolution(merged.width, merged.height, fullscreen ? 1 : 0, merged.refreshRate);
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // Can hide the cursor while it is locked, but does not show one that was already hidden.
    SetShowCursor(GetShowCursor() && GetCursorLockState() != 1);
}

void ScreenManager::SetIsOrientationEnabled(int32_t orientationBit, bool enabled)
{
    if (enabled)
        m_EnabledOrientations |= orientationBit;
    else
        m_EnabledOrientations &= ~orientationBit;
    OrientationsChanged();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Forbidding the lock also releases one that is held; allowing it again does not restore it.
    if (!allow)
        SetCursorLockState(0);
}

void ScreenManager::EnableOrientationsFromPlayerSettings(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                                         bool landscapeLeft)
{
    // Each call runs OrientationsChanged, so an override sees the mask partly updated until the
    // fourth.
    SetIsOrientationEnabled(kOrientationBitPortrait, portrait);
    SetIsOrientationEnabled(kOrientationBitPortraitUpsideDown, portraitUpsideDown);
    SetIsOrientationEnabled(kOrientationBitLandscapeRight, landscapeRight);
    SetIsOrientationEnabled(kOrientationBitLandscapeLeft, landscapeLeft);
}

void ScreenManager::RequestDefaultOrientation(int32_t defaultOrientationCode)
{
    const int32_t orientation = OrientationForDefaultCode(defaultOrientationCode);
    // An unknown code leaves an earlier orientation request in place.
    if (orientation != 0)
        RequestOrientation(orientation);
}

Object* ScreenManager::GetLowerResBlitTexture()
{
    // A factory that returned null is asked again on the next call.
    if (m_LowerResBlitTexture == nullptr && gLowerResBlitTextureFactory != nullptr)
        m_LowerResBlitTexture = gLowerResBlitTextureFactory();
    return m_LowerResBlitTexture;
}

void SetScreenManagerFactory(ScreenManagerFactory factory)
{
    gScreenManagerFactory = factory;
}

void SetLowerResBlitTextureFactory(LowerResBlitTextureFactory factory)
{
    gLowerResBlitTextureFactory = factory;
}

ScreenManager* GetScreenManager()
{
    return gScreenManager;
}

void CreateScreenManager()
{
    if (gScreenManager == nullptr && gScreenManagerFactory != nullptr)
        gScreenManager = gScreenManagerFactory();
}

void DestroyScreenManager()
{
    // Deleting null does nothing, and resetting the pointer lets CreateScreenManager build a new
    // instance.
    delete gScreenManager;
    gScreenManager = nullptr;
}
