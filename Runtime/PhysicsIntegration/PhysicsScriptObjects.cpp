/*
 * Builds the managed Collision object, with its contact array, from a native collision record. The
 * managed classes it needs sit in one lazily made cache, which the scripting layer fills and
 * clears through two callbacks. A collision request fetches that cache, fills the contact array
 * first and then the Collision that refers to it.
 */
#include "Runtime/PhysicsIntegration/PhysicsScriptObjects.h"

#include <cstddef>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/PhysicsClassCache.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"

namespace
{
PhysicsClassCache* gCache = nullptr;
bool gCallbacksRegistered = false;

void FillPhysicsClassCache()
{
    // Refilling reuses the existing block, so a reference from GetPhysicsClassCache stays valid
    // until the clear callback deletes it.
    if (gCache == nullptr)
        gCache = NewLabeled<PhysicsClassCache>(kMemScriptManager);
    gCache->clothSphereColliderPair = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "ClothSphereColliderPair");
    gCache->collision = RequireScriptingClass("OrvexEngine.dll", "OrvexEngine", "Collision");
    gCache->contactPoint = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "ContactPoint");
    gCache->controllerColliderHit = RequireScriptingClass("OrvexEngine.dll", "OrvexEngine", "ControllerColliderHit");
    gCache->raycastHit = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "RaycastHit");
}

void ClearPhysicsClassCache()
{
    DeleteLabeled(gCache, kMemScriptManager);
    gCache = nullptr;
}

// A missing object is written as instance ID 0.
int32_t InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}
}  // namespace

// The callbacks are registered on the first call only. The null test is separate because the clear
// callback can empty the cache later; the next call then looks the classes up again.
const PhysicsClassCache& GetPhysicsClassCache()
{
    if (!gCallbacksRegistered)
    {
        gCallbacksRegistered = true;
        RegisterScriptingClassCacheCallbacks(&FillPhysicsClassCache, &ClearPhysicsClassCache);
    }
    if (gCache == nullptr)
        FillPhysicsClassCache();
    return *gCache;
}

void* CreateCollisionScriptObject(CollisionRecord& record)
{
    const PhysicsClassCache& cache = GetPhysicsClassCache();
    if (cache.collision == nullptr || cache.contactPoint == nullptr)
        return nullptr;
    // The record is kept from the side of collider 0. Unflipped, "this" is collider 0 and "other"
    // is collider 1; flipped, the two swap and the normal changes sign, so (0, 1, 0) is handed out
    // as (0, -1, 0).
    const bool flipped = record.flipped;
    ScriptingArrayPtr contacts = ScriptingArrayNew(cache.contactPoint, sizeof(ManagedContactPoint), record.contacts.size());
    if (contacts == nullptr)
        return nullptr;
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const ContactPointRecord& contact = record.contacts[i];
        auto* element = static_cast<ManagedContactPoint*>(ScriptingArrayElementAddress(contacts, int32_t(i), sizeof(ManagedContactPoint)));
        element->point = contact.point;
        element->normal = flipped ? -contact.normal : contact.normal;
        element->thisColliderInstanceID = InstanceIDOf(flipped ? contact.collider1 : contact.collider0);
        element->otherColliderInstanceID = InstanceIDOf(flipped ? contact.collider0 : contact.collider1);
    }
    ScriptingObjectPtr object = ScriptingObjectNew(cache.collision);
    if (object == nullptr)
        return nullptr;
    auto* collision = reinterpret_cast<ManagedCollision*>(object);
    collision->impulse = record.impulse;
    // The sign rule is the reverse of the normal's: the unflipped side gets the negated velocity,
    // the flipped side the recorded one.
    collision->relativeVelocity = flipped ? record.relativeVelocity : -record.relativeVelocity;
    // Rigidbody and collider are those of the other party, hence index 1 when unflipped.
    collision->rigidbody = GetOrCreateManagedWrapper(flipped ? record.rigidbody0 : record.rigidbody1);
    collision->collider = GetOrCreateManagedWrapper(flipped ? record.collider0 : record.collider1);
    collision->contacts = contacts;
    return object;
}
