/*
 * Registers two unsaved fields that Cargo keeps up to date: Catch raises the count, RunCarry sets
 * the flag, and FinishUnloading clears both.
 */
#include "Game/Gameplay/Cargo/ShipCargoState.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShipCargoState, GameScripts::kGameAssemblyName, "", "ShipCargoState", OrvexEngine::MonoBehaviour)
{
    using Game::ShipCargoState;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipCargoState::carrying>("carrying", kState);
    c.Field<&ShipCargoState::cargoCount>("cargoCount", kState);
}
