/*
 * Turns trigger events and pool spawns into calls on the shared contact helpers and on the motion
 * script. Entering and leaving colliders go to MeetShipOrThreat and EndShipContact, while a spawn
 * clears the contact state on both sides.
 */
#include "Game/Gameplay/Creatures/GunnerHit.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/ShipContact.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::GunnerHit, GameScripts::kGameAssemblyName, "", "GunnerHit", Game::CreatureHitBase)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::GunnerHit::OnSpawned>("OnSpawned");
    c.Virtual<&Game::GunnerHit::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&Game::GunnerHit::OnTriggerExit2D>("OnTriggerExit2D");
}

namespace Game
{
void GunnerHit::OnSpawned()
{
    contact = false;
    // Called through the virtual slot, so a GunnerMotion also stops its coroutines and cannot
    // shoot until the next contact.
    xelcor::CallVirtual<&CreatureMotionBase::ResetState>(xelcor::NullCheck(motion));
}

void GunnerHit::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    // A shot is recognised by its object's layer here, not by its tag.
    MeetShipOrThreat(*this, other, xelcor::NullCheck(other)->get_gameObject()->get_layer() == Names::kPlayerShotLayer);
}

void GunnerHit::OnTriggerExit2D(OrvexEngine::Collider2D* other) { EndShipContact(*this, other); }
}
