/*
 * Registers five components without fields, which differ in their class identity and in whether
 * they have engine messages. The classes stay separate because each is registered under its own
 * name.
 */
#include "Game/Gameplay/Level/EmptyBehaviours.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::EmptyBehaviour, GameScripts::kGameAssemblyName, "", "EmptyBehaviour", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    // The empty bodies are still registered, so the class exposes both messages under their usual
    // names.
    c.Method<&Game::EmptyBehaviour::Start>("Start", kMethodPrivate);
    c.Method<&Game::EmptyBehaviour::Update>("Update", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(Game::EmptyBehaviourB, GameScripts::kGameAssemblyName, "", "EmptyBehaviourB", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyBehaviourB::Start>("Start", kMethodPrivate);
    c.Method<&Game::EmptyBehaviourB::Update>("Update", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(Game::EmptyBehaviourC, GameScripts::kGameAssemblyName, "", "EmptyBehaviourC", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EmptyBehaviourC::Start>("Start", kMethodPrivate);
    c.Method<&Game::EmptyBehaviourC::Update>("Update", kMethodPrivate);
}

// This class and the next register no methods, so they have no start-up or per-frame message of
// their own.
XELCOR_DEFINE_CLASS(Game::EmptyBehaviourD, GameScripts::kGameAssemblyName, "", "EmptyBehaviourD", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(Game::EmptyBehaviourE, GameScripts::kGameAssemblyName, "", "EmptyBehaviourE", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}
