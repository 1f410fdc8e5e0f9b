#pragma once

// What the ship-seeking creatures' triggers share: the ship's two contact layers, and the start
// of an engagement with the ship (the idle animation stopped, the motion's HandleContact started
// by name with the ship as its target).

#include <cstdint>

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
bool IsShipContactLayer(int32_t layer);
void EngageShip(CreatureHitBase& hit, OrvexEngine::GameObject* ship);
}
