#pragma once

// The screen, orientation and display questions of the shell.

// The requested rendering size; a dimension not requested is the screen's.
void AppGetRequestedRenderingSize(int* width, int* height);
int AppUpdateScreenSize(int width, int height, int contentOrientation);
// Told after every recorded screen size; the camera registry installs it while it exists, so
// cameras that size their aspect from the screen follow.
using ScreenSizeChangedFunction = void (*)();
void SetScreenSizeChangedFunction(ScreenSizeChangedFunction function);
bool AppIsAutorotationAllowed(int orientation);
// The requested orientation; while autorotation is requested, the current one.
int AppGetRequestedOrientation();
bool AppShouldAutorotate();
// The information dictionary's "UILaunchStoryboardName", or null.
const char* AppGetLaunchStoryboardName();

// What the engine keeps of one display; the rendering size is refreshed at every query.
struct AppDisplayInfo
{
    int renderingWidth;
    int renderingHeight;
};
constexpr int kMaxDisplayCount = 8;

bool AppIsMainDisplayIndex(int displayIndex);
// Null for an index outside the screens (or above 7), asking the shell nothing.
AppDisplayInfo* AppGetDisplayInfo(int displayIndex);
