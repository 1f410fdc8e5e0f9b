#pragma once

class Component;
class GameObject;

// What game objects need of the transform hierarchy, which lives above the object model. The
// scene graph installs it at start-up; without it no transform has a parent or children and no
// transform repair runs.
class TransformHierarchyAccess
{
public:
    virtual ~TransformHierarchyAccess() = default;

    virtual Component* GetParent(Component& transform) = 0;
    virtual int GetChildCount(Component& transform) = 0;
    virtual Component* GetChild(Component& transform, int index) = 0;
    // Leaves exactly one transform, first in the list; returns how many were found before.
    virtual int EnsureUniqueTransform(GameObject& gameObject, bool addedIsTransform, bool force) = 0;
};

// Null uninstalls.
void SetTransformHierarchyAccess(TransformHierarchyAccess* access);
TransformHierarchyAccess* GetTransformHierarchyAccess();
