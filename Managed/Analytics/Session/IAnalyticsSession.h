/*
 * Declares the operations that the session implementations share: Start brings the application
 * identifier, the cloud service bridge and the two URLs, and the user, transaction and custom
 * event reports follow it.
 */
#pragma once

// One analytics session of the application, in slot order: what the static client forwards.
// Every operation but the folder name answers an AnalyticsResultCode.

#include <cstdint>

#include "Managed/Analytics/AnalyticsResultCode.h"
#include "Managed/Analytics/ICloudServiceBridge.h"
#include "Managed/Analytics/UserGender.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"

namespace OrvexEngine::Analytics
{
// Implementing classes derive from System::Object and not from this struct; they are tied to it by
// their class registration.
struct IAnalyticsSession : System::Object
{
    using Parameters = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
    using Bridge = Cloud::Service::ICloudServiceBridge;

    XELCOR_MANAGED_CLASS();

    System::String* get_ServiceFolderName();
    // AnalyticsSession answers InvalidArgument for a null or empty appId.
    AnalyticsResultCode Start(System::String* appId, Bridge* bridge, System::String* configUrl,
                              System::String* eventUrl);
    AnalyticsResultCode SetUserId(System::String* userId);
    AnalyticsResultCode SetUserGender(UserGender gender);
    AnalyticsResultCode SetUserBirthYear(int32_t birthYear);
    // receiptData and signature may each be null, and the transaction event then leaves that part
    // out.
    AnalyticsResultCode Transaction(System::String* productId, System::Decimal amount, System::String* currency,
                                    System::String* receiptData, System::String* signature);
    AnalyticsResultCode CustomEvent(System::String* customEventName, Parameters* eventData);
};
}  // namespace OrvexEngine::Analytics
