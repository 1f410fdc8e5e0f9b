#pragma once

// A trigger that hands its owner the first hazard target it meets while the owner is not locked.
// The owner may be any component with a bool `locked` and a transform field `sensedTarget`; they
// are reached by name, so an owner without them fails the message with a null reference.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct TargetSensor : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Component* owner;

    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
