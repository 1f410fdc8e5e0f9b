/*
 * Switches a creature between PatrolSteering and FlyingPursuer, both on the `pilot` object, by
 * starting and stopping their coroutines by name. An entering target cancels a pending LoseTarget,
 * claims a slot if none is held and starts Engage; a leaving one starts LoseTarget, which restores
 * the patrol after the delay. The slot flags are the link to the pursuer, which reads them as
 * Engage runs, and the counts in CreatureTally are shared between sensors.
 */
#include "Game/Gameplay/Pursuers/EngagementSensor.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Movers/PatrolSteering.h"
#include "Game/Gameplay/Nests/CreatureTally.h"
#include "Game/Gameplay/Pursuers/ChaseEligibility.h"
#include "Game/Gameplay/Pursuers/FlyingPursuer.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::EngagementSensor, GameScripts::kGameAssemblyName, "", "EngagementSensor", OrvexEngine::MonoBehaviour)
{
    using Game::EngagementSensor;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&EngagementSensor::targetInside>("targetInside", kState);
    c.Field<&EngagementSensor::loseDelay>("loseDelay");
    c.Field<&EngagementSensor::pilot>("pilot");
    c.Field<&EngagementSensor::tallyObject>("tallyObject", kState);
    c.Field<&EngagementSensor::maxChasers>("maxChasers");
    c.Field<&EngagementSensor::maxStrafers>("maxStrafers");
    c.Field<&EngagementSensor::chaseSlot>("chaseSlot", kState);
    c.Field<&EngagementSensor::strafeSlot>("strafeSlot", kState);
    c.Method<&EngagementSensor::Start>("Start", kMethodPrivate);
    c.Method<&EngagementSensor::OnTriggerEnter>("OnTriggerEnter", kMethodPrivate);
    c.Method<&EngagementSensor::OnTriggerExit>("OnTriggerExit", kMethodPrivate);
    c.Method<&EngagementSensor::LoseTarget>(EngagementSensor::kLoseTargetRoutine);
}

namespace Game
{
namespace
{
using System::String;
using xelcor::NullCheck;

bool IsTarget(OrvexEngine::Collider* other)
{
    NullCheck(other);
    return other->CompareTag(String::FromUtf8(Names::kShipTag)) || other->CompareTag(String::FromUtf8(Names::kSecondTargetTag));
}
}

// The component is looked up again at each call, and both the pilot and its pursuer are required.
FlyingPursuer* EngagementSensor::Pursuer() { return NullCheck(NullCheck(pilot)->GetComponent<FlyingPursuer>()); }

PatrolSteering* EngagementSensor::Patrol() { return NullCheck(NullCheck(pilot)->GetComponent<PatrolSteering>()); }

void EngagementSensor::Start()
{
    tallyObject = OrvexEngine::GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kCreatureTallyTag));
    StopRoutineByName(Pursuer(), FlyingPursuer::kEngageRoutine);
    StartRoutineByName(Patrol(), PatrolSteering::kPatrolRoutine);
    targetInside = chaseSlot = strafeSlot = false;
}

void EngagementSensor::OnTriggerEnter(OrvexEngine::Collider* other)
{
    if (!IsTarget(other))
        return;
    // A target back within loseDelay cancels the countdown, so the pursuit is not cut off by an
    // earlier exit.
    StopRoutineByName(this, kLoseTargetRoutine);
    targetInside = true;
    // Claimed before Engage starts, because RunEngage picks its movement from the slot flags. A
    // creature that got no slot tries again at the next entry; one that holds a slot is not
    // counted twice.
    if (!chaseSlot && !strafeSlot)
        ClaimSlot();
    PatrolSteering* patrol = Patrol();
    StopRoutineByName(patrol, PatrolSteering::kPatrolRoutine);
    // The flip runs under its own name and needs its own stop.
    StopRoutineByName(patrol, PatrolSteering::kFlipRoutine);
    FlyingPursuer* pursuer = Pursuer();
    StartRoutineByName(pursuer, FlyingPursuer::kEngageRoutine);
    pursuer->target = other->get_gameObject();
}

void EngagementSensor::ClaimSlot()
{
    CreatureTally* tally = NullCheck(NullCheck(tallyObject)->GetComponent<CreatureTally>());
    const int32_t eligibility = NullCheck(GetComponent<ChaseEligibility>())->value;
    // With maxChasers 2 and two chasers counted, an eligible creature falls through and strafes if
    // there is room. One with a value of 0 goes straight to the strafer test. At most one flag
    // ends up set.
    if (eligibility >= 1 && tally->chasers < maxChasers)
    {
        chaseSlot = true;
        strafeSlot = false;
        ++tally->chasers;
        return;
    }
    chaseSlot = false;
    strafeSlot = tally->strafers < maxStrafers;
    if (strafeSlot)
        ++tally->strafers;
}

void EngagementSensor::OnTriggerExit(OrvexEngine::Collider* other)
{
    if (!IsTarget(other))
        return;
    // LoseTarget waits before it reads targetInside, so clearing the flag after the start is early
    // enough.
    StartRoutineByName(this, kLoseTargetRoutine);
    targetInside = false;
}

System::Collections::IEnumerator* EngagementSensor::LoseTarget() { return Routine(RunLoseTarget(this)); }

XELCOR_ITERATOR xelcor::Iterator EngagementSensor::RunLoseTarget(EngagementSensor* self)
{
    co_yield Waits::Seconds(self->loseDelay);
    if (self->targetInside)
        co_return;
    // Ends the pursuer's wander, fire and movement loops together. The slot flags stay set, so the
    // next entry resumes the same mode without a new claim.
    self->Pursuer()->StopAllCoroutines();
    StartRoutineByName(self->Patrol(), PatrolSteering::kPatrolRoutine);
}
}
