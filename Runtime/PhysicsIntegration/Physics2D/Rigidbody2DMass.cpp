/*
 * Works out a dynamic body's mass, centre and rotational inertia from its fixtures, hands them to
 * Box2D, and holds frozen positions with joints to the ground body. ResetBodyMassData sums the
 * fixtures, sets the mass data and then has RebuildRigidbody2DConstraints renew the joints,
 * because they are anchored at the centre of mass. That function calls back into the reset when
 * the fixed-rotation flag flips; on the second entry the flag already matches, so the recursion
 * ends there.
 */
#include <cmath>

#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
struct MassSum2D
{
    float mass = 0.0f;
    b2Vec2 weightedCentre = b2Vec2(0.0f, 0.0f);
    float inertia = 0.0f;
    int fixtures = 0;
};

// Finds the fixture in its collider's list and writes at the same index of the cache, so the two
// arrays must run parallel; the loop stops at the shorter one.
void CacheFixtureMass(b2Fixture& fixture, const b2MassData& massData)
{
    Collider2D* collider = GetCollider2DOfFixture(&fixture);
    if (collider == nullptr)
        return;
    const dynamic_array<b2Fixture*>& fixtures = collider->GetFixtures();
    dynamic_array<b2MassData>& cache = collider->GetFixtureMassCache();
    for (size_t i = 0; i < fixtures.size() && i < cache.size(); ++i)
        if (fixtures[i] == &fixture)
            cache[i] = massData;
}

MassSum2D SumFixtureMasses(b2Body& body)
{
    MassSum2D sum;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        if (fixture->GetDensity() == 0.0f || fixture->IsSensor())
            continue;
        b2MassData massData;
        fixture->GetMassData(&massData);
        CacheFixtureMass(*fixture, massData);
        sum.mass += massData.mass;
        sum.weightedCentre += massData.mass * massData.center;
        sum.inertia += massData.I;
        ++sum.fixtures;
    }
    return sum;
}

b2Joint* CreateConstraintJoint(b2World& world, b2Body& ground, b2Body& body, const b2Vec2& axis)
{
    b2WheelJointDef definition;
    definition.Initialize(&ground, &body, body.GetWorldCenter(), axis);
    // Colliders without a rigidbody sit on the ground body; without this flag the joint would keep
    // the body from colliding with them.
    definition.collideConnected = true;
    definition.enableMotor = false;
    definition.maxMotorTorque = 0.0f;
    definition.motorSpeed = 0.0f;
    definition.enableLimit = false;
    // A spring of 0 Hz: the body slides freely along the axis.
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    return world.CreateJoint(&definition);
}
}  // namespace

void ResetBodyMassData(b2Body& body)
{
    Rigidbody2D* rigidbody = GetRigidbody2DOfBody(&body);
    if (body.GetType() != b2_dynamicBody || rigidbody == nullptr)
        return;
    const MassSum2D sum = SumFixtureMasses(body);
    float total = 1.0f;
    b2Vec2 centre(0.0f, 0.0f);
    if (sum.fixtures > 0)
    {
        if (sum.mass > 0.0f)
        {
            total = sum.mass;
            centre = (1.0f / sum.mass) * sum.weightedCentre;
        }
        else
        {
            // Counted fixtures whose masses add up to 0 leave nothing to divide by, so total keeps
            // its 1.
            centre = sum.weightedCentre;
        }
    }
    if (rigidbody->m_UseAutoMass)
    {
        // Overwriting total as well makes mass / total equal 1 below, so the fixtures' inertia
        // goes through unscaled.
        total = ClampOrLower2D(total, 1e-4f, 1e6f);
        rigidbody->m_Mass = total;
    }
    const float mass = rigidbody->m_Mass;
    b2MassData massData;
    massData.mass = mass;
    massData.center = centre;
    massData.I = 0.0f;
    if (!body.IsFixedRotation())
    {
        // The library subtracts m·|c|² to get the inertia about the centre; what it keeps is
        // then (m/g)·(J − g·|c|²), or 1 without rotational inertia from the fixtures.
        const float centreSquared = b2Dot(centre, centre);
        // With a set mass of 10, fixtures of mass 2, inertia 3 and |c|² = 0.25 this gives 15; the
        // library then keeps 15 - 2.5 = 12.5.
        massData.I = sum.inertia > 0.0f ? (mass / total) * sum.inertia : 1.0f + mass * centreSquared;
    }
    b2World* world = GetWorld2D();
    // Box2D allows no mass or joint changes during a step. The cache and an automatic m_Mass are
    // already written by now; the body and its joints stay as they were.
    if (world == nullptr || world->IsLocked())
        return;
    body.SetMassData(&massData);
    RebuildRigidbody2DConstraints(*rigidbody, false);
}

void RebuildRigidbody2DConstraints(Rigidbody2D& rigidbody, bool destroying)
{
    b2Body* body = rigidbody.m_Body;
    b2World* world = GetWorld2D();
    if (body == nullptr || world == nullptr || world->IsLocked())
        return;
    const bool fixedRotation = (rigidbody.m_Constraints & kFreezeRotation) != 0;
    if (body->IsFixedRotation() != fixedRotation)
    {
        // The library resets the mass its own way on this change; the engine's reset follows
        // and rebuilds the joints itself.
        body->SetFixedRotation(fixedRotation);
        if (!destroying && body->GetType() == b2_dynamicBody)
        {
            ResetBodyMassData(*body);
            return;
        }
    }
    if (rigidbody.m_ConstraintJointX != nullptr)
        world->DestroyJoint(rigidbody.m_ConstraintJointX);
    if (rigidbody.m_ConstraintJointY != nullptr)
        world->DestroyJoint(rigidbody.m_ConstraintJointY);
    // Cleared so that a later rebuild does not destroy the same joints again.
    rigidbody.m_ConstraintJointX = nullptr;
    rigidbody.m_ConstraintJointY = nullptr;
    b2Body* ground = GetGroundBody2D();
    if (destroying || ground == nullptr)
        return;
    // The axis is the free direction: freezing x leaves sliding along (0, 1). With both flags the
    // two joints pin the centre, and rotation still depends on the fixed-rotation flag.
    if (rigidbody.m_Constraints & kFreezePositionX)
        rigidbody.m_ConstraintJointX = CreateConstraintJoint(*world, *ground, *body, b2Vec2(0.0f, 1.0f));
    if (rigidbody.m_Constraints & kFreezePositionY)
        rigidbody.m_ConstraintJointY = CreateConstraintJoint(*world, *ground, *body, b2Vec2(1.0f, 0.0f));
}
