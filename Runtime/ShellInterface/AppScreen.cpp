/*
 * Answers the shell's questions about screen size, orientation and displays, mostly from the
 * screen manager. Display records live in a fixed table that is refreshed on each request, with
 * the render size asked from the shell.
 */
#include "Runtime/ShellInterface/AppScreen.h"

#include "Runtime/PlatformIOS/LaunchStoryboard.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"

namespace
{
// Static storage, so a pointer from AppGetDisplayInfo stays valid; a later call for the same
// display overwrites the sizes it points to.
AppDisplayInfo gDisplayInfo[kMaxDisplayCount] = {};
ScreenSizeChangedFunction gScreenSizeChanged = nullptr;

int ScreenCount()
{
    int (*screenCount)() = GetShellCallbacks().screenCount;
    // Without the callback there is one screen, so just display 0 has a record.
    return screenCount != nullptr ? screenCount() : 1;
}
}  // namespace

void AppGetRequestedRenderingSize(int* width, int* height)
{
    // Width and height fall back separately: a request of 640 by 0 gives 640 and the current
    // height. Either pointer may be null.
    const ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    int requestedWidth = screen.GetRequestedRenderingWidth();
    int requestedHeight = screen.GetRequestedRenderingHeight();
    if (width != nullptr)
        *width = requestedWidth > 0 ? requestedWidth : screen.GetWidth();
    if (height != nullptr)
        *height = requestedHeight > 0 ? requestedHeight : screen.GetHeight();
}

int AppUpdateScreenSize(int width, int height, int contentOrientation)
{
    // Updated before the listener is called, so it already finds the new size.
    const int orientation = GetScreenManagerIPhone().UpdateScreenSize(width, height, contentOrientation);
    if (gScreenSizeChanged != nullptr)
        gScreenSizeChanged();
    return orientation;
}

void SetScreenSizeChangedFunction(ScreenSizeChangedFunction function)
{
    gScreenSizeChanged = function;
}

bool AppIsAutorotationAllowed(int orientation)
{
    return GetScreenManagerIPhone().IsAutorotationAllowed(orientation);
}

int AppGetRequestedOrientation()
{
    const ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // Autorotation is a mode and not a direction, so the current orientation is given in its
    // place.
    if (screen.GetRequestedOrientation() == kScreenAutorotation)
        return screen.GetScreenOrientation();
    return screen.GetRequestedOrientation();
}

bool AppShouldAutorotate()
{
    return GetScreenManagerIPhone().GetRequestedOrientation() == kScreenAutorotation;
}

bool AppIsMainDisplayIndex(int displayIndex)
{
    return displayIndex == 0;
}

AppDisplayInfo* AppGetDisplayInfo(int displayIndex)
{
    // Both limits are needed: the table bounds the index even if the shell reports more screens.
    if (displayIndex < 0 || displayIndex >= kMaxDisplayCount || displayIndex >= ScreenCount())
        return nullptr;
    AppDisplayInfo& info = gDisplayInfo[displayIndex];
    int width = 0;
    int height = 0;
    bool (*renderSize)(int, int&, int&) = GetShellCallbacks().displayRenderSize;
    // If the shell gives no size, the record keeps its last one, or zero at first.
    if (renderSize != nullptr && renderSize(displayIndex, width, height))
    {
        info.renderingWidth = width;
        info.renderingHeight = height;
    }
    return &info;
}

const char* AppGetLaunchStoryboardName()
{
    return GetLaunchStoryboardName();
}
