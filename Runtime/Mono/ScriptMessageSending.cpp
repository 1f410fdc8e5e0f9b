/*
 * Calls a named method on the script components of one game object, then, in the wider forms, on
 * its ancestors or recursively on its subtree. Both wider forms begin with SendMessageToGameObject
 * and fold its result into their own. A receiver may destroy the objects being walked, so instance
 * IDs are carried across the calls and looked up again before a walk goes on.
 */
#include "Runtime/Mono/ScriptMessageSending.h"

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"

bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActiveInHierarchy())
        return false;
    // Taken before the first call, because the reference can't be read once a receiver has
    // destroyed the object.
    const int gameObjectID = gameObject.GetInstanceID();
    bool called = false;
    // Receivers may add or remove components: the count is read again before every step.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component* component = gameObject.GetComponentAtIndex(index);
        // The class ID must equal MonoBehaviour's exactly, which is what makes the static_cast
        // below valid.
        if (component == nullptr || component->GetClassID() != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(component);
        if (!behaviour->HasInstance())
            continue;
        ScriptingMethodHandle method = behaviour->FindMethod(methodName);
        if (method.IsEmpty())
            continue;
        behaviour->CallMethodWithArgument(method, argument);
        called = true;
        // A destroyed game object has no component list left to index, so the loop ends; the
        // answer is true because a receiver has just run.
        if (Object::IDToPointer(gameObjectID) == nullptr)
            return true;
    }
    return called;
}

bool SendMessageUpwardsImplementation(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    const int startID = gameObject.GetInstanceID();
    bool called = SendMessageToGameObject(gameObject, methodName, argument);
    GameObject* current = static_cast<GameObject*>(Object::IDToPointer(startID));
    Transform* transform = current != nullptr ? GetTransformOf(*current) : nullptr;
    // Starts at the parent, since the object itself has had its message. If that call destroyed
    // the start object, transform is null and the body never runs.
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr; parent = parent->GetParent())
    {
        GameObject* ancestor = parent->GetGameObject();
        if (ancestor == nullptr)
            break;
        // Read the next parent before the call: a receiver may destroy this ancestor.
        const int ancestorID = parent->GetInstanceID();
        called |= SendMessageToGameObject(*ancestor, methodName, argument);
        // The loop step calls GetParent on this transform, so the walk has to end once it no
        // longer exists.
        if (Object::IDToPointer(ancestorID) == nullptr)
            break;
    }
    return called;
}

bool BroadcastMessageImplementation(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    const int gameObjectID = gameObject.GetInstanceID();
    bool called = SendMessageToGameObject(gameObject, methodName, argument);
    GameObject* current = static_cast<GameObject*>(Object::IDToPointer(gameObjectID));
    Transform* transform = current != nullptr ? GetTransformOf(*current) : nullptr;
    if (transform == nullptr)
        return called;
    // The children are taken before any of them is visited: a receiver may destroy or move them.
    dynamic_array<int> children(kMemTempAlloc);
    children.reserve(size_t(transform->GetChildrenCount()));
    for (int index = 0; index < transform->GetChildrenCount(); ++index)
        if (GameObject* child = transform->GetChild(index).GetGameObject())
            children.push_back(child->GetInstanceID());
    // Each ID is resolved just before its turn, so a child destroyed by an earlier sibling's
    // receiver is skipped. With children A and B, A's whole subtree is served before B.
    for (int childID : children)
        if (auto* child = dynamic_cast<GameObject*>(Object::IDToPointer(childID)))
            called |= BroadcastMessageImplementation(*child, methodName, argument);
    return called;
}
