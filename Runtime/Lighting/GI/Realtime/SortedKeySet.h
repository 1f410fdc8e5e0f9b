#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

// A growable set of fixed-size items that each begin with a 128-bit key. Sorting happens lazily
// before any read, so a burst of appends and removals costs one sort; a cached hash of the keys
// lets comparisons of unchanged sets stop at once. Main thread only.
template <class Item>
class SortedKeySet
{
    static_assert(std::is_trivially_copyable_v<Item> && sizeof(Item) >= sizeof(Hash128),
                  "an item is plain data that begins with its key");

public:
    explicit SortedKeySet(MemoryLabel label = kMemGI) : m_Label(label), m_Items(label) {}

    static Hash128 KeyOf(const Item& item)
    {
        Hash128 key;
        std::memcpy(key.bytes, &item, sizeof(key.bytes));
        return key;
    }

    void Append(const Item& item)
    {
        m_Items.push_back(item);
        MarkChanged();
    }

    Item* Find(const Hash128& key)
    {
        Sort();
        Item* found = LowerBound(key);
        if (found == m_Items.end() || !(KeyOf(*found) == key))
            return nullptr;
        return found;
    }

    bool Remove(const Hash128& key)
    {
        Item* found = Find(key);
        if (found == nullptr)
            return false;
        *found = m_Items.back();
        m_Items.pop_back();
        MarkChanged();
        return true;
    }

    Hash128 ContentHash()
    {
        if (!m_HashDirty)
            return m_ContentHash;
        Sort();
        uint64_t seeds[2] = {0, 0};
        for (const Item& item : m_Items)
            SpookyHash::Hash128(&item, sizeof(Hash128), &seeds[0], &seeds[1]);
        std::memcpy(m_ContentHash.bytes, &seeds[0], 8);
        std::memcpy(m_ContentHash.bytes + 8, &seeds[1], 8);
        m_HashDirty = false;
        return m_ContentHash;
    }

    void Clear()
    {
        m_Items = dynamic_array<Item>(m_Label);
        MarkChanged();
    }
    // Empties the set but keeps its memory, for a set refilled every frame.
    void ClearKeepingMemory()
    {
        m_Items.clear();
        MarkChanged();
    }

    void Sort()
    {
        if (!m_Unsorted)
            return;
        m_Unsorted = false;
        if (m_Items.size() < 2)
            return;
        std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) { return KeyOf(a) < KeyOf(b); });
        Item* last = std::unique(m_Items.begin(), m_Items.end(),
                                 [](const Item& a, const Item& b) { return KeyOf(a) == KeyOf(b); });
        m_Items.resize(size_t(last - m_Items.begin()));
    }

    // Reads sort first, so iteration runs in key order without duplicates.
    const Item* begin() { Sort(); return m_Items.begin(); }
    const Item* end() { Sort(); return m_Items.end(); }
    size_t Size() { Sort(); return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }
    const Item& operator[](size_t index) { Sort(); return m_Items[index]; }

    bool IsUnsorted() const { return m_Unsorted; }
    bool IsHashDirty() const { return m_HashDirty; }

    template <class Other>
    static bool SameContent(SortedKeySet& a, SortedKeySet<Other>& b)
    {
        return a.ContentHash() == b.ContentHash();
    }

    // Appends to `added` the wanted items whose key is not current and to `removed` the current
    // items whose key is not wanted; returns how many items both lists received.
    template <class Wanted>
    static size_t Difference(SortedKeySet& current, SortedKeySet<Wanted>& wanted, dynamic_array<Wanted>& added,
                             dynamic_array<Item>& removed)
    {
        if (current.ContentHash() == wanted.ContentHash())
            return 0;
        const Item* have = current.begin();
        const Item* haveEnd = current.end();
        const Wanted* want = wanted.begin();
        const Wanted* wantEnd = wanted.end();
        size_t count = 0;
        while (have != haveEnd || want != wantEnd)
        {
            if (want == wantEnd || (have != haveEnd && KeyOf(*have) < SortedKeySet<Wanted>::KeyOf(*want)))
                removed.push_back(*have++);
            else if (have == haveEnd || SortedKeySet<Wanted>::KeyOf(*want) < KeyOf(*have))
                added.push_back(*want++);
            else
            {
                ++have;
                ++want;
                continue;
            }
            ++count;
        }
        return count;
    }

private:
    void MarkChanged()
    {
        m_Unsorted = true;
        m_HashDirty = true;
    }

    Item* LowerBound(const Hash128& key)
    {
        return std::lower_bound(m_Items.begin(), m_Items.end(), key,
                                [](const Item& item, const Hash128& wanted) { return KeyOf(item) < wanted; });
    }

    MemoryLabel m_Label;
    dynamic_array<Item> m_Items;
    bool m_Unsorted = false;
    Hash128 m_ContentHash;
    bool m_HashDirty = false;
};
