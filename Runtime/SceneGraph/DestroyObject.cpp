/*
 * Destroys components, game objects and other engine objects, either at once or through a
 * scheduler that calls back later. A request is dispatched on the object's class, and the
 * component and game object paths test their refusal rules before changing anything. A component
 * is deactivated, notified, unlinked from its game object and deleted on the spot. A game object
 * is deactivated, its subtree is notified and counted parents first, and then the subtree is
 * queued children first in one batch. Delayed requests carry an instance ID and come back through
 * the same immediate path, so the rules are tested when the call fires.
 */
#include "Runtime/SceneGraph/DestroyObject.h"

#include <string>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/ComponentRequirements.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int kClassIDAssetBundleForDestroy = 142;
constexpr int kDeactivateForDestroyMode = 2;
constexpr int kDeactivateComponentForDestroyMode = 1;

const char* const kDestroyedMultipleTimes =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";

// Null until a scheduler is installed; while it is null, delayed requests are dropped without a
// message.
DelayedDestroyScheduler gDelayedDestroyScheduler = nullptr;

bool IsBeingActivated(const GameObject& gameObject)
{
    return gameObject.IsActivating();
}

// Takes a component past all refusal rules, so callers must have tested them. Deactivate and
// WillDestroyComponent can end with the component already destroyed, which makes the reference
// dangle; after each of them only the saved instance ID is used to ask whether it still exists.
void RemoveAndDeleteComponent(Component& component, GameObject& gameObject)
{
    const int instanceID = component.GetInstanceID();
    if (gameObject.IsActiveInHierarchy())
    {
        component.Deactivate(kDeactivateComponentForDestroyMode);
        // A behaviour's OnDisable may have destroyed it already.
        if (Object::IDToPointer(instanceID) == nullptr)
            return;
    }
    component.WillDestroyComponent();
    if (Object::IDToPointer(instanceID) == nullptr)
        return;
    // Looked up only now, because the calls above may have changed the component list and shifted
    // the indices. The deletion below goes ahead even when the index is -1.
    int index = gameObject.GetComponentIndex(&component);
    if (index == -1)
        ErrorString("Component Removing internal failure");
    else
        gameObject.RemoveComponentAtIndex(index);
    DeleteObject(&component);
}

// The order of the tests matters: a component without a game object is deleted before any rule
// applies, as the rules concern its owner or its place there. Each refusal logs one error and
// returns with the component untouched.
void DestroyComponentImmediate(Component& component, bool force)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DeleteObject(&component);
        return;
    }
    if (IsImmediateDestroyForbidden())
    {
        ErrorStringObject("Destroying components immediately is not permitted during physics trigger/contact, animation "
                          "event callbacks or OnValidate. You must use Destroy instead.",
                          component.GetInstanceID());
        return;
    }
    if (gameObject->IsDestroying())
    {
        ErrorString(kDestroyedMultipleTimes);
        return;
    }
    if (IsBeingActivated(*gameObject))
    {
        ErrorStringObject("Cannot destroy Component while GameObject is being activated or deactivated.",
                          gameObject->GetInstanceID());
        return;
    }
    std::string error;
    // `force` skips this test alone; the refusals above and the RectTransform one below hold for
    // forced calls too.
    if (!force && !CanRemoveComponent(component, &error))
    {
        ErrorStringObject(error, component.GetInstanceID());
        return;
    }
    if (component.GetClassID() == kClassIDRectTransform)
    {
        ErrorStringObject(FormatString("Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                                       "object, please call 'Destroy' on the game object instead. Destroying the "
                                       "RectTransform component is not allowed.",
                                       gameObject->GetName()),
                          component.GetInstanceID());
        return;
    }
    RemoveAndDeleteComponent(component, *gameObject);
}

// Looks one level up only. A missing transform, parent or parent object counts as not being
// activated.
bool ParentIsBeingActivated(GameObject& gameObject)
{
    Transform* transform = GetTransformOf(gameObject);
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    return parentObject != nullptr && IsBeingActivated(*parentObject);
}

void DestroyGameObjectImmediate(GameObject& gameObject)
{
    if (IsImmediateDestroyForbidden())
    {
        ErrorStringObject("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                          "event callbacks or OnValidate. You must use Destroy instead.",
                          gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsDestroying())
    {
        ErrorString(kDestroyedMultipleTimes);
        return;
    }
    if (IsBeingActivated(gameObject) || ParentIsBeingActivated(gameObject))
    {
        ErrorStringObject("Cannot destroy GameObject while it is being activated or deactivated.", gameObject.GetInstanceID());
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}

void ReportActivatingDuringDestroy(GameObject& gameObject)
{
    ErrorStringObject("Cannot destroy GameObject while it is being activated or deactivated.", gameObject.GetInstanceID());
}

// Parents before children: every game object hears it is going before anything is removed.
void PrepareSubtreeForDestroy(GameObject& gameObject, int& objectCount)
{
    if (IsBeingActivated(gameObject))
    {
        ReportActivatingDuringDestroy(gameObject);
        return;
    }
    gameObject.WillDestroyGameObject();
    objectCount += gameObject.GetComponentCount() + 1;
    Transform* transform = GetTransformOf(gameObject);
    if (transform == nullptr)
        return;
    for (Transform* child : transform->GetChildren())
    {
        if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
            PrepareSubtreeForDestroy(*childObject, objectCount);
    }
}

// The worker runs the destructors later, possibly while this thread still walks the parent: a
// transform is cut from its parent here, on the main thread, before it is queued, so that no
// destructor touches a live object's child list.
void CutFromParentForBatch(Transform& transform)
{
    if (Transform* parent = transform.GetParent())
        parent->RemoveChild(&transform);
    transform.ClearParentLink();
}

// Children before their parent, so no freed object is reachable from one still queued.
void BatchSubtree(GameObject& gameObject, BatchDelete& batch)
{
    Transform* transform = GetTransformOf(gameObject);
    // An object in activation stays alive, so it is taken out of its parent, which is about to be
    // queued for deletion.
    if (IsBeingActivated(gameObject))
    {
        if (transform != nullptr)
            transform->RemoveFromParent(true);
        ReportActivatingDuringDestroy(gameObject);
        return;
    }
    if (transform != nullptr)
    {
        // A copy, because each recursive call cuts the child from this transform and so changes
        // the child list during the walk.
        std::vector<Transform*> children(transform->GetChildren().begin(), transform->GetChildren().end());
        for (Transform* child : children)
        {
            if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                BatchSubtree(*childObject, batch);
        }
        CutFromParentForBatch(*transform);
    }
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentAtIndex(i))
            AddToBatchDelete(component, batch);
    }
    // Queued after its components, since the loop above still reads the component list through it.
    AddToBatchDelete(&gameObject, batch);
}

// Passes false for `force`, so a delayed destruction obeys the component removal rule as it stands
// when the delay ends.
void DestroyDelayedCallback(Object* object)
{
    DestroyObjectImmediate(object, false);
}
}

// Null is ignored. Components and game objects are matched by derivation, asset bundles by exact
// class ID, and whatever is left is deleted directly with no rule tested. `force` reaches
// components only.
void DestroyObjectImmediate(Object* object, bool force)
{
    if (object == nullptr)
        return;
    if (object->IsDerivedFrom(kClassIDComponent))
        DestroyComponentImmediate(*static_cast<Component*>(object), force);
    else if (object->IsDerivedFrom(kClassIDGameObject))
        DestroyGameObjectImmediate(*static_cast<GameObject*>(object));
    else if (object->GetClassID() == kClassIDAssetBundleForDestroy)
        ErrorStringObject("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an AssetBundle.",
                          object->GetInstanceID());
    else
        DeleteObject(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    // Deactivation comes first, while the subtree is still whole and attached to its parent.
    gameObject.Deactivate(kDeactivateForDestroyMode);
    int objectCount = 0;
    PrepareSubtreeForDestroy(gameObject, objectCount);
    if (Transform* transform = GetTransformOf(gameObject))
        transform->RemoveFromParent(true);
    // Zero means the root itself was refused as being in activation, since any accepted object
    // counts at least one; there is then nothing to queue.
    if (objectCount == 0)
        return;
    BatchDelete batch;
    BeginBatchDelete(batch, objectCount);
    BatchSubtree(gameObject, batch);
    CommitBatchDelete(batch);
}

// Replaces the scheduler in use; null turns delayed destruction off.
void SetDelayedDestroyScheduler(DelayedDestroyScheduler scheduler)
{
    gDelayedDestroyScheduler = scheduler;
}

void DestroyObjectDelayed(Object* object, float delay)
{
    // The ID is passed on instead of the pointer, as the object may be gone before the delay ends.
    // A null object is scheduled under ID 0.
    int instanceID = object != nullptr ? object->GetInstanceID() : 0;
    if (gDelayedDestroyScheduler != nullptr)
        gDelayedDestroyScheduler(instanceID, delay, &DestroyDelayedCallback);
}
