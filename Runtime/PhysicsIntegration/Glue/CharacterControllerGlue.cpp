/*
 * Answers PhysX's questions and reports about character controllers. The filter decides whether
 * two controllers collide, and the hit report collects what a controller touched while moving.
 * Both get from a controller to its game object through the component kept as user data.
 */
#include "Runtime/PhysicsIntegration/Glue/CharacterControllerGlue.h"

#include "Platform/PhysX/PxShape.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/PhysicsFilterShader.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"

using namespace physx;

namespace
{
Component* ComponentOf(const PxController& controller)
{
    // The void pointer must have been stored as a Component*, since this cast cannot adjust a
    // pointer of another type.
    return static_cast<Component*>(controller.getUserData());
}

bool FirstShapeQueryData(const PxController& controller, PxFilterData& out)
{
    PxRigidActor* actor = controller.getActor();
    PxShape* shape = nullptr;
    // Asks for one shape at most; false means there is no actor or no shape, and `out` is left
    // alone.
    if (actor == nullptr || actor->getShapes(&shape, 1) == 0)
        return false;
    out = shape->getQueryFilterData();
    return true;
}

bool HandlesControllerHits(const PxController* controller)
{
    // Any missing link, from controller to game object, counts as not handling the message, so no
    // hit is recorded.
    Component* component = controller != nullptr ? ComponentOf(*controller) : nullptr;
    GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnControllerColliderHit);
}

Vector3f PositionOf(const double worldPos[3])
{
    // PhysX gives controller positions in doubles; far from the origin the float loses detail, so
    // 16777217 becomes 16777216.
    return Vector3f(float(worldPos[0]), float(worldPos[1]), float(worldPos[2]));
}
}  // namespace

bool ControllerFilterCallback::filter(const PxController& a, const PxController& b)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Component* first = ComponentOf(a);
    Component* second = ComponentOf(b);
    if (manager != nullptr && first != nullptr && second != nullptr && first->GetGameObject() != nullptr &&
        second->GetGameObject() != nullptr)
    {
        const std::vector<uint32_t>& matrix = manager->GetLayerCollisionMatrix();
        // The mask keeps the layer within 0 to 31, so the shift below stays inside 32 bits.
        const uint32_t layerA = first->GetGameObject()->GetLayer() & 31;
        const uint32_t layerB = second->GetGameObject()->GetLayer() & 31;
        if (layerA < matrix.size() && (matrix[layerA] & (1u << layerB)) == 0)
            return false;
    }
    PxFilterData dataA, dataB;
    // Without shape data there are no ignore sets to consult, so the pair collides.
    if (!FirstShapeQueryData(a, dataA) || !FirstShapeQueryData(b, dataB))
        return true;
    if (manager != nullptr && manager->GetIgnoreCollision(int(dataA.word0 & 0xFF), int(dataB.word0 & 0xFF)))
        return false;
    return !IsCollisionPairIgnored(dataA, dataB);
}

void ControllerHitReport::onShapeHit(const PxControllerShapeHit& hit)
{
    if (!HandlesControllerHits(hit.controller) || hit.shape == nullptr)
        return;
    // Hits pile up in order of arrival; nothing here empties the list.
    hits.push_back(Hit{static_cast<Collider*>(hit.shape->userData), PositionOf(hit.worldPos), FromPx(hit.worldNormal),
                       FromPx(hit.dir), hit.length});
}

void ControllerHitReport::onControllerHit(const PxControllersHit& hit)
{
    if (!HandlesControllerHits(hit.controller) || hit.other == nullptr)
        return;
    // The other controller's component may not be a Collider, in which case the hit is still
    // recorded with a null collider.
    hits.push_back(Hit{dynamic_cast<Collider*>(ComponentOf(*hit.other)), PositionOf(hit.worldPos), FromPx(hit.worldNormal),
                       FromPx(hit.dir), hit.length});
}
