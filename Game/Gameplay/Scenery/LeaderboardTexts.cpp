/*
 * Registers an asset type whose constructor fills in both of its texts.
 */
#include "Game/Gameplay/Scenery/LeaderboardTexts.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LeaderboardTexts, GameScripts::kGameAssemblyName, "", "LeaderboardTexts", OrvexEngine::ScriptableObject)
{
    using Game::LeaderboardTexts;
    c.Flags(kTypeAttributePublic);
    c.Field<&LeaderboardTexts::title>("title");
    c.Field<&LeaderboardTexts::signInHint>("signInHint");
    c.Constructor<&LeaderboardTexts::_ctor>();
}

namespace Game
{
void LeaderboardTexts::_ctor()
{
    // The base part is constructed before the derived fields are written.
    ScriptableObject::_ctor();
    // Setting both texts here means a newly constructed asset does not start with null strings.
    title = System::String::FromUtf8("Best scores");
    signInHint = System::String::FromUtf8("Sign in to see the best scores");
}
}
