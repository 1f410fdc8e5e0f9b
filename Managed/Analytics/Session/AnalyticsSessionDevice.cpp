// The device-information event: sent at a session's start or resume only when one of the tracked
// values (operating system, application version, SDK version, debug build) changed since the
// last one, and once more when the advertising identifier arrives.

#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/OrvexAnalyticsManager.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::Analytics
{
namespace
{
using ChangedKeys = System::Collections::Generic::List<System::String*>;

System::String* DeviceKey(const char* key) { return System::String::FromUtf8(key); }

// A text is new when there is one and it differs from the one last reported (or none was).
bool TrackedTextChanged(System::String* current, System::String* reported)
{
    return current != nullptr && (reported == nullptr || !System::String::Equals(current, reported));
}

struct TrackedDeviceValues
{
    System::String* operatingSystem;
    System::String* appVersion;
    System::String* sdkVersion;
    bool debugBuild;
};
}  // namespace

void AnalyticsSession::ReportDeviceInformation()
{
    using namespace StoredKeys;
    IPlatformInfo* info = m_PlatformInfo;
    const TrackedDeviceValues current{xelcor::CallVirtual<&IPlatformInfo::get_operatingSystem>(info),
                                      xelcor::CallVirtual<&IPlatformInfo::get_appVersion>(info),
                                      SessionHeader::SdkVersion(), Debug::get_isDebugBuild()};
    ChangedKeys* changed = ChangedKeys::New();
    if (TrackedTextChanged(current.appVersion, m_Store->GetString(DeviceKey(kReportedAppVersion), nullptr)))
        changed->Add(DeviceKey(SessionTexts::kChangedAppVersion));
    if (TrackedTextChanged(current.operatingSystem, m_Store->GetString(DeviceKey(kReportedOperatingSystem), nullptr)))
        changed->Add(DeviceKey(SessionTexts::kChangedOperatingSystem));
    if (TrackedTextChanged(current.sdkVersion, m_Store->GetString(DeviceKey(kReportedSdkVersion), nullptr)))
        changed->Add(DeviceKey(SessionTexts::kChangedSdkVersion));
    if (current.debugBuild != m_Store->GetBool(DeviceKey(kReportedDebugBuild), false))
        changed->Add(DeviceKey(SessionTexts::kChangedDebugBuild));
    if (changed->get_Count() == 0)
        return;

    auto* event = xelcor::New<DeviceInfoEvent>();
    event->SetPlatform(xelcor::CallVirtual<&IPlatformInfo::get_platformName>(info));
    event->SetDeviceModel(xelcor::CallVirtual<&IPlatformInfo::get_deviceModel>(info));
    event->SetProcessorType(xelcor::CallVirtual<&IPlatformInfo::get_processorType>(info));
    event->SetSystemMemorySize(xelcor::CallVirtual<&IPlatformInfo::get_systemMemorySize>(info));
    event->SetBundleIdentifier(xelcor::CallVirtual<&IPlatformInfo::get_appBundleIdentifier>(info));
    event->SetAppInstallMode(xelcor::CallVirtual<&IPlatformInfo::get_appInstallMode>(info));
    event->SetDebugBuild(current.debugBuild);
    event->SetEngineVersion(xelcor::CallVirtual<&IPlatformInfo::get_engineVersion>(info));
    event->SetOperatingSystem(current.operatingSystem);
    System::String* adsId = OrvexAnalyticsManager::get_orvexAdsId();
    if (!System::String::IsNullOrEmpty(adsId))
    {
        event->SetAdsId(adsId);
        event->SetAdsTracking(OrvexAnalyticsManager::get_orvexAdsTrackingEnabled());
    }
    if (xelcor::CallVirtual<&IPlatformInfo::get_isPlatformCode11>(info))
        Application::RequestAdvertisingIdentifierAsync(
            Application::AdvertisingIdentifierCallback::Create<&AnalyticsSession::OnAdvertisingIdentifier>(this));
    event->SetDeviceId(xelcor::CallVirtual<&IPlatformInfo::get_deviceUniqueIdentifier>(info));
    event->SetAppVersion(current.appVersion);

    DictionaryStore::Values* reported = DictionaryStore::Values::New();
    reported->set_Item(DeviceKey(kReportedOperatingSystem), current.operatingSystem);
    reported->set_Item(DeviceKey(kReportedSdkVersion), current.sdkVersion);
    reported->set_Item(DeviceKey(kReportedDebugBuild), static_cast<System::Object*>(xelcor::Box(current.debugBuild)));
    if (current.appVersion != nullptr)
        reported->set_Item(DeviceKey(kReportedAppVersion), current.appVersion);
    m_Store->Merge(reported, true);

    event->SetChangedKeys(changed);
    SendEvent(event);
}

void AnalyticsSession::OnAdvertisingIdentifier(System::String* advertisingId, bool trackingEnabled,
                                               System::String* error)
{
    if (!System::String::IsNullOrEmpty(error) || m_State != kRunning || System::String::IsNullOrEmpty(advertisingId) ||
        !m_Config->m_Enabled)
        return;
    auto* event = xelcor::New<DeviceInfoEvent>();
    event->SetAdsId(advertisingId);
    event->SetAdsTracking(trackingEnabled);
    ChangedKeys* changed = ChangedKeys::New();
    changed->Add(DeviceKey(SessionTexts::kChangedAdsId));
    event->SetChangedKeys(changed);
    SendEvent(event);
}
}  // namespace OrvexEngine::Analytics
