/*
 * Wraps a labelled vector of pairs in a few container calls, and specializes two serialize traits
 * so that the type counts as a map whose array elements are pairs. No call compares keys.
 */
#pragma once

#include <utility>
#include <vector>

#include "Runtime/ObjectModel/Serialize/LabeledStlAllocator.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"

// Key-value pairs stored as a "map" but held in the order they were stored, duplicates kept:
// readers of such data look entries up in that order.
template <class Key, class Value>
class StoredOrderPairs
{
public:
    using value_type = std::pair<Key, Value>;
    using Storage = std::vector<value_type, LabeledStlAllocator<value_type>>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    explicit StoredOrderPairs(MemoryLabel label = kMemDefault) : m_Pairs(LabeledStlAllocator<value_type>(label)) {}

    iterator begin() { return m_Pairs.begin(); }
    iterator end() { return m_Pairs.end(); }
    const_iterator begin() const { return m_Pairs.begin(); }
    const_iterator end() const { return m_Pairs.end(); }
    size_t size() const { return m_Pairs.size(); }
    bool empty() const { return m_Pairs.empty(); }
    void clear() { m_Pairs.clear(); }
    // Goes exactly where the iterator points. As with any vector insert, iterators from that
    // position on become invalid, and all of them do if the storage grows.
    iterator insert(const_iterator position, value_type value) { return m_Pairs.insert(position, std::move(value)); }
    void push_back(value_type value) { m_Pairs.push_back(std::move(value)); }
    // The index is a place in stored order, not a key, and is not range-checked.
    const value_type& operator[](size_t index) const { return m_Pairs[index]; }

private:
    Storage m_Pairs;
};

template <class K, class V>
struct IsStdMap<StoredOrderPairs<K, V>> : std::true_type {};
// The key is not const here, unlike in std::map's value_type, so an element can be filled in
// place.
template <class K, class V>
struct SerializeArrayElement<StoredOrderPairs<K, V>>
{
    using Type = std::pair<K, V>;
};
