/*
 * Holds the switches, URLs and limits that the session works with. The constructor fills in the
 * defaults, and Apply then writes a configuration's values over them: the switches from the root
 * first, then the limits, dispatch and custom event groups, where a missing group is skipped.
 * Because reads fall back on the current value, repeated calls of Apply build on each other. An
 * event URL from a configuration must pass IsAcceptableEventUrl before it replaces the current
 * one.
 */
#include "Managed/Analytics/Session/AnalyticsConfig.h"

#include <cctype>
#include <string>

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::AnalyticsConfig, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "AnalyticsConfig", System::Object)
{
    using OrvexEngine::Analytics::AnalyticsConfig;
    c.Flags(kTypeAttributePublic);
    c.Field<&AnalyticsConfig::m_Enabled>("m_Enabled", kFieldPrivate);
    c.Field<&AnalyticsConfig::m_EventUrl>("m_EventUrl", kFieldPrivate);
    c.Field<&AnalyticsConfig::m_ConfigUrl>("m_ConfigUrl", kFieldPrivate);
    c.Field<&AnalyticsConfig::m_Platforms>("m_Platforms", kFieldPrivate);
    c.Field<&AnalyticsConfig::m_NetworkRetryDelays>("m_NetworkRetryDelays", kFieldPrivate);
    c.Constructor<&AnalyticsConfig::_ctor>();
    c.Method<&AnalyticsConfig::Apply>("Apply");
    c.Method<&AnalyticsConfig::get_maxEventsPerRequest>("get_maxEventsPerRequest");
    c.Method<&AnalyticsConfig::get_handlerValueA>("get_handlerValueA");
    c.Method<&AnalyticsConfig::get_eventsPerBlock>("get_eventsPerBlock");
    c.Method<&AnalyticsConfig::get_maxEventAgeSeconds>("get_maxEventAgeSeconds");
    c.Method<&AnalyticsConfig::get_maxContinuousRequests>("get_maxContinuousRequests");
    c.Method<&AnalyticsConfig::get_continuousRequestPauseSeconds>("get_continuousRequestPauseSeconds");
    c.Method<&AnalyticsConfig::get_maxAppIdLength>("get_maxAppIdLength");
    c.Method<&AnalyticsConfig::get_maxUserIdLength>("get_maxUserIdLength");
    c.Method<&AnalyticsConfig::get_maxCurrencyLength>("get_maxCurrencyLength");
    c.Method<&AnalyticsConfig::get_maxProductIdLength>("get_maxProductIdLength");
    c.Method<&AnalyticsConfig::get_maxCustomEventNameLength>("get_maxCustomEventNameLength");
    c.Method<&AnalyticsConfig::get_maxCustomEventsPerHour>("get_maxCustomEventsPerHour");
    c.Method<&AnalyticsConfig::get_maxParameters>("get_maxParameters");
    c.Method<&AnalyticsConfig::get_maxParametersTextLength>("get_maxParametersTextLength");
    c.Method<&AnalyticsConfig::IsAcceptableEventUrl>("IsAcceptableEventUrl", kMethodPrivate);
    c.Property<&AnalyticsConfig::get_enabled>("enabled");
    c.Property<&AnalyticsConfig::get_eventUrl>("eventUrl");
    c.Property<&AnalyticsConfig::get_configUrl>("configUrl");
    c.Property<&AnalyticsConfig::get_platforms>("platforms");
    c.Property<&AnalyticsConfig::get_sessionResumeTimeoutMs>("sessionResumeTimeoutMs");
    c.Property<&AnalyticsConfig::get_networkRetryDelays>("networkRetryDelays");
}

namespace OrvexEngine::Analytics
{
namespace
{
using namespace ConfigKeys;

// The dispatcher waits this many seconds after its first to sixth failure in a row.
constexpr int32_t kDefaultRetryDelays[] = {30, 60, 120, 300, 900, 3600};

System::String* ConfigKey(const char* key) { return System::String::FromUtf8(key); }

System::String* UrlOrDefault(System::String* url, const char* fallback)
{
    return System::String::IsNullOrEmpty(url) ? System::String::FromUtf8(fallback) : url;
}

// The field is passed by reference and also serves as the getter's default, so a missing key
// writes the same number back.
void ReadConfigInt(DictionaryStore* store, const char* key, int32_t& value) { value = store->GetInt(ConfigKey(key), value); }

std::string LowerCase(std::string text)
{
    // The cast matters for UTF-8 bytes above 127: where char is signed they are negative, and
    // std::tolower is undefined for such values.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 127.a.b.c with four decimal parts: "127.0.0.1.example" is some other host.
bool IsLoopbackAddress(const std::string& host)
{
    // A search limited to position 0 is a prefix test: it does not find "127." further along in
    // the text.
    if (host.rfind("127.", 0) != 0)
        return false;
    int parts = 1;
    size_t digits = 0;
    // A dot must follow at least one digit, so "127..0.1" fails at its second dot. A fourth digit
    // in one part, or any other character, ends in the last branch and fails too.
    for (char c : host)
    {
        if (c == '.')
        {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        }
        else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3)
            ++digits;
        else
            return false;
    }
    // The part count turns away "127.1", and the digit test turns away a trailing dot as in
    // "127.0.0.".
    return parts == 4 && digits > 0;
}

// Expects a lower-case host without a port. The IPv6 form keeps its brackets, as
// IsAcceptableEventUrl leaves them on.
bool IsLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "[::1]" || IsLoopbackAddress(host);
}
}  // namespace

void AnalyticsConfig::_ctor(System::String* configUrl, System::String* eventUrl)
{
    m_Enabled = true;
    m_EventUrl = UrlOrDefault(eventUrl, SessionTexts::kDefaultEventUrl);
    m_ConfigUrl = UrlOrDefault(configUrl, SessionTexts::kDefaultConfigUrl);
    // Null means that no platform list was given, which ApplySwitches treats as no restriction.
    m_Platforms = nullptr;
    m_MaxEventsPerRequest = 30;
    m_HandlerValueA = 300;
    m_EventsPerBlock = 300;
    // 2592000 seconds are 30 days.
    m_MaxEventAgeSeconds = 2592000;
    m_MaxContinuousRequests = 20;
    m_ContinuousRequestPauseSeconds = 60;
    // In milliseconds, unlike the neighbouring times in seconds: 1800000 is half an hour.
    m_SessionResumeTimeoutMs = 1800000;
    m_NetworkRetryDelays = System::SZArray<int32_t>::New(int32_t(std::size(kDefaultRetryDelays)));
    for (size_t i = 0; i < std::size(kDefaultRetryDelays); ++i)
        m_NetworkRetryDelays->Data()[i] = kDefaultRetryDelays[i];
    m_MaxAppIdLength = 100;
    m_MaxUserIdLength = 100;
    m_MaxCurrencyLength = 20;
    m_MaxProductIdLength = 100;
    m_MaxCustomEventNameLength = 100;
    m_MaxCustomEventsPerHour = 100;
    m_MaxParameters = 10;
    m_MaxParametersTextLength = 500;
}

bool AnalyticsConfig::IsAcceptableEventUrl(System::String* url)
{
    // Lower case first, so that "HTTPS" and "LocalHost" compare equal to the literals below.
    const std::string text = LowerCase(System::String::ToUtf8(url));
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos)
        return false;
    // The whole scheme is compared, so "httpsx" does not pass. With https any host will do; every
    // other scheme has to name the loopback host.
    if (text.compare(0, schemeEnd, "https") == 0)
        return true;
    const size_t hostStart = schemeEnd + 3;
    // The authority ends at the first slash, question mark or hash, whichever comes first, or at
    // the end of the text.
    size_t hostEnd = text.find_first_of("/?#", hostStart);
    std::string authority = text.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // What stands before the last @ is user information and not the host: "localhost@example"
    // names the host "example" and is refused.
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    // An IPv6 host has colons of its own, so in brackets only "]:" marks a port: "[::1]:8080" is
    // found at 4 and cut from 5, leaving "[::1]". "localhost:8080" is cut at 9. The test for an
    // empty authority comes first so that its first character is not read.
    const size_t portStart = authority.empty() || authority[0] == '[' ? authority.find("]:") : authority.find(':');
    if (portStart != std::string::npos)
        authority.erase(authority[0] == '[' ? portStart + 1 : portStart);
    return IsLoopbackHost(authority);
}

// The values are written straight into the fields, so if a getter raises halfway, those already
// applied stay.
void AnalyticsConfig::Apply(DictionaryStore* root, System::String* platformName)
{
    ApplySwitches(root, platformName);
    if (DictionaryStore* limits = root->GetStore(ConfigKey(kLimits)))
        ApplyLimits(limits);
    if (DictionaryStore* dispatch = root->GetStore(ConfigKey(kDispatch)))
        ApplyDispatch(dispatch);
    if (DictionaryStore* customEvents = root->GetStore(ConfigKey(kCustomEvents)))
        ApplyCustomEventLimits(customEvents);
}

void AnalyticsConfig::ApplySwitches(DictionaryStore* root, System::String* platformName)
{
    m_Enabled = root->GetBool(ConfigKey(kEnabled), m_Enabled);
    System::String* eventUrl = root->GetString(ConfigKey(kEventUrl), m_EventUrl);
    // When the getter hands back the very pointer it was given, nothing has changed and the check
    // is skipped. A plain http URL passed to Start therefore survives a configuration that names
    // none.
    if (eventUrl == m_EventUrl || IsAcceptableEventUrl(eventUrl))
        m_EventUrl = eventUrl;
    else
        Debug::LogWarning(System::String::FromUtf8("Analytics: the remote configuration's event URL \"" +
                                                   System::String::ToUtf8(eventUrl) +
                                                   "\" is neither https nor the loopback host; the current one stays."));
    m_Platforms = root->GetStringList(ConfigKey(kPlatforms), m_Platforms);
    // An empty list allows all platforms, like a missing one. The list can only switch analytics
    // off: if they are disabled already, being listed does not enable them.
    if (m_Platforms == nullptr || m_Platforms->get_Count() == 0 || !m_Enabled)
        return;
    bool listed = false;
    // The comparison is ordinal, so upper and lower case must match. For the list "A", "B" and the
    // platform "B", the second entry matches and the loop stops.
    for (int32_t i = 0; i < m_Platforms->get_Count() && !listed; ++i)
        listed = System::String::CompareOrdinal(m_Platforms->get_Item(i), platformName) == 0;
    // The outcome lands in the switch itself, and so becomes the current value that the next Apply
    // starts from.
    m_Enabled = listed;
}

void AnalyticsConfig::ApplyLimits(DictionaryStore* limits)
{
    ReadConfigInt(limits, kMaxAppIdLength, m_MaxAppIdLength);
    ReadConfigInt(limits, kMaxUserIdLength, m_MaxUserIdLength);
    ReadConfigInt(limits, kMaxCurrencyLength, m_MaxCurrencyLength);
    ReadConfigInt(limits, kMaxProductIdLength, m_MaxProductIdLength);
    ReadConfigInt(limits, kMaxCustomEventNameLength, m_MaxCustomEventNameLength);
}

void AnalyticsConfig::ApplyDispatch(DictionaryStore* dispatch)
{
    // Zero stands for a missing key, so a configured 0 also leaves the current timeout in place.
    const int32_t resumeSeconds = dispatch->GetInt(ConfigKey(kResumeTimeoutSeconds), 0);
    if (resumeSeconds != 0)
        m_SessionResumeTimeoutMs = int64_t(resumeSeconds) * 1000;
    // Read before the handler group is looked up, so the delays apply even when that group is
    // missing.
    m_NetworkRetryDelays = dispatch->GetIntArray(ConfigKey(kNetworkRetryDelays), m_NetworkRetryDelays);
    DictionaryStore* handler = dispatch->GetStore(ConfigKey(kHandler));
    if (handler == nullptr)
        return;
    ReadConfigInt(handler, kEventsPerBlock, m_EventsPerBlock);
    ReadConfigInt(handler, kMaxEventsPerRequest, m_MaxEventsPerRequest);
    ReadConfigInt(handler, kMaxEventAgeSeconds, m_MaxEventAgeSeconds);
    ReadConfigInt(handler, kMaxContinuousRequests, m_MaxContinuousRequests);
    ReadConfigInt(handler, kContinuousRequestPauseSeconds, m_ContinuousRequestPauseSeconds);
    ReadConfigInt(handler, kHandlerValueA, m_HandlerValueA);
}

void AnalyticsConfig::ApplyCustomEventLimits(DictionaryStore* customEvents)
{
    // These limits lie one level deeper than the others, in a store inside the custom events
    // group.
    DictionaryStore* limits = customEvents->GetStore(ConfigKey(kCustomEventLimits));
    if (limits == nullptr)
        return;
    ReadConfigInt(limits, kMaxCustomEventsPerHour, m_MaxCustomEventsPerHour);
    ReadConfigInt(limits, kMaxParameters, m_MaxParameters);
    ReadConfigInt(limits, kMaxParametersTextLength, m_MaxParametersTextLength);
}
}  // namespace OrvexEngine::Analytics
