/*
 * Registers a single number that EngagementSensor::ClaimSlot reads from its own object before it
 * grants a chase slot.
 */
#include "Game/Gameplay/Pursuers/ChaseEligibility.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ChaseEligibility, GameScripts::kGameAssemblyName, "", "ChaseEligibility", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::ChaseEligibility::value>("value");
}
