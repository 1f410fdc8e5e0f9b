// The game's reports: user information, purchases and custom events, each checked in a fixed
// order before anything is stored or sent.

#include <string>
#include <type_traits>

#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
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

// The rate window's keys, made once: they are read and written on every custom event.
System::String* WindowStartKey()
{
    static System::String* key = ReportKey(StoredKeys::kCustomWindowStart);
    return key;
}
System::String* WindowCountKey()
{
    static System::String* key = ReportKey(StoredKeys::kCustomWindowCount);
    return key;
}

bool IsLongerThan(System::String* text, int32_t limit) { return text->get_Length() > limit; }

template <typename V>
bool HoldsValueOf(System::Object* value)
{
    return value->klass == xelcor::ClassOf<V>();
}

template <typename V>
V UnboxedValue(System::Object* value)
{
    return xelcor::Unbox<V>(value);
}

// The length of ToString of an integer or floating value, written into native memory: the
// check runs on every custom event and must not leave a managed text per parameter behind.
template <typename V>
int64_t NumberTextLength(System::Object* value)
{
    thread_local std::string text;
    text.clear();
    if constexpr (std::is_floating_point_v<V>)
        System::NumberFormatting::FormatFloatingPoint(UnboxedValue<V>(value), std::is_same_v<V, float>, {}, text);
    else
        System::NumberFormatting::FormatInteger(static_cast<int64_t>(UnboxedValue<V>(value)), std::is_unsigned_v<V>,
                                                int32_t(sizeof(V) * 8), {}, text);
    return int64_t(text.size());
}

// The text length a value of an allowed type adds to the parameters' total; -1 for a value the
// endpoint does not take.
int64_t ParameterValueTextLength(System::Object* value)
{
    if (auto* text = xelcor::IsInstance<System::String>(value))
        return text->get_Length();
    if (HoldsValueOf<bool>(value))
        return UnboxedValue<bool>(value) ? 4 : 5;  // "True", "False"
    if (HoldsValueOf<char16_t>(value))
        return 1;
    if (HoldsValueOf<int32_t>(value))
        return NumberTextLength<int32_t>(value);
    if (HoldsValueOf<int64_t>(value))
        return NumberTextLength<int64_t>(value);
    if (HoldsValueOf<double>(value))
        return NumberTextLength<double>(value);
    if (HoldsValueOf<float>(value))
        return NumberTextLength<float>(value);
    if (HoldsValueOf<uint8_t>(value))
        return NumberTextLength<uint8_t>(value);
    if (HoldsValueOf<int8_t>(value))
        return NumberTextLength<int8_t>(value);
    if (HoldsValueOf<uint16_t>(value))
        return NumberTextLength<uint16_t>(value);
    if (HoldsValueOf<int16_t>(value))
        return NumberTextLength<int16_t>(value);
    if (HoldsValueOf<uint32_t>(value))
        return NumberTextLength<uint32_t>(value);
    if (HoldsValueOf<uint64_t>(value))
        return NumberTextLength<uint64_t>(value);
    if (HoldsValueOf<System::Decimal>(value))
        return value->ToStringVirtual()->get_Length();
    return -1;
}

// A count the store holds in a box of its own is counted up in place, so that the hourly count
// costs no new box per event; a missing or other value gets a new box.
void StoreLongWithoutSaving(DictionaryStore* store, System::String* key, int64_t value)
{
    System::Object* held = nullptr;
    if (store->get_values()->TryGetValue(key, &held) && held != nullptr && HoldsValueOf<int64_t>(held))
    {
        *reinterpret_cast<int64_t*>(reinterpret_cast<char*>(held) + sizeof(XelcorObject)) = value;
        return;
    }
    store->Set(key, static_cast<System::Object*>(xelcor::Box(value)), false);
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
        const int64_t valueLength = ParameterValueTextLength(entry.value);
        allowed = valueLength >= 0;
        if (allowed)
            textLength += valueLength;
    }
    if (textLength > m_Config->m_MaxParametersTextLength)
        return Code::TooLong;
    return allowed ? Code::Success : Code::InvalidArgument;
}

// The counters live in the store without a save of their own: the next saving change writes them.
bool AnalyticsSession::AcceptWithinRateLimit(int64_t now)
{
    System::String* startKey = WindowStartKey();
    System::String* countKey = WindowCountKey();
    const int64_t windowStart = m_Store->GetLong(startKey, now - kRateWindowMilliseconds);
    int64_t count = 1;
    if (now - windowStart >= kRateWindowMilliseconds)
    {
        StoreLongWithoutSaving(m_Store, startKey, now);
    }
    else
    {
        count = m_Store->GetLong(countKey, 0);
        if (count >= m_Config->m_MaxCustomEventsPerHour)
            return false;
        ++count;
    }
    StoreLongWithoutSaving(m_Store, countKey, count);
    return true;
}
}  // namespace OrvexEngine::Analytics
