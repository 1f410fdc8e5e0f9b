#pragma once

// Quillomar.Target: one detected object as the trackers hand it around, a value of 64 bytes
// copied by value. Two targets are the same target when their game objects are the same engine
// object (a destroyed object equals null), whatever their other fields say: every search of the
// kit's lists goes by that equality.

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

namespace OrvexEngine
{
struct Collider;
struct Collider2D;
}

namespace Quillomar
{
struct Targetable;
struct TargetTracker;
struct EventFireController;
struct EventTrigger;

struct Target
{
    OrvexEngine::GameObject* gameObject;
    OrvexEngine::Transform* transform;
    Targetable* targetable;
    TargetTracker* targetTracker;
    EventFireController* fireController;
    EventTrigger* eventTrigger;
    OrvexEngine::Collider* collider;
    OrvexEngine::Collider2D* collider2D;

    XELCOR_MANAGED_CLASS();

    static Target Empty;

    void _ctor(OrvexEngine::Transform* source, TargetTracker* tracker);
    void _ctor(Targetable* source, TargetTracker* tracker);
    void _ctor(Target other) { *this = other; }
    static Target Of(OrvexEngine::Transform* source, TargetTracker* tracker);
    static Target Of(Targetable* source, TargetTracker* tracker);

    // Alive and active in the hierarchy.
    bool get_IsActive();
    // A value of another type raises InvalidCastException; null is never equal.
    bool Equals(System::Object* other);
    int32_t GetHashCode();
    System::String* ToString();
    static bool SameTarget(const Target& a, const Target& b);
    static bool op_Equality(Target a, Target b) { return SameTarget(a, b); }
    static bool op_Inequality(Target a, Target b) { return !SameTarget(a, b); }

private:
    void SetTracker(TargetTracker* tracker);
};
static_assert(sizeof(Target) == 64, "a target is 64 bytes");
}
