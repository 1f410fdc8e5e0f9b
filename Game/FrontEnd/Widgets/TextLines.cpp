/*
 * Splits the text of an asset into an array once, in Start; a later change of textAsset is not
 * picked up.
 */
#include "Game/FrontEnd/Widgets/TextLines.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::TextLines, GameScripts::kGameAssemblyName, "", "TextLines", OrvexEngine::MonoBehaviour)
{
    using Game::TextLines;
    c.Flags(kTypeAttributePublic);
    c.Field<&TextLines::textAsset>("textAsset");
    c.Field<&TextLines::lines>("lines");
    c.Method<&TextLines::Start>("Start", kMethodPrivate);
}

namespace Game
{
void TextLines::Start()
{
    // Without an asset, lines keeps its earlier value, so readers must allow for null. Carriage
    // returns stay at the line ends, and a final line feed adds an empty last entry.
    if (OrvexEngine::Object::op_Implicit(textAsset))
        lines = xelcor::NullCheck(textAsset->get_text())->Split(u'\n');
}
}
