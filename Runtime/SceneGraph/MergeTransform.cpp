/*
 * Repairs a game object's component list so that a single transform remains, folding the hierarchy
 * links of duplicates into the survivor. EnsureUniqueTransform walks the list once, keeping a
 * current survivor; MergeTransform moves a loser's links over, and RemoveAndDeleteTransform then
 * takes the loser out. Merging has to come before deletion, because the parent and the children
 * still point at the loser until then. An object with no transform gets a fresh one through
 * AddMissingTransform.
 */
#include "Runtime/SceneGraph/MergeTransform.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
bool IsTransformComponentClass(int classID)
{
    return classID == kClassIDTransform || classID == kClassIDRectTransform;
}

void RemoveAndDeleteTransform(GameObject& gameObject, Transform& transform)
{
    // The list entry goes before the object does, so the component list never holds a deleted
    // pointer.
    int index = gameObject.GetComponentIndex(&transform);
    if (index >= 0)
        gameObject.RemoveComponentAtIndex(index);
    DeleteObject(&transform);
}

Transform* AddMissingTransform(GameObject& gameObject)
{
    Object* created = Object::Produce(kClassIDTransform, 0, gameObject.GetMemoryLabel(), kCreateObjectDefault);
    Transform* transform = dynamic_cast<Transform*>(created);
    if (transform == nullptr)
        return nullptr;
    transform->Reset();
    gameObject.AddComponentInternal(transform);
    return transform;
}
}

void MergeTransform(Transform& source, Transform& target, bool copyLocalValues)
{
    target.m_HasChangeListener = source.m_HasChangeListener;
    TransformChangeVersion::Advance();
    ComponentListVersion::Advance();

    if (Transform* parent = source.m_Father)
    {
        source.m_Father = nullptr;
        Transform::iterator entry = parent->FindChild(&source);
        if (entry != parent->end())
        {
            // A target that already has a parent keeps it, and the source's entry is dropped.
            // Otherwise the target takes over the source's slot, which preserves the sibling
            // order: [A, source, B] becomes [A, target, B].
            if (target.m_Father != nullptr)
            {
                parent->RemoveChild(&source);
            }
            else
            {
                *entry = &target;
                target.RemoveFromSceneRoots();
                target.m_Father = parent;
            }
        }
    }

    for (size_t i = 0; i < source.m_Children.size(); ++i)
    {
        Transform* child = source.m_Children[i];
        // Children the target already lists are skipped, so none appears twice; the others follow
        // the target's own children.
        if (child == nullptr || target.FindChild(child) != target.end())
            continue;
        target.m_Children.push_back(child);
        child->m_Father = &target;
    }
    source.m_Children.FreeStorage();

    if (!copyLocalValues)
        return;
    target.m_LocalPosition = source.m_LocalPosition;
    if (target.GetClassID() == kClassIDRectTransform)
        static_cast<RectTransform&>(target).SetAnchoredPosition(
            Vector2f(source.m_LocalPosition.x, source.m_LocalPosition.y));
    target.m_LocalRotation = source.m_LocalRotation;
    target.m_LocalScale = source.m_LocalScale;
    TransformChangeVersion::Advance();
    target.OrIntoPendingChangeMask(kTransformPositionRotationScaleChanged);
    target.RecalculateScaleType();
}

int EnsureUniqueTransform(GameObject& gameObject, bool addedIsTransform, bool force)
{
    Transform* kept = nullptr;
    int found = 0;
    bool mixedKindsMerged = false;
    // The index advances only past entries that stay. After a removal, the next entry has already
    // moved into slot i.
    for (int i = 0; i < gameObject.GetComponentCount();)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !IsTransformComponentClass(component->GetClassID()))
        {
            ++i;
            continue;
        }
        Transform* transform = static_cast<Transform*>(component);
        ++found;
        if (kept == nullptr)
        {
            kept = transform;
            ++i;
            continue;
        }
        if (!force && gameObject.IsPersistent())
            return found;

        // Local values are copied at the first meeting of two kinds and not again. With
        // [Transform, RectTransform, Transform] and addedIsTransform clear, the first gives its
        // values to the RectTransform, the third gives just its links, and 3 is returned.
        if (transform->GetClassID() == kept->GetClassID() || mixedKindsMerged)
        {
            MergeTransform(*transform, *kept, false);
            RemoveAndDeleteTransform(gameObject, *transform);
            continue;
        }
        mixedKindsMerged = true;
        if (kept->GetClassID() == kClassIDRectTransform && !addedIsTransform)
        {
            MergeTransform(*transform, *kept, true);
            RemoveAndDeleteTransform(gameObject, *transform);
            continue;
        }
        // The kept one sits before this entry: its removal moves this one down to i - 1.
        MergeTransform(*kept, *transform, true);
        RemoveAndDeleteTransform(gameObject, *kept);
        kept = transform;
    }

    if (kept == nullptr)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!",
                          gameObject.GetInstanceID());
        kept = AddMissingTransform(gameObject);
        if (kept == nullptr)
            return found;
    }
    // The index is looked up again because removals may have shifted the kept entry.
    gameObject.MoveComponentEntryToFront(gameObject.GetComponentIndex(kept));
    return found;
}
