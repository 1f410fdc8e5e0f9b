/*
 * Registers a public component type that exposes no fields or methods.
 */
#include "Game/Gameplay/Effects/EmptyMarkerI.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::EmptyMarkerI, GameScripts::kGameAssemblyName, "", "EmptyMarkerI", OrvexEngine::MonoBehaviour)
{
    using Game::EmptyMarkerI;
    c.Flags(kTypeAttributePublic);
}
