#pragma once

// OrvexEngine.Collider and the 3D collider shapes scripts reach: BoxCollider, SphereCollider,
// CapsuleCollider, and CharacterController, which has no members of its own here. None adds a
// field; the native collider holds every value.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Rigidbody;

struct Collider : Component
{
    XELCOR_MANAGED_CLASS();

    bool get_enabled();
    void set_enabled(bool value);
    // The body the collider is attached to, or null.
    Rigidbody* get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    // World space.
    Bounds get_bounds();
};

struct BoxCollider : Collider
{
    XELCOR_MANAGED_CLASS();

    void set_size(Vector3 value);
};

struct SphereCollider : Collider
{
    XELCOR_MANAGED_CLASS();

    float get_radius();
    void set_radius(float value);
};

struct CapsuleCollider : Collider
{
    XELCOR_MANAGED_CLASS();

    void set_radius(float value);
    void set_height(float value);
};

struct CharacterController : Collider
{
    XELCOR_MANAGED_CLASS();
};
}
