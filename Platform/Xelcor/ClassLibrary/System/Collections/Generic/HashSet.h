/*
 * Exposes a hash table as a set by storing each element as a key and a constant true beside it.
 * Membership work goes to the inherited table: Add, Contains, Remove and Clear each forward to one
 * base call. Enumeration instead walks the entry array directly in a coroutine wrapped by
 * IteratorEnumerator, and compares the table's version after each yielded item to detect changes.
 */
#pragma once

// System.Collections.Generic.HashSet`1 over the dictionary's hash table.

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace System::Collections::Generic
{
template <typename T>
struct HashSet : HashTableBase<HashSet<T>, T, bool>
{
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<HashSet, T>(xelcor::kCorlibImageName, "System.Collections.Generic", "HashSet`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<HashSet, Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<HashSet>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
        c.template Implements<IEnumerable>();
        // The described names differ from the C++ members in places: _entries appears as _slots
        // and _count as _lastIndex.
        c.template Field<&HashSet::_buckets>("_buckets", kFieldPrivate);
        c.template Field<&HashSet::_entries>("_slots", kFieldPrivate);
        c.template Field<&HashSet::_count>("_lastIndex", kFieldPrivate);
        c.template Field<&HashSet::_freeList>("_freeList", kFieldPrivate);
        c.template Field<&HashSet::_freeCount>("_freeCount", kFieldPrivate);
        c.template Field<&HashSet::_version>("_version", kFieldPrivate);
        c.template Constructor<&HashSet::_ctor>();
        c.template Method<&HashSet::Add>("Add");
        c.template Method<&HashSet::Contains>("Contains");
        c.template Method<&HashSet::Remove>("Remove");
        c.template Method<&HashSet::Clear>("Clear");
        c.template Virtual<&HashSet::GetEnumerator>("GetEnumerator");
        c.template Property<&HashSet::get_Count>("Count");
    }

    static HashSet* New() { return xelcor::New<HashSet>(); }
    void _ctor() { this->InitializeTable(); }

    // The base qualification is required: an unqualified get_Count() would find this method and
    // recurse.
    int32_t get_Count() { return this->HashTableBase<HashSet<T>, T, bool>::get_Count(); }
    bool Add(T value) { return this->Insert(value, true, false); }
    bool Contains(T value) { return this->FindEntry(value) >= 0; }
    bool Remove(T value) { return this->RemoveKey(value); }
    void Clear() { this->ClearAll(); }

    IEnumerator* GetEnumerator() { return reinterpret_cast<IEnumerator*>(IteratorEnumerator::Create(Enumerate(this))); }

private:
    XELCOR_ITERATOR static xelcor::Iterator Enumerate(HashSet* set)
    {
        int32_t version = set->_version;
        // _count bounds the used part of the entry array, which can include freed entries, so
        // those with a negative hashCode are skipped.
        for (int32_t i = 0; i < set->_count; ++i)
        {
            auto& entry = set->_entries->Data()[i];
            if (entry.hashCode < 0)
                continue;
            if constexpr (xelcor::kIsManagedReference<T>)
                co_yield reinterpret_cast<XelcorObject*>(entry.key);
            else
                co_yield xelcor::Box(entry.key);
            // Runs when the caller asks for the next item, so a change made while holding the last
            // item also raises.
            if (version != set->_version)
                RaiseCollectionModified();
        }
    }
};
}
