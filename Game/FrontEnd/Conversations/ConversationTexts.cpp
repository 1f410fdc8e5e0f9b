/*
 * Wraps the engine's debug log and the class library's value parsing and formatting, so that
 * callers can build log lines as UTF-8 std::string and convert them to managed strings in one
 * place.
 */
#include "Game/FrontEnd/Conversations/ConversationTexts.h"

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game::ConversationTexts
{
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

std::string Utf8(System::String* text)
{
    // Lets messages include a reference that may be null; a null string and the text "null"
    // therefore look the same in a log line.
    return text == nullptr ? "null" : text->ToUtf8();
}

bool ParseFlag(System::String* text, bool& value)
{
    return System::Boolean::TryParse(text, &value);
}

bool ParseNumber(System::String* text, float& value)
{
    return System::Single::TryParse(text, &value);
}

System::String* FlagText(bool value)
{
    // ToString is a member of the boxed type, so the plain value is wrapped in a local one first.
    System::Boolean boxed{value};
    return boxed.ToString();
}

System::String* NumberText(float value)
{
    System::Single boxed{value};
    return boxed.ToString();
}
}
