/*
 * Builds the value that carries one conversation line to its listeners and registers it as a
 * managed value type. The constructor fills the fields once and turns the option list into an
 * array, and the other methods only read them, apart from FormattedText, which fills
 * formattedCache on its first call.
 */
#include "Game/FrontEnd/Conversations/ConversationLine.h"

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/LineMarkup.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ConversationLine, GameScripts::kGameAssemblyName, "", "ConversationLine", System::ValueType)
{
    using Game::ConversationLine;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&ConversationLine::conversationId>("conversationId");
    c.Field<&ConversationLine::nodeId>("nodeId");
    c.Field<&ConversationLine::text>("text");
    c.Field<&ConversationLine::extra1>("extra1");
    c.Field<&ConversationLine::closeAfter>("closeAfter");
    c.Field<&ConversationLine::extra2>("extra2");
    c.Field<&ConversationLine::extra3>("extra3");
    c.Field<&ConversationLine::extra4>("extra4");
    c.Field<&ConversationLine::extra5>("extra5");
    c.Field<&ConversationLine::extraNumber>("extraNumber");
    c.Field<&ConversationLine::extraRect>("extraRect");
    c.Field<&ConversationLine::options>("options");
    c.Field<&ConversationLine::formattedCache>("formattedCache", kFieldPrivate);
    c.Constructor<&ConversationLine::_ctor>();
    c.Method<&ConversationLine::FormattedText>("FormattedText");
    c.Method<&ConversationLine::HasExtraRect>("HasExtraRect");
    c.Method<&ConversationLine::HasOptions>("HasOptions");
    c.Virtual<&ConversationLine::ToString>("ToString");
}

namespace Game
{
void ConversationLine::_ctor(uint32_t conversation, uint32_t node, System::String* lineText, System::String* text1,
                             bool close, System::String* text2, System::String* text3, System::String* text4,
                             System::String* text5, float number, float x, float y, float width, float height,
                             System::Collections::Generic::List<System::String*>* optionList)
{
    conversationId = conversation;
    nodeId = node;
    text = lineText;
    extra1 = text1;
    closeAfter = close;
    extra2 = text2;
    extra3 = text3;
    extra4 = text4;
    extra5 = text5;
    extraNumber = number;
    extraRect._ctor(x, y, width, height);
    // A null list leaves options null, which is what HasOptions tests. An empty list still gives
    // an array, of length 0, so HasOptions is true for it.
    options = optionList != nullptr ? optionList->ToArray() : nullptr;
    // Null marks the text as not yet formatted. A value left here from earlier use would be
    // returned by FormattedText in place of the text just set.
    formattedCache = nullptr;
}

System::String* ConversationLine::FormattedText()
{
    // Once filled, the cache is not compared with the variables again: a global variable that
    // changes later does not alter the text this copy returns.
    if (formattedCache == nullptr)
        formattedCache = LineMarkup::FormatText(text);
    return formattedCache;
}

bool ConversationLine::HasExtraRect()
{
    // One component other than zero is enough, so a rectangle at 0, 0 with width 0 and height 5
    // counts as present. The comparison is exact, with no tolerance for tiny values.
    return extraRect.m_XMin != 0.0f || extraRect.m_YMin != 0.0f || extraRect.m_Width != 0.0f || extraRect.m_Height != 0.0f;
}

System::String* ConversationLine::ToString()
{
    using ConversationTexts::Utf8;
    // Uses the raw text with its markers, not FormattedText, so describing a line neither looks up
    // variables nor fills the cache.
    const std::string described = "extra1: " + Utf8(extra1) + ", closeAfter: " + Utf8(ConversationTexts::FlagText(closeAfter)) +
                                  ", extra2: " + Utf8(extra2) + ", extra3: " + Utf8(extra3) + ", extra4: " + Utf8(extra4) +
                                  ", extra5: " + Utf8(extra5) + ", extraNumber: " +
                                  Utf8(ConversationTexts::NumberText(extraNumber)) + ", extraRect: " +
                                  Utf8(extraRect.ToString()) + ", text: " + Utf8(text) +
                                  ", conversationId: " + std::to_string(conversationId) + ", nodeId: " + std::to_string(nodeId);
    return System::String::FromUtf8(described);
}
}
