// The game's reports: user information, purchases and custom events, each checked in a fixed
// order before anything is stored or sent.

#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::Analytics
{
namespace
{
using Code = AnalyticsResultCode;

constexpr int64_t kRateWindowMilliseconds = 3600000;

System::String* ReportKey(const char* key) { return System::String::FromUtf8(key); }

bool IsLongerThan(System::String* text, int32_t limit) { return text->get_Length() > limit; }

template <typename... V>
bool HasOneOfTheseTypes(System::Object* value)
{
    return ((value->klass == xelcor::ClassOf<V>()) || ...);
}

// The value types a custom event's parameter may hold.
bool IsAllowedParameterValue(System::Object* value)
{
    return HasOneOfTheseTypes<uint8_t, int8_t, uint16_t, uint32_t, uint64_t, int16_t, int32_t, int64_t,
                              System::Decimal, double, float, bool, char16_t>(value) ||
           value->klass == xelcor::ClassOf<System::String*>();
}

// A stored number the game set; a value out of the int32 range reads as none.
int32_t StoredIntOrDefault(DictionaryStore* store, const char* key, int32_t defaultValue)
{
    try
    {
        return store->GetInt(ReportKey(key), defaultValue);
    }
    catch (const xelcor::ManagedException&)
    {
        return defaultValue;
    }
}
}  // namespace

AnalyticsResultCode AnalyticsSession::SetUserId(System::String* userId)
{
    if (m_State != kRunning)
        return Code::NotStarted;
    if (System::String::IsNullOrEmpty(userId))
        return Code::InvalidArgument;
    if (IsLongerThan(userId, m_Config->m_MaxUserIdLength))
        return Code::TooLong;
    if (!m_Config->m_Enabled)
        return Code::Disabled;
    if (System::String::CompareOrdinal(userId, m_Store->GetString(ReportKey(StoredKeys::kGameUserId), nullptr)) == 0)
        return Code::Success;
    auto* event = xelcor::New<UserInfoEvent>();
    event->SetUserId(userId);
    m_Store->Set(ReportKey(StoredKeys::kGameUserId), userId, true);
    SendEvent(event);
    return Code::Success;
}

AnalyticsResultCode AnalyticsSession::SetUserGender(UserGender gender)
{
    if (m_State != kRunning)
        return Code::NotStarted;
    if (!m_Config->m_Enabled)
        return Code::Disabled;
    System::String* text = UserGenderText(gender);
    if (System::String::Equals(text, m_Store->GetString(ReportKey(StoredKeys::kGender), nullptr)))
        return Code::Success;
    auto* event = xelcor::New<UserInfoEvent>();
    event->SetGender(text);
    m_Store->Set(ReportKey(StoredKeys::kGender), text, true);
    SendEvent(event);
    return Code::Success;
}

AnalyticsResultCode AnalyticsSession::SetUserBirthYear(int32_t birthYear)
{
    if (m_State != kRunning)
        return Code::NotStarted;
    if (!m_Config->m_Enabled)
        return Code::Disabled;
    if (StoredIntOrDefault(m_Store, StoredKeys::kBirthYear, -1) == birthYear)
        return Code::Success;
    auto* event = xelcor::New<UserInfoEvent>();
    event->SetBirthYear(birthYear);
    m_Store->Set(ReportKey(StoredKeys::kBirthYear), static_cast<System::Object*>(xelcor::Box(birthYear)), true);
    SendEvent(event);
    return Code::Success;
}

AnalyticsResultCode AnalyticsSession::Transaction(System::String* productId, System::Decimal amount,
                                                  System::String* currency, System::String* receiptData,
                                                  System::String* signature)
{
    if (m_State != kRunning)
        return Code::NotStarted;
    if (System::String::IsNullOrEmpty(productId) || System::String::IsNullOrEmpty(currency))
        return Code::InvalidArgument;
    if (IsLongerThan(productId, m_Config->m_MaxProductIdLength) || IsLongerThan(currency, m_Config->m_MaxCurrencyLength))
        return Code::TooLong;
    if (!m_Config->m_Enabled)
        return Code::Disabled;
    const int64_t number = m_Store->GetLong(ReportKey(StoredKeys::kTransactionNumber), 0) + 1;
    m_Store->Set(ReportKey(StoredKeys::kTransactionNumber), static_cast<System::Object*>(xelcor::Box(number)), true);
    SendEvent(xelcor::New<TransactionEvent>(productId, amount, currency, receiptData, signature, number));
    return Code::Success;
}

AnalyticsResultCode AnalyticsSession::CustomEvent(System::String* customEventName, Parameters* eventData)
{
    if (m_State != kRunning)
        return Code::NotStarted;
    if (System::String::IsNullOrEmpty(customEventName))
        return Code::InvalidArgument;
    if (IsLongerThan(customEventName, m_Config->m_MaxCustomEventNameLength))
        return Code::TooLong;
    if (!m_Config->m_Enabled)
        return Code::Disabled;
    if (eventData != nullptr)
    {
        const Code checked = CheckParameters(eventData);
        if (checked != Code::Success)
            return checked;
    }
    if (!AcceptWithinRateLimit(AnalyticsNowMilliseconds()))
        return Code::RateLimited;
    auto* event = xelcor::New<Analytics::CustomEvent>(customEventName);
    event->SetCustomParameters(eventData);
    SendEvent(event);
    return Code::Success;
}

// Keys and the values' texts count towards the limit; the count stops at the first value of a
// type the endpoint does not take.
AnalyticsResultCode AnalyticsSession::CheckParameters(Parameters* parameters)
{
    if (parameters->get_Count() > m_Config->m_MaxParameters)
        return Code::TooManyParameters;
    int64_t textLength = 0;
    bool allowed = true;
    for (int32_t i = 0; i < parameters->_count && allowed; ++i)
    {
        auto& entry = parameters->_entries->Data()[i];
        if (entry.hashCode < 0)
            continue;
        textLength += xelcor::NullCheck(entry.key)->get_Length();
        if (entry.value == nullptr)
            continue;
        allowed = IsAllowedParameterValue(entry.value);
        if (allowed)
            textLength += entry.value->ToStringVirtual()->get_Length();
    }
    if (textLength > m_Config->m_MaxParametersTextLength)
        return Code::TooLong;
    return allowed ? Code::Success : Code::InvalidArgument;
}

// The counters live in the store without a save of their own: the next saving change writes them.
bool AnalyticsSession::AcceptWithinRateLimit(int64_t now)
{
    System::String* startKey = ReportKey(StoredKeys::kCustomWindowStart);
    System::String* countKey = ReportKey(StoredKeys::kCustomWindowCount);
    const int64_t windowStart = m_Store->GetLong(startKey, now - kRateWindowMilliseconds);
    int64_t count = 1;
    if (now - windowStart >= kRateWindowMilliseconds)
    {
        m_Store->Set(startKey, static_cast<System::Object*>(xelcor::Box(now)), false);
    }
    else
    {
        count = m_Store->GetLong(countKey, 0);
        if (count >= m_Config->m_MaxCustomEventsPerHour)
            return false;
        ++count;
    }
    m_Store->Set(countKey, static_cast<System::Object*>(xelcor::Box(count)), false);
    return true;
}
}  // namespace OrvexEngine::Analytics
