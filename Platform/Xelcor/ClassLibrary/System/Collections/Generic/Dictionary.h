/*
 * Stores entries in one array and links those of the same bucket by index, with a second array
 * holding the first index of each bucket. HashTableBase does the searching, inserting, removing
 * and growing; Dictionary puts the managed interface on top and decides whether a missing or
 * repeated key raises. Removed entries form a free list that Insert uses up before it takes new
 * space. Changes to the table raise _version, which enumeration compares to notice that it was
 * modified.
 */
#pragma once

// System.Collections.Generic.Dictionary`2: chained hashing over managed arrays (so the
// collector sees every key and value), insertion order kept until the first removal.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/CollectionErrors.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/EqualityComparison.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/Runtime.h"

namespace System::Collections::Generic
{
template <typename K, typename V>
struct KeyValuePair
{
    K key;
    V value;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<KeyValuePair, K, V>(xelcor::kCorlibImageName, "System.Collections.Generic", "KeyValuePair`2");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<KeyValuePair, ValueType>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<KeyValuePair>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
        c.template Field<&KeyValuePair::key>("key", kFieldPrivate);
        c.template Field<&KeyValuePair::value>("value", kFieldPrivate);
        c.template Property<&KeyValuePair::get_Key>("Key");
        c.template Property<&KeyValuePair::get_Value>("Value");
    }
    K get_Key() { return key; }
    V get_Value() { return value; }
};

template <typename K, typename V>
struct DictionaryEntry
{
    int32_t hashCode;  // -1 for a free entry
    // In a free entry this links to the next free one instead.
    int32_t next;      // index of the next entry of the bucket, -1 at the end
    K key;
    V value;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<DictionaryEntry, K, V>(xelcor::kCorlibImageName, "System.Collections.Generic", "Entry");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<DictionaryEntry, ValueType>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<DictionaryEntry>& c)
    {
        c.template Field<&DictionaryEntry::hashCode>("hashCode", kFieldPrivate);
        c.template Field<&DictionaryEntry::next>("next", kFieldPrivate);
        c.template Field<&DictionaryEntry::key>("key", kFieldPrivate);
        c.template Field<&DictionaryEntry::value>("value", kFieldPrivate);
    }
};

// The hash table under Dictionary and HashSet.
template <typename Self, typename K, typename V>
struct HashTableBase : Object
{
    using Entry = DictionaryEntry<K, V>;

    // Null until the first insert, together with _entries, so an empty table owns no arrays.
    SZArray<int32_t>* _buckets;  // index of the first entry of each bucket, -1 when empty
    SZArray<Entry>* _entries;
    // Also the end of the range that loops scan: with 5 used and 2 of them free, get_Count gives 3
    // but a loop visits 5 and skips 2.
    int32_t _count;      // entries used, free ones included
    int32_t _freeList;   // -1 when no entry is free
    int32_t _freeCount;
    int32_t _version;

    int32_t get_Count() { return _count - _freeCount; }

    int32_t FindEntry(const K& key)
    {
        if constexpr (xelcor::kIsManagedReference<K>)
            if (key == nullptr)
                RaiseNullKey();
        if (_buckets == nullptr)
            return -1;
        // Clearing the sign bit keeps the remainder usable as an index and keeps a used entry from
        // looking free: a hash of -1 becomes 2147483647.
        int32_t hash = DefaultHash(key) & 0x7FFFFFFF;
        // Comparing the stored hashes first avoids most calls to DefaultEquals, since different
        // keys often share a bucket.
        for (int32_t i = _buckets->Data()[hash % _buckets->Length()]; i >= 0; i = _entries->Data()[i].next)
            if (_entries->Data()[i].hashCode == hash && DefaultEquals(_entries->Data()[i].key, key))
                return i;
        return -1;
    }

    // Returns false (and changes nothing) when the key is present and replacing is not allowed.
    bool Insert(const K& key, const V& value, bool replace)
    {
        // Also rejects a null key before anything changes, because FindEntry raises for it.
        int32_t found = FindEntry(key);
        if (found >= 0)
        {
            if (!replace)
                return false;
            _entries->Data()[found].value = value;
            // Replacing a value counts as a change too, so doing it during an enumeration ends
            // that enumeration with an exception.
            ++_version;
            return true;
        }
        if (_buckets == nullptr)
            Resize(3);
        int32_t index;
        if (_freeCount > 0)
        {
            // Takes the entry freed last, so a new key can appear in the middle of the table
            // order.
            index = _freeList;
            _freeList = _entries->Data()[index].next;
            --_freeCount;
        }
        else
        {
            // From the first size of 3 the table grows to 7, 15 and 31. The buckets grow with the
            // entries, so there are as many of one as of the other.
            if (_count == _entries->Length())
                Resize(_count * 2 + 1);
            index = _count++;
        }
        int32_t hash = DefaultHash(key) & 0x7FFFFFFF;
        // Computed after any Resize, because the bucket of a hash depends on the table size: 10
        // falls in bucket 1 of 3 but in bucket 3 of 7.
        int32_t bucket = hash % _buckets->Length();
        Entry& entry = _entries->Data()[index];
        entry.hashCode = hash;
        // The new entry goes to the front of its chain. In a table of 3, hashes 4 and 7 share
        // bucket 1; if they are entries 0 and 1, the bucket holds 1 and entry 1 links to 0.
        entry.next = _buckets->Data()[bucket];
        entry.key = key;
        entry.value = value;
        _buckets->Data()[bucket] = index;
        ++_version;
        return true;
    }

    bool RemoveKey(const K& key)
    {
        int32_t index = FindEntry(key);
        if (index < 0)
            return false;
        Entry* entries = _entries->Data();
        int32_t bucket = entries[index].hashCode % _buckets->Length();
        // The first entry of a chain is unlinked in the bucket, a later one in its predecessor.
        // With hash 4 in entry 0 behind hash 7 in entry 1, removing entry 0 sets the link of entry
        // 1 to -1.
        if (_buckets->Data()[bucket] == index)
            _buckets->Data()[bucket] = entries[index].next;
        else
            for (int32_t i = _buckets->Data()[bucket]; i >= 0; i = entries[i].next)
                if (entries[i].next == index)
                {
                    entries[i].next = entries[index].next;
                    break;
                }
        // Wiping the key and value drops their references, so the table no longer keeps those
        // objects alive.
        entries[index] = Entry{};
        entries[index].hashCode = -1;
        entries[index].next = _freeList;
        _freeList = index;
        ++_freeCount;
        ++_version;
        return true;
    }

    void ClearAll()
    {
        // A count above 0 means the arrays exist, which makes this the null test for them as well.
        // The arrays keep their size for reuse.
        if (_count > 0)
        {
            for (int32_t i = 0; i < _buckets->Length(); ++i)
                _buckets->Data()[i] = -1;
            Array::Clear(_entries, 0, _count);
        }
        _count = 0;
        _freeList = -1;
        _freeCount = 0;
        ++_version;
    }

    void InitializeTable()
    {
        // The first removed entry copies this value as its link, so -1 ends the free list. The
        // other fields are relied on to start as zero and null.
        _freeList = -1;
    }

    // Calls visit(entry) for each used entry in table order; raises when the table changes.
    template <typename Visit>
    void ForEachEntry(Visit visit)
    {
        int32_t version = _version;
        for (int32_t i = 0; i < _count; ++i)
        {
            if (_entries->Data()[i].hashCode < 0)
                continue;
            visit(_entries->Data()[i]);
            // Tested after each visit, the last one included, and before the loop reads the table
            // again.
            if (version != _version)
                RaiseCollectionModified();
        }
    }

private:
    void Resize(int32_t size)
    {
        auto* buckets = SZArray<int32_t>::New(size);
        for (int32_t i = 0; i < size; ++i)
            buckets->Data()[i] = -1;
        auto* entries = SZArray<Entry>::New(size);
        for (int32_t i = 0; i < _count; ++i)
        {
            // Entries keep their index, so only the links need rebuilding for the new number of
            // buckets. On the first call _count is 0 and the null _entries is not read.
            entries->Data()[i] = _entries->Data()[i];
            // A free entry stays out of the buckets, because its link belongs to the free list.
            if (entries->Data()[i].hashCode < 0)
                continue;
            int32_t bucket = entries->Data()[i].hashCode % size;
            entries->Data()[i].next = buckets->Data()[bucket];
            buckets->Data()[bucket] = i;
        }
        // The fields change only once both arrays are complete, so an allocation that raises
        // leaves the old table in use.
        _buckets = buckets;
        _entries = entries;
    }
};

template <typename K, typename V>
struct Dictionary : HashTableBase<Dictionary<K, V>, K, V>
{
    using Base = HashTableBase<Dictionary<K, V>, K, V>;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<Dictionary, K, V>(xelcor::kCorlibImageName, "System.Collections.Generic", "Dictionary`2");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Dictionary, Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<Dictionary>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
        c.template Implements<IEnumerable>();
        c.template Field<&Dictionary::_buckets>("_buckets", kFieldPrivate);
        c.template Field<&Dictionary::_entries>("_entries", kFieldPrivate);
        c.template Field<&Dictionary::_count>("_count", kFieldPrivate);
        c.template Field<&Dictionary::_freeList>("_freeList", kFieldPrivate);
        c.template Field<&Dictionary::_freeCount>("_freeCount", kFieldPrivate);
        c.template Field<&Dictionary::_version>("_version", kFieldPrivate);
        c.template Constructor<&Dictionary::_ctor>();
        c.template Method<&Dictionary::Add>("Add");
        c.template Method<&Dictionary::TryGetValue>("TryGetValue");
        c.template Method<&Dictionary::ContainsKey>("ContainsKey");
        c.template Method<&Dictionary::Remove>("Remove");
        c.template Method<&Dictionary::Clear>("Clear");
        c.template Virtual<&Dictionary::GetEnumerator>("GetEnumerator");
        c.template Property<&Dictionary::get_Count>("Count");
        c.template Property<&Dictionary::get_Item, &Dictionary::set_Item>("Item");
    }

    static Dictionary* New() { return xelcor::New<Dictionary>(); }
    void _ctor() { this->InitializeTable(); }

    int32_t get_Count() { return Base::get_Count(); }
    V get_Item(K key)
    {
        int32_t index = this->FindEntry(key);
        if (index < 0)
            RaiseKeyNotFound();
        return this->_entries->Data()[index].value;
    }
    void set_Item(K key, V value) { this->Insert(key, value, true); }
    void Add(K key, V value)
    {
        if (!this->Insert(key, value, false))
            RaiseDuplicateKey();
    }
    bool TryGetValue(K key, V* value)
    {
        // A miss still writes to the output, with V{}, so the caller never reads a stale value; a
        // null key raises instead of counting as a miss.
        int32_t index = this->FindEntry(key);
        *value = index >= 0 ? this->_entries->Data()[index].value : V{};
        return index >= 0;
    }
    bool ContainsKey(K key) { return this->FindEntry(key) >= 0; }
    bool Remove(K key) { return this->RemoveKey(key); }
    void Clear() { this->ClearAll(); }

    // Enumerates boxed KeyValuePair values.
    IEnumerator* GetEnumerator() { return reinterpret_cast<IEnumerator*>(IteratorEnumerator::Create(Enumerate(this))); }

private:
    XELCOR_ITERATOR static xelcor::Iterator Enumerate(Dictionary* dictionary)
    {
        // The body runs as a coroutine, so this is read when enumeration starts running it, and
        // compared each time it resumes after a yield.
        int32_t version = dictionary->_version;
        for (int32_t i = 0; i < dictionary->_count; ++i)
        {
            auto& entry = dictionary->_entries->Data()[i];
            if (entry.hashCode < 0)
                continue;
            // The pair is a boxed copy, so the caller's item does not change when the entry is
            // later reused.
            co_yield xelcor::Box(KeyValuePair<K, V>{entry.key, entry.value});
            if (version != dictionary->_version)
                RaiseCollectionModified();
        }
    }
};
}
