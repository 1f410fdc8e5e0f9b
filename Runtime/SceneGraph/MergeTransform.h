#pragma once

class GameObject;
class Transform;

// Moves the source's place in the hierarchy (parent link, children, listener flag) to the target,
// leaving the source with no parent and no children; with copyLocalValues the target also takes
// the source's local position, rotation and scale.
void MergeTransform(Transform& source, Transform& target, bool copyLocalValues);

// Leaves exactly one transform on the game object, first in its component list, and returns how
// many transforms the list held before. Extra transforms are merged into the kept one and deleted.
// During load repair (addedIsTransform clear) a RectTransform wins over a Transform; when a
// component is being added, the added kind wins. A persistent game object is left alone unless
// force is set. With no transform at all, one is added.
int EnsureUniqueTransform(GameObject& gameObject, bool addedIsTransform, bool force);
