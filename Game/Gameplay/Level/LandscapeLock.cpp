/*
 * Sets the screen to landscape-left once, in Start. Nothing here restores the earlier orientation
 * when the object or its scene goes away.
 */
#include "Game/Gameplay/Level/LandscapeLock.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Screen.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LandscapeLock, GameScripts::kGameAssemblyName, "", "LandscapeLock", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::LandscapeLock::Start>("Start", kMethodPrivate);
}

namespace Game
{
void LandscapeLock::Start() { OrvexEngine::Screen::set_orientation(OrvexEngine::ScreenOrientation::LandscapeLeft); }
}
