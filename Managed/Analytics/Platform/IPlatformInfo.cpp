#include "Managed/Analytics/Platform/IPlatformInfo.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/InterfaceDefaults.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::IPlatformInfo, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "IPlatformInfo", void)
{
    using OrvexEngine::Analytics::IPlatformInfo;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&IPlatformInfo::get_appVersion>("get_appVersion");
    c.Abstract<&IPlatformInfo::get_appBundleIdentifier>("get_appBundleIdentifier");
    c.Abstract<&IPlatformInfo::get_appInstallMode>("get_appInstallMode");
    c.Abstract<&IPlatformInfo::get_isWebPlayer>("get_isWebPlayer");
    c.Abstract<&IPlatformInfo::get_isEditor>("get_isEditor");
    c.Abstract<&IPlatformInfo::get_isPlatformCode11>("get_isPlatformCode11");
    c.Abstract<&IPlatformInfo::get_levelCount>("get_levelCount");
    c.Abstract<&IPlatformInfo::get_firstLoadedSceneIndex>("get_firstLoadedSceneIndex");
    c.Abstract<&IPlatformInfo::get_firstLoadedSceneName>("get_firstLoadedSceneName");
    c.Abstract<&IPlatformInfo::get_platformName>("get_platformName");
    c.Abstract<&IPlatformInfo::get_engineVersion>("get_engineVersion");
    c.Abstract<&IPlatformInfo::get_deviceModel>("get_deviceModel");
    c.Abstract<&IPlatformInfo::get_deviceUniqueIdentifier>("get_deviceUniqueIdentifier");
    c.Abstract<&IPlatformInfo::get_operatingSystem>("get_operatingSystem");
    c.Abstract<&IPlatformInfo::get_processorType>("get_processorType");
    c.Abstract<&IPlatformInfo::get_systemMemorySize>("get_systemMemorySize");
    c.Abstract<&IPlatformInfo::NewSessionId>("NewSessionId");
    c.Property("appVersion", "get_appVersion");
    c.Property("appBundleIdentifier", "get_appBundleIdentifier");
    c.Property("appInstallMode", "get_appInstallMode");
    c.Property("isWebPlayer", "get_isWebPlayer");
    c.Property("isEditor", "get_isEditor");
    c.Property("isPlatformCode11", "get_isPlatformCode11");
    c.Property("levelCount", "get_levelCount");
    c.Property("firstLoadedSceneIndex", "get_firstLoadedSceneIndex");
    c.Property("firstLoadedSceneName", "get_firstLoadedSceneName");
    c.Property("platformName", "get_platformName");
    c.Property("engineVersion", "get_engineVersion");
    c.Property("deviceModel", "get_deviceModel");
    c.Property("deviceUniqueIdentifier", "get_deviceUniqueIdentifier");
    c.Property("operatingSystem", "get_operatingSystem");
    c.Property("processorType", "get_processorType");
    c.Property("systemMemorySize", "get_systemMemorySize");
}

namespace OrvexEngine::Analytics
{
System::String* IPlatformInfo::get_appVersion() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_appBundleIdentifier() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_appInstallMode() { RaiseInterfaceSlotNotImplemented(); }
bool IPlatformInfo::get_isWebPlayer() { RaiseInterfaceSlotNotImplemented(); }
bool IPlatformInfo::get_isEditor() { RaiseInterfaceSlotNotImplemented(); }
bool IPlatformInfo::get_isPlatformCode11() { RaiseInterfaceSlotNotImplemented(); }
int32_t IPlatformInfo::get_levelCount() { RaiseInterfaceSlotNotImplemented(); }
int32_t IPlatformInfo::get_firstLoadedSceneIndex() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_firstLoadedSceneName() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_platformName() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_engineVersion() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_deviceModel() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_deviceUniqueIdentifier() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_operatingSystem() { RaiseInterfaceSlotNotImplemented(); }
System::String* IPlatformInfo::get_processorType() { RaiseInterfaceSlotNotImplemented(); }
int32_t IPlatformInfo::get_systemMemorySize() { RaiseInterfaceSlotNotImplemented(); }
int64_t IPlatformInfo::NewSessionId() { RaiseInterfaceSlotNotImplemented(); }
} // namespace OrvexEngine::Analytics
