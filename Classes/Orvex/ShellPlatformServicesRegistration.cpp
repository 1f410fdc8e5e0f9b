/*
 * Fills the engine's table of shell services with the shell's own functions and registers it, so
 * that callers reach them through function pointers.
 */
#include "Classes/Orvex/ShellPlatformServicesRegistration.h"

#include "Classes/Orvex/GameCenter.h"
#include "Classes/Orvex/LocalNotifications.h"
#include "Classes/UI/OrvexADBanner.h"
#include "Runtime/ShellInterface/ShellPlatformServices.h"

// The bindings hold banners and interstitials as opaque handles.
void DestroyADBannerHandle(void* banner) { ShellDestroyADBanner(static_cast<OrvexADBanner*>(banner)); }
void DestroyInterstitialAdHandle(void* ad) { ShellDestroyInterstitialAd(static_cast<OrvexInterstitialAd*>(ad)); }

namespace
{
ShellPlatformServices MakeServices()
{
    ShellPlatformServices services;
// Each listed service takes the global function of the same name, so a name without such a
// function does not compile.
#define ORVEX_SHELL_SERVICE_IMPLEMENTATION(result, name, parameters, arguments) services.name = &::name;
    ORVEX_SHELL_PLATFORM_SERVICES(ORVEX_SHELL_SERVICE_IMPLEMENTATION)
#undef ORVEX_SHELL_SERVICE_IMPLEMENTATION
    return services;
}
}  // namespace

void RegisterShellPlatformServices()
{
    // Static because the address is handed over.
    static const ShellPlatformServices services = MakeServices();
    SetShellPlatformServices(&services);
}
