/*
 * Registers a public component type whose Start and Update can be called but have empty bodies.
 */
#include "Game/Gameplay/Effects/EmptyMarkerJ.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::EmptyMarkerJ, GameScripts::kGameAssemblyName, "", "EmptyMarkerJ", OrvexEngine::MonoBehaviour)
{
    using Game::EmptyMarkerJ;
    c.Flags(kTypeAttributePublic);
    c.Method<&EmptyMarkerJ::Start>("Start");
    c.Method<&EmptyMarkerJ::Update>("Update");
}
