/*
 * Registers the spot list, which the constructor creates empty so that it is never null on a new
 * component.
 */
#include "Game/Gameplay/Level/PileSpots.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PileSpots, GameScripts::kGameAssemblyName, "", "PileSpots", OrvexEngine::MonoBehaviour)
{
    using Game::PileSpots;
    c.Flags(kTypeAttributePublic);
    c.Field<&PileSpots::spots>("spots");
    c.Constructor<&PileSpots::_ctor>();
}
