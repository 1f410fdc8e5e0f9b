#pragma once

// One line of a conversation as the listeners receive it: a value, copied on assignment and for
// each listener. Its presentation texts, number and rectangle travel unchanged from the asset;
// the panels read FormattedText and options. FormattedText is computed once per copy.

#include <cstdint>

#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct ConversationLine
{
    uint32_t conversationId;
    uint32_t nodeId;
    System::String* text;
    System::String* extra1;
    bool closeAfter;
    System::String* extra2;
    System::String* extra3;
    System::String* extra4;
    System::String* extra5;
    float extraNumber;
    OrvexEngine::Rect extraRect;
    System::SZArray<System::String*>* options;
    System::String* formattedCache;

    XELCOR_MANAGED_CLASS();

    // The options become a new array of the list's texts; a null list gives a line without.
    void _ctor(uint32_t conversation, uint32_t node, System::String* lineText, System::String* text1, bool close,
               System::String* text2, System::String* text3, System::String* text4, System::String* text5, float number,
               float x, float y, float width, float height, System::Collections::Generic::List<System::String*>* optionList);

    // The text with the global variables' values in place of their markers; cached in this
    // copy. A variable index outside its list raises IndexOutOfRangeException.
    System::String* FormattedText();
    bool HasExtraRect();
    bool HasOptions() { return options != nullptr; }
    System::String* ToString();
};
}
