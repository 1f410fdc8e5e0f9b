/*
 * Passes trigger events to the shared contact functions and hands player shots to the motion as
 * threats.
 */
#include "Game/Gameplay/Creatures/ShipContactHitB.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/ShipContact.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShipContactHitB, GameScripts::kGameAssemblyName, "", "ShipContactHitB", Game::CreatureHitBase)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::ShipContactHitB::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&Game::ShipContactHitB::OnTriggerExit2D>("OnTriggerExit2D");
}

namespace Game
{
void ShipContactHitB::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    const int32_t layer = xelcor::NullCheck(other)->get_gameObject()->get_layer();
    // The motion's engaged flag is not asked here, unlike in MeetShipOrThreat, so each ship
    // collider that enters stops the animation and starts the contact routine again.
    if (IsShipContactLayer(layer))
        EngageShip(*this, other->get_gameObject());
    // The virtual call reaches the reaction of the motion's actual class, with the shot's position
    // at the moment of entry.
    if (layer == Names::kPlayerShotLayer)
        xelcor::CallVirtual<&CreatureMotionBase::ReactToThreat>(xelcor::NullCheck(motion), other->get_transform()->get_position());
}

// Clears the contact and range flags but stops no coroutine.
void ShipContactHitB::OnTriggerExit2D(OrvexEngine::Collider2D* other) { EndShipContact(*this, other); }
}
