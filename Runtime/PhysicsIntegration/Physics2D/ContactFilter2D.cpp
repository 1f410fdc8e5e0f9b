/*
 * Decides whether two fixtures may collide through a chain of vetoes: body types and sensors
 * first, then the colliders, their layers and the ignored pairs. The first veto ends the test, and
 * the null check on the colliders has to precede the calls made through them.
 */
#include "Runtime/PhysicsIntegration/Physics2D/ContactFilter2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"

namespace
{
int LayerOf(const Collider2D& collider)
{
    const GameObject* gameObject = collider.GetGameObject();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

bool IgnoresLayers(int layerA, int layerB)
{
    const std::vector<uint32_t>& matrix = GetPhysics2DSettingsValues().m_LayerCollisionMatrix;
    // Out-of-range layers are not ignored, and the bound of 32 keeps the shift below defined. Only
    // layerA's row is read: with bit 3 of row 5 clear, layers (5, 3) are ignored, while (3, 5)
    // depends on row 3.
    if (layerA < 0 || layerB < 0 || layerA >= int(matrix.size()) || layerB >= 32)
        return false;
    return (matrix[layerA] & (1u << layerB)) == 0;
}
}  // namespace

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const bool anyDynamic = fixtureA->GetBody()->GetType() == b2_dynamicBody ||
                            fixtureB->GetBody()->GetType() == b2_dynamicBody;
    if (!anyDynamic && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Collider2D* colliderA = GetCollider2DOfFixture(fixtureA);
    Collider2D* colliderB = GetCollider2DOfFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return false;
    if (!colliderA->GetEnabled() || !colliderB->GetEnabled())
        return false;
    // No effector class exists in this build, so the layer matrix always decides.
    if (IgnoresLayers(LayerOf(*colliderA), LayerOf(*colliderB)))
        return false;
    Physics2DManager* module = GetPhysics2DModule();
    // Without a module there is no ignore list to ask, so the pair collides.
    return module == nullptr || !module->IsPairIgnored(colliderA, colliderB);
}
