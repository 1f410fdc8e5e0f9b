#pragma once

#include <cstddef>

// The audio layer's intrusive lists: circular, doubly linked through nodes that live in the
// listed objects, each node naming its owner. Appends go to the end and walks start at the
// oldest element. A node unlinks itself when destroyed.
template <class T>
struct AudioListNode
{
    explicit AudioListNode(T* owner = nullptr) : owner(owner) {}
    ~AudioListNode() { Unlink(); }
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = nullptr;
        next = nullptr;
    }

    AudioListNode* previous = nullptr;
    AudioListNode* next = nullptr;
    T* owner;
};

template <class T>
class AudioList
{
public:
    AudioList()
    {
        m_Head.previous = &m_Head;
        m_Head.next = &m_Head;
    }
    ~AudioList() { Clear(); }
    AudioList(const AudioList&) = delete;
    AudioList& operator=(const AudioList&) = delete;

    // Unlinks the node from wherever it was first.
    void PushBack(AudioListNode<T>& node)
    {
        node.Unlink();
        node.previous = m_Head.previous;
        node.next = &m_Head;
        m_Head.previous->next = &node;
        m_Head.previous = &node;
    }
    bool IsEmpty() const { return m_Head.next == &m_Head; }
    size_t Size() const
    {
        size_t count = 0;
        for (const AudioListNode<T>* node = m_Head.next; node != &m_Head; node = node->next)
            ++count;
        return count;
    }
    T* Front() const { return IsEmpty() ? nullptr : m_Head.next->owner; }
    void Clear()
    {
        while (!IsEmpty())
            m_Head.next->Unlink();
    }
    // Visits every owner, reading the next node before the call, so the visited element may
    // unlink itself.
    template <class Function>
    void ForEach(Function&& function)
    {
        for (AudioListNode<T>* node = m_Head.next; node != &m_Head;)
        {
            AudioListNode<T>* next = node->next;
            function(node->owner);
            node = next;
        }
    }
    bool Contains(const AudioListNode<T>& node) const
    {
        for (const AudioListNode<T>* at = m_Head.next; at != &m_Head; at = at->next)
            if (at == &node)
                return true;
        return false;
    }

private:
    AudioListNode<T> m_Head;
};
