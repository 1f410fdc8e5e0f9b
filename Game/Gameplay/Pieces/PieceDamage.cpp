/*
 * Carries the damage value that BreakableTarget takes off its hit points when a tagged piece
 * strikes it.
 */
#include "Game/Gameplay/Pieces/PieceDamage.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PieceDamage, GameScripts::kGameAssemblyName, "", "PieceDamage", OrvexEngine::MonoBehaviour)
{
    using Game::PieceDamage;
    c.Flags(kTypeAttributePublic);
    c.Field<&PieceDamage::damage>("damage");
    c.Constructor<&PieceDamage::_ctor>();
}
