/*
 * Maintains links between a list and a node, or between two lists, that either side can cut
 * without searching. Both ends record where the other sits, so adding, removing and clearing must
 * change the two sides together. Messages use the same entries to find the owner on the far side
 * of each link.
 */
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/Object.h"

void TwoWayLinkNode::Clear()
{
    // RemoveAt drops only the list's entry and leaves this node's fields alone, so they are reset
    // afterwards.
    if (m_List != nullptr)
        m_List->RemoveAt(size_t(m_Index));
    m_List = nullptr;
    m_Index = -1;
}

void TwoWayLinkList::AddNode(TwoWayLinkNode& node)
{
    // A node sits in one list at a time. Unlinking first also keeps the index below right when the
    // node was already in this list.
    node.Clear();
    node.m_List = this;
    node.m_Index = int32_t(m_Entries.size());
    m_Entries.push_back(Entry{&node, -1});
}

void TwoWayLinkList::AddList(TwoWayLinkList& other)
{
    int32_t ownCountBefore = int32_t(m_Entries.size());
    // With 2 entries here and 5 in the other list, entry 2 here stores 5 and entry 5 there stores
    // 2.
    m_Entries.push_back(Entry{&other, int32_t(other.m_Entries.size())});
    // Linking a list to itself puts both entries here: each back-index must name the other.
    if (&other == this)
    {
        m_Entries[size_t(ownCountBefore)].index = ownCountBefore + 1;
        m_Entries.push_back(Entry{this, ownCountBefore});
        return;
    }
    other.m_Entries.push_back(Entry{this, ownCountBefore});
}

// Needs an index below Count(). Only this side's entry goes; the caller deals with the link's
// other end. Removing entry 1 of 4 moves entry 3 into place 1 and tells its other side so.
void TwoWayLinkList::RemoveAt(size_t index)
{
    size_t last = m_Entries.size() - 1;
    if (index != last)
    {
        Entry moved = m_Entries[last];
        m_Entries[index] = moved;
        if (moved.index == -1)
            static_cast<TwoWayLinkNode*>(moved.other)->m_Index = int32_t(index);
        else
            static_cast<TwoWayLinkList*>(moved.other)->m_Entries[size_t(moved.index)].index = int32_t(index);
    }
    m_Entries.pop_back();
}

void TwoWayLinkList::Clear()
{
    // Taking entries from the end keeps every remaining back-index valid while the other
    // sides are unlinked one by one.
    while (!m_Entries.empty())
    {
        size_t last = m_Entries.size() - 1;
        Entry entry = m_Entries[last];
        if (entry.index == -1)
        {
            TwoWayLinkNode* node = static_cast<TwoWayLinkNode*>(entry.other);
            node->m_List = nullptr;
            node->m_Index = -1;
            m_Entries.pop_back();
            continue;
        }
        TwoWayLinkList* other = static_cast<TwoWayLinkList*>(entry.other);
        m_Entries.pop_back();
        if (other != this)
            other->RemoveAt(size_t(entry.index));
        else if (size_t(entry.index) < m_Entries.size())
            RemoveAt(size_t(entry.index));
    }
    // A borrowed array is only forgotten; an owned one gives its memory back.
    if (m_Entries.owns_external())
        m_Entries.clear();
    else
        m_Entries = dynamic_array<Entry>(m_Entries.label());
}

Object* TwoWayLinkList::OwnerOfEntry(const Entry& entry) const
{
    if (entry.index == -1)
        return static_cast<const TwoWayLinkNode*>(entry.other)->GetOwner();
    return static_cast<const TwoWayLinkList*>(entry.other)->GetOwner();
}

void TwoWayLinkList::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    if (!HasMessageHandler())
        return;
    MessageHandler& handler = GetMessageHandler();
    for (size_t index = m_Entries.size(); index-- > 0;)
    {
        if (index >= m_Entries.size())
        {
            // The loop's own decrement follows: at index 5 with 3 entries left, this sets 3 and
            // the walk resumes at entry 2.
            index = m_Entries.size();
            continue;
        }
        Object* owner = OwnerOfEntry(m_Entries[index]);
        if (owner != nullptr && handler.WillHandleMessage(owner, owner->GetClassID(), message))
            handler.Deliver(owner, owner->GetClassID(), message.messageIndex, data);
    }
}
