/*
 * Runs the analytics session as a small state machine: not started, running or paused. Start
 * prepares the bridge, the store, the configuration and the header through Initialize, then
 * StartSession either begins a new session or takes up the stored one, depending on how long ago
 * the last activity was. After that the listener's notifications move the state and report running
 * time and levels. Events sent here pass through SendEvent to the bridge, whose event handler must
 * first have been started with the header. The session id, the counters and the last activity time
 * are kept both in fields and in the store, so that a later run can continue them.
 */
#include "Managed/Analytics/Session/AnalyticsSession.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Guid.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::AnalyticsSession::ConfigFetchedCallback, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "ConfigFetchedCallback", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::Analytics::AnalyticsSession>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::AnalyticsSession, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "AnalyticsSession", System::Object)
{
    using OrvexEngine::Analytics::AnalyticsSession;
    c.Flags(kTypeAttributePublic);
    // Two faces of one object: the first interface carries the client's calls, the second the
    // notifications that AnalyticsActivityTracker sends.
    c.Implements<OrvexEngine::Analytics::IAnalyticsSession>();
    c.Implements<OrvexEngine::Analytics::IAppEventListener>();
    c.Field<&AnalyticsSession::m_Config>("config", kFieldPrivate);
    c.Field<&AnalyticsSession::m_Store>("store", kFieldPrivate);
    c.Field<&AnalyticsSession::m_PlatformInfo>("platformInfo", kFieldPrivate);
    c.Field<&AnalyticsSession::m_Bridge>("bridge", kFieldPrivate);
    c.Field<&AnalyticsSession::m_DispatcherConfig>("dispatcherConfig", kFieldPrivate);
    c.Field<&AnalyticsSession::m_Header>("header", kFieldPrivate);
    c.Field<&AnalyticsSession::m_UserId>("userId", kFieldPrivate);
    c.Field<&AnalyticsSession::m_AppId>("appId", kFieldPrivate);
    c.Field<&AnalyticsSession::m_LastActivityTime>("lastActivityTime", kFieldPrivate);
    c.Field<&AnalyticsSession::m_LastRunningReportTime>("lastRunningReportTime", kFieldPrivate);
    c.Field<&AnalyticsSession::m_RunningSeconds>("runningSeconds", kFieldPrivate);
    c.Field<&AnalyticsSession::m_FirstActionCount>("firstActionCount", kFieldPrivate);
    c.Field<&AnalyticsSession::m_SecondActionCount>("secondActionCount", kFieldPrivate);
    c.Field<&AnalyticsSession::m_State>("state", kFieldPrivate);
    c.Constructor<&AnalyticsSession::_ctor>();
    c.Virtual<&AnalyticsSession::Start>("Start");
    c.Virtual<&AnalyticsSession::SetUserId>("SetUserId");
    c.Virtual<&AnalyticsSession::SetUserGender>("SetUserGender");
    c.Virtual<&AnalyticsSession::SetUserBirthYear>("SetUserBirthYear");
    c.Virtual<&AnalyticsSession::Transaction>("Transaction");
    c.Virtual<&AnalyticsSession::CustomEvent>("CustomEvent");
    c.Virtual<&AnalyticsSession::OnAppPause>("OnAppPause");
    c.Virtual<&AnalyticsSession::OnAppResume>("OnAppResume");
    c.Virtual<&AnalyticsSession::OnAppQuit>("OnAppQuit");
    c.Virtual<&AnalyticsSession::OnUserAction>("OnUserAction");
    c.Virtual<&AnalyticsSession::OnOtherAction>("OnOtherAction");
    c.Virtual<&AnalyticsSession::OnLevelLoaded>("OnLevelLoaded");
    c.Method<&AnalyticsSession::OnConfigFetched>("OnConfigFetched", kMethodPrivate);
    c.Method<&AnalyticsSession::OnAdvertisingIdentifier>("OnAdvertisingIdentifier", kMethodPrivate);
    c.Method<&AnalyticsSession::ParseConfig>("ParseConfig");
    c.VirtualProperty<&AnalyticsSession::get_ServiceFolderName>("ServiceFolderName");
    c.Property<&AnalyticsSession::get_config>("config");
    c.Property<&AnalyticsSession::get_header>("header");
    c.Property<&AnalyticsSession::get_state>("state");
}

namespace OrvexEngine::Analytics
{
namespace
{
using Bridge = AnalyticsSession::Bridge;
using StoredValues = DictionaryStore::Values;

System::String* SessionKey(const char* key) { return System::String::FromUtf8(key); }

// The store takes its values as objects, so numbers are boxed as int64_t, the width that GetLong
// returns.
System::Object* BoxedLong(int64_t value) { return static_cast<System::Object*>(xelcor::Box(value)); }
}  // namespace

// Only the platform information is known here; the bridge, store, configuration and header come
// with Start. Code that may run earlier has to test the state or the bridge first.
void AnalyticsSession::_ctor(IPlatformInfo* platformInfo)
{
    m_PlatformInfo = platformInfo;
    m_State = kNotStarted;
}

// A session whose start was refused before it kept a bridge answers the fixed name, as the
// client does without a session.
System::String* AnalyticsSession::get_ServiceFolderName()
{
    if (m_Bridge == nullptr)
        return SessionKey(SessionTexts::kServiceFolderName);
    return xelcor::CallVirtual<&Bridge::get_serviceFolderName>(m_Bridge);
}

AnalyticsResultCode AnalyticsSession::Start(System::String* appId, Bridge* bridge, System::String* configUrl,
                                            System::String* eventUrl)
{
    // Tested before any field is written, so a refused call leaves the session as it was.
    if (System::String::IsNullOrEmpty(appId) || bridge == nullptr)
        return AnalyticsResultCode::InvalidArgument;
    // A repeated Start on a running session succeeds without taking over the new arguments.
    if (m_State == kRunning)
        return AnalyticsResultCode::Success;
    // Both fields are set before Initialize, which reads them from the object.
    m_Bridge = bridge;
    m_AppId = appId;
    const AnalyticsResultCode initialized = Initialize(configUrl, eventUrl);
    if (initialized != AnalyticsResultCode::Success)
        return initialized;
    // This waits until after Initialize because the limit belongs to the configuration made there.
    // With the default of 100, an id of 100 characters passes and one of 101 gives TooLong, before
    // the state becomes running.
    if (appId->get_Length() > m_Config->m_MaxAppIdLength)
        return AnalyticsResultCode::TooLong;
    // Set even when analytics are disabled, so that the session counts as started. It also has to
    // come before OnLevelLoaded below, which ignores calls in the not started state.
    m_State = kRunning;
    if (!m_Config->m_Enabled)
        return AnalyticsResultCode::Success;
    m_LastActivityTime = m_Store->GetLong(SessionKey(StoredKeys::kLastActivityTime), 0);
    // A stored time of 0 means that no earlier session was recorded, so a new one begins without
    // asking about its age.
    StartSession(m_LastActivityTime == 0 || HasExpired(AnalyticsNowMilliseconds()));
    // Reports the scene that is already loaded, or -1 if there is none. It follows StartSession,
    // which starts the event handler and sets the activity time that OnLevelLoaded measures from.
    OnLevelLoaded(xelcor::CallVirtual<&IPlatformInfo::get_firstLoadedSceneIndex>(m_PlatformInfo));
    return AnalyticsResultCode::Success;
}

AnalyticsResultCode AnalyticsSession::Initialize(System::String* configUrl, System::String* eventUrl)
{
    // The bridge comes first because the store made next is handed that bridge.
    xelcor::CallVirtual<&Bridge::Initialize>(m_Bridge, m_AppId);
    m_Store = xelcor::New<DictionaryStore>(m_Bridge, SessionKey(SessionTexts::kStoreFileName));
    m_UserId = m_Store->GetString(SessionKey(StoredKeys::kInstallUserId), nullptr);
    // The user id is made once and saved straight away, so later starts find the same one in the
    // store.
    if (System::String::IsNullOrEmpty(m_UserId))
    {
        m_UserId = System::Guid::NewGuid().ToString();
        m_Store->Set(SessionKey(StoredKeys::kInstallUserId), m_UserId, true);
    }
    if (System::String::IsNullOrEmpty(m_UserId))
        return AnalyticsResultCode::InvalidArgument;
    m_Config = xelcor::New<AnalyticsConfig>(configUrl, eventUrl);
    m_Header = xelcor::New<SessionHeader>(m_AppId, m_UserId,
                                          xelcor::CallVirtual<&IPlatformInfo::get_platformName>(m_PlatformInfo));
    // The restored file is handled before Start looks at the length limit and the enabled switch,
    // so that its values can count for this very start.
    ParseConfig(xelcor::CallVirtual<&Bridge::RestoreFile>(m_Bridge, SessionKey(SessionTexts::kConfigFileName)));
    RequestRemoteConfig();
    return AnalyticsResultCode::Success;
}

// With the default timeout, a gap of exactly 1800000 ms still resumes and 1800001 ms expires. If
// the clock was set back, the difference is negative and the session resumes.
bool AnalyticsSession::HasExpired(int64_t now) { return now - m_LastActivityTime > m_Config->m_SessionResumeTimeoutMs; }

void AnalyticsSession::StartSession(bool newSession)
{
    xelcor::CallVirtual<&Bridge::ResetNetworkRetryIndex>(m_Bridge);
    if (newSession)
        StartNewSession();
    else
        ResumeStoredSession();
    // Placed after both branches, since each of them sets the session id and starts the event
    // handler.
    ReportDeviceInformation();
    // This overwrites the time that HasExpired measures from, so callers work out the expiry
    // before they call StartSession.
    m_LastActivityTime = AnalyticsNowMilliseconds();
    // The time and the id go to the store in one merge, so that the stored time belongs to the
    // stored session.
    StoredValues* times = StoredValues::New();
    times->set_Item(SessionKey(StoredKeys::kLastActivityTime), BoxedLong(m_LastActivityTime));
    times->set_Item(SessionKey(StoredKeys::kSessionId), BoxedLong(m_Header->m_SessionId));
    m_Store->Merge(times, true);
}

void AnalyticsSession::StartNewSession()
{
    m_RunningSeconds = 0;
    m_FirstActionCount = 0;
    m_SecondActionCount = 0;
    SaveCounters();
    // The id must be in the header before ToJson, because the handler receives the header as
    // finished text.
    m_Header->m_SessionId = NewStoredSessionId();
    xelcor::CallVirtual<&Bridge::StartEventHandler>(m_Bridge, m_Header->ToJson(), m_Config->m_EventsPerBlock,
                                                    m_Config->m_HandlerValueA);
    SendEvent(xelcor::New<SessionStartEvent>());
    // The flag is saved before the event is queued, so a run that ends in between does not send a
    // second first-run event next time.
    if (!m_Store->GetBool(SessionKey(StoredKeys::kFirstRunDone), false))
    {
        m_Store->Set(SessionKey(StoredKeys::kFirstRunDone), static_cast<System::Object*>(xelcor::Box(true)), true);
        SendEvent(xelcor::New<FirstRunEvent>());
    }
}

// Continues the stored counters and id and, unlike StartNewSession, sends no session start event.
void AnalyticsSession::ResumeStoredSession()
{
    LoadCounters();
    m_Header->m_SessionId = m_Store->GetLong(SessionKey(StoredKeys::kSessionId), 0);
    // Zero is what the store answers when it holds no id, so a fresh one is drawn and saved.
    if (m_Header->m_SessionId == 0)
        m_Header->m_SessionId = NewStoredSessionId();
    xelcor::CallVirtual<&Bridge::StartEventHandler>(m_Bridge, m_Header->ToJson(), m_Config->m_EventsPerBlock,
                                                    m_Config->m_HandlerValueA);
}

int64_t AnalyticsSession::NewStoredSessionId()
{
    const int64_t sessionId = xelcor::CallVirtual<&IPlatformInfo::NewSessionId>(m_PlatformInfo);
    m_Store->Set(SessionKey(StoredKeys::kSessionId), BoxedLong(sessionId), true);
    return sessionId;
}

void AnalyticsSession::SaveCounters()
{
    // The three counters are merged together so that the stored set stays consistent.
    StoredValues* counters = StoredValues::New();
    counters->set_Item(SessionKey(StoredKeys::kRunningSeconds), BoxedLong(m_RunningSeconds));
    counters->set_Item(SessionKey(StoredKeys::kFirstActionCount), BoxedLong(m_FirstActionCount));
    counters->set_Item(SessionKey(StoredKeys::kSecondActionCount), BoxedLong(m_SecondActionCount));
    m_Store->Merge(counters, true);
}

void AnalyticsSession::LoadCounters()
{
    m_RunningSeconds = m_Store->GetLong(SessionKey(StoredKeys::kRunningSeconds), 0);
    m_FirstActionCount = m_Store->GetLong(SessionKey(StoredKeys::kFirstActionCount), 0);
    m_SecondActionCount = m_Store->GetLong(SessionKey(StoredKeys::kSecondActionCount), 0);
}

void AnalyticsSession::SendEvent(AnalyticsEvent* event)
{
    xelcor::CallVirtual<&Bridge::QueueEvent>(m_Bridge, event->ToJson(), event->get_flags());
}

void AnalyticsSession::ReportRunningTime(int64_t since, int64_t now)
{
    // Whole seconds only: from 1000 to 3500 ms counts as 2 seconds.
    const int64_t elapsedSeconds = (now - since) / 1000;
    // Below one second, or with the clock set back, nothing is sent and the last report time stays
    // put, so short gaps add up until the next call.
    if (elapsedSeconds <= 0)
        return;
    m_RunningSeconds += elapsedSeconds;
    SaveCounters();
    // The event carries the session's running total, not just the seconds added now.
    SendEvent(xelcor::New<RunningTimeEvent>(m_RunningSeconds, m_FirstActionCount, m_SecondActionCount));
    m_LastRunningReportTime = now;
}

void AnalyticsSession::OnAppPause()
{
    // A second pause in a row stops here. The state test also protects the read of m_Config below,
    // which does not exist before Start.
    if (m_State != kRunning)
        return;
    m_State = kPaused;
    if (m_Config->m_Enabled)
    {
        const int64_t now = AnalyticsNowMilliseconds();
        // Time is counted from the last report, or from the last activity if there was none. With
        // activity at 100000, a report at 160000 and a pause at 190000, this adds 30 seconds, not
        // 90.
        ReportRunningTime(m_LastRunningReportTime > 0 ? m_LastRunningReportTime : m_LastActivityTime, now);
        m_LastActivityTime = now;
        // The pause time is stored so that a resume, or the next run, measures the expiry from
        // here.
        m_Store->Set(SessionKey(StoredKeys::kLastActivityTime), BoxedLong(now), true);
        // Needed in addition to the save in ReportRunningTime, which returns early when less than
        // a second has passed.
        SaveCounters();
    }
    // Outside the enabled test, so the handler is paused for a disabled session as well.
    xelcor::CallVirtual<&Bridge::PauseEventHandler>(m_Bridge, true);
}

void AnalyticsSession::OnAppResume()
{
    if (m_State != kPaused || !m_Config->m_Enabled)
        return;
    // Without this reset, the next running time would be counted from before the pause and would
    // include the time away.
    m_LastRunningReportTime = 0;
    m_State = kRunning;
    // With the default timeout, 20 minutes away resume the session and 40 minutes start a new one.
    StartSession(HasExpired(AnalyticsNowMilliseconds()));
}

void AnalyticsSession::OnAppQuit()
{
    if (m_State == kNotStarted)
        return;
    // The pause step reports and saves what is outstanding. A session that is already paused has
    // done so.
    if (m_State == kRunning)
        OnAppPause();
    // A second quit now returns at the top, and a later Start goes through Initialize again.
    m_State = kNotStarted;
    xelcor::CallVirtual<&Bridge::StopEventHandler>(m_Bridge);
    xelcor::CallVirtual<&Bridge::StopEventDispatcher>(m_Bridge);
}

void AnalyticsSession::OnLevelLoaded(int32_t level)
{
    // The state comes first in the test because there is no configuration to read before Start.
    if (m_State == kNotStarted || !m_Config->m_Enabled)
        return;
    // The running time is reported before the level event, so the time up to this load is queued
    // ahead of it. Without an activity time there is no point to count from.
    if (m_LastActivityTime >= 1)
        ReportRunningTime(m_LastRunningReportTime >= 1 ? m_LastRunningReportTime : m_LastActivityTime,
                          AnalyticsNowMilliseconds());
    Parameters* parameters = Parameters::New();
    parameters->set_Item(SessionKey(SessionTexts::kLevelIndexKey), static_cast<System::Object*>(xelcor::Box(level)));
    parameters->set_Item(SessionKey(SessionTexts::kLevelCountKey),
                         static_cast<System::Object*>(
                             xelcor::Box(xelcor::CallVirtual<&IPlatformInfo::get_levelCount>(m_PlatformInfo))));
    parameters->set_Item(SessionKey(SessionTexts::kLevelNameKey),
                         xelcor::CallVirtual<&IPlatformInfo::get_firstLoadedSceneName>(m_PlatformInfo));
    // The type needs its namespace here, because the session's own CustomEvent method hides the
    // name.
    auto* event = xelcor::New<Analytics::CustomEvent>(SessionKey(SessionTexts::kLevelEventName));
    event->SetCustomParameters(parameters);
    SendEvent(event);
}
}  // namespace OrvexEngine::Analytics
