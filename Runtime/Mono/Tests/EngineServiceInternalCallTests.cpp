/*
 * Managed calls to the logging, random and time classes are checked here against the native engine
 * state they should reach. The logging tests post through the debug handler or facade and compare
 * the delivered entries' mode, text and instance ID. The random test seeds the shared generator
 * and an equal local copy, then compares their draws. The time tests install a native manager in
 * the engine context, step a manual clock, and compare each managed getter with the manager's own
 * value.
 */
#include <string>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Diagnostics/DebugLogHandler.h"
#include "Managed/EngineAPI/Diagnostics/Logger.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

using OrvexEngine::Debug;
using ManagedLogType = OrvexEngine::LogType;

namespace
{
// These are compared for equality as whole mode words, so one extra or lost bit fails a test even
// if the severity is right.
constexpr LogMode kFromManagedError = 0x4100;
constexpr LogMode kFromManagedAssert = 0x204000;
constexpr LogMode kFromManagedWarning = 0x4200;
constexpr LogMode kFromManagedLog = 0x4400;
constexpr LogMode kFromManagedException = 0x24000;

// A wrapper as the engine binds it; the native pointer only has to be set for a live object.
OrvexEngine::Object* NewWrapper(int32_t instanceID, bool live)
{
    auto* wrapper = reinterpret_cast<OrvexEngine::Object*>(xelcor::NewObject(OrvexEngine::Object::Class()));
    wrapper->m_InstanceID = instanceID;
    // The wrapper's own address merely stands in for a non-null pointer. No native object lies
    // behind it, so it suits only calls that test the pointer and then read m_InstanceID.
    wrapper->m_CachedPtr = live ? wrapper : nullptr;
    return wrapper;
}

// Searching backwards from position 0 can match only at index 0, so this is a prefix test. A
// prefix suffices because a delivered message may go on after the posted text.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

using EngineDebugCallsTest = ScriptingTest;
}

TEST_F(EngineDebugCallsTest, EachManagedLogTypePostsItsModeAndOtherValuesPostAsAssert)
{
    struct Case
    {
        int32_t type;
        LogMode mode;
    };
    // Types 0 to 4 each have their own mode; 5 and -1 lie just outside that range and are expected
    // to fall back to the assert mode.
    const Case cases[] = {{0, kFromManagedError}, {1, kFromManagedAssert}, {2, kFromManagedWarning},
                          {3, kFromManagedLog},   {4, kFromManagedException}, {5, kFromManagedAssert},
                          {-1, kFromManagedAssert}};
    LogCapture quiet;
    for (const Case& c : cases)
    {
        // A fresh recorder for each case keeps entry 0 and the count of 1 tied to the call below,
        // not to earlier passes.
        DeliveredLogRecorder delivered;
        OrvexEngine::DebugLogHandler::Internal_Log(static_cast<ManagedLogType>(c.type), ManagedText("mapped"), nullptr);
        ASSERT_EQ(delivered.Entries().size(), 1u) << c.type;
        EXPECT_EQ(delivered.Entries()[0].mode, c.mode) << c.type;
        EXPECT_TRUE(StartsWith(delivered.Entries()[0].message, "mapped")) << c.type;
        EXPECT_EQ(delivered.Entries()[0].instanceID, 0) << c.type;
    }
}

TEST_F(EngineDebugCallsTest, DebugFacadeReachesTheEngineLogWithTheContextOfALiveObjectOnly)
{
    LogCapture log;
    DeliveredLogRecorder delivered;
    Debug::LogWarning(ManagedText("careful"), NewWrapper(77, true));
    // The cleared native pointer makes the context count as gone, so the entry must carry instance
    // ID 0 and not 78.
    Debug::LogError(ManagedText("gone"), NewWrapper(78, false));
    Debug::Log(nullptr);
    ASSERT_EQ(delivered.Entries().size(), 3u);
    EXPECT_EQ(delivered.Entries()[0].mode, kFromManagedWarning);
    EXPECT_EQ(delivered.Entries()[0].instanceID, 77);
    EXPECT_EQ(delivered.Entries()[1].mode, kFromManagedError);
    EXPECT_EQ(delivered.Entries()[1].instanceID, 0);
    EXPECT_EQ(delivered.Entries()[2].mode, kFromManagedLog);
    EXPECT_TRUE(StartsWith(delivered.Entries()[2].message, "Null"));
    EXPECT_TRUE(log.Contains("careful", kLogTypeWarning));
    EXPECT_TRUE(log.Contains("gone", kLogTypeError));
}

TEST_F(EngineDebugCallsTest, TheDefaultLoggerFiltersAndExceptionsPassTheFilterAsScriptExceptions)
{
    auto* logger = reinterpret_cast<OrvexEngine::Logger*>(Debug::get_logger());
    // The logger is shared through Debug and keeps its filter, so it is set back below, before the
    // first ASSERT could leave the test early.
    logger->set_filterLogType(ManagedLogType::Warning);
    LogCapture log;
    DeliveredLogRecorder delivered;
    Debug::Log(ManagedText("dropped"));
    Debug::LogWarning(ManagedText("kept"));
    // Exceptions bypass the filter: of three calls, the plain log is dropped, which leaves the
    // warning as entry 0 and this one as entry 1.
    Debug::LogException(xelcor::New<System::Exception>(), NewWrapper(91, true));
    logger->set_filterLogType(ManagedLogType::Log);

    ASSERT_EQ(delivered.Entries().size(), 2u);
    EXPECT_TRUE(StartsWith(delivered.Entries()[0].message, "kept"));
    EXPECT_EQ(delivered.Entries()[1].mode, kLogModeScriptException);
    EXPECT_EQ(delivered.Entries()[1].instanceID, 91);
    EXPECT_EQ(log.CountOf("dropped"), 0u);
}

TEST_F(EngineDebugCallsTest, RandomDrawsFromTheEngineSharedGenerator)
{
    GetGlobalRandom() = Rand{11, 22, 33, 44};
    Rand expected{11, 22, 33, 44};
    EXPECT_EQ(OrvexEngine::Random::get_value(), expected.GetFloat());
    // Equal w values show that the managed draw advanced the shared state exactly as one GetFloat
    // does, not just that the two results agreed.
    EXPECT_EQ(GetGlobalRandom().w, expected.w);
}

namespace
{
// The time manager the player creates, driven by a hand-advanced clock.
class EngineTimeCallsTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(time, nullptr);
        time->Reset();
        time->AfterLoad(kAfterLoadFromFile);
        time->CheckConsistency();
        // The manager is installed only once it is reset and loaded, and the clock is restarted
        // last, so a test begins from fresh time values.
        SetManagerInContext(kTimeManager, time);
        time->ResetTime(true);
    }
    void TearDown() override
    {
        // The context lets go of the manager before it is deleted, so it never holds a dangling
        // pointer.
        SetManagerInContext(kTimeManager, nullptr);
        DeleteObject(time);
        ScriptingTest::TearDown();
    }
    // The clock moves before Update, so the manager sees the elapsed time in the same call. With
    // the 1/1 timebase, 250000000 ticks are 0.25 seconds.
    void Frame(uint64_t nanoseconds)
    {
        clock.Advance(nanoseconds);
        time->Update();
    }

    // As members, the clock and timebase exist before SetUp creates the manager and outlast its
    // deletion in TearDown.
    ScopedManualClock clock{1000};
    ScopedTimebase timebase{1, 1};
    TimeManager* time = nullptr;
};
}

TEST_F(EngineTimeCallsTest, ReadsNarrowTheManagersClocksAndChangeOnlyBetweenFrames)
{
    for (int frame = 0; frame < 4; ++frame)
        Frame(250000000);
    using OrvexEngine::Time;
    EXPECT_EQ(Time::get_deltaTime(), Time::get_deltaTime());
    EXPECT_EQ(Time::get_deltaTime(), time->GetDeltaTime());
    // The native value is narrowed the same way before comparing, so exact equality holds where a
    // comparison with the wider value could fail.
    EXPECT_EQ(Time::get_time(), static_cast<float>(time->GetCurTime()));
    EXPECT_EQ(Time::get_timeSinceLevelLoad(), static_cast<float>(time->GetTimeSinceSceneLoad()));
    EXPECT_EQ(Time::get_unscaledTime(), static_cast<float>(time->GetUnscaledTime()));
    EXPECT_EQ(Time::get_unscaledDeltaTime(), static_cast<float>(time->GetUnscaledDeltaTime()));
    EXPECT_EQ(Time::get_frameCount(), time->GetFrameCount());
    const float before = Time::get_time();
    Frame(250000000);
    EXPECT_GT(Time::get_time(), before);
}

TEST_F(EngineTimeCallsTest, TimeScaleAcceptsZeroToHundredAndRefusesTheRestWithAnError)
{
    using OrvexEngine::Time;
    LogCapture log;
    Time::set_timeScale(0.0f);
    EXPECT_EQ(Time::get_timeScale(), 0.0f);
    Time::set_timeScale(100.0f);
    EXPECT_EQ(Time::get_timeScale(), 100.0f);
    EXPECT_EQ(log.Count(), 0u);
    // Both values lie just outside the limits, and each must leave the earlier 100 in place and
    // log one error, hence two messages below.
    for (float refused : {100.5f, -0.1f})
    {
        Time::set_timeScale(refused);
        EXPECT_EQ(Time::get_timeScale(), 100.0f) << refused;
    }
    EXPECT_EQ(log.CountOf("Time.timeScale is out of range. Needs to be between 0 and 100."), 2u);
}
