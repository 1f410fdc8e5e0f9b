#pragma once

// OrvexEngine.Analytics.AnalyticsEvent: one event of the analytics client, its members in a
// dictionary that becomes the JSON text queued on the cloud service, and the queue flags it goes
// with. Every event starts with its type and the time it was made (milliseconds since 1970 UTC).

#include <cstdint>

#include "Managed/Analytics/CloudService.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace OrvexEngine::Analytics
{
struct AnalyticsEvent : System::Object
{
    using Parameters = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
    using CloudEventFlags = Cloud::Service::CloudEventFlags;

    Parameters* m_Parameters;
    CloudEventFlags m_Flags;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* eventType, CloudEventFlags flags);

    void SetParameter(System::String* key, System::Object* value);
    Parameters* get_parameters() { return m_Parameters; }
    CloudEventFlags get_flags() { return m_Flags; }
    bool get_sendImmediately() { return (int32_t(m_Flags) & 1) != 0; }
    bool get_stampBlock() { return (int32_t(m_Flags) & 2) != 0; }
    System::String* ToJson();

    // For the kinds: a member under one of the fixed keys.
    void Put(const char* key, XelcorObject* value);
};
}  // namespace OrvexEngine::Analytics
