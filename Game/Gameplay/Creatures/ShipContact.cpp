#include "Game/Gameplay/Creatures/ShipContact.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/GameNames.h"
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
    motion->targetInRange = true;
    motion->target = ship;
    StartRoutineByName(motion, Names::kHandleContactRoutine);
}
}
