/*
 * Puts the values of global variables into a line's text. FormatText makes one pass for each
 * variable type, and each pass works on the result of the one before. A pass cuts the text at the
 * type's opening marker and each piece at the closing marker, then looks up a piece's first part
 * as a variable index and copies the other parts. The markers are built from static name tables
 * that the static constructor fills, so these must be initialised before use.
 */
#include "Game/FrontEnd/Conversations/LineMarkup.h"

#include <climits>
#include <string>
#include <vector>

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(Game::LineMarkup, GameScripts::kGameAssemblyName, "", "LineMarkup", System::Object)
{
    using Game::LineMarkup;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&LineMarkup::scopeNames>("scopeNames");
    c.StaticField<&LineMarkup::typeNames>("typeNames");
    c.StaticField<&LineMarkup::openingPrefix>("openingPrefix");
    c.StaticField<&LineMarkup::closingPrefix>("closingPrefix");
    c.StaticField<&LineMarkup::suffix>("suffix");
    c.StaticConstructor(&LineMarkup::StaticConstructor);
    c.Method<&LineMarkup::FormatText>("FormatText");
    c.Method<&LineMarkup::ApplyMarkup>("ApplyMarkup");
}

namespace Game
{
System::SZArray<System::String*>* LineMarkup::scopeNames = nullptr;
System::SZArray<System::String*>* LineMarkup::typeNames = nullptr;
System::String* LineMarkup::openingPrefix = nullptr;
System::String* LineMarkup::closingPrefix = nullptr;
System::String* LineMarkup::suffix = nullptr;

namespace
{
constexpr char kLocalMarkerMessage[] = "LineMarkup: local variables are not put into line texts.";

System::SZArray<System::String*>* TextsOf(std::initializer_list<const char*> texts)
{
    auto* array = System::SZArray<System::String*>::New(int32_t(texts.size()));
    int32_t next = 0;
    for (const char* text : texts)
        array->Data()[next++] = System::String::FromUtf8(text);
    return array;
}

std::vector<std::u16string_view> SplitAt(std::u16string_view text, std::u16string_view separator)
{
    std::vector<std::u16string_view> pieces;
    size_t start = 0;
    // There is one piece more than there are separators, so the result is never empty and callers
    // may take element 0. The separator must not be empty, or the search would find the same place
    // forever. The pieces are views and stay valid only as long as the text does.
    for (size_t found = text.find(separator); found != std::u16string_view::npos; found = text.find(separator, start))
    {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

System::String* ValueOfGlobal(VariableType type, int32_t index)
{
    switch (type)
    {
        case VariableType::Bool:
            return ConversationTexts::FlagText(DatabaseHolder::GetBool(index));
        case VariableType::Float:
            return ConversationTexts::NumberText(DatabaseHolder::GetFloat(index));
        case VariableType::String:
            return DatabaseHolder::GetString(index);
    }
    // Reached only for a type value outside the three cases; the caller then adds nothing.
    return nullptr;
}

// The first part of a marked place: the value of the variable it indexes, or itself.
void AppendPlace(std::u16string& result, std::u16string_view index, VariableScope scope, VariableType type)
{
    int64_t parsed = 0;
    uint64_t unused = 0;
    if (System::NumberFormatting::ParseInteger(index, INT32_MIN, INT32_MAX, false, parsed, unused) !=
        System::NumberFormatting::ParseResult::kOk)
    {
        // Text that is no 32-bit integer is copied as it stands, such as the words before the
        // first marker.
        result += index;
        return;
    }
    if (scope == VariableScope::Local)
    {
        ConversationTexts::Log(kLocalMarkerMessage);
        // The digits stay in the text, but the markers around them are already gone, since
        // splitting drops them.
        result += index;
        return;
    }
    // The cast loses nothing, because parsing was limited to the 32-bit range. An index outside
    // the list raises from the lookup, and a null text adds nothing.
    if (System::String* value = ValueOfGlobal(type, int32_t(parsed)))
        result += value->View();
}
}

void LineMarkup::StaticConstructor()
{
    // The enum values index these tables, so their order must follow VariableScope and
    // VariableType.
    scopeNames = TextsOf({"g", "l"});
    typeNames = TextsOf({"flag", "num", "text"});
    openingPrefix = System::String::FromUtf8("[");
    closingPrefix = System::String::FromUtf8("[/");
    suffix = System::String::FromUtf8("]");
}

std::u16string LineMarkup::OpeningMarker(VariableScope scope, VariableType type)
{
    // Native calls read the static strings directly, and these are null until the static
    // constructor has run. Global and Float, for example, give "[gnum]", with "[/gnum]" as the
    // closing marker.
    xelcor::EnsureInitialized<LineMarkup>();
    return std::u16string(openingPrefix->View()) + std::u16string(scopeNames->Get(int32_t(scope))->View()) +
           std::u16string(typeNames->Get(int32_t(type))->View()) + std::u16string(suffix->View());
}

std::u16string LineMarkup::ClosingMarker(VariableScope scope, VariableType type)
{
    xelcor::EnsureInitialized<LineMarkup>();
    return std::u16string(closingPrefix->View()) + std::u16string(scopeNames->Get(int32_t(scope))->View()) +
           std::u16string(typeNames->Get(int32_t(type))->View()) + std::u16string(suffix->View());
}

System::String* LineMarkup::FormatText(System::String* text)
{
    System::String* result = ApplyMarkup(text, VariableScope::Global, VariableType::Bool);
    result = ApplyMarkup(result, VariableScope::Global, VariableType::Float);
    // Texts come last, so flag or number markers inside a stored text are put into the line as
    // they are and not expanded.
    return ApplyMarkup(result, VariableScope::Global, VariableType::String);
}

System::String* LineMarkup::ApplyMarkup(System::String* text, VariableScope scope, VariableType type)
{
    xelcor::NullCheck(text);
    const std::u16string opening = OpeningMarker(scope, type);
    const std::u16string closing = ClosingMarker(scope, type);
    std::u16string result;
    // With global number 2 at 7, "Gold: [gnum]2[/gnum] left" splits into "Gold: " and "2[/gnum]
    // left". The first piece is copied; the second splits into "2", which becomes "7", and "
    // left", giving "Gold: 7 left".
    for (std::u16string_view piece : SplitAt(text->View(), opening))
    {
        const std::vector<std::u16string_view> parts = SplitAt(piece, closing);
        AppendPlace(result, parts[0], scope, type);
        for (size_t i = 1; i < parts.size(); ++i)
            result += parts[i];
    }
    // An unchanged text stays the same string: a line without markers costs no new text.
    if (result == text->View())
        return text;
    return System::String::New(result);
}
}
