#include "Classes/UI/LaunchImageName.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Host/MainBundleInfoArrays.h"
#include "Platform/Host/UserInterfaceIdiom.h"
#include "Runtime/ShellInterface/AppScreen.h"

namespace
{
bool HasSide(const SplashScreenMetrics& screen, double side)
{
    return screen.width == side || screen.height == side;
}

bool Contains(const std::vector<std::string>& values, const char* value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string OrientationSuffix(const SplashSettings& settings, int orientation)
{
    if (!settings.rotates)
        return "";
    const bool anyPortrait = settings.portrait || settings.portraitUpsideDown;
    const bool anyLandscape = settings.landscapeRight || settings.landscapeLeft;
    if ((orientation == 1 || orientation == 2) && anyPortrait)
        return "-Portrait";
    if ((orientation == 3 || orientation == 4) && anyLandscape)
        return "-Landscape";
    return anyPortrait ? "-Portrait" : "-Landscape";
}

std::string TabletFileName(const SplashSettings& settings, const SplashScreenMetrics& screen,
                           const SystemVersionFlags& system, int orientation)
{
    const std::string systemSuffix = system.atLeast7_0 ? "-700" : "";
    const std::string scaleSuffix = std::min(screen.scale, 2.0) > 1 ? "@2x" : "";
    return "LaunchImage" + systemSuffix + OrientationSuffix(settings, orientation) + scaleSuffix + "~ipad";
}

std::string PhoneFileName(const SplashSettings& settings, const SplashScreenMetrics& screen,
                          const SystemVersionFlags& system, int orientation)
{
    const double scale = std::min(screen.scale, 3.0);
    std::string systemSuffix = system.atLeast7_0 ? "-700" : "";
    std::string scaleSuffix = scale > 2 ? "@3x" : scale > 1 ? "@2x" : "";
    std::string sizeSuffix;
    if (HasSide(screen, 568))
        sizeSuffix = "-568h";
    else if (HasSide(screen, 667))
    {
        // The 667-point phones ship their launch image at 2x even on a 3x screen.
        sizeSuffix = "-667h";
        systemSuffix = "-800";
        if (scale > 2)
            scaleSuffix = "@2x";
    }
    else if (HasSide(screen, 736))
    {
        sizeSuffix = "-736h";
        systemSuffix = "-800";
    }
    return "LaunchImage" + systemSuffix + OrientationSuffix(settings, orientation) + sizeSuffix + scaleSuffix;
}
}  // namespace

SplashSettings ReadSplashSettings(const SplashScreenMetrics& screen, const SystemVersionFlags& system)
{
    SplashSettings settings;
    const std::vector<std::string> supported = HostMainBundleInfoArray("UISupportedInterfaceOrientations");
    settings.portrait = Contains(supported, "UIInterfaceOrientationPortrait");
    settings.portraitUpsideDown = Contains(supported, "UIInterfaceOrientationPortraitUpsideDown");
    settings.landscapeRight = Contains(supported, "UIInterfaceOrientationLandscapeRight");
    settings.landscapeLeft = Contains(supported, "UIInterfaceOrientationLandscapeLeft");
    settings.tablet = HostGetUserInterfaceIdiom() != HostUserInterfaceIdiom::phone;
    settings.rotates = settings.tablet || HasSide(screen, 736);
    const char* storyboard = AppGetLaunchStoryboardName();
    settings.useLaunchScreen =
        storyboard != nullptr && std::strcmp(storyboard, LaunchNibName(settings)) == 0 && system.atLeast8_0;
    settings.landscapeLaunch = settings.useLaunchScreen && !settings.portrait && !settings.portraitUpsideDown;
    return settings;
}

unsigned SplashSupportedOrientationMask(const SplashSettings& settings)
{
    return (settings.portrait ? 2u : 0u) | (settings.portraitUpsideDown ? 4u : 0u) |
           (settings.landscapeRight ? 8u : 0u) | (settings.landscapeLeft ? 16u : 0u);
}

void RestrictSplashOrientations(SplashSettings& settings)
{
    if (settings.portrait || settings.portraitUpsideDown)
        settings.landscapeRight = settings.landscapeLeft = false;
    if (settings.landscapeRight && settings.useLaunchScreen)
        settings.landscapeLeft = false;
}

const char* LaunchNibName(const SplashSettings& settings)
{
    return settings.tablet ? "LaunchScreen-iPad" : "LaunchScreen-iPhone";
}

std::string LaunchImageAssetName(const SplashSettings& settings, const SplashScreenMetrics& screen)
{
    if (settings.tablet)
        return "LaunchImage~iPad";
    if (HasSide(screen, 568))
        return "LaunchImage~568h";
    if (HasSide(screen, 667))
        return "LaunchImage~667h";
    if (HasSide(screen, 736))
        return "LaunchImage~736h";
    return "LaunchImage";
}

std::string LaunchImageFileName(const SplashSettings& settings, const SplashScreenMetrics& screen,
                                const SystemVersionFlags& system, int orientation)
{
    return settings.tablet ? TabletFileName(settings, screen, system, orientation)
                           : PhoneFileName(settings, screen, system, orientation);
}
