/*
 * Registers four component classes with the game's script assembly, each under its own name and
 * none with fields or work to do.
 */
#include "Game/Gameplay/Level/InertMarkers.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::InertMarkerA, GameScripts::kGameAssemblyName, "", "InertMarkerA", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    // The empty messages are registered by name as private methods, like those of components that
    // do work.
    c.Method<&Game::InertMarkerA::Start>("Start", kMethodPrivate);
    c.Method<&Game::InertMarkerA::Update>("Update", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(Game::InertMarkerB, GameScripts::kGameAssemblyName, "", "InertMarkerB", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::InertMarkerB::Start>("Start", kMethodPrivate);
    c.Method<&Game::InertMarkerB::Update>("Update", kMethodPrivate);
}

// From here on the classes register their visibility alone, with no method to call.
XELCOR_DEFINE_CLASS(Game::InertMarkerC, GameScripts::kGameAssemblyName, "", "InertMarkerC", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(Game::InertMarkerD, GameScripts::kGameAssemblyName, "", "InertMarkerD", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}
