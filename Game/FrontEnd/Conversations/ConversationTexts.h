#pragma once

// The conversation system's text helpers: its log lines through the engine's debug log, and
// the class library's invariant parsing and formatting of the variables' values.

#include <string>

namespace System
{
struct String;
}

namespace Game::ConversationTexts
{
void Log(const std::string& line);
void LogWarning(const std::string& line);
void LogError(const std::string& line);

std::string Utf8(System::String* text);

// True or False in any letter case, white space around it ignored; false when it fails.
bool ParseFlag(System::String* text, bool& value);
// Any number style of the invariant culture; 0 when it fails.
bool ParseNumber(System::String* text, float& value);
// "True" or "False"; a number's default text.
System::String* FlagText(bool value);
System::String* NumberText(float value);
}
