#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A map from a small key to a 32-bit value in one block: open addressing with linear probing over
// a power-of-two slot count, at most half full. An erasure moves the entries after it back into
// the gap, so no erased marks pile up. The listener's sensor pairs come and go by the hundred
// every step, and a node per entry would cost an allocation each.
template <class Key, class Hash>
class FlatIndex2D
{
public:
    const uint32_t* Find(const Key& key) const
    {
        const size_t slot = FindSlot(key);
        return slot == kNone ? nullptr : &m_Slots[slot].value;
    }

    void Set(const Key& key, uint32_t value)
    {
        if (const size_t slot = FindSlot(key); slot != kNone)
        {
            m_Slots[slot].value = value;
            return;
        }
        if ((m_Live + 1) * 2 > m_Slots.size())
            Rebuild();
        const size_t mask = m_Slots.size() - 1;
        size_t index = Hash()(key) & mask;
        while (m_Slots[index].live)
            index = (index + 1) & mask;
        m_Slots[index] = Slot{key, value, true};
        ++m_Live;
    }

    void Erase(const Key& key)
    {
        size_t gap = FindSlot(key);
        if (gap == kNone)
            return;
        m_Slots[gap].live = false;
        --m_Live;
        // An entry after the gap moves into it unless its home lies cyclically in (gap, entry].
        const size_t mask = m_Slots.size() - 1;
        for (size_t index = (gap + 1) & mask; m_Slots[index].live; index = (index + 1) & mask)
        {
            const size_t home = Hash()(m_Slots[index].key) & mask;
            const bool staysPut = gap <= index ? (gap < home && home <= index) : (gap < home || home <= index);
            if (staysPut)
                continue;
            m_Slots[gap] = m_Slots[index];
            m_Slots[index].live = false;
            gap = index;
        }
    }

    void Clear()
    {
        m_Slots.clear();
        m_Live = 0;
    }

    size_t Count() const { return m_Live; }

private:
    static constexpr size_t kNone = ~size_t(0);
    static constexpr size_t kMinimumSlots = 16;
    struct Slot
    {
        Key key{};
        uint32_t value = 0;
        bool live = false;
    };

    size_t FindSlot(const Key& key) const
    {
        if (m_Slots.empty())
            return kNone;
        const size_t mask = m_Slots.size() - 1;
        for (size_t index = Hash()(key) & mask;; index = (index + 1) & mask)
        {
            const Slot& slot = m_Slots[index];
            if (!slot.live)
                return kNone;
            if (slot.key == key)
                return index;
        }
    }

    // Room for twice the live entries, at a quarter full.
    void Rebuild()
    {
        size_t count = kMinimumSlots;
        while (count < (m_Live + 1) * 4)
            count *= 2;
        std::vector<Slot> previous;
        previous.swap(m_Slots);
        m_Slots.resize(count);
        m_Live = 0;
        const size_t mask = count - 1;
        for (const Slot& slot : previous)
        {
            if (!slot.live)
                continue;
            size_t index = Hash()(slot.key) & mask;
            while (m_Slots[index].live)
                index = (index + 1) & mask;
            m_Slots[index] = slot;
            ++m_Live;
        }
    }

    std::vector<Slot> m_Slots;
    size_t m_Live = 0;
};
