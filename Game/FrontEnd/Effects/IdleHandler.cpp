/*
 * Registers an empty handler under a name, so a scene event can be bound to it.
 */
#include "Game/FrontEnd/Effects/IdleHandler.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::IdleHandler, GameScripts::kGameAssemblyName, "", "IdleHandler", OrvexEngine::MonoBehaviour)
{
    using Game::IdleHandler;
    c.Flags(kTypeAttributePublic);
    c.Method<&IdleHandler::Handle>("Handle");
}
