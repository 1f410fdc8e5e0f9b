#pragma once

// The seven kinds of analytics event. Each starts as AnalyticsEvent with its own type text and
// flags (1: sent at once; 2: stamps the block it opens), then adds its members in a fixed order.

#include <cstdint>

#include "Managed/Analytics/Events/AnalyticsEvent.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"

namespace OrvexEngine::Analytics
{
struct FirstRunEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct SessionStartEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor();
};

// A counter is only sent while above zero; the running seconds always.
struct RunningTimeEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor(int64_t runningSeconds, int64_t firstCounter, int64_t secondCounter);
};

struct CustomEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor(System::String* name);
    // Left out when null.
    void SetCustomParameters(System::Collections::Generic::Dictionary<System::String*, System::Object*>* parameters);
};

// The session adds the device's properties through the setters; a skipped text is one that is
// null or empty.
struct DeviceInfoEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor();
    void SetPlatform(System::String* value);
    void SetDeviceModel(System::String* value);
    void SetOperatingSystem(System::String* value);
    void SetProcessorType(System::String* value);
    void SetSystemMemorySize(int32_t megabytes);
    void SetDeviceId(System::String* value);
    void SetAdsId(System::String* value);  // skipped
    void SetAdsTracking(bool value);
    void SetAppVersion(System::String* value);  // skipped
    void SetBundleIdentifier(System::String* value);  // skipped
    void SetAppInstallMode(System::String* value);  // skipped
    void SetDebugBuild(bool value);
    void SetEngineVersion(System::String* value);  // skipped
    void SetChangedKeys(System::Collections::Generic::List<System::String*>* keys);

private:
    void PutUnlessEmpty(const char* key, System::String* value);
};

// Carries one of: the user identifier, the gender text, the birth year.
struct UserInfoEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor();
    void SetUserId(System::String* userId);
    void SetGender(System::String* gender);
    void SetBirthYear(int32_t year);
};

// The receipt member (receipt data and signature, each only when given) only when one is given.
struct TransactionEvent : AnalyticsEvent
{
    XELCOR_MANAGED_CLASS();
    void _ctor(System::String* productId, System::Decimal amount, System::String* currency, System::String* receiptData,
               System::String* signature, int64_t transactionNumber);
};
}  // namespace OrvexEngine::Analytics
