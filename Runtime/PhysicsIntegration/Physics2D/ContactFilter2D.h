#pragma once

#include <box2d/box2d.h>

// Which fixture pairs may collide: never two non-sensor fixtures of non-dynamic bodies, never
// a disabled collider, then the layer matrix and the ignored pairs.
class ContactFilter2D : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
