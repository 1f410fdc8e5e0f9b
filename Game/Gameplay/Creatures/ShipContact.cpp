/*
 * Starts and ends a creature's engagement with the ship on behalf of its trigger scripts, writing
 * to the hit script and its motion. The motion's engaged flag is only read here, never set.
 */
#include "Game/Gameplay/Creatures/ShipContact.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
bool IsShipContactLayer(int32_t layer) { return layer == Names::kShipLayer || layer == Names::kShipSecondLayer; }

void EngageShip(CreatureHitBase& hit, OrvexEngine::GameObject* ship)
{
    CreatureAnimationBase* animation = xelcor::NullCheck(hit.animation);
    animation->animating = false;
    animation->StopAllCoroutines();
    CreatureMotionBase* motion = xelcor::NullCheck(hit.motion);
    // Range and target are written before the routine starts, because a coroutine runs up to its
    // first yield inside the start call.
    motion->targetInRange = true;
    motion->target = ship;
    StartRoutineByName(motion, Names::kHandleContactRoutine);
}

void MeetShipOrThreat(CreatureHitBase& hit, OrvexEngine::Collider2D* other, bool threat)
{
    OrvexEngine::GameObject* entering = xelcor::NullCheck(other)->get_gameObject();
    if (IsShipContactLayer(entering->get_layer()) && !xelcor::NullCheck(hit.motion)->engaged)
        EngageShip(hit, entering);
    // Tested apart from the ship, so one collider can cause both, with the engagement first.
    if (threat)
        xelcor::CallVirtual<&CreatureMotionBase::ReactToThreat>(xelcor::NullCheck(hit.motion), other->get_transform()->get_position());
}

void EndShipContact(CreatureHitBase& hit, OrvexEngine::Collider2D* other)
{
    // Other colliders, such as shots, can leave the trigger without ending the contact.
    if (!IsShipContactLayer(xelcor::NullCheck(other)->get_gameObject()->get_layer()))
        return;
    hit.contact = false;
    xelcor::NullCheck(hit.motion)->targetInRange = false;
}
}
