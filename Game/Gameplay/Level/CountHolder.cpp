/*
 * Registers the component's one field with the managed runtime; its constructor gives a new
 * instance a count of 10.
 */
#include "Game/Gameplay/Level/CountHolder.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CountHolder, GameScripts::kGameAssemblyName, "", "CountHolder", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::CountHolder::count>("count");
    c.Constructor<&Game::CountHolder::_ctor>();
}
