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
    c.Abstract<&IPlatformInfo::NewSessionId>("NewSessionId");
    c.AbstractProperty<&IPlatformInfo::get_appVersion>("appVersion");
    c.AbstractProperty<&IPlatformInfo::get_appBundleIdentifier>("appBundleIdentifier");
    c.AbstractProperty<&IPlatformInfo::get_appInstallMode>("appInstallMode");
    c.AbstractProperty<&IPlatformInfo::get_isWebPlayer>("isWebPlayer");
    c.AbstractProperty<&IPlatformInfo::get_isEditor>("isEditor");
    c.AbstractProperty<&IPlatformInfo::get_isPlatformCode11>("isPlatformCode11");
    c.AbstractProperty<&IPlatformInfo::get_levelCount>("levelCount");
    c.AbstractProperty<&IPlatformInfo::get_firstLoadedSceneIndex>("firstLoadedSceneIndex");
    c.AbstractProperty<&IPlatformInfo::get_firstLoadedSceneName>("firstLoadedSceneName");
    c.AbstractProperty<&IPlatformInfo::get_platformName>("platformName");
    c.AbstractProperty<&IPlatformInfo::get_engineVersion>("engineVersion");
    c.AbstractProperty<&IPlatformInfo::get_deviceModel>("deviceModel");
    c.AbstractProperty<&IPlatformInfo::get_deviceUniqueIdentifier>("deviceUniqueIdentifier");
    c.AbstractProperty<&IPlatformInfo::get_operatingSystem>("operatingSystem");
    c.AbstractProperty<&IPlatformInfo::get_processorType>("processorType");
    c.AbstractProperty<&IPlatformInfo::get_systemMemorySize>("systemMemorySize");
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
