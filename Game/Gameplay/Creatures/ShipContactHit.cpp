/*
 * Turns trigger events into calls on the motion script: a ship entering stops the animation and
 * starts the contact routine, and a shot is passed on as a threat. The motion's engaged flag links
 * the two events, set on entry and cleared on exit.
 */
#include "Game/Gameplay/Creatures/ShipContactHit.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShipContactHit, GameScripts::kGameAssemblyName, "", "ShipContactHit", Game::CreatureHitBase)
{
    using Game::ShipContactHit;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&ShipContactHit::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&ShipContactHit::OnTriggerExit2D>("OnTriggerExit2D");
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

bool IsShip(OrvexEngine::GameObject* object)
{
    const int32_t layer = object->get_layer();
    return layer == Names::kShipLayer || layer == Names::kShipSecondLayer;
}
}

void ShipContactHit::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* entering = NullCheck(other)->get_gameObject();
    // While engaged is set, a second ship collider coming in does not restart the routine or
    // replace the target.
    if (IsShip(entering) && !NullCheck(motion)->engaged)
    {
        NullCheck(animation)->animating = false;
        contact = true;
        animation->StopAllCoroutines();
        motion->targetInRange = true;
        motion->engaged = true;
        motion->target = entering;
        // The engine refuses to start a coroutine on an inactive object; the flags and target
        // above are set all the same.
        if (motion->get_isActiveAndEnabled())
            StartRoutineByName(motion, Names::kHandleContactRoutine);
    }
    if (entering->get_layer() == Names::kPlayerShotLayer)
        xelcor::CallVirtual<&CreatureMotionBase::ReactToThreat>(NullCheck(motion), other->get_transform()->get_position());
}

void ShipContactHit::OnTriggerExit2D(OrvexEngine::Collider2D* other)
{
    if (!IsShip(NullCheck(other)->get_gameObject()))
        return;
    contact = false;
    NullCheck(motion)->targetInRange = false;
    // The first ship collider to leave clears this, so the next one to enter engages again.
    motion->engaged = false;
}
}
