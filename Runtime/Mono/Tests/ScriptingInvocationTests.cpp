/*
 * Tests calls from native code into managed methods: argument packing and checking, results,
 * exceptions and what reaches the log. Most tests build a ScriptingInvocation for a method of
 * Calls, add arguments, invoke it and then look at the result, the exception or Calls::Log(). Log
 * recorders are created before the call whose output they should see. Forwarding, the unhandled
 * handler and the stack trace setting are shared state, so tests set what they need before
 * invoking.
 */
#include <gtest/gtest.h>

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using ScriptingInvocationTest = ScriptingTest;
using MonoFixture::Calls;

// A global, because the handler is a plain function pointer and can carry no state. It keeps its
// value between tests, so each user sets it to zero first.
int gUnhandledCount = 0;
void CountUnhandled()
{
    ++gUnhandledCount;
}

TEST_F(ScriptingInvocationTest, TrimmingLetsACheckedCallPassTheFirstArguments)
{
    ScriptingInvocation untrimmed(CallsMethod("AddOne"));
    untrimmed.arguments.AddInt(41);
    untrimmed.arguments.AddInt(7);
    // Two arguments for a one-parameter method fail the check. InvokeChecked then returns null
    // without entering AddOne, which the empty log proves.
    EXPECT_FALSE(untrimmed.CheckArguments());
    EXPECT_EQ(untrimmed.InvokeChecked(), nullptr);
    EXPECT_TRUE(Calls::Log().empty());

    ScriptingInvocation trimmed(CallsMethod("AddOne"));
    trimmed.arguments.AddInt(41);
    trimmed.arguments.AddInt(7);
    // Drops the trailing 7 and keeps 41, so the call returns 41 + 1 = 42.
    trimmed.TrimArgumentsToMethod();
    EXPECT_TRUE(trimmed.CheckArguments());
    ScriptingObjectPtr result = trimmed.InvokeChecked();
    ASSERT_NE(result, nullptr);
    // An integer result comes back boxed and has to be unboxed before it is read.
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnbox(result)), 42);
}

TEST_F(ScriptingInvocationTest, ResultsOfEachKind)
{
    // A made-up non-null value, never dereferenced: if Invoke left it alone, the null check below
    // would fail.
    ScriptingExceptionPtr exception = reinterpret_cast<ScriptingExceptionPtr>(1);
    ScriptingInvocation nothing(CallsMethod("Nothing"));
    // A void method gives null, as a failed call does, so only the exception tells the two apart.
    EXPECT_EQ(nothing.Invoke(&exception), nullptr);
    EXPECT_EQ(exception, nullptr);

    ScriptingInvocation positive(CallsMethod("IsPositive"));
    positive.arguments.AddInt(3);
    EXPECT_TRUE(positive.InvokeReturningBool(&exception));
    ScriptingInvocation addOne(CallsMethod("AddOne"));
    addOne.arguments.AddInt(-1);
    // -1 + 1 gives 0, which alone would not show that the method ran; the exception and log checks
    // below do.
    EXPECT_EQ(addOne.InvokeReturningInt(&exception), 0);
    EXPECT_EQ(exception, nullptr);
    // Compares the whole log, so it must be empty when the test starts.
    EXPECT_EQ(Calls::Log(), (std::vector<std::string>{"Nothing", "IsPositive", "AddOne"}));
}

TEST_F(ScriptingInvocationTest, InvocationByNamesFindsTheMethodOrStaysEmpty)
{
    EXPECT_FALSE(ScriptingInvocation("MonoFixture.dll", "MonoFixture", "Calls", "Nothing").method.IsEmpty());
    // A missing method and a missing class both end in an empty method, so callers have to test
    // IsEmpty.
    EXPECT_TRUE(ScriptingInvocation("MonoFixture.dll", "MonoFixture", "Calls", "Missing").method.IsEmpty());
    EXPECT_TRUE(ScriptingInvocation("MonoFixture.dll", "MonoFixture", "NoClass", "Nothing").method.IsEmpty());
}

TEST_F(ScriptingInvocationTest, AFailedCallKeepsItsExceptionAndLogsItAsAnException)
{
    DeliveredLogRecorder delivered;
    LogCapture log;
    ScriptingInvocation invocation(CallsMethod("Throw"));
    invocation.logContext = 1234;
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(invocation.Invoke(&exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(invocation.lastException, exception);
    ASSERT_EQ(delivered.Entries().size(), 1u);
    const DeliveredLogEntry& entry = delivered.Entries()[0];
    // Stack text may follow the first newline, so only the first line is compared. Without a
    // newline, find returns npos and substr takes the whole message.
    EXPECT_EQ(entry.message.substr(0, entry.message.find('\n')), "InvalidOperationException: boom");
    EXPECT_EQ(entry.mode, kLogModeScriptException);
    // File and line are fixed placeholders, not the place of the throw; the log context set above
    // comes back as the instance ID.
    EXPECT_EQ(entry.file, "currently not available on xelcor");
    EXPECT_EQ(entry.line, -1);
    EXPECT_EQ(entry.instanceID, 1234);

    // A later successful call on the same invocation leaves the exception in place.
    invocation.method = CallsMethod("Nothing");
    // The out parameter is reset by each call but lastException is not, so only the former tells
    // whether the latest call succeeded.
    invocation.Invoke(&exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_NE(invocation.lastException, nullptr);
}

TEST_F(ScriptingInvocationTest, LoggingOffStillKeepsAndForwardsTheException)
{
    DeliveredLogRecorder delivered;
    // The handler is reached only with forwarding on; the next test installs the same handler
    // without it and expects a count of 0.
    SetForwardScriptExceptions(true);
    SetUnhandledScriptExceptionFunction(&CountUnhandled);
    gUnhandledCount = 0;
    ScriptingInvocation invocation(CallsMethod("Throw"));
    invocation.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    EXPECT_NE(exception, nullptr);
    // Turning logException off silences the log entry only: the exception is still returned and
    // still forwarded.
    EXPECT_TRUE(delivered.Entries().empty());
    // The managed catcher registered at load ran and handed over to the native handler.
    EXPECT_EQ(gUnhandledCount, 1);
}

TEST_F(ScriptingInvocationTest, ClearedForwardingLeavesTheUnhandledPathAlone)
{
    SetUnhandledScriptExceptionFunction(&CountUnhandled);
    gUnhandledCount = 0;
    LogCapture log;
    ScriptingInvocation invocation(CallsMethod("Throw"));
    invocation.Invoke();
    EXPECT_EQ(gUnhandledCount, 0);
}

TEST_F(ScriptingInvocationTest, PrefixGoesDirectlyBeforeTheMessage)
{
    DeliveredLogRecorder delivered;
    ScriptingInvocation invocation(CallsMethod("Throw"));
    // Keeps the call itself out of the log, so the single entry counted below is the one from
    // LogScriptingException.
    invocation.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    LogCapture log;
    LogScriptingException(exception, 0, "Prefix:");
    ASSERT_EQ(delivered.Entries().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. It shows that
    // nothing is put between prefix and class name, and leaves any stack text after it unchecked.
    EXPECT_EQ(delivered.Entries()[0].message.rfind("Prefix:InvalidOperationException: boom", 0), 0u);
}

TEST_F(ScriptingInvocationTest, RaisedMessagesAreCutToTheBuffer)
{
    ScriptingInvocation invocation(CallsMethod("RaiseLongMessage"));
    invocation.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    ASSERT_NE(exception, nullptr);
    System::String* message = reinterpret_cast<System::Exception*>(exception)->get_Message();
    // Of the 6000 characters raised, 5119 remain, which with a terminating zero fill 5120 bytes.
    EXPECT_EQ(System::String::ToUtf8(message), std::string(5119, 'x'));
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "ArgumentException");
}

TEST_F(ScriptingInvocationTest, TagNamesFromManagedCodeRaiseForNullAndUnknownNames)
{
    struct Case
    {
        const char* name;
        const char* exceptionClass;
        const char* message;
    };
    const Case kCases[] = {
        {nullptr, "NullReferenceException", "Tag: tag name is null."},
        {"NoSuchTag", "OrvexException", "Tag: NoSuchTag is not defined."},
    };
    for (const Case& c : kCases)
    {
        ScriptingInvocation invocation(CallsMethod("TagOf"));
        invocation.logException = false;
        // The null case passes a null object itself, without creating a string from a null
        // pointer.
        invocation.arguments.AddObject(c.name != nullptr ? reinterpret_cast<ScriptingObjectPtr>(ScriptingStringNew(c.name)) : nullptr);
        ScriptingExceptionPtr exception = nullptr;
        invocation.Invoke(&exception);
        ASSERT_NE(exception, nullptr);
        EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), c.exceptionClass);
        EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<System::Exception*>(exception)->get_Message()), c.message);
    }
}

TEST_F(ScriptingInvocationTest, LogEntriesFromManagedCodeCarryTheManagedStack)
{
    struct Case
    {
        LogMode mode;
        const char* expected;
    };
    // The first two cases differ only in kLogModeFromManaged and expect the same text. The third
    // expects no stack, but still the newline after the message.
    const Case kCases[] = {
        {kLogModeLog, "from managed\nMonoFixture.Calls:LogFromManaged(System.Int32)\n"},  // the native origin line is stripped
        {kLogModeLog | kLogModeFromManaged, "from managed\nMonoFixture.Calls:LogFromManaged(System.Int32)\n"},
        {kLogModeLog | kLogModeDontExtractStackTrace, "from managed\n"},
    };
    SetStackTraceLogType(2);
    for (const Case& c : kCases)
    {
        // Created anew for each case, so the count of one entry holds every time.
        DeliveredLogRecorder delivered;
        LogCapture log;
        ScriptingInvocation invocation(CallsMethod("LogFromManaged"));
        invocation.arguments.AddInt(int32_t(c.mode));
        invocation.Invoke();
        ASSERT_EQ(delivered.Entries().size(), 1u);
        EXPECT_EQ(delivered.Entries()[0].message, c.expected) << c.mode;
    }
    // The setting outlives the loop, so it is changed back for the tests that follow.
    SetStackTraceLogType(1);
}

TEST_F(ScriptingInvocationTest, AnEleventhArgumentIsRefused)
{
    LogCapture log;
    ScriptingArguments arguments;
    // Values 0 to 9 fill the ten slots and the value 10 is refused. The object and the string
    // after it are refused too, which makes three log entries.
    for (int i = 0; i < 11; ++i)
        arguments.AddInt(i);
    arguments.AddObject(nullptr);
    arguments.AddString("late");
    EXPECT_EQ(arguments.GetCount(), ScriptingArguments::kMaxArguments);
    // The last slot still holds 9, so a refused argument does not overwrite an accepted one.
    EXPECT_EQ(*static_cast<int32_t*>(arguments.GetArgumentPointers()[9]), 9);
    EXPECT_EQ(log.Count(), 3u);
}

TEST_F(ScriptingInvocationTest, ArgumentsRecordTheirKindsAndValues)
{
    ScriptingArguments arguments;
    int payload = 5;
    arguments.AddBoolean(true);
    arguments.AddFloat(2.5f);
    arguments.AddInt64(-3);
    arguments.AddIntPtr(&payload);
    arguments.AddEnum(7);
    arguments.AddStruct(&payload);
    arguments.AddString(std::string("text"));
    // Slots for numbers and booleans point at the stored value and need one dereference, while the
    // struct and string slots are the passed pointers themselves.
    void** pointers = arguments.GetArgumentPointers();
    EXPECT_TRUE(*static_cast<bool*>(pointers[0]));
    EXPECT_EQ(*static_cast<float*>(pointers[1]), 2.5f);
    EXPECT_EQ(*static_cast<int64_t*>(pointers[2]), -3);
    // An IntPtr is itself a value, so its slot points at a stored pointer; the struct slot below
    // equals &payload directly. Struct data is therefore not copied and has to live until the
    // call.
    EXPECT_EQ(*static_cast<void**>(pointers[3]), &payload);
    EXPECT_EQ(*static_cast<int32_t*>(pointers[4]), 7);
    EXPECT_EQ(pointers[5], &payload);
    EXPECT_EQ(ScriptingStringToUTF8(static_cast<ScriptingStringPtr>(pointers[6])), "text");
    // In the order of the Add calls above. The enum reads back as an int32_t but has a kind of its
    // own, so its value alone would not show how it was added.
    const int32_t kinds[] = {0, 2, 8, 9, 7, 5, 3};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(arguments.GetKind(i), kinds[i]) << i;
}
}  // namespace
