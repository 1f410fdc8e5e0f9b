#pragma once

// The companion's trigger sensor. A creature coming near engages the brain on it and starts the
// idle action; now and then a creature or a creature's shot makes the companion leap at it, when
// it is within 10 units of the companion's height. A lost target disengages the brain.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
struct Rigidbody2D;
}

namespace Game
{
struct CompanionBrain;
struct SoundEffectsPlayer;

struct CompanionSensor : OrvexEngine::MonoBehaviour
{
    CompanionBrain* brain;
    float leapImpulse;
    OrvexEngine::Rigidbody2D* brainBody;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* parent;
    int32_t lastLayer;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void Update();
    System::Collections::IEnumerator* Leap(OrvexEngine::Vector3 point);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLeap(CompanionSensor* self, OrvexEngine::Vector3 point);
};
}
