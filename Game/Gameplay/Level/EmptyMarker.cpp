/*
 * Registers a component whose type is all it has to offer.
 */
#include "Game/Gameplay/Level/EmptyMarker.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::EmptyMarker, GameScripts::kGameAssemblyName, "", "EmptyMarker", OrvexEngine::MonoBehaviour)
{
    using Game::EmptyMarker;
    c.Flags(kTypeAttributePublic);
}
