/*
 * Lets the object model walk and repair the hierarchy through plain Component references. One
 * adapter object without state forwards each query; installing publishes its address, and
 * uninstalling clears the pointer only while it still holds that address, so another installed
 * adapter survives.
 */
#include "Runtime/SceneGraph/TransformHierarchyBinding.h"

#include "Runtime/ObjectModel/TransformHierarchyAccess.h"
#include "Runtime/SceneGraph/MergeTransform.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
class SceneGraphTransformHierarchy : public TransformHierarchyAccess
{
public:
    Component* GetParent(Component& transform) override { return AsTransform(transform)->GetParent(); }
    int GetChildCount(Component& transform) override { return AsTransform(transform)->GetChildrenCount(); }
    Component* GetChild(Component& transform, int index) override
    {
        Transform* parent = AsTransform(transform);
        // Transform::GetChild indexes without a bounds check; with 3 children, -1 and 3 give null
        // here.
        if (index < 0 || index >= parent->GetChildrenCount())
            return nullptr;
        return &parent->GetChild(index);
    }
    int EnsureUniqueTransform(GameObject& gameObject, bool addedIsTransform, bool force) override
    {
        return ::EnsureUniqueTransform(gameObject, addedIsTransform, force);
    }

private:
    // An unchecked downcast, so the component must be a Transform or derive from it.
    static Transform* AsTransform(Component& component) { return static_cast<Transform*>(&component); }
};

SceneGraphTransformHierarchy gSceneGraphTransformHierarchy;
}

void InstallTransformHierarchyBinding()
{
    SetTransformHierarchyAccess(&gSceneGraphTransformHierarchy);
}

void UninstallTransformHierarchyBinding()
{
    if (GetTransformHierarchyAccess() == &gSceneGraphTransformHierarchy)
        SetTransformHierarchyAccess(nullptr);
}
