#include "Managed/EngineAPI/StackTraceUtility.h"

#include <string>

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ShadowStack.h"

XELCOR_DEFINE_CLASS(OrvexEngine::StackTraceUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "StackTraceUtility",
                    System::Object)
{
    using OrvexEngine::StackTraceUtility;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.StaticField<&StackTraceUtility::s_ProjectFolder>("projectFolder");
    c.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    c.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
    c.Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
    c.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
}

namespace OrvexEngine
{
System::String* StackTraceUtility::s_ProjectFolder = nullptr;

namespace
{
bool IsUtilityFrame(const std::string& line)
{
    return line.rfind("OrvexEngine.StackTraceUtility:", 0) == 0;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// "Type: message", or the type name alone when the message is empty or only white space.
std::string ExceptionLine(System::Exception* exception)
{
    std::string line = exception->klass->name;
    const std::string message = System::String::ToUtf8(xelcor::CallVirtual<&System::Exception::get_Message>(exception));
    if (!IsBlank(message))
        line += ": " + message;
    return line;
}

[[noreturn]] void RaiseArgument(const char* message)
{
    xelcor::RaiseCorlibException("System", "ArgumentException", message);
}
}  // namespace

System::String* StackTraceUtility::ExtractStackTrace()
{
    return PostprocessStacktrace(System::String::FromUtf8(xelcor::CurrentStackTrace()), true);
}

System::String* StackTraceUtility::PostprocessStacktrace(System::String* stackTrace, bool stripEngineInternalInformation)
{
    const std::string text = System::String::ToUtf8(stackTrace);
    std::string result;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && !(stripEngineInternalInformation && IsUtilityFrame(line)))
            result += line + "\n";
        start = end + 1;
    }
    return System::String::FromUtf8(result);
}

// The trace starts with the innermost exception's frames; each outer exception follows behind a
// line naming what it rethrew as. The message is the innermost exception's line: what went wrong
// first.
void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exceptionObject, System::String*& message,
                                                           System::String*& stackTrace)
{
    if (exceptionObject == nullptr)
        RaiseArgument("ExtractStringFromExceptionInternal called with null exception");
    auto* exception = xelcor::IsInstance<System::Exception>(exceptionObject);
    if (exception == nullptr)
        RaiseArgument("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception");
    std::string text;
    std::string trace;
    for (System::Exception* current = exception; current != nullptr; current = current->get_InnerException())
    {
        const std::string own = System::String::ToUtf8(xelcor::CallVirtual<&System::Exception::get_StackTrace>(current));
        trace = trace.empty() ? own : own + "\n" + trace;
        text = ExceptionLine(current);
        if (current->get_InnerException() != nullptr)
            trace = "Rethrow as " + text + "\n" + trace;
    }
    message = System::String::FromUtf8(text);
    stackTrace = System::String::FromUtf8(trace);
}

void StackTraceUtility::SetProjectFolder(System::String* folder)
{
    s_ProjectFolder = folder;
}
}
