/*
 * Links root transforms into a circular list around a sentinel and holds the one installed
 * scene-root interface.
 */
#include "Runtime/SceneGraph/TransformSceneRoots.h"

#include "Runtime/SceneGraph/Transform.h"

namespace
{
TransformSceneRoots* gTransformSceneRoots = nullptr;
}

void SetTransformSceneRoots(TransformSceneRoots* roots)
{
    gTransformSceneRoots = roots;
}

TransformSceneRoots* GetTransformSceneRoots()
{
    return gTransformSceneRoots;
}

TransformRootList::~TransformRootList()
{
    // Surviving nodes must not keep pointers into the dying head; each Unlink shortens the list,
    // so the loop ends.
    while (!IsEmpty())
        Unlink(*m_Head.next);
}

void TransformRootList::PushBack(TransformRootListNode& node)
{
    if (node.IsLinked())
        return;
    node.previous = m_Head.previous;
    node.next = &m_Head;
    m_Head.previous->next = &node;
    m_Head.previous = &node;
}

void TransformRootList::Unlink(TransformRootListNode& node)
{
    if (!node.IsLinked())
        return;
    // The neighbours may be the sentinel, so first, last and sole nodes need no special case.
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}

int TransformRootList::Count() const
{
    int count = 0;
    for (const TransformRootListNode* node = m_Head.next; node != &m_Head; node = node->next)
        ++count;
    return count;
}

// Every link but the head is the base of a transform.
Transform* TransformRootList::Owner(TransformRootListNode* node) const
{
    // The head is no part of a Transform, so it must be filtered out before the downcast.
    return node == &m_Head ? nullptr : static_cast<Transform*>(node);
}
