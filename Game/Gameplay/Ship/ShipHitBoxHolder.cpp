/*
 * Registers a component that runs no logic of its own and only gives other scripts references to
 * the ship's hit box object and hit detector.
 */
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Ship/ShipHitDetector.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShipHitBoxHolder, GameScripts::kGameAssemblyName, "", "ShipHitBoxHolder", OrvexEngine::MonoBehaviour)
{
    using Game::ShipHitBoxHolder;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipHitBoxHolder::hitBoxObject>("hitBoxObject");
    c.Field<&ShipHitBoxHolder::hitDetector>("hitDetector");
}
