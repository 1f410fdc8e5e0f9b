#pragma once

// A creature's idle patrol, on the child of its body: after `startDelay` seconds it flies its
// parent's mover left or right at `moveSpeed`, turns back every `flipInterval` seconds, and eases
// its own rotation toward the facing of the side it flies to. The engagement sensor starts and
// stops the patrol and its flips by name; the flying pursuer copies its two facings.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct PatrolSteering : OrvexEngine::MonoBehaviour
{
    float flipInterval;
    bool active;
    int32_t startDelay;
    float moveSpeed;
    OrvexEngine::Vector3 leftAngle;
    OrvexEngine::Vector3 rightAngle;
    float tiltRate;
    bool movingLeft;
    OrvexEngine::Vector3 targetAngle;
    OrvexEngine::GameObject* parentObject;

    XELCOR_MANAGED_CLASS();

    static constexpr char kPatrolRoutine[] = "Patrol";
    static constexpr char kFlipRoutine[] = "Flip";

    void Start();
    System::Collections::IEnumerator* Patrol();
    System::Collections::IEnumerator* Flip();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPatrol(PatrolSteering* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFlip(PatrolSteering* self);
    void Steer();
};
}
