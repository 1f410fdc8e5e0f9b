#pragma once

// What the ship-seeking creatures' triggers share: the ship's two contact layers, the start
// of an engagement with the ship (the idle animation stopped, the motion's HandleContact started
// by name with the ship as its target) and its end when the ship leaves the trigger.

#include <cstdint>

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
bool IsShipContactLayer(int32_t layer);
void EngageShip(CreatureHitBase& hit, OrvexEngine::GameObject* ship);
// Engages a ship that enters while the motion is not engaged, and passes a threat's position to
// the motion's ReactToThreat.
void MeetShipOrThreat(CreatureHitBase& hit, OrvexEngine::Collider2D* other, bool threat);
// The ship leaving: no contact, no target in range.
void EndShipContact(CreatureHitBase& hit, OrvexEngine::Collider2D* other);
}
