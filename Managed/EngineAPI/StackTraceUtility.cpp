/*
 * Turns call stacks and exceptions into the text that logs show. Frames come from the shadow stack
 * through CallerFrames and become lines in FormatStackTrace; an exception's text puts its chained
 * traces before those lines. PostprocessStacktrace takes a finished text instead and rewrites it
 * line by line in ProcessLine. Both formatters read the shared project folder when they run, so
 * SetProjectFolder must come before them for paths to be shortened.
 */
#include "Managed/EngineAPI/StackTraceUtility.h"

#include <string>

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Metadata.h"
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
    // Registered as private on the managed side, although C++ code can call it freely.
    c.Method<&StackTraceUtility::IsCollapsibleFrame>("IsCollapsibleFrame", kMethodPrivate);
}

namespace OrvexEngine
{
System::String* StackTraceUtility::s_ProjectFolder = nullptr;

namespace
{
// The texts of traces; the folder's README lists them.
constexpr const char kLineEnd[] = "\n";
constexpr const char kNamespaceSeparator[] = ".";
constexpr const char kMemberSeparator[] = ":";
constexpr const char kParametersOpen[] = "(";
constexpr const char kParameterSeparator[] = ",";
constexpr const char kClose[] = ")";
constexpr const char kLocationOpen[] = " (at ";
constexpr const char kMessageSeparator[] = ": ";
constexpr const char kRethrowPrefix[] = "Rethrow as ";
// Frames of the log machinery: a run of them collapses to its last, cut before its parameters.
constexpr const char* const kCollapsibleFramePrefixes[] = {
    "OrvexEngine.Debug:", "OrvexEngine.Logger:", "OrvexEngine.DebugLogHandler:", "OrvexEngine.MonoBehaviour:print",
    "OrvexEngine.Application:CallLogCallback", "OrvexEngine.StackTraceUtility:"};
// A type is matched by its name and namespace together, each compared whole.
struct ExcludedFrameType
{
    const char* name;
    const char* namespaze;
};
// Frames of these types never get a location.
constexpr ExcludedFrameType kExcludedFrameTypes[] = {
    {"Debug", "OrvexEngine"}, {"Logger", "OrvexEngine"}, {"DebugLogHandler", "OrvexEngine"}, {"Environment", "System"}};
constexpr const char kSkipPrefix[] = "(wrapper ";
constexpr const char kStopPrefix[] = "OrvexEngine.SetupCoroutine:";
constexpr const char kCutMarker[] = "(";
constexpr const char* const kSkipMarkers[] = {"OrvexEngine.StackTraceUtility:ExtractStackTrace",
                                              "System.Environment:get_StackTrace", "(wrapper managed-to-native)"};
constexpr const char kBracketOpener[] = "[";
constexpr const char kBracketCloser[] = "]";
constexpr const char kThreeCharacterPrefix[] = "at ";
constexpr const char kRemovalOpener[] = " [0x";
constexpr const char kEraseMarker[] = " <filename unknown>";
constexpr const char kFiveCharacterMarker[] = " in: ";
constexpr const char kNullExceptionMessage[] = "ExtractStringFromExceptionInternal called with null exception";
constexpr const char kWrongTypeMessage[] =
    "ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception";

// ProcessLine erases these two texts by the literal lengths 3 and 5, so text and number must
// change together. The subtracted 1 is the terminating zero that sizeof counts.
static_assert(sizeof(kThreeCharacterPrefix) - 1 == 3, "the prefix removed from frame lines has three characters");
static_assert(sizeof(kFiveCharacterMarker) - 1 == 5, "the location marker has five characters");

// Searching backwards from position 0 can match only at the start, so a long line is not scanned.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The size is compared first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Knows ASCII white space only. Bytes of multi-byte UTF-8 characters never match, so trimming
// cannot cut such a character apart.
bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The end scan stops at first, so a text of white space alone yields an empty string.
std::string Trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Replaces from left to right and resumes behind each inserted text, so a replacement is not
// searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty pattern matches at every position and the loop would not end. This happens in
    // practice: ProcessLine passes an empty folder while none is set.
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Most prefixes end in the colon behind the type name, so "OrvexEngine.Debug:" does not match a
// line of "OrvexEngine.DebugLogHandler:", which needs its own entry.
bool IsCollapsible(const std::string& line)
{
    for (const char* prefix : kCollapsibleFramePrefixes)
        if (StartsWith(line, prefix))
            return true;
    return false;
}

// A missing namespace is compared as an empty one. A script's own Debug class outside OrvexEngine
// is therefore not excluded and keeps its location.
bool IsExcludedFrameType(const XelcorClass* klass)
{
    const char* namespaze = klass->namespaze != nullptr ? klass->namespaze : "";
    for (const ExcludedFrameType& excluded : kExcludedFrameTypes)
        if (std::string(klass->name) == excluded.name && std::string(namespaze) == excluded.namespaze)
            return true;
    return false;
}

std::string ProjectFolder()
{
    return StackTraceUtility::s_ProjectFolder != nullptr ? System::String::ToUtf8(StackTraceUtility::s_ProjectFolder)
                                                         : std::string();
}

// "Type: message", or the type name alone when the message is empty or only white space.
std::string ExceptionLine(System::Exception* exception)
{
    // The class name is written without its namespace. The message is read by a virtual call, so
    // an override in a derived exception supplies the text; trimming serves only the test, and the
    // message is appended as it is.
    std::string line = exception->klass->name;
    const std::string message = System::String::ToUtf8(xelcor::CallVirtual<&System::Exception::get_Message>(exception));
    if (!Trimmed(message).empty())
        line += kMessageSeparator + message;
    return line;
}

// The caller's frames from the shadow stack, which records methods without files: this
// utility's own frames at the top are not the caller's.
std::vector<StackTraceFrame> CallerFrames()
{
    std::vector<StackTraceFrame> frames;
    bool caller = false;
    for (const xelcor::shadow_stack_detail::Entry& entry : xelcor::CurrentStackFrames())
    {
        // Only the leading run is skipped. Once another frame has been seen, later frames of this
        // class are kept, because they are then part of the caller's own stack.
        if (!caller && entry.method != nullptr && entry.method->klass == StackTraceUtility::Class())
            continue;
        caller = true;
        StackTraceFrame frame;
        frame.method = entry.method;
        frames.push_back(frame);
    }
    return frames;
}

// One post-processed line, or nothing when the line is dropped; false stops the trace.
bool ProcessLine(const std::vector<std::string>& lines, size_t i, bool strip, const std::string& folder, std::string& out)
{
    std::string line = lines[i];
    // Wrapper lines and empty ones go whether or not stripping is on. The empty piece behind a
    // final line break ends here too.
    if (line.empty() || line[0] == '\n' || StartsWith(line, kSkipPrefix))
        return true;
    // When stripping, everything from the coroutine entry outwards is engine code, so the trace
    // ends here and this line is not written.
    if (strip && StartsWith(line, kStopPrefix))
        return false;
    // Each line looks only at its successor, so a run needs no state between calls. Given
    // "OrvexEngine.Logger:Log(A)", "OrvexEngine.Debug:Log(B)" and "Game.Foo:Run()", the first is
    // dropped, the second becomes "OrvexEngine.Debug:Log" and the third stays. A last line has no
    // successor and is left uncut.
    if (strip && i + 1 < lines.size() && IsCollapsible(line))
    {
        if (IsCollapsible(lines[i + 1]))
            return true;
        const size_t cut = line.find(kCutMarker);
        if (cut != std::string::npos)
            line.erase(cut);
    }
    // The method markers hold no parameter list, so they still match a line that was just cut at
    // its parenthesis.
    for (const char* marker : kSkipMarkers)
        if (line.find(marker) != std::string::npos)
            return true;
    if (strip && StartsWith(line, kBracketOpener) && EndsWith(line, kBracketCloser))
        return true;
    if (StartsWith(line, kThreeCharacterPrefix))
        line.erase(0, 3);
    // Removes the offset from its leading blank through the closing bracket. The search for the
    // bracket starts at the opener, so an earlier one, as in an array parameter, is not taken;
    // without a closing bracket the line stays as it is.
    const size_t opener = line.find(kRemovalOpener);
    if (opener != std::string::npos)
    {
        const size_t closer = line.find(kBracketCloser, opener);
        if (closer != std::string::npos && closer > opener)
            line.erase(opener, closer - opener + 1);
    }
    ReplaceAll(line, kEraseMarker, "");
    // The folder goes before backslashes are turned, so it must be spelled with the same
    // separators as the raw trace.
    ReplaceAll(line, folder, "");
    ReplaceAll(line, "\\", "/");
    // With the folder "C:\game\", the line "at Foo.Run () [0x0001a] in: C:\game\A.cs:12" has
    // become "Foo.Run () in: A.cs:12" by now and ends as "Foo.Run () (at A.cs:12)". The last
    // marker is taken, so an earlier " in: " stays part of the text.
    const size_t marker = line.rfind(kFiveCharacterMarker);
    if (marker != std::string::npos)
    {
        line.erase(marker, 5);
        line.insert(marker, kLocationOpen);
        line += kClose;
    }
    out += line + kLineEnd;
    return true;
}

// Does not return, so callers may use the checked value right after the call.
[[noreturn]] void RaiseArgument(const char* message)
{
    xelcor::RaiseCorlibException("System", "ArgumentException", message);
}
}  // namespace

System::String* StackTraceUtility::FormatStackTrace(const std::vector<StackTraceFrame>& frames)
{
    const std::string folder = ProjectFolder();
    std::string text;
    text.reserve(255);
    for (const StackTraceFrame& frame : frames)
    {
        const XelcorMethod* method = frame.method;
        // A frame without a method or class has nothing to name and leaves no line.
        if (method == nullptr || method->klass == nullptr)
            continue;
        const XelcorClass* type = method->klass;
        if (type->namespaze != nullptr && type->namespaze[0] != '\0')
            text += std::string(type->namespaze) + kNamespaceSeparator;
        text += std::string(type->name) + kMemberSeparator + method->name + kParametersOpen;
        for (size_t i = 0; i < method->parameterTypes.size(); ++i)
            text += (i == 0 ? "" : kParameterSeparator) + xelcor::TypeName(method->parameterTypes[i]);
        text += kClose;
        // Frames from CallerFrames have no file, so their lines end at the parameter list.
        if (!frame.file.empty() && !IsExcludedFrameType(type))
        {
            // Here the folder is removed only as a prefix, while ProcessLine removes it wherever
            // it occurs.
            const bool inProject = !folder.empty() && StartsWith(frame.file, folder.c_str());
            text += kLocationOpen + (inProject ? frame.file.substr(folder.size()) : frame.file) + kMemberSeparator +
                    std::to_string(frame.line) + kClose;
        }
        text += kLineEnd;
    }
    return System::String::FromUtf8(text);
}

System::String* StackTraceUtility::ExtractStackTrace()
{
    return FormatStackTrace(CallerFrames());
}

// Applies the same prefix test as ProcessLine. A null from the cast answers false.
bool StackTraceUtility::IsCollapsibleFrame(System::Object* line)
{
    auto* text = xelcor::CastClass<System::String>(line);
    return text != nullptr && IsCollapsible(System::String::ToUtf8(text));
}

System::String* StackTraceUtility::PostprocessStacktrace(System::String* stackTrace, bool strip)
{
    if (stackTrace == nullptr)
        return System::String::FromUtf8("");
    const std::string raw = System::String::ToUtf8(stackTrace);
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes the size itself, so a text ending in a line break yields a final empty
    // line and an empty text yields one. ProcessLine drops both.
    while (start <= raw.size())
    {
        size_t end = raw.find('\n', start);
        if (end == std::string::npos)
            end = raw.size();
        // Trimming removes the carriage return of Windows line ends and the indentation, which
        // would otherwise defeat the prefix tests.
        lines.push_back(Trimmed(raw.substr(start, end - start)));
        start = end + 1;
    }
    const std::string folder = ProjectFolder();
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < lines.size(); ++i)
        if (!ProcessLine(lines, i, strip, folder, out))
            break;
    return System::String::FromUtf8(out);
}

// The trace starts with the innermost exception's frames; each outer exception follows behind a
// line naming what it rethrew as, and the caller's frames close it. The message is the innermost
// exception's line: what went wrong first.
void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exceptionObject, System::String*& message,
                                                           System::String*& stackTrace)
{
    // Both checks come before any output is written, so message and stackTrace keep their values
    // when this raises.
    if (exceptionObject == nullptr)
        RaiseArgument(kNullExceptionMessage);
    auto* exception = xelcor::IsInstance<System::Exception>(exceptionObject);
    if (exception == nullptr)
        RaiseArgument(kWrongTypeMessage);
    std::string text;
    std::string trace;
    // Walks from the outermost exception inwards and puts each new part in front. For A wrapping
    // B, the first pass gives "Rethrow as A: ..." above A's trace, and the second puts B's trace
    // above both. The line in text is overwritten on each pass, so B's is left at the end.
    for (System::Exception* current = exception; current != nullptr; current = current->get_InnerException())
    {
        const std::string own = System::String::ToUtf8(xelcor::CallVirtual<&System::Exception::get_StackTrace>(current));
        trace = trace.empty() ? own : own + kLineEnd + trace;
        text = ExceptionLine(current);
        // Added only when an inner exception exists, since the innermost one was thrown first and
        // rethrows nothing.
        if (current->get_InnerException() != nullptr)
            trace = kRethrowPrefix + text + kLineEnd + trace;
    }
    std::string result;
    result.reserve(trace.empty() ? 512 : trace.size() * 2);
    result += trace + kLineEnd + System::String::ToUtf8(FormatStackTrace(CallerFrames()));
    message = System::String::FromUtf8(text);
    stackTrace = System::String::FromUtf8(result);
}

// Stores the folder exactly as given. It should end in a separator: "/proj" would leave "/A.cs"
// where "/proj/" leaves "A.cs". Null switches the shortening off.
void StackTraceUtility::SetProjectFolder(System::String* folder)
{
    s_ProjectFolder = folder;
}
}
