/*
 * Raises managed exceptions from printf-style messages and turns caught ones into log entries. For
 * a caught exception, LogScriptingException has ExtractExceptionInfo ask the managed
 * StackTraceUtility for message and trace, and PostprocessStackTrace then cleans the trace.
 * ExtractStackTraceForLog uses the same cleaner for ordinary log entries. The cleaner hands over
 * the project folder before its first use, guarded by a global flag. Failures inside these helpers
 * are logged or printed and not raised further.
 */
#include "Runtime/Mono/ScriptingExceptions.h"

#include <cstdio>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kExceptionFileText = "currently not available on xelcor";
bool gProjectFolderSet = false;

[[noreturn]] void RaiseFromImage(ScriptingImagePtr image, const char* namespaze, const char* className, const char* format,
                                 va_list arguments)
{
    char buffer[kScriptingExceptionMessageBufferSize];
    // vsnprintf stops at the buffer size and always terminates, so at most 5119 bytes of the
    // message survive.
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    ScriptingExceptionPtr exception = xelcor_api_exception_from_name(image, namespaze, className, buffer);
    // A build without the class still raises, with the message kept.
    if (exception == nullptr)
        exception = xelcor_api_exception_from_name(ScriptingGetCorlibImage(), "System", "Exception", buffer);
    xelcor_api_raise_exception(exception);
}

// Hands back the exception the method raised, or null on success; the method's return value is
// dropped.
ScriptingExceptionPtr InvokeRaw(ScriptingMethodHandle method, void* target, void** arguments)
{
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_invoke(method.GetMethod(), target, arguments, &exception);
    return exception;
}

void SetProjectFolderOnce()
{
    if (gProjectFolderSet)
        return;
    // Set before the call, not after it. If the managed method throws, LogScriptingException below
    // leads through PostprocessStackTrace back into this function, and the flag is what ends that
    // recursion. It also means a failed attempt is not repeated.
    gProjectFolderSet = true;
    ScriptingMethodHandle setProjectFolder = GetCoreScriptingClasses().stackTraceUtilitySetProjectFolder;
    if (setProjectFolder.IsEmpty())
        return;
    void* arguments[] = {ScriptingStringNew("XELCORTOBEIMPLEMENTED")};
    if (ScriptingExceptionPtr exception = InvokeRaw(setProjectFolder, nullptr, arguments))
        LogScriptingException(exception, 0, "");
}
}  // namespace

void ScriptingRaiseExceptionV(const char* namespaze, const char* className, const char* format, va_list arguments)
{
    RaiseFromImage(ScriptingGetCorlibImage(), namespaze, className, format, arguments);
}

// Each generated function forwards its variable arguments to the va_list form, which does not
// return. The class name must exist in the System namespace of corlib to be used; otherwise a
// plain System.Exception carries the message.
#define ORVEX_DEFINE_SYSTEM_RAISE(Function, ClassName)                    \
    void Function(const char* format, ...)                                \
    {                                                                     \
        va_list arguments;                                                \
        va_start(arguments, format);                                      \
        ScriptingRaiseExceptionV("System", ClassName, format, arguments); \
    }

ORVEX_DEFINE_SYSTEM_RAISE(RaiseNullReferenceException, "NullReferenceException")
ORVEX_DEFINE_SYSTEM_RAISE(RaiseArgumentException, "ArgumentException")
ORVEX_DEFINE_SYSTEM_RAISE(RaiseIndexOutOfRangeException, "IndexOutOfRangeException")
ORVEX_DEFINE_SYSTEM_RAISE(RaiseInvalidOperationException, "InvalidOperationException")

void RaiseOrvexException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    MonoManager* manager = FindMonoManager();
    // Assembly index 0 is taken as the engine image, and without a manager the image is null.
    ScriptingImagePtr engineImage = manager != nullptr ? manager->GetAssemblyImage(0) : nullptr;
    RaiseFromImage(engineImage, "OrvexEngine", "OrvexException", format, arguments);
}

void RaiseNullObjectException(ScriptingObjectPtr)
{
    RaiseNullReferenceException("%s", "");
}

void ExtractExceptionInfo(ScriptingExceptionPtr exception, ScriptingExceptionInfo& info)
{
    ScriptingMethodHandle extract = GetCoreScriptingClasses().stackTraceUtilityExtractStringFromExceptionInternal;
    ScriptingStringPtr message = nullptr;
    ScriptingStringPtr stackTrace = nullptr;
    if (!extract.IsEmpty())
    {
        // The two string variables are passed by address because the managed method fills them in
        // as outputs.
        void* arguments[] = {exception, &message, &stackTrace};
        if (ScriptingExceptionPtr failure = InvokeRaw(extract, exception, arguments))
        {
            // The text names only the class of the second exception. Passing that exception to
            // LogScriptingException instead would call this same extraction again and could fail
            // the same way without end.
            std::string text = std::string("Couldn't extract exception string from exception (another exception of class '") +
                               ScriptingClassGetName(ScriptingObjectGetClass(failure)) +
                               "' was thrown while processing the stack trace)";
            PostLogEntry(text.c_str(), 0, "", 0, kLogModeError);
            return;
        }
    }
    // When the extract method is missing, both strings are still null at this point.
    info.message = ScriptingStringToUTF8(message);
    info.stackTrace = ScriptingStringToUTF8(stackTrace);
    PostprocessStackTrace(info.stackTrace.c_str(), info.strippedStackTrace);
    info.errorNumber = 0;
    info.file = kExceptionFileText;
    // No source position is known for a managed exception, so the line is -1 and the file a fixed
    // text.
    info.line = -1;
}

void PostprocessStackTrace(const char* rawStackTrace, std::string& strippedStackTrace)
{
    SetProjectFolderOnce();
    ScriptingMethodHandle postprocess = GetCoreScriptingClasses().stackTraceUtilityPostprocessStacktrace;
    if (postprocess.IsEmpty())
        return;
    // The runtime takes a value-type argument by address, so the flag needs a variable that lives
    // until the invoke returns.
    bool stripEngineInternals = true;
    void* arguments[] = {ScriptingStringNew(rawStackTrace), &stripEngineInternals};
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = xelcor_api_runtime_invoke(postprocess.GetMethod(), nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        // Goes to the console because this function is itself part of logging an exception; a log
        // entry could lead back here.
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    strippedStackTrace = ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(result));
}

void LogScriptingException(ScriptingExceptionPtr exception, int32_t contextInstanceID, const char* prefix)
{
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception, info);
    if (prefix != nullptr && prefix[0] != '\0')
        info.message = prefix + info.message;
    BroadcastLogEntry(info.message.c_str(), info.strippedStackTrace.c_str(), info.stackTrace.c_str(), 0, kExceptionFileText, -1,
                      kLogModeScriptException, contextInstanceID, 0, 0);
}

int ExtractStackTraceForLog(const std::string&, std::string& strippedStackTrace, std::string& stackTrace, int, std::string& file,
                            int& line, LogMode mode, int)
{
    // Without a current managed thread there is no managed stack to read, and invoking the runtime
    // from here would not be valid. The entry then keeps its traces as they are.
    if ((mode & kLogModeDontExtractStackTrace) != 0 || ScriptingThreadCurrent() == nullptr)
        return 0;
    MonoManager* manager = FindMonoManager();
    if (manager == nullptr)
        return 0;
    // Looked up by name on each call instead of through the cached core classes, so a missing
    // class or method simply ends the hook.
    ScriptingClassPtr utility = manager->GetClass("OrvexEngine.dll", "OrvexEngine", "StackTraceUtility");
    if (utility == nullptr)
        return 0;
    ScriptingMethodHandle extract = ScriptingClassFindMethod(utility, "ExtractStackTrace", 0);
    if (extract.IsEmpty())
        return 0;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = xelcor_api_runtime_invoke(extract.GetMethod(), nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        // Printed and not logged, since a log entry posted from inside the log hook could enter it
        // again.
        PrintConsole("Failed to extract xelcor stacktrace from Log message\n");
        return 0;
    }
    stackTrace = ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(result));
    // An empty trace means no managed code is on the stack; the stripped trace is left untouched.
    if (stackTrace.empty())
        return 0;
    std::string withOrigin = stackTrace;
    if ((mode & kLogModeFromManaged) == 0)
    {
        // The file name is joined separately, so this buffer holds only " line ", an int of at
        // most 11 characters, "]" and the terminator.
        char origin[64];
        snprintf(origin, sizeof(origin), " line %d]", line);
        withOrigin = stackTrace + "\n[" + file + origin;
    }
    PostprocessStackTrace(withOrigin.c_str(), strippedStackTrace);
    return 0;
}

void ScriptingRunDefaultConstructor(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_object_init_exception(object, &exception);
    // A throwing constructor is logged and goes no further: the caller gets no sign of it and
    // keeps the object.
    if (exception != nullptr)
        LogScriptingException(exception, 0, "");
}

void ResetStackTraceProjectFolderForTests()
{
    gProjectFolderSet = false;
}
