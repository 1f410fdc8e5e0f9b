#pragma once

#include <string>

#include "Classes/ShellProcessState.h"

// What the splash screen decides at its creation: the supported orientations of the
// information dictionary, whether the splash follows the interface orientation, and whether
// the launch screen (nib) is used.
struct SplashSettings
{
    bool tablet = false;
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool rotates = false;
    bool useLaunchScreen = false;
    bool landscapeLaunch = false;
};

// The splash's screen: the main screen's bounds in points and its scale.
struct SplashScreenMetrics
{
    double width = 0;
    double height = 0;
    double scale = 1;
};

SplashSettings ReadSplashSettings(const SplashScreenMetrics& screen, const SystemVersionFlags& system);
// The mask of the supported flags: portrait 2, upside down 4, landscape right 8, landscape left 16.
unsigned SplashSupportedOrientationMask(const SplashSettings& settings);
// Narrows the supported orientations of a splash that does not rotate.
void RestrictSplashOrientations(SplashSettings& settings);

const char* LaunchNibName(const SplashSettings& settings);
// The launch image of the asset catalogue for this screen.
std::string LaunchImageAssetName(const SplashSettings& settings, const SplashScreenMetrics& screen);
// The launch image file of the bundle (type "png") for this screen and orientation.
std::string LaunchImageFileName(const SplashSettings& settings, const SplashScreenMetrics& screen,
                                const SystemVersionFlags& system, int orientation);
