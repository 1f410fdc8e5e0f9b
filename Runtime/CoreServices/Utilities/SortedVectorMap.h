#pragma once

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

// A map kept as one vector of (key, value) pairs sorted by key. For the small maps that are
// read far more often than changed (a material's saved values, say), one contiguous block costs
// a single cache miss where a tree costs one per node. Iteration is in key order, as with
// std::map; an insertion or erasure moves the entries after it and invalidates iterators.
template <class Key, class Value>
class SortedVectorMap
{
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

    iterator find(const Key& key)
    {
        iterator found = LowerBound(key);
        return found != end() && found->first == key ? found : end();
    }
    const_iterator find(const Key& key) const
    {
        const_iterator found = LowerBound(key);
        return found != end() && found->first == key ? found : end();
    }
    size_t count(const Key& key) const { return find(key) != end() ? 1 : 0; }

    Value& at(const Key& key)
    {
        iterator found = find(key);
        if (found == end())
            throw std::out_of_range("SortedVectorMap::at");
        return found->second;
    }
    const Value& at(const Key& key) const
    {
        const_iterator found = find(key);
        if (found == end())
            throw std::out_of_range("SortedVectorMap::at");
        return found->second;
    }
    Value& operator[](const Key& key) { return emplace(key, Value()).first->second; }

    // Like std::map: an existing entry is kept and the new value dropped.
    template <class... Args>
    std::pair<iterator, bool> emplace(const Key& key, Args&&... args)
    {
        iterator found = LowerBound(key);
        if (found != end() && found->first == key)
            return {found, false};
        return {m_Entries.emplace(found, std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
    size_t erase(const Key& key)
    {
        iterator found = find(key);
        if (found == end())
            return 0;
        m_Entries.erase(found);
        return 1;
    }
    iterator erase(const_iterator position) { return m_Entries.erase(position); }

    bool operator==(const SortedVectorMap& other) const { return m_Entries == other.m_Entries; }

private:
    iterator LowerBound(const Key& key)
    {
        return std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                                [](const value_type& entry, const Key& k) { return entry.first < k; });
    }
    const_iterator LowerBound(const Key& key) const
    {
        return std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                                [](const value_type& entry, const Key& k) { return entry.first < k; });
    }

    std::vector<value_type> m_Entries;
};
