#include "Runtime/ObjectModel/GameObjectList.h"

GameObjectList::~GameObjectList()
{
    while (m_Head.next != nullptr)
        Unlink(*m_Head.next);
}

void GameObjectList::PushFront(GameObjectListNode& node)
{
    Unlink(node);
    node.previous = &m_Head;
    node.next = m_Head.next;
    if (m_Head.next != nullptr)
        m_Head.next->previous = &node;
    m_Head.next = &node;
}

void GameObjectList::Unlink(GameObjectListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    if (node.next != nullptr)
        node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}

int GameObjectList::Count() const
{
    int count = 0;
    for (GameObjectListNode* node = m_Head.next; node != nullptr; node = node->next)
        ++count;
    return count;
}
