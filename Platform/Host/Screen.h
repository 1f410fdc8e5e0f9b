#pragma once

#include <memory>
#include <vector>

// Stand-in for UIScreen: the device's own screen and the external screens attached later. A
// screen's size is in points; its pixels are points times scale. Connecting and disconnecting
// post "UIScreenDidConnectNotification" and "UIScreenDidDisconnectNotification" with the
// screen as object. Main thread only.
struct HostScreen
{
    double width = 0;
    double height = 0;
    float scale = 1;
    // Answered only when answersNativeScale is set; may be NaN on a broken device.
    double nativeScale = 1;
    bool answersNativeScale = true;
    // What the display code sets: the current mode made the preferred one, overscan handling.
    bool currentModeIsPreferred = false;
    int overscanCompensation = 0;
};

extern const char* const kHostScreenDidConnectNotification;
extern const char* const kHostScreenDidDisconnectNotification;

// The screens in connection order, the main screen first. The main screen is made on first use
// with the main screen bounds and the chosen scale (2 unless chosen otherwise).
// The main screen's pixels per point, chosen before the screens are first made: a device's 1, 2 or
// 3. False, and the choice left as it was, once the screens are made or for any other scale.
bool HostSetMainScreenScale(float scale);
const std::vector<HostScreen*>& HostGetScreens();
HostScreen* HostGetMainScreen();
HostScreen* HostConnectScreen(const HostScreen& screen);
// Posts the disconnection, then frees the screen. The main screen stays.
void HostDisconnectScreen(HostScreen* screen);
