/*
 * Registers two empty handlers under separate names, so scene events can be bound to either one.
 */
#include "Game/FrontEnd/Effects/IdleHandlers.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::IdleHandlers, GameScripts::kGameAssemblyName, "", "IdleHandlers", OrvexEngine::MonoBehaviour)
{
    using Game::IdleHandlers;
    c.Flags(kTypeAttributePublic);
    c.Method<&IdleHandlers::First>("First");
    c.Method<&IdleHandlers::Second>("Second");
}
