/*
 * Teardown and counting both start after the sentinel head.
 */
#include "Runtime/ObjectModel/GameObjectList.h"

GameObjectList::~GameObjectList()
{
    // Unlink advances m_Head.next; nodes outliving the list keep no pointer into it.
    while (m_Head.next != nullptr)
        Unlink(*m_Head.next);
}

int GameObjectList::Count() const
{
    int count = 0;
    for (GameObjectListNode* node = m_Head.next; node != nullptr; node = node->next)
        ++count;
    return count;
}
