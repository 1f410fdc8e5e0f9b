#pragma once

// Variable values in line texts. A marked place reads: opening marker, a variable's decimal
// index, closing marker, where the markers name a scope and a type:
//   "[gnum]3[/gnum]"  global number 3        "[gflag]0[/gflag]"  global flag 0 ("True"/"False")
//   "[gtext]1[/gtext]" global text 1         "[lnum]0[/lnum]"    local: never substituted
// Applying a marker pair removes its markers; an index between them becomes the value. The text
// before the first marker counts as a place too, so a whole text "7" becomes global flag 7.

#include <string>

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct LineMarkup : System::Object
{
    static System::SZArray<System::String*>* scopeNames;
    static System::SZArray<System::String*>* typeNames;
    static System::String* openingPrefix;
    static System::String* closingPrefix;
    static System::String* suffix;

    XELCOR_MANAGED_CLASS();
    static void StaticConstructor();

    // The global flag, number and text passes, in that order.
    static System::String* FormatText(System::String* text);
    // NullReferenceException for a null text; IndexOutOfRangeException for a global index
    // outside its list. Local markers are removed with a log line, their index kept.
    static System::String* ApplyMarkup(System::String* text, VariableScope scope, VariableType type);

    static std::u16string OpeningMarker(VariableScope scope, VariableType type);
    static std::u16string ClosingMarker(VariableScope scope, VariableType type);
};
}
