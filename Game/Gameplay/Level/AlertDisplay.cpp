/*
 * Rewrites the label's text on every Update from the current `value`, so other code only has to
 * store a new number for it to show.
 */
#include "Game/Gameplay/Level/AlertDisplay.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::AlertDisplay, GameScripts::kGameAssemblyName, "", "AlertDisplay", OrvexEngine::MonoBehaviour)
{
    using Game::AlertDisplay;
    c.Flags(kTypeAttributePublic);
    c.Field<&AlertDisplay::value>("value");
    c.Field<&AlertDisplay::label>("label");
    c.Method<&AlertDisplay::Update>("Update", kMethodPrivate);
}

namespace Game
{
void AlertDisplay::Update()
{
    // std::to_string on a float would print six decimals, such as 12.000000, hence the integer
    // step first.
    xelcor::NullCheck(label)->set_text(System::String::FromUtf8(std::to_string(TruncateToInt32(value))));
}
}
