#pragma once

// OrvexEngine.Collider2D and its shapes BoxCollider2D and CircleCollider2D. None adds a field;
// the native collider holds every value and clamps what it is given.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct Rigidbody2D;

struct Collider2D : Behaviour
{
    XELCOR_MANAGED_CLASS();

    bool get_isTrigger();
    void set_isTrigger(bool value);
    // The local centre offset.
    Vector2 get_offset();
    // The body the shapes hang on, else the nearest one up the hierarchy, else null.
    Rigidbody2D* get_attachedRigidbody();
};

struct BoxCollider2D : Collider2D
{
    XELCOR_MANAGED_CLASS();

    Vector2 get_size();
    // Each component is raised to at least 1e-4.
    void set_size(Vector2 value);
};

struct CircleCollider2D : Collider2D
{
    XELCOR_MANAGED_CLASS();

    float get_radius();
    // Clamped to 1e-4..1e6.
    void set_radius(float value);
};
}
