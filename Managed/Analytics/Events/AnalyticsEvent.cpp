#include "Managed/Analytics/Events/AnalyticsEvent.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Events/AnalyticsEventTexts.h"
#include "Managed/EngineAPI/Diagnostics/UnixTimeUtility.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::AnalyticsEvent, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "AnalyticsEvent", System::Object)
{
    using OrvexEngine::Analytics::AnalyticsEvent;
    c.Flags(kTypeAttributePublic);
    c.Field<&AnalyticsEvent::m_Parameters>("m_Parameters", kFieldPrivate);
    c.Field<&AnalyticsEvent::m_Flags>("m_Flags", kFieldPrivate);
    c.Constructor<&AnalyticsEvent::_ctor>();
    c.Method<&AnalyticsEvent::SetParameter>("SetParameter");
    c.Method<&AnalyticsEvent::ToJson>("ToJson");
    c.Property<&AnalyticsEvent::get_parameters>("parameters");
    c.Property<&AnalyticsEvent::get_flags>("flags");
    c.Property<&AnalyticsEvent::get_sendImmediately>("sendImmediately");
    c.Property<&AnalyticsEvent::get_stampBlock>("stampBlock");
}

namespace OrvexEngine::Analytics
{
void AnalyticsEvent::_ctor(System::String* eventType, CloudEventFlags flags)
{
    m_Flags = flags;
    m_Parameters = Parameters::New();
    SetParameter(System::String::FromUtf8(EventTexts::kTypeKey), eventType);
    const int64_t now = UnixTimeUtility::ToUnixTimeMilliseconds(System::DateTime::get_UtcNow());
    Put(EventTexts::kTimestampKey, xelcor::Box(now));
}

void AnalyticsEvent::SetParameter(System::String* key, System::Object* value) { m_Parameters->set_Item(key, value); }

void AnalyticsEvent::Put(const char* key, XelcorObject* value)
{
    SetParameter(System::String::FromUtf8(key), static_cast<System::Object*>(value));
}

System::String* AnalyticsEvent::ToJson() { return Json::JsonCodec::Serialize(m_Parameters); }
}  // namespace OrvexEngine::Analytics
