#pragma once

// The pools' fixed texts and the few helpers that format them: the pool-name suffix and the
// clone marker taken off derived pool names, the list format of the pools' text forms, the
// instance-number format, and the log lines, warnings, errors and exceptions of the kit.

#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace System
{
struct String;
}
namespace OrvexEngine
{
struct Object;
}

namespace Quillomar::PoolTexts
{
// A pool object made by name is called "<name>Pool"; the pool's wake takes the suffix off again.
inline constexpr const char kPoolNameSuffix[] = "Pool";
// Pool objects that are clones of a pool prefab carry the engine's clone marker.
inline constexpr const char kCloneMarker[] = "(Clone)";
inline constexpr const char kListSeparator[] = ", ";

// The object's name, or "null" for a missing or destroyed one.
std::string NameOf(OrvexEngine::Object* object);
std::string Utf8(System::String* text);

// The texts joined with the list separator.
System::String* JoinedList(System::SZArray<System::String*>* texts);
// The joined texts in the list format: "[a, b]".
System::String* ListText(System::SZArray<System::String*>* texts);
// The names of a name-keyed table, in its order.
template <typename V>
System::SZArray<System::String*>* NamesOf(System::Collections::Generic::Dictionary<System::String*, V>* table)
{
    auto* names = System::SZArray<System::String*>::New(table->get_Count());
    int32_t next = 0;
    table->ForEachEntry([&](auto& entry) { names->Data()[next++] = entry.key; });
    return names;
}
// A name followed by its instance number, three digits at least: "Coin(Clone)007".
System::String* NumberedName(System::String* name, int32_t number);

void Log(const std::string& line);
void LogWarning(const std::string& line);
void LogError(const std::string& line);

// KeyNotFoundException "No <what> named '<name>' in <table text>".
[[noreturn]] void RaiseNameNotFound(const char* what, System::String* name, System::String* tableText);
// NotImplementedException for a member of a read-only view.
[[noreturn]] void RaiseReadOnly(const char* view, const char* member);
}
