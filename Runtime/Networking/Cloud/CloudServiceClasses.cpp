/*
 * Connects the cloud service managers to the engine: it registers their classes, gives their
 * modules empty lifecycle callbacks and looks managers up by slot. The rest answers device
 * identity questions through one table of function pointers. The table is filled from the shell on
 * first use, and the query functions read it again on every call, so a replaced pointer takes
 * effect at once. A pointer left null means an empty text or false.
 */
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"

#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"
#include "Runtime/Networking/Cloud/OrvexAnalyticsManager.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(OrvexAnalyticsManager)
ORVEX_IMPLEMENT_OBJECT_CLASS(OrvexConnectSettings)

namespace
{
void NoCloudModuleWork()
{
}

// The same function goes into all three lists, so a module takes its place in them without doing
// work.
void RegisterEmptyModuleCallbacks()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&NoCloudModuleWork);
    lists.initialize.Register(&NoCloudModuleWork);
    lists.cleanup.Register(&NoCloudModuleWork);
}
}  // namespace

OrvexConnectSettings::OrvexConnectSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Both settings are members of this object, so the pointers stay good as long as it lives.
    m_PurchasingSettings.owner = this;
    m_AnalyticsSettings.owner = this;
}

void OrvexConnectSettings::Reset()
{
    Super::Reset();
    // Analytics starts switched off, while m_InitializeOnStartup is true; the purchasing settings
    // are not set here.
    m_AnalyticsSettings.m_Enabled = false;
    m_AnalyticsSettings.m_InitializeOnStartup = true;
    m_AnalyticsSettings.m_TestMode = false;
}

OrvexAnalyticsManager* GetOrvexAnalyticsManagerPtr()
{
    // The cast is unchecked: the slot must hold this class. A null result stays null, so callers
    // must test it.
    return static_cast<OrvexAnalyticsManager*>(FindManagerInContext(kOrvexAnalyticsManager));
}

OrvexConnectSettings* GetOrvexConnectSettingsPtr()
{
    return static_cast<OrvexConnectSettings*>(FindManagerInContext(kOrvexConnectSettings));
}

void RegisterCloudServiceClasses()
{
    RegisterNativeClass<CloudWebServicesManager>(nullptr, nullptr, nullptr);
    RegisterNativeClass<OrvexAnalyticsManager>(nullptr, nullptr, nullptr);
    RegisterNativeClass<OrvexConnectSettings>(nullptr, nullptr, nullptr);
}

void RegisterCloudWebServicesModule()
{
    RegisterEmptyModuleCallbacks();
}

void RegisterAnalyticsModule()
{
    RegisterEmptyModuleCallbacks();
}

void RegisterConnectSettingsModule()
{
    RegisterEmptyModuleCallbacks();
}

CloudDeviceIdentity& GetCloudDeviceIdentity()
{
    // The shell's answers; tests put others in their place.
    static CloudDeviceIdentity identity = [] {
        // The lambda runs once, on the first call. adsSettingsEnabled is not set here, so
        // AdsSettingsEnabled answers false until something fills it in.
        CloudDeviceIdentity shell;
        shell.advertisingIdentifier = [] {
            // Building a std::string from a null pointer is undefined, so null becomes an empty
            // text.
            const char* text = ShellGetAdvertisingIdentifier();
            return std::string(text != nullptr ? text : "");
        };
        shell.advertisingTrackingEnabled = &ShellIsAdvertisingTrackingEnabled;
        shell.vendorIdentifier = [] {
            const char* text = ShellGetVendorIdentifier();
            return std::string(text != nullptr ? text : "");
        };
        return shell;
    }();
    return identity;
}

bool AdsSettingsEnabled()
{
    const Object* adsSettings = FindManagerInContext(kOrvexAdsSettings);
    const CloudDeviceIdentity& identity = GetCloudDeviceIdentity();
    // The order matters: the object is dereferenced only after both null tests pass.
    return adsSettings != nullptr && identity.adsSettingsEnabled != nullptr && identity.adsSettingsEnabled(*adsSettings);
}

std::string CloudAdvertisingIdentifier()
{
    const CloudDeviceIdentity& identity = GetCloudDeviceIdentity();
    return identity.advertisingIdentifier != nullptr ? identity.advertisingIdentifier() : std::string();
}

bool CloudAdvertisingTrackingEnabled()
{
    const CloudDeviceIdentity& identity = GetCloudDeviceIdentity();
    return identity.advertisingTrackingEnabled != nullptr && identity.advertisingTrackingEnabled();
}

std::string CloudVendorIdentifier()
{
    const CloudDeviceIdentity& identity = GetCloudDeviceIdentity();
    return identity.vendorIdentifier != nullptr ? identity.vendorIdentifier() : std::string();
}
