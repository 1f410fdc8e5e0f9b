/*
 * Turns native 2D physics results into managed objects: a contact record becomes one collision
 * object, and a run of query hits becomes an array. Both builders first go through a shared cache
 * of managed classes, which is filled lazily and is also refilled or emptied through callbacks
 * registered with the scripting side. They then write plain structs straight into managed memory,
 * so those structs have to match the managed classes field for field.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DScripting.h"

#include <cstring>

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collision2DView.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
constexpr const char* kEngineAssemblyName = "OrvexEngine.dll";

Physics2DScriptingClasses gClasses;
bool gFilled = false;
bool gCallbacksRegistered = false;

// Sets the flag even when an optional class was not found, so a null entry is kept until the next
// fill instead of being looked up again on each call.
void FillPhysics2DScriptingClasses()
{
    gClasses.collision2D = RequireScriptingClass(kEngineAssemblyName, "OrvexEngine", "Collision2D");
    gClasses.contactPoint2D = FindScriptingClass(kEngineAssemblyName, "OrvexEngine", "ContactPoint2D");
    gClasses.raycastHit2D = FindScriptingClass(kEngineAssemblyName, "OrvexEngine", "RaycastHit2D");
    gFilled = true;
}

void ClearPhysics2DScriptingClasses()
{
    gClasses = Physics2DScriptingClasses();
    gFilled = false;
}

ScriptingObjectPtr WrapperOf(Object* object)
{
    return object != nullptr ? GetOrCreateManagedWrapper(object) : nullptr;
}

// An empty array has no element 0 to take the address of, so a count of 0 gives null; the callers'
// loops then run zero times and never touch it.
template <class T>
T* ElementsOf(ScriptingArrayPtr array, int32_t count)
{
    return count > 0 ? static_cast<T*>(ScriptingArrayElementAddress(array, 0, int32_t(sizeof(T)))) : nullptr;
}
}  // namespace

const Physics2DScriptingClasses& GetPhysics2DScriptingClasses()
{
    // Registration happens once, while filling can happen many times: the clear callback resets
    // gFilled, and the next call here looks the classes up again. The returned reference is to the
    // shared cache, so its pointers change with a refill.
    if (!gCallbacksRegistered)
    {
        gCallbacksRegistered = true;
        RegisterScriptingClassCacheCallbacks(&FillPhysics2DScriptingClasses, &ClearPhysics2DScriptingClasses);
    }
    if (!gFilled)
        FillPhysics2DScriptingClasses();
    return gClasses;
}

void* CreateCollision2DFromRecord(const ContactRecord2D* record)
{
    const Physics2DScriptingClasses& classes = GetPhysics2DScriptingClasses();
    if (record == nullptr || classes.collision2D == nullptr)
        return nullptr;
    const Collision2DView view = ViewCollision2D(*record);
    ScriptingObjectPtr rigidbody = WrapperOf(view.rigidbody);
    ScriptingObjectPtr collider = WrapperOf(view.collider);
    ScriptingObjectPtr otherCollider = WrapperOf(view.otherCollider);
    // Keeps the count within 0 to 2, because it sizes the array and indexes record->points: a
    // reported 3 becomes 2, and -1 becomes 0.
    const int32_t count = view.contactCount < 0 ? 0 : (view.contactCount > 2 ? 2 : view.contactCount);
    // Without the contact class the collision carries no contact array.
    ScriptingArrayPtr contacts = nullptr;
    if (classes.contactPoint2D != nullptr)
    {
        contacts = ScriptingArrayNew(classes.contactPoint2D, int32_t(sizeof(ManagedContactPoint2D)), uintptr_t(count));
        if (contacts == nullptr)
            return nullptr;
        ManagedContactPoint2D* points = ElementsOf<ManagedContactPoint2D>(contacts, count);
        // Only the position differs between the points; the normal and both wrappers are resolved
        // once and shared.
        for (int32_t i = 0; i < count; ++i)
            points[i] = ManagedContactPoint2D{record->points[i], view.normal, collider, otherCollider};
    }
    ScriptingObjectPtr collision = ScriptingObjectNew(classes.collision2D);
    if (collision == nullptr)
        return nullptr;
    ManagedCollision2DFields fields{rigidbody, collider, contacts, view.relativeVelocity, uint8_t(view.enabled ? 1 : 0)};
    // The fields begin directly after the object header, hence the offset by its size. The order
    // of members in ManagedCollision2DFields therefore decides which managed field receives which
    // value.
    std::memcpy(reinterpret_cast<char*>(collision) + sizeof(XelcorObject), &fields, sizeof(fields));
    return collision;
}

ScriptingArrayPtr CreateRaycastHit2DArray(const RaycastHit2D* hits, int count)
{
    ScriptingClassPtr hitClass = GetPhysics2DScriptingClasses().raycastHit2D;
    if (hitClass == nullptr)
        return nullptr;
    // Null hits or a negative count give an empty array, so a null result means that the class is
    // missing or the allocation failed.
    if (count < 0 || hits == nullptr)
        count = 0;
    ScriptingArrayPtr array = ScriptingArrayNew(hitClass, int32_t(sizeof(ManagedRaycastHit2D)), uintptr_t(count));
    if (array == nullptr)
        return nullptr;
    ManagedRaycastHit2D* elements = ElementsOf<ManagedRaycastHit2D>(array, count);
    // Copied member by member although both records have the same size, because the collider slot
    // must hold a managed wrapper and not the native pointer.
    for (int i = 0; i < count; ++i)
        elements[i] = ManagedRaycastHit2D{hits[i].centroid, hits[i].point,    hits[i].normal,
                                          hits[i].distance, hits[i].fraction, WrapperOf(hits[i].collider)};
    return array;
}
