#include "Managed/Analytics/Events/AnalyticsEventKinds.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Events/AnalyticsEventTexts.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::FirstRunEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "FirstRunEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::FirstRunEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::SessionStartEvent, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "SessionStartEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::SessionStartEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::RunningTimeEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "RunningTimeEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::RunningTimeEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::CustomEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "CustomEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::CustomEvent::_ctor>();
    c.Method<&OrvexEngine::Analytics::CustomEvent::SetCustomParameters>("SetCustomParameters");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::DeviceInfoEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "DeviceInfoEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::DeviceInfoEvent::_ctor>();
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetPlatform>("SetPlatform");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetDeviceModel>("SetDeviceModel");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetOperatingSystem>("SetOperatingSystem");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetProcessorType>("SetProcessorType");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetSystemMemorySize>("SetSystemMemorySize");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetDeviceId>("SetDeviceId");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetAdsId>("SetAdsId");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetAdsTracking>("SetAdsTracking");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetAppVersion>("SetAppVersion");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetBundleIdentifier>("SetBundleIdentifier");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetAppInstallMode>("SetAppInstallMode");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetDebugBuild>("SetDebugBuild");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetEngineVersion>("SetEngineVersion");
    c.Method<&OrvexEngine::Analytics::DeviceInfoEvent::SetChangedKeys>("SetChangedKeys");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::UserInfoEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "UserInfoEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::UserInfoEvent::_ctor>();
    c.Method<&OrvexEngine::Analytics::UserInfoEvent::SetUserId>("SetUserId");
    c.Method<&OrvexEngine::Analytics::UserInfoEvent::SetGender>("SetGender");
    c.Method<&OrvexEngine::Analytics::UserInfoEvent::SetBirthYear>("SetBirthYear");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::TransactionEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "TransactionEvent", OrvexEngine::Analytics::AnalyticsEvent)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::Analytics::TransactionEvent::_ctor>();
}

namespace OrvexEngine::Analytics
{
namespace
{
using namespace EventTexts;
using Flags = Cloud::Service::CloudEventFlags;

constexpr Flags kSendAtOnce = Flags::HighPriority;
constexpr Flags kStampBlock = Flags::CacheImmediately;

System::String* EventTypeText(const char* text) { return System::String::FromUtf8(text); }
} // namespace

void FirstRunEvent::_ctor() { AnalyticsEvent::_ctor(EventTypeText(kFirstRunType), kSendAtOnce); }
void SessionStartEvent::_ctor() { AnalyticsEvent::_ctor(EventTypeText(kSessionStartType), kSendAtOnce); }

void RunningTimeEvent::_ctor(int64_t runningSeconds, int64_t firstCounter, int64_t secondCounter)
{
    AnalyticsEvent::_ctor(EventTypeText(kRunningTimeType), Flags::None);
    if (secondCounter > 0)
        Put(kSecondCounterKey, xelcor::Box(secondCounter));
    if (firstCounter > 0)
        Put(kFirstCounterKey, xelcor::Box(firstCounter));
    Put(kRunningSecondsKey, xelcor::Box(runningSeconds));
}

void CustomEvent::_ctor(System::String* name)
{
    AnalyticsEvent::_ctor(EventTypeText(kCustomType), Flags::None);
    Put(kCustomNameKey, name);
}

void CustomEvent::SetCustomParameters(
    System::Collections::Generic::Dictionary<System::String*, System::Object*>* parameters)
{
    if (parameters != nullptr)
        Put(kCustomParametersKey, parameters);
}

void DeviceInfoEvent::_ctor() { AnalyticsEvent::_ctor(EventTypeText(kDeviceInfoType), kStampBlock); }

void DeviceInfoEvent::PutUnlessEmpty(const char* key, System::String* value)
{
    if (!System::String::IsNullOrEmpty(value))
        Put(key, value);
}

void DeviceInfoEvent::SetPlatform(System::String* value) { Put("platform", value); }
void DeviceInfoEvent::SetDeviceModel(System::String* value) { Put("model", value); }
void DeviceInfoEvent::SetOperatingSystem(System::String* value) { Put("os_ver", value); }
void DeviceInfoEvent::SetProcessorType(System::String* value) { Put("cpu", value); }
void DeviceInfoEvent::SetSystemMemorySize(int32_t megabytes)
{
    Put("ram", System::String::FromUtf8(std::to_string(megabytes)));
}
void DeviceInfoEvent::SetDeviceId(System::String* value) { Put("deviceid", value); }
void DeviceInfoEvent::SetAdsId(System::String* value) { PutUnlessEmpty("adsid", value); }
void DeviceInfoEvent::SetAdsTracking(bool value) { Put("ads_tracking", xelcor::Box(value)); }
void DeviceInfoEvent::SetAppVersion(System::String* value) { PutUnlessEmpty("app_ver", value); }
void DeviceInfoEvent::SetBundleIdentifier(System::String* value) { PutUnlessEmpty("appid", value); }
void DeviceInfoEvent::SetAppInstallMode(System::String* value) { PutUnlessEmpty("app_install_mode", value); }
void DeviceInfoEvent::SetDebugBuild(bool value) { Put("debug_build", xelcor::Box(value)); }
void DeviceInfoEvent::SetEngineVersion(System::String* value) { PutUnlessEmpty("engine_ver", value); }
void DeviceInfoEvent::SetChangedKeys(System::Collections::Generic::List<System::String*>* keys)
{
    Put("changed", keys);
}

void UserInfoEvent::_ctor() { AnalyticsEvent::_ctor(EventTypeText(kUserInfoType), kStampBlock); }
void UserInfoEvent::SetUserId(System::String* userId) { Put(kUserIdKey, userId); }
void UserInfoEvent::SetGender(System::String* gender) { Put(kGenderKey, gender); }
void UserInfoEvent::SetBirthYear(int32_t year) { Put(kBirthYearKey, xelcor::Box(year)); }

void TransactionEvent::_ctor(System::String* productId, System::Decimal amount, System::String* currency,
                             System::String* receiptData, System::String* signature, int64_t transactionNumber)
{
    AnalyticsEvent::_ctor(EventTypeText(kTransactionType), kSendAtOnce);
    if (receiptData != nullptr || signature != nullptr)
    {
        Parameters* receipt = Parameters::New();
        if (receiptData != nullptr)
            receipt->set_Item(System::String::FromUtf8(kReceiptDataKey), receiptData);
        if (signature != nullptr)
            receipt->set_Item(System::String::FromUtf8(kSignatureKey), signature);
        Put(kReceiptKey, receipt);
    }
    Put(kProductIdKey, productId);
    Put(kAmountKey, xelcor::Box(amount));
    Put(kCurrencyKey, currency);
    Put(kTransactionNumberKey, xelcor::Box(transactionNumber));
}
} // namespace OrvexEngine::Analytics
