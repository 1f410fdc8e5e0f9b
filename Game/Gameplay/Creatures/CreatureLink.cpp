/*
 * Registers a plain data component with one public object reference and no methods; the reference
 * is assigned from outside.
 */
#include "Game/Gameplay/Creatures/CreatureLink.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CreatureLink, GameScripts::kGameAssemblyName, "", "CreatureLink", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::CreatureLink::linkedObject>("linkedObject");
}
