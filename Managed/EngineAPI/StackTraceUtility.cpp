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

std::string ExceptionLine(System::Exception* exception)
{
    std::string line = exception->klass->name;
    std::string message = System::String::ToUtf8(exception->get_Message());
    if (!message.empty())
        line += ": " + message;
    return line;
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

void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exceptionObject, System::String*& message,
                                                           System::String*& stackTrace)
{
    auto* exception = xelcor::CastClass<System::Exception>(xelcor::NullCheck(exceptionObject));
    std::string text = ExceptionLine(exception);
    std::string trace = System::String::ToUtf8(exception->get_StackTrace());
    // The innermost cause is what went wrong first; each outer exception rethrew it.
    for (System::Exception* inner = exception->get_InnerException(); inner != nullptr; inner = inner->get_InnerException())
        text += "\n---> " + ExceptionLine(inner);
    message = System::String::FromUtf8(text);
    stackTrace = System::String::FromUtf8(trace);
}

void StackTraceUtility::SetProjectFolder(System::String* folder)
{
    s_ProjectFolder = folder;
}
}
