/*
 * Checks how exceptions, raw trace text and captured frames become the text of a log entry.
 * Extract runs the exception path and returns both strings, PostprocessStacktrace is driven by a
 * table of raw and expected traces, and FormatStackTrace gets frames built by hand. The project
 * folder is a setting kept between calls, so the test that sets it also clears it.
 */
#include <string>

#include "Managed/EngineAPI/StackTraceUtility.h"

#include <vector>

#include "Platform/Xelcor/XelcorApi.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace StackTraceFixture
{
// An exception whose message and trace come from overrides, as a script's own exception may do.
struct OverridingException : System::Exception
{
    XELCOR_MANAGED_CLASS();
    System::String* get_Message() { return System::String::FromUtf8("made by the override"); }
    System::String* get_StackTrace() { return System::String::FromUtf8("Override:Trace()"); }
};
}

XELCOR_DEFINE_CLASS(StackTraceFixture::OverridingException, "EngineAPITests.dll", "StackTraceFixture", "OverridingException",
                    System::Exception)
{
    // Enters the getters in the managed class under their names, so that a virtual call finds them
    // instead of the stored message and trace.
    c.Virtual<&StackTraceFixture::OverridingException::get_Message>("get_Message");
    c.Virtual<&StackTraceFixture::OverridingException::get_StackTrace>("get_StackTrace");
}

namespace
{
using OrvexEngine::StackTraceUtility;

// Fills the fields directly, so the trace is a fixed text and nothing has to be thrown. The
// expected strings below depend on the type being InvalidOperationException.
System::Exception* NewException(const char* message, const char* trace, System::Exception* inner = nullptr)
{
    auto* exception = xelcor::New<System::InvalidOperationException>();
    exception->_message = System::String::FromUtf8(message);
    exception->_stackTraceString = System::String::FromUtf8(trace);
    exception->_innerException = inner;
    return exception;
}

struct Extracted
{
    std::string message;
    std::string trace;
};

// Both strings come back through the arguments. A managed exception raised inside passes out of
// here, which the test for refused arguments relies on.
Extracted Extract(System::Object* exception)
{
    System::String* message = nullptr;
    System::String* trace = nullptr;
    StackTraceUtility::ExtractStringFromExceptionInternal(exception, message, trace);
    return {System::String::ToUtf8(message), System::String::ToUtf8(trace)};
}

using StackTraceUtilityTest = ManagedMathTest;

TEST_F(StackTraceUtilityTest, AnInnerExceptionGivesTheMessageAndLeadsTheTrace)
{
    // The innermost message wins, and its trace comes first. The outer message isn't lost: it
    // moves into the "Rethrow as" line, which is followed by the outer trace.
    System::Exception* inner = NewException("disk full", "Saver:Write()");
    const Extracted extracted = Extract(NewException("save failed", "Game:Save()", inner));
    EXPECT_EQ(extracted.message, "InvalidOperationException: disk full");
    EXPECT_EQ(extracted.trace, "Saver:Write()\nRethrow as InvalidOperationException: save failed\nGame:Save()\n")
        << "the caller's frames follow; a test has none";
}

TEST_F(StackTraceUtilityTest, MessageAndTraceComeFromTheExceptionsOverrides)
{
    auto* exception = xelcor::New<StackTraceFixture::OverridingException>();
    // A decoy: if the code read the field instead of calling get_Message, this text would show up
    // in the result.
    exception->_message = System::String::FromUtf8("stored field");
    const Extracted extracted = Extract(exception);
    EXPECT_EQ(extracted.message, "OverridingException: made by the override");
    EXPECT_EQ(extracted.trace, "Override:Trace()\n");
}

TEST_F(StackTraceUtilityTest, AMessageOfSpacesLeavesTheTypeNameAlone)
{
    // A blank message counts as none, so the colon and space after the type name are dropped too.
    EXPECT_EQ(Extract(NewException("   ", "Game:Run()")).message, "InvalidOperationException");
}

TEST_F(StackTraceUtilityTest, NullOrAnObjectThatIsNoExceptionIsRefused)
{
    // The string is a valid managed object of the wrong type, so it tests the type check apart
    // from the null check.
    for (System::Object* argument : {static_cast<System::Object*>(nullptr), static_cast<System::Object*>(System::String::FromUtf8("x"))})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { Extract(argument); })), "ArgumentException");
}

TEST_F(StackTraceUtilityTest, PostprocessingCollapsesTheLogMachineryAndCleansLines)
{
    struct Case
    {
        const char* raw;
        bool strip;
        const char* expected;
    };
    // Empty lines vanish, and each line kept ends in a newline even if the raw text had none. With
    // strip set, a collapsible frame that comes after Game:Update() stays whole, a bracketed file
    // line is dropped, and the coroutine's InvokeMoveNext frame ends the trace, so Engine:Inner()
    // is lost with it. The cleaning of "at ", offsets, unknown file names and backslashes happens
    // without strip as well.
    const Case kCases[] = {
        {"", true, ""},
        {"\n\n\n", false, ""},
        {"Game:Run() in: C:\\proj\\Game.cs:12", false, "Game:Run() (at C:/proj/Game.cs:12)\n"},
        {"at Game:Run() [0x00012] <filename unknown>", false, "Game:Run()\n"},
        // A run of collapsible frames leaves its last, cut before its parameters.
        {"OrvexEngine.Debug:Log(Object)\nOrvexEngine.Logger:Log(LogType,Object)\nGame:Update()", true,
         "OrvexEngine.Logger:Log\nGame:Update()\n"},
        {"OrvexEngine.Debug:Log(Object)\nOrvexEngine.Logger:Log(LogType,Object)\nGame:Update()", false,
         "OrvexEngine.Debug:Log(Object)\nOrvexEngine.Logger:Log(LogType,Object)\nGame:Update()\n"},
        {"Game:Update()\nOrvexEngine.Debug:Log(Object)", true, "Game:Update()\nOrvexEngine.Debug:Log(Object)\n"},
        {"Game:Update()\n[Spawner.cs line 12]", true, "Game:Update()\n"},
        {"Game:Update()\n[Spawner.cs line 12]", false, "Game:Update()\n[Spawner.cs line 12]\n"},
        {"Game:Update()\nOrvexEngine.SetupCoroutine:InvokeMoveNext(IEnumerator,IntPtr)\nEngine:Inner()", true,
         "Game:Update()\n"},
        // Markers at the edges of a line read nothing past it.
        {"] [0x", false, "] [0x\n"},
        {"a in: b", false, "a (at b)\n"},
    };
    for (const Case& c : kCases)
    {
        const std::string got =
            System::String::ToUtf8(StackTraceUtility::PostprocessStacktrace(System::String::FromUtf8(c.raw), c.strip));
        EXPECT_EQ(got, c.expected) << "raw: " << c.raw << " strip: " << c.strip;
    }
    // A null trace is accepted and reads as empty text.
    EXPECT_EQ(System::String::ToUtf8(StackTraceUtility::PostprocessStacktrace(nullptr, true)), "");
}

TEST_F(StackTraceUtilityTest, TheCollapsibleTestTakesOnlyStrings)
{
    EXPECT_TRUE(StackTraceUtility::IsCollapsibleFrame(System::String::FromUtf8("OrvexEngine.Debug:Log(Object)")));
    EXPECT_FALSE(StackTraceUtility::IsCollapsibleFrame(System::String::FromUtf8("Game:Update()")));
    // The parameter takes any object, so a boxed integer gets past the C++ compiler and has to be
    // refused at run time.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([] { StackTraceUtility::IsCollapsibleFrame(System::Boxed(3)); })),
              "InvalidCastException");
}

TEST_F(StackTraceUtilityTest, FramesNameTheirMethodAndTheirProjectFileWhereTheyHaveOne)
{
    XelcorClass* exceptionClass = xelcor::ClassOf<System::Exception*>();
    XelcorMethod* toString = xelcor_api_class_get_method_from_name(exceptionClass, "ToString", 0);
    // Stops here if the lookup fails, since two frames need the method. The project folder isn't
    // set yet, so leaving early leaks nothing into other tests.
    ASSERT_NE(toString, nullptr);
    // Paths under this folder are printed relative to it: /project/Assets/Game.cs becomes
    // Assets/Game.cs.
    StackTraceUtility::SetProjectFolder(System::String::FromUtf8("/project/"));
    std::vector<OrvexEngine::StackTraceFrame> frames(3);
    frames[0].method = toString;
    frames[0].file = "/project/Assets/Game.cs";
    frames[0].line = 7;
    frames[1].method = toString;  // no file: no location
    frames[2].method = nullptr;   // no method: no line at all
    EXPECT_EQ(System::String::ToUtf8(StackTraceUtility::FormatStackTrace(frames)),
              "System.Exception:ToString() (at Assets/Game.cs:7)\nSystem.Exception:ToString()\n");
    // Clears the folder so that traces formatted by later tests aren't shortened by it.
    StackTraceUtility::SetProjectFolder(nullptr);
}
}  // namespace

