#pragma once

// Quillomar.CollisionTargetTracker: tracks the targetables in solid contact with its own
// collider. Contacts only edit collisionTargets; every read of the targets computes them from it,
// in contact order, unsorted, without the destroyed or inactive ones.
//
// A contact that ends is dropped one frame later, unless the same object begins a contact again
// in that time: a body that bounces within a frame stays listed.

#include "Game/Kit/Targeting/TargetTracker.h"

namespace OrvexEngine
{
struct Collider;
struct Collider2D;
struct Collision;
struct Collision2D;
}

namespace Quillomar
{
struct CollisionTargetTracker : TargetTracker
{
    TargetList* collisionTargets;
    OrvexEngine::Collider* ownCollider;
    OrvexEngine::Collider2D* ownCollider2D;
    // The listed targets whose contact has ended and whose removal waits for the next frame.
    TargetList* endingTargets;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // Raises when there is no collider or when it is a trigger.
    void Awake();
    void OnCollisionEnter(OrvexEngine::Collision* collision);
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
    void OnCollisionExit(OrvexEngine::Collision* collision);
    void OnCollisionExit2D(OrvexEngine::Collision2D* collision);
    void OnContactBegin(OrvexEngine::GameObject* other);
    void OnContactEnd(OrvexEngine::GameObject* other);
    // Computed on every read; raises OnPostSort with the truncated list, never OnTargetsChanged.
    TargetList* get_Targets();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunRemoveAfterFrame(CollisionTargetTracker* self, Target ended);
};
}
