#pragma once

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactRecord2D.h"

// A contact record seen from the side its swapped flag names: the managed Collision2D is
// filled from this.
struct Collision2DView
{
    Rigidbody2D* rigidbody;
    Collider2D* collider;
    Collider2D* otherCollider;
    Vector2f relativeVelocity;
    Vector2f normal;
    int contactCount;
    bool enabled;
};

inline Collision2DView ViewCollision2D(const ContactRecord2D& record)
{
    if (record.swapped)
        return {record.rigidbodyB, record.colliderB, record.colliderA, -record.relativeVelocity, -record.normal,
                record.contactCount, record.enabled != 0};
    return {record.rigidbodyA, record.colliderA, record.colliderB, record.relativeVelocity, record.normal,
            record.contactCount, record.enabled != 0};
}
