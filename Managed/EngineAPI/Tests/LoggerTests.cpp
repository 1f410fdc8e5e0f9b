/*
 * Drives a Logger whose handler is a recording class and checks what reaches that handler. The
 * fixture builds a new handler and logger for each test, so counters, type filter and enabled flag
 * never carry over. A message first has to pass the logger's enabled flag and type filter, then
 * arrives at the recorder, which counts it and keeps its arguments for the test to read.
 * Exceptions take a separate route and have their own counter, which lets a test tell the two
 * routes apart.
 */
#include <string>

#include "Managed/EngineAPI/Diagnostics/Logger.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

using OrvexEngine::ILogHandler;
using OrvexEngine::Logger;
using ManagedLogType = OrvexEngine::LogType;

namespace LoggerFixture
{
// Counts what reaches a handler and keeps the last call's arguments.
struct RecordingHandler : System::Object
{
    // The tests count from zero although _ctor sets nothing, so they rely on New handing out
    // zeroed storage.
    int32_t formats;
    int32_t exceptions;
    ManagedLogType lastType;
    OrvexEngine::Object* lastContext;
    System::String* lastFormat;
    System::SZArray<System::Object*>* lastArgs;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    void LogFormat(ManagedLogType logType, OrvexEngine::Object* context, System::String* format,
                   System::SZArray<System::Object*>* args)
    {
        ++formats;
        lastType = logType;
        lastContext = context;
        lastFormat = format;
        lastArgs = args;
    }
    // The exception itself is not kept, and lastType stays as the last LogFormat left it.
    void LogException(System::Exception*, OrvexEngine::Object* context)
    {
        ++exceptions;
        lastContext = context;
    }
};
}

// Logger knows its handler only as an ILogHandler, so the class is described as implementing it,
// with both methods virtual, for interface calls to land in the recorder.
XELCOR_DEFINE_CLASS(LoggerFixture::RecordingHandler, "EngineAPITests.dll", "LoggerFixture", "RecordingHandler", System::Object)
{
    using LoggerFixture::RecordingHandler;
    c.Implements<ILogHandler>();
    c.Constructor<&RecordingHandler::_ctor>();
    c.Virtual<&RecordingHandler::LogFormat>("LogFormat");
    c.Virtual<&RecordingHandler::LogException>("LogException");
}

namespace
{
using LoggerFixture::RecordingHandler;
using LogWithout = void (Logger::*)(ManagedLogType, System::Object*);

// The expected counts in the filter test depend on this holding each type exactly once.
constexpr ManagedLogType kAllTypes[] = {ManagedLogType::Error, ManagedLogType::Assert, ManagedLogType::Warning, ManagedLogType::Log, ManagedLogType::Exception};

class LoggerTest : public ManagedMathTest
{
protected:
    void SetUp() override
    {
        handler = xelcor::New<RecordingHandler>();
        // RecordingHandler has no C++ inheritance from ILogHandler, so a static_cast would not
        // compile; the object pointer itself serves as the interface reference.
        logger = xelcor::New<Logger>(reinterpret_cast<ILogHandler*>(handler));
    }
    void LogEveryType()
    {
        for (ManagedLogType type : kAllTypes)
            logger->Log(type, System::String::FromUtf8("message"));
    }
    System::Exception* NewException() { return xelcor::New<System::Exception>(); }

    RecordingHandler* handler = nullptr;
    Logger* logger = nullptr;
};
}

TEST_F(LoggerTest, ANewLoggerIsEnabledFiltersAtLogAndPassesTheMessageThroughOneArgumentFormat)
{
    EXPECT_EQ(logger->get_logHandler(), reinterpret_cast<ILogHandler*>(handler));
    EXPECT_TRUE(logger->get_logEnabled());
    EXPECT_EQ(logger->get_filterLogType(), ManagedLogType::Log);

    // A boxed number shows that the message is turned into text before the handler sees it: the
    // single argument arrives as the string "12", which the static_cast to String further down
    // depends on.
    logger->Log(ManagedLogType::Warning, System::Boxed(12));
    ASSERT_EQ(handler->formats, 1);
    EXPECT_EQ(handler->lastType, ManagedLogType::Warning);
    EXPECT_EQ(handler->lastContext, nullptr);
    ASSERT_NE(handler->lastArgs, nullptr);
    ASSERT_EQ(handler->lastArgs->Length(), 1);
    EXPECT_EQ(System::String::ToUtf8(static_cast<System::String*>(handler->lastArgs->Get(0))), "12");
    EXPECT_EQ(System::String::ToUtf8(System::String::Format(handler->lastFormat, handler->lastArgs)), "12");
}

TEST_F(LoggerTest, TheFilterDropsMilderTypesButNeverExceptions)
{
    struct Case
    {
        ManagedLogType filter;
        int expectedPassing;  // of Error, Assert, Warning, Log, Exception
    };
    // With the filter at Error only Error and Exception pass, giving 2. Warning adds Assert and
    // Warning, giving 4, and Log lets all 5 through.
    for (const Case& c : {Case{ManagedLogType::Error, 2}, Case{ManagedLogType::Warning, 4}, Case{ManagedLogType::Log, 5}})
    {
        logger->set_filterLogType(c.filter);
        // The same handler serves every round, so its count must go back to zero before the next
        // filter is tried.
        handler->formats = 0;
        LogEveryType();
        EXPECT_EQ(handler->formats, c.expectedPassing) << static_cast<int>(c.filter);
        EXPECT_TRUE(logger->IsLogTypeAllowed(ManagedLogType::Exception));
    }

    logger->set_filterLogType(ManagedLogType::Warning);
    handler->formats = 0;
    // LogFormat applies the filter too: Log is milder than Warning and is dropped, Assert passes,
    // and lastType proves which of the two was counted.
    logger->LogFormat(ManagedLogType::Log, nullptr, System::String::FromUtf8("{0}"), nullptr);
    logger->LogFormat(ManagedLogType::Assert, nullptr, System::String::FromUtf8("{0}"), nullptr);
    EXPECT_EQ(handler->formats, 1);
    EXPECT_EQ(handler->lastType, ManagedLogType::Assert);
}

TEST_F(LoggerTest, DisabledLogsNothingAndExceptionsBypassOnlyTheTypeFilter)
{
    logger->set_filterLogType(ManagedLogType::Error);
    logger->LogException(NewException(), nullptr);
    EXPECT_EQ(handler->exceptions, 1);

    logger->set_logEnabled(false);
    LogEveryType();
    logger->LogException(NewException(), nullptr);
    // An exception goes to the handler's LogException, so formats stays 0 even after the first,
    // accepted exception.
    EXPECT_EQ(handler->formats, 0);
    EXPECT_EQ(handler->exceptions, 1);
}

TEST_F(LoggerTest, ANullHandlerRaisesOnlyOnceTheFilterLetsTheMessageThrough)
{
    logger->set_logHandler(nullptr);
    logger->set_filterLogType(ManagedLogType::Error);
    // The filter is consulted before the handler is touched, so a dropped message raises nothing
    // even with a null handler.
    EXPECT_EQ(ManagedExceptionOf([&] { logger->Log(ManagedLogType::Log, nullptr); }), nullptr);
    // Each lambda has its own type, so they are wrapped in std::function to share one initializer
    // list.
    for (auto call : {std::function<void()>([&] { logger->Log(ManagedLogType::Error, nullptr); }),
                      std::function<void()>([&] { logger->LogException(NewException(), nullptr); }),
                      std::function<void()>([&] { logger->LogFormat(ManagedLogType::Error, nullptr, nullptr, nullptr); })})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(call)), "NullReferenceException");
}

TEST_F(LoggerTest, GetStringHasAFixedTextForNull)
{
    EXPECT_EQ(System::String::ToUtf8(Logger::GetString(nullptr)), "Null");
    EXPECT_EQ(System::String::ToUtf8(Logger::GetString(System::String::FromUtf8("text"))), "text");
}
