/*
 * Follows a log entry through its delivery steps: listeners, the console hook, print callbacks and
 * the final hook. LogDeliveryRecorder registers a static function at each of these steps, and they
 * copy what they receive into the active recorder's lists for the test to inspect. Tables of modes
 * and settings check how an entry is classified and how its console text is laid out. Other tests
 * cover re-entrant logging, worker threads, the preprocess hook and cleanup. The hooks are shared
 * by the whole process, so a recorder must be gone before the next one is built.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/LogModeClassification.h"
#include "Runtime/CoreServices/Logging/LogPrintCallbacks.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct RecordedListenerCall
{
    std::string message;
    std::string stackTrace;
    LogType type;
    bool onMainThread;
};

// printer is the type handed to the console hook, which can differ from the type that listeners
// get for the same entry.
struct RecordedConsolePrint
{
    LogType printer;
    std::string text;
};

struct RecordedFinalHookCall
{
    std::string text;
    int errorNumber;
    std::string file;
    int line;
    LogMode mode;
    int instanceID;
    int identifier;
    int64_t reserved;
};

// Records every delivery step of the logging path; the console stays quiet unless asked.
class LogDeliveryRecorder
{
public:
    // s_Active is set first, so that a callback arriving as soon as it is registered has somewhere
    // to record.
    LogDeliveryRecorder()
    {
        s_Active = this;
        RegisterLogListener(&OnListener);
        SetConsolePrintHook(&OnConsole);
        AddLogPrintCallback(&OnPrintCallback);
        SetLogFinalHook(&OnFinalHook);
    }
    // Besides unhooking itself, this resets the preprocess hook and the stack trace setting that
    // tests change, so the next test starts from type 1. s_Active goes last, after the callbacks
    // are unregistered.
    ~LogDeliveryRecorder()
    {
        SetLogFinalHook(nullptr);
        RemoveLogPrintCallback(&OnPrintCallback);
        SetConsolePrintHook(nullptr);
        UnregisterLogListener(&OnListener);
        SetLogPreprocessHook(nullptr);
        SetStackTraceLogType(1);
        s_Active = nullptr;
    }

    std::vector<RecordedListenerCall> listenerCalls;
    std::vector<RecordedConsolePrint> consolePrints;
    std::vector<std::string> printCallbackTexts;
    std::vector<RecordedFinalHookCall> finalHookCalls;
    // What the console hook returns: 0 keeps the text off stdout, 1 lets the normal printing go on
    // as well.
    int consoleHookResult = 0;

    // Joins the prints in order, so a check does not depend on how many hook calls carried the
    // text.
    std::string ConsoleText() const
    {
        std::string text;
        for (const RecordedConsolePrint& print : consolePrints)
            text += print.text;
        return text;
    }

private:
    static void OnListener(const std::string& message, const std::string& stackTrace, LogType type, bool onMain)
    {
        if (s_Active)
            s_Active->listenerCalls.push_back({message, stackTrace, type, onMain});
    }
    static int OnConsole(LogType type, const char* format, va_list arguments)
    {
        if (!s_Active)
            return 0;
        s_Active->consolePrints.push_back({type, FormatStringV(format, arguments)});
        return s_Active->consoleHookResult;
    }
    static void OnPrintCallback(LogType, const char* format, va_list arguments)
    {
        if (s_Active)
            s_Active->printCallbackTexts.push_back(FormatStringV(format, arguments));
    }
    static void OnFinalHook(const char* text, int errorNumber, const char* file, int line, LogMode mode,
                            int instanceID, int identifier, int64_t reserved)
    {
        // text and file turn into std::string, so both must be non-null here.
        if (s_Active)
            s_Active->finalHookCalls.push_back(
                {text, errorNumber, file, line, mode, instanceID, identifier, reserved});
    }

    // The callbacks carry no user pointer, so they reach the recorder through this. One recorder
    // at a time: a second would take over the entries, and its destructor would set this to null
    // for both.
    static LogDeliveryRecorder* s_Active;
};

LogDeliveryRecorder* LogDeliveryRecorder::s_Active = nullptr;
}

TEST(LogDelivery, ModeDecidesListenerTypeAndConsolePrinter)
{
    struct Case
    {
        LogMode mode;
        LogType listenerType;
        LogType printer;
    };
    // Modes are bit sets, and separate functions decide the two result columns. 0x20104 is 0x20000
    // with 0x100 and 0x4: listeners get an exception, yet the printer is log, the same as for 0x4
    // alone.
    const Case kCases[] = {
        {0x1, kLogTypeError, kLogTypeError},
        {0x4, kLogTypeLog, kLogTypeLog},
        {0x200, kLogTypeWarning, kLogTypeWarning},
        {0x100, kLogTypeError, kLogTypeError},
        {0x11, kLogTypeError, kLogTypeError},
        {0x20001, kLogTypeException, kLogTypeError},  // exception wins over error
        {0x1000, kLogTypeWarning, kLogTypeError},     // warning for listeners, error printer
        {0x804, kLogTypeError, kLogTypeLog},          // error for listeners, log printer
        {0x8000, kLogTypeLog, kLogTypeError},
        {0x4100, kLogTypeError, kLogTypeError},       // managed error
        {0x204000, kLogTypeAssert, kLogTypeAssert},   // managed assert
        {0x4200, kLogTypeWarning, kLogTypeWarning},   // managed warning
        {0x4400, kLogTypeLog, kLogTypeLog},           // managed log
        {0x24000, kLogTypeException, kLogTypeError},  // managed exception
        {0x20104, kLogTypeException, kLogTypeLog},    // exception reported by the scripting bridge
    };
    for (const Case& c : kCases)
    {
        LogDeliveryRecorder recorder;
        PostLogEntry("classified", 0, "", 1, c.mode);
        ASSERT_EQ(recorder.listenerCalls.size(), 1u) << std::hex << c.mode;
        EXPECT_EQ(recorder.listenerCalls[0].type, c.listenerType) << std::hex << c.mode;
        ASSERT_EQ(recorder.consolePrints.size(), 1u) << std::hex << c.mode;
        EXPECT_EQ(recorder.consolePrints[0].printer, c.printer) << std::hex << c.mode;
        EXPECT_EQ(LogTypeOfMode(c.mode), c.listenerType) << std::hex << c.mode;
        EXPECT_EQ(ConsolePrinterTypeOfMode(c.mode), c.printer) << std::hex << c.mode;
    }
}

TEST(LogDelivery, ConsoleLineFormats)
{
    struct Case
    {
        const char* name;
        bool throughPost;  // PostLogEntry always passes (possibly empty) stack traces
        const char* fullStackTrace;
        int errorNumber;
        int stackTraceLogType;
        LogMode mode;
        const char* expected;
    };
    // With a trace, even an empty one, the text is message, newline, trace, space, newline, file
    // line and a blank line; hence "boom\n \n(" when the trace is empty. A null trace gives the
    // one-line form. With stack trace type 0 just the message is printed, unless an error number
    // is set or the mode asks for the file line, as 0x200 and 0x100 do here.
    const Case kCases[] = {
        {"post", true, nullptr, 0, 1, 0x1, "boom\n \n(Filename: Dir/File.cpp Line: 42)\n\n"},
        {"post with error number", true, nullptr, 5, 1, 0x1, "boom\n \n(Error: 5 Filename: Dir/File.cpp Line: 42)\n\n"},
        {"broadcast without traces", false, nullptr, 0, 1, 0x1, "boom (Filename: Dir/File.cpp Line: 42)\n"},
        {"broadcast with error number", false, nullptr, 7, 1, 0x1, "boom (Error: 7 Filename: Dir/File.cpp Line: 42)\n"},
        {"broadcast with full trace", false, "at A()\nat B()", 0, 2, 0x1,
         "boom\nat A()\nat B() \n(Filename: Dir/File.cpp Line: 42)\n\n"},
        {"no stack traces", true, nullptr, 0, 0, 0x1, "boom\n"},
        {"no stack traces, forced file and line", true, nullptr, 0, 0, 0x200,
         "boom\n \n(Filename: Dir/File.cpp Line: 42)\n\n"},
        {"no stack traces, once-only error", true, nullptr, 0, 0, 0x100,
         "boom\n \n(Filename: Dir/File.cpp Line: 42)\n\n"},
        {"no stack traces, error number", true, nullptr, 3, 0, 0x4,
         "boom\n \n(Error: 3 Filename: Dir/File.cpp Line: 42)\n\n"},
    };
    for (const Case& c : kCases)
    {
        LogDeliveryRecorder recorder;
        SetStackTraceLogType(c.stackTraceLogType);
        if (c.throughPost)
            PostLogEntry("boom", c.errorNumber, "Dir/File.cpp", 42, c.mode);
        else
            BroadcastLogEntry("boom", nullptr, c.fullStackTrace, c.errorNumber, "Dir/File.cpp", 42, c.mode, 0, 0, 0);
        EXPECT_EQ(recorder.ConsoleText(), c.expected) << c.name;
    }
}

TEST(LogDelivery, ListenersPrintCallbacksAndFinalHookSeeTheirTexts)
{
    LogDeliveryRecorder recorder;
    // The two traces go different ways: the processed one to listeners and the final hook, the
    // full one to the console. Print callbacks get neither.
    BroadcastLogEntry("broken", "processed trace", "full trace", 0, "F.cpp", 9, 0x1, 1234, 77, 0x123456789LL);
    BroadcastLogEntry("failed", nullptr, nullptr, 13, "G.cpp", 10, 0x4, 0, 0, 0);

    ASSERT_EQ(recorder.listenerCalls.size(), 2u);
    EXPECT_EQ(recorder.listenerCalls[0].message, "broken");
    EXPECT_EQ(recorder.listenerCalls[0].stackTrace, "processed trace");
    EXPECT_TRUE(recorder.listenerCalls[0].onMainThread);
    EXPECT_EQ(recorder.listenerCalls[1].stackTrace, "");

    ASSERT_EQ(recorder.printCallbackTexts.size(), 2u);
    EXPECT_EQ(recorder.printCallbackTexts[0], "broken\n\n");
    // The error number is written into the text for print callbacks and the console, while the
    // final hook gets the bare text and the number as separate arguments.
    EXPECT_EQ(recorder.printCallbackTexts[1], "failed (Error: 13)\n\n");

    EXPECT_EQ(recorder.ConsoleText(), "broken\nfull trace \n(Filename: F.cpp Line: 9)\n\n"
                                      "failed (Error: 13 Filename: G.cpp Line: 10)\n");

    ASSERT_EQ(recorder.finalHookCalls.size(), 2u);
    const RecordedFinalHookCall& first = recorder.finalHookCalls[0];
    EXPECT_EQ(first.text, "broken\nprocessed trace");
    EXPECT_EQ(first.file, "F.cpp");
    EXPECT_EQ(first.line, 9);
    EXPECT_EQ(first.mode, 0x1u);
    EXPECT_EQ(first.instanceID, 1234);
    EXPECT_EQ(first.identifier, 77);
    // The value needs more than 32 bits, so passing it through an int would change it.
    EXPECT_EQ(first.reserved, 0x123456789LL);
    EXPECT_EQ(recorder.finalHookCalls[1].text, "failed");
    EXPECT_EQ(recorder.finalHookCalls[1].errorNumber, 13);
}

TEST(LogDelivery, ConsoleHookReturningZeroSuppressesOnlyTheConsole)
{
    LogDeliveryRecorder recorder;
    recorder.consoleHookResult = 0;
    testing::internal::CaptureStdout();
    PostLogEntry("quiet", 0, "", 1, 0x1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(recorder.listenerCalls.size(), 1u);
    EXPECT_EQ(recorder.printCallbackTexts.size(), 1u);
    EXPECT_EQ(recorder.finalHookCalls.size(), 1u);

    recorder.consoleHookResult = 1;
    testing::internal::CaptureStdout();
    PostLogEntry("loud", 0, "x.cpp", 2, 0x1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "loud\n \n(Filename: x.cpp Line: 2)\n\n");
}

namespace
{
std::atomic<int> gReentrantListenerCalls{0};

void LogAgainFromListener(const std::string& message, const std::string&, LogType, bool)
{
    ++gReentrantListenerCalls;
    // Runs inside the delivery of message. Without the guard against re-entry this post would call
    // the listener again, and so on without end.
    PostLogEntry(("again: " + message).c_str(), 0, "", 1, 0x1);
}
}

TEST(LogDelivery, EntryLoggedWhileDeliveringIsDropped)
{
    LogCapture capture;
    gReentrantListenerCalls = 0;
    RegisterLogListener(&LogAgainFromListener);
    ErrorString("first");
    UnregisterLogListener(&LogAgainFromListener);

    EXPECT_EQ(gReentrantListenerCalls.load(), 1);
    EXPECT_EQ(capture.CountOf("first"), 1u);
    EXPECT_EQ(capture.CountOf("again: first"), 0u);

    // The guard is per delivery: the next entry goes through again.
    ErrorString("second");
    EXPECT_EQ(capture.CountOf("second"), 1u);
}

TEST(LogDelivery, ListenerLearnsWhetherItRunsOnTheMainThread)
{
    LogDeliveryRecorder recorder;
    std::thread worker([] { PostLogEntry("from worker", 0, "", 1, 0x4); });
    // Joining first makes sure the worker's writes to the recorder are finished and visible before
    // they are read.
    worker.join();
    ASSERT_EQ(recorder.listenerCalls.size(), 1u);
    EXPECT_FALSE(recorder.listenerCalls[0].onMainThread);
}

namespace
{
// The traces, file and line are references passed in by the logger, so what is written here
// replaces the entry's own values.
int PreprocessAddsTracesAndMovesTheLine(const std::string& message, std::string& processed, std::string& full, int,
                                        std::string& file, int& line, LogMode, int)
{
    processed = "trace of " + message;
    full = "full trace of " + message;
    file = "Script.cs";
    line = 99;
    return 0;
}
}

TEST(LogDelivery, PreprocessHookSuppliesTracesUnlessStackTracesAreOff)
{
    LogDeliveryRecorder recorder;
    SetLogPreprocessHook(&PreprocessAddsTracesAndMovesTheLine);
    PostLogEntry("m", 0, "Native.cpp", 1, 0x1);
    SetStackTraceLogType(0);
    // Mode 0x200 prints the file line even with traces off, which shows that the hook's file and
    // line are kept while both its traces are dropped.
    PostLogEntry("n", 0, "Native.cpp", 1, 0x200);

    ASSERT_EQ(recorder.listenerCalls.size(), 2u);
    EXPECT_EQ(recorder.listenerCalls[0].stackTrace, "trace of m");
    EXPECT_EQ(recorder.listenerCalls[1].stackTrace, "");
    EXPECT_EQ(recorder.ConsoleText(), "m\nfull trace of m \n(Filename: Script.cs Line: 99)\n\n"
                                      "n\n \n(Filename: Script.cs Line: 99)\n\n");
}

TEST(LogDelivery, CleanupLoggingDropsPrintCallbacksButKeepsLogging)
{
    LogDeliveryRecorder recorder;
    // Called while the recorder is still registered; its destructor later removes a print callback
    // that is already gone.
    CleanupLogging();
    PostLogEntry("after cleanup", 0, "", 1, 0x1);
    EXPECT_TRUE(recorder.printCallbackTexts.empty());
    EXPECT_EQ(recorder.listenerCalls.size(), 1u);
    EXPECT_EQ(recorder.consolePrints.size(), 1u);
}
