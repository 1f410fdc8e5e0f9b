#pragma once

// An intrusive doubly linked list of T: each T holds one node per list it can be in, so linking
// and unlinking never allocate.
template <class T>
struct Physics2DListNode
{
    Physics2DListNode* previous = nullptr;
    Physics2DListNode* next = nullptr;
    T* owner = nullptr;
    bool IsLinked() const { return previous != nullptr; }
    void Unlink()
    {
        if (!IsLinked())
            return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }
};

template <class T>
class Physics2DList
{
public:
    Physics2DList() { m_Root.previous = m_Root.next = &m_Root; }
    ~Physics2DList() { Clear(); }
    Physics2DList(const Physics2DList&) = delete;
    Physics2DList& operator=(const Physics2DList&) = delete;

    bool IsEmpty() const { return m_Root.next == &m_Root; }
    void PushBack(Physics2DListNode<T>& node)
    {
        node.Unlink();
        node.previous = m_Root.previous;
        node.next = &m_Root;
        m_Root.previous->next = &node;
        m_Root.previous = &node;
    }
    void Clear()
    {
        while (!IsEmpty())
            m_Root.next->Unlink();
    }
    // Visits each owner front to back; the visitor may unlink the node it is given.
    template <class Visitor>
    void ForEach(Visitor&& visit)
    {
        for (Physics2DListNode<T>* node = m_Root.next; node != &m_Root;)
        {
            Physics2DListNode<T>* next = node->next;
            visit(*node->owner);
            node = next;
        }
    }
    int Count() const
    {
        int count = 0;
        for (const Physics2DListNode<T>* node = m_Root.next; node != &m_Root; node = node->next)
            ++count;
        return count;
    }

private:
    Physics2DListNode<T> m_Root;
};
