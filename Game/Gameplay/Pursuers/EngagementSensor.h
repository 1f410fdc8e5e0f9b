#pragma once

// The switch of a flying creature between its patrol and its pursuer, on the body with the
// creature's 3D trigger. The ship or the second target entering hands the creature to the pursuer,
// aimed at what entered; on the first entry the sensor also claims an attack slot from the
// level's creature tally (chasers while fewer than `maxChasers` and the body is eligible, else
// strafers while fewer than `maxStrafers`, else none), which the creature keeps for its life. A
// target that leaves and stays away for `loseDelay` seconds sends the creature back to its patrol.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider;
}

namespace Game
{
struct FlyingPursuer;
struct PatrolSteering;

struct EngagementSensor : OrvexEngine::MonoBehaviour
{
    bool targetInside;
    float loseDelay;
    OrvexEngine::GameObject* pilot;
    OrvexEngine::GameObject* tallyObject;
    int32_t maxChasers;
    int32_t maxStrafers;
    bool chaseSlot;
    bool strafeSlot;

    XELCOR_MANAGED_CLASS();

    static constexpr char kLoseTargetRoutine[] = "LoseTarget";

    void Start();
    void OnTriggerEnter(OrvexEngine::Collider* other);
    void OnTriggerExit(OrvexEngine::Collider* other);
    System::Collections::IEnumerator* LoseTarget();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLoseTarget(EngagementSensor* self);
    void ClaimSlot();
    FlyingPursuer* Pursuer();
    PatrolSteering* Patrol();
};
}
