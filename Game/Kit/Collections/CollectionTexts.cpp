/*
 * Builds the pair text and raises the fixed-message exceptions for the kit's tables.
 */
#include "Game/Kit/Collections/CollectionTexts.h"

#include "Platform/Xelcor/SemanticChecks.h"

namespace Quillomar::CollectionTexts
{
System::String* PairText(System::String* keyText, System::String* valueText)
{
    // Concat reads a null string as empty, so null is replaced first: key "a" with a null value
    // gives "a: null", not "a: ".
    auto orNull = [](System::String* text) { return text != nullptr ? text : System::String::FromUtf8("null"); };
    return System::String::Concat(orNull(keyText), System::String::FromUtf8(": "), orNull(valueText));
}

void RaiseKeyAlreadyInTable()
{
    xelcor::RaiseCorlibException("System", "ArgumentException", "The ordered table holds this key already.");
}

void RaiseReadOnlyTable()
{
    xelcor::RaiseCorlibException("System", "NotSupportedException", "The table is read-only.");
}
}
