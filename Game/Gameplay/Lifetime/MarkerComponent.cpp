/*
 * Registers a component with no fields or methods, so its presence is all it tells.
 */
#include "Game/Gameplay/Lifetime/MarkerComponent.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MarkerComponent, GameScripts::kGameAssemblyName, "", "MarkerComponent", OrvexEngine::MonoBehaviour)
{
    using Game::MarkerComponent;
    c.Flags(kTypeAttributePublic);
}
