/*
 * Builds the kit's messages as UTF-8 std::string and turns them into managed strings only where
 * they reach the engine or the runtime. The list and number helpers work on managed strings
 * directly, and the two Raise functions do not return.
 */
#include "Game/Kit/Pooling/PoolTexts.h"

#include <cstdio>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Quillomar::PoolTexts
{
std::string NameOf(OrvexEngine::Object* object)
{
    // A destroyed object can still have a non-null pointer, so the engine's own test is used
    // before the name is read.
    if (!OrvexEngine::Object::op_Implicit(object))
        return "null";
    return System::String::ToUtf8(object->get_name());
}

std::string Utf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

System::String* JoinedList(System::SZArray<System::String*>* texts)
{
    return System::String::Join(System::String::FromUtf8(kListSeparator), texts);
}

System::String* ListText(System::SZArray<System::String*>* texts)
{
    // An empty array gives "[]".
    return System::String::Concat(System::String::FromUtf8("["), JoinedList(texts), System::String::FromUtf8("]"));
}

System::String* NumberedName(System::String* name, int32_t number)
{
    char digits[16];
    // Pads to three digits without cutting longer numbers: 7 gives "007", 1234 gives "1234". The
    // longest int32_t takes 11 characters and the terminator, so 16 are enough.
    std::snprintf(digits, sizeof digits, "%03d", number);
    return System::String::Concat(name, System::String::FromUtf8(digits));
}

void Log(const std::string& line)
{
    OrvexEngine::Debug::Log(System::String::FromUtf8(line));
}

void LogWarning(const std::string& line)
{
    OrvexEngine::Debug::LogWarning(System::String::FromUtf8(line));
}

void LogError(const std::string& line)
{
    OrvexEngine::Debug::LogError(System::String::FromUtf8(line));
}

void RaiseNameNotFound(const char* what, System::String* name, System::String* tableText)
{
    std::string message = std::string("No ") + what + " named '" + Utf8(name) + "' in " + Utf8(tableText);
    xelcor::RaiseCorlibException("System.Collections.Generic", "KeyNotFoundException", message.c_str());
}

void RaiseReadOnly(const char* view, const char* member)
{
    std::string message = std::string(view) + " is a read-only view: " + member + " is not available";
    xelcor::RaiseCorlibException("System", "NotImplementedException", message.c_str());
}
}
