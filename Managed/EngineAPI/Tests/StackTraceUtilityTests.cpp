#include <string>

#include "Managed/EngineAPI/StackTraceUtility.h"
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
    c.Virtual<&StackTraceFixture::OverridingException::get_Message>("get_Message");
    c.Virtual<&StackTraceFixture::OverridingException::get_StackTrace>("get_StackTrace");
}

namespace
{
using OrvexEngine::StackTraceUtility;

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
    System::Exception* inner = NewException("disk full", "Saver:Write()");
    const Extracted extracted = Extract(NewException("save failed", "Game:Save()", inner));
    EXPECT_EQ(extracted.message, "InvalidOperationException: disk full");
    EXPECT_EQ(extracted.trace, "Saver:Write()\nRethrow as InvalidOperationException: save failed\nGame:Save()");
}

TEST_F(StackTraceUtilityTest, MessageAndTraceComeFromTheExceptionsOverrides)
{
    auto* exception = xelcor::New<StackTraceFixture::OverridingException>();
    exception->_message = System::String::FromUtf8("stored field");
    const Extracted extracted = Extract(exception);
    EXPECT_EQ(extracted.message, "OverridingException: made by the override");
    EXPECT_EQ(extracted.trace, "Override:Trace()");
}

TEST_F(StackTraceUtilityTest, AMessageOfSpacesLeavesTheTypeNameAlone)
{
    EXPECT_EQ(Extract(NewException("   ", "Game:Run()")).message, "InvalidOperationException");
}

TEST_F(StackTraceUtilityTest, NullOrAnObjectThatIsNoExceptionIsRefused)
{
    for (System::Object* argument : {static_cast<System::Object*>(nullptr), static_cast<System::Object*>(System::String::FromUtf8("x"))})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { Extract(argument); })), "ArgumentException");
}
}  // namespace
