/*
 * Answers the managed Application calls by forwarding each one to the player, platform or settings
 * code and turning the result into a managed value. The functions keep no state of their own, so a
 * call asks its source again each time it is made. Calls reach them through the table at the end,
 * which the exported getter hands out with its length.
 */
#include "Runtime/Mono/EngineApplicationInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/ApplicationInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PlatformIOS/BundleInformation.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/PlatformIOS/InstallMode.h"
#include "Runtime/PlatformIOS/InternetReachability.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Screen/AdvertisingIdentifierProvider.h"

namespace
{
// Both platform questions below use this one constant, so get_platform and get_isWebPlayer cannot
// contradict each other.
constexpr int32_t kThisPlatform = 8;

// Values 3 and 5 count as web players; 8, the value passed in here, gives false.
bool IsWebPlayerPlatform(int32_t platform)
{
    return platform == 3 || platform == 5;
}

// The build's identity as the player settings carry it; empty before they are loaded.
XelcorString* PlayerSettingsText(std::string PlayerSettings::*field)
{
    // The settings are looked up on each call, so a call made before loading does not fix the
    // empty answer for later ones. The member pointer picks the field to read.
    PlayerSettings* settings = FindPlayerSettings();
    return ScriptingStringNew(settings != nullptr ? settings->*field : std::string());
}

bool Application_get_isPlaying() { return IsGamePlaying(); }
bool Application_get_isEditor() { return false; }
bool Application_get_isWebPlayer() { return IsWebPlayerPlatform(kThisPlatform); }
int32_t Application_get_platform() { return kThisPlatform; }
bool Application_get_isHumanControllingUs() { return IsInteractiveRun(); }

XelcorString* Application_get_persistentDataPath()
{
    // The folder can be null; the empty string stands in so that no null pointer reaches
    // ScriptingStringNew.
    const char* folder = GetDocumentsFolder();
    return ScriptingStringNew(folder != nullptr ? folder : "");
}

XelcorString* Application_get_orvexVersion() { return ScriptingStringNew(GetEngineVersionText()); }
XelcorString* Application_get_version() { return ScriptingStringNew(GetApplicationVersion(GetPlatformApplicationInfo())); }
XelcorString* Application_get_bundleIdentifier() { return ScriptingStringNew(GetBundleIdentifier(GetPlatformApplicationInfo())); }
int32_t Application_get_installMode() { return GetInstallMode(GetPlatformApplicationInfo()); }
XelcorString* Application_get_cloudProjectId() { return PlayerSettingsText(&PlayerSettings::cloudProjectId); }
// Scripts receive the enumerator's number, so renumbering the native enum changes what they see.
int32_t Application_get_internetReachability() { return int32_t(GetInternetReachability()); }
void Application_set_targetFrameRate(int32_t rate) { SetTargetFrameRate(rate); }

bool Application_RequestAdvertisingIdentifierAsync(XelcorObject* callback)
{
    return GetAdvertisingIdentifierProvider().RequestAdvertisingIdentifierAsync(callback);
}

// The list macro produces one entry per call it names; a function renamed above must be renamed in
// that list too.
const xelcor::InternalCallEntry kEngineApplicationCalls[] = {ORVEX_APPLICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineApplicationInternalCalls(size_t& count)
{
    count = std::size(kEngineApplicationCalls);
    return kEngineApplicationCalls;
}
