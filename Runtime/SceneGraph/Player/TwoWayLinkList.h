#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Object;
class TwoWayLinkList;
struct MessageData;
struct MessageIdentifier;

// A single link into a TwoWayLinkList; it knows where its entry sits, so either side can
// unlink in constant time.
class TwoWayLinkNode
{
public:
    TwoWayLinkNode() = default;
    ~TwoWayLinkNode() { Clear(); }
    TwoWayLinkNode(const TwoWayLinkNode&) = delete;
    TwoWayLinkNode& operator=(const TwoWayLinkNode&) = delete;

    void Clear();
    bool IsLinked() const { return m_List != nullptr; }
    TwoWayLinkList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }
    // The object that receives messages sent through this node's list.
    void SetOwner(Object* owner) { m_Owner = owner; }
    Object* GetOwner() const { return m_Owner; }

private:
    friend class TwoWayLinkList;

    Object* m_Owner = nullptr;
    TwoWayLinkList* m_List = nullptr;
    int32_t m_Index = -1;
};

// Entries that point either at nodes (index -1) or at other lists, in which case the index
// is where the matching back-entry sits in that list. Removal swaps the last entry into the
// hole and tells its other side the new position.
class TwoWayLinkList
{
public:
    struct Entry
    {
        void* other;
        int32_t index;
    };

    explicit TwoWayLinkList(MemoryLabel label = kMemDynamicArray) : m_Entries(label) {}
    ~TwoWayLinkList() { Clear(); }
    TwoWayLinkList(const TwoWayLinkList&) = delete;
    TwoWayLinkList& operator=(const TwoWayLinkList&) = delete;

    void AddNode(TwoWayLinkNode& node);
    void AddList(TwoWayLinkList& other);
    void RemoveAt(size_t index);
    void Clear();
    void Reserve(size_t count) { m_Entries.reserve(count); }
    // Delivers the message to the owner of each entry's other side, from the last entry to the
    // first; a receiver that shortens the list makes the walk go on from the new end. Entries
    // without an owner are passed over.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    // The object that receives messages sent from lists linked to this one.
    void SetOwner(Object* owner) { m_Owner = owner; }
    Object* GetOwner() const { return m_Owner; }

    size_t Count() const { return m_Entries.size(); }
    const Entry& operator[](size_t index) const { return m_Entries[index]; }

private:
    Object* OwnerOfEntry(const Entry& entry) const;

    dynamic_array<Entry> m_Entries;
    Object* m_Owner = nullptr;
};
