#pragma once

// A link of a doubly linked list whose nodes live in their owners: linking and unlinking never
// allocate. The list is a sentinel link.
template <class T>
class IntrusiveLink
{
public:
    IntrusiveLink() = default;
    explicit IntrusiveLink(T* owner) : m_Owner(owner) {}
    IntrusiveLink(const IntrusiveLink&) = delete;
    IntrusiveLink& operator=(const IntrusiveLink&) = delete;
    ~IntrusiveLink() { Unlink(); }

    void SetOwner(T* owner) { m_Owner = owner; }
    T* Owner() const { return m_Owner; }
    bool IsLinked() const { return m_Next != nullptr; }
    IntrusiveLink* Next() const { return m_Next; }

    // This link is the list's sentinel: appends the node at its end.
    void PushBack(IntrusiveLink& node)
    {
        node.Unlink();
        if (m_Next == nullptr)
            m_Next = m_Previous = this;
        node.m_Previous = m_Previous;
        node.m_Next = this;
        m_Previous->m_Next = &node;
        m_Previous = &node;
    }
    void Unlink()
    {
        if (m_Next == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Next = m_Previous = nullptr;
    }
    // Sentinel: every node leaves the list.
    void Clear()
    {
        while (m_Next != nullptr && m_Next != this)
            m_Next->Unlink();
        m_Next = m_Previous = nullptr;
    }
    // Sentinel: calls function(owner) for each node, in order; the function may unlink its node.
    template <class Function>
    void ForEach(Function&& function)
    {
        if (m_Next == nullptr)
            return;
        for (IntrusiveLink* node = m_Next; node != this;)
        {
            IntrusiveLink* next = node->m_Next;
            function(*node->m_Owner);
            node = next;
        }
    }
    bool Empty() const { return m_Next == nullptr || m_Next == this; }

private:
    T* m_Owner = nullptr;
    IntrusiveLink* m_Previous = nullptr;
    IntrusiveLink* m_Next = nullptr;
};
