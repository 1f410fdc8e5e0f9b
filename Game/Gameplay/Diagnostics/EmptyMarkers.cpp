/*
 * Registers eight component classes that do nothing, each under its own name in the game assembly.
 * They share no state and never call one another; they differ only in which engine messages they
 * declare. What is registered for a class has to match the methods its struct declares, since the
 * registration takes their addresses.
 */
#include "Game/Gameplay/Diagnostics/EmptyMarkers.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

// The methods are private in the managed metadata although the structs leave them public; the
// engine finds its messages by name whatever their access.
XELCOR_DEFINE_CLASS(Game::EmptyMarkerA, GameScripts::kGameAssemblyName, "", "EmptyMarkerA", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyMarkerA::Awake>("Awake", kMethodPrivate);
    c.Method<&Game::EmptyMarkerA::Start>("Start", kMethodPrivate);
    c.Method<&Game::EmptyMarkerA::Update>("Update", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(Game::EmptyMarkerB, GameScripts::kGameAssemblyName, "", "EmptyMarkerB", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyMarkerB::Start>("Start", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(Game::EmptyMarkerC, GameScripts::kGameAssemblyName, "", "EmptyMarkerC", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyMarkerC::Update>("Update", kMethodPrivate);
}

// The same pair of messages as EmptyMarkerF, yet a separate type, because a component is told
// apart by its class and not by its content.
XELCOR_DEFINE_CLASS(Game::EmptyMarkerD, GameScripts::kGameAssemblyName, "", "EmptyMarkerD", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyMarkerD::Start>("Start", kMethodPrivate);
    c.Method<&Game::EmptyMarkerD::Update>("Update", kMethodPrivate);
}

// With no method registered, this class gives the engine no start-up or per-frame message to call,
// and the same holds for G and H.
XELCOR_DEFINE_CLASS(Game::EmptyMarkerE, GameScripts::kGameAssemblyName, "", "EmptyMarkerE", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(Game::EmptyMarkerF, GameScripts::kGameAssemblyName, "", "EmptyMarkerF", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyMarkerF::Start>("Start", kMethodPrivate);
    c.Method<&Game::EmptyMarkerF::Update>("Update", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(Game::EmptyMarkerG, GameScripts::kGameAssemblyName, "", "EmptyMarkerG", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(Game::EmptyMarkerH, GameScripts::kGameAssemblyName, "", "EmptyMarkerH", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}
