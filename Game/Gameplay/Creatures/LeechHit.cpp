/*
 * Passes trigger events on to the contact helpers shared with the other creatures. It tells them
 * whether the collider is a player shot, and they deal with the ship and the contact state.
 */
#include "Game/Gameplay/Creatures/LeechHit.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/ShipContact.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::LeechHit, GameScripts::kGameAssemblyName, "", "LeechHit", Game::CreatureHitBase)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::LeechHit::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&Game::LeechHit::OnTriggerExit2D>("OnTriggerExit2D");
}

namespace Game
{
void LeechHit::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    // The shot is recognised by the collider's tag, where the gunner looks at the layer.
    MeetShipOrThreat(*this, other, xelcor::NullCheck(other)->CompareTag(System::String::FromUtf8(Names::kPlayerShotTag)));
}

void LeechHit::OnTriggerExit2D(OrvexEngine::Collider2D* other) { EndShipContact(*this, other); }
}
