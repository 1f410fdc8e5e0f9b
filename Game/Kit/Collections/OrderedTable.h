/*
 * Stores a pair as one position shared by two parallel lists. The operations that take a key turn
 * it into a position with IndexOfKey and then work on the lists by that position, while those that
 * take a position check it against the count first. Adding and removing touch both lists in the
 * same call, which keeps a key and its value aligned. Add, the indexer and the copying constructor
 * all store through set_Item; Insert is the path that refuses a key already held.
 */
#pragma once

// Quillomar.OrderedTable`2: a dictionary that keeps its pairs in insertion order and reaches them
// by position too. Two lists of equal length hold the keys and the values; keys are found by a
// linear search with the key type's default equality.

#include "Game/Kit/Collections/CollectionTexts.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Quillomar
{
template <typename K, typename V>
struct OrderedTable : System::Object
{
    using KeyList = System::Collections::Generic::List<K>;
    using ValueList = System::Collections::Generic::List<V>;
    using Pair = System::Collections::Generic::KeyValuePair<K, V>;
    using Source = System::Collections::Generic::Dictionary<K, V>;

    // keys[i] and values[i] form one pair. A change to the length or order of one list must be
    // made to the other in the same step, or later lookups return another key's value.
    KeyList* keys;
    ValueList* values;

    static XelcorClass* Record() { return xelcor::InflatedRecordOf<OrderedTable, K, V>(kKitAssemblyName, "Quillomar", "OrderedTable`2"); }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<OrderedTable, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<OrderedTable>& c)
    {
        c.Flags(kTypeAttributePublic);
        c.template Implements<System::Collections::IEnumerable>();
        c.template Field<&OrderedTable::keys>("keys", kFieldPrivate);
        c.template Field<&OrderedTable::values>("values", kFieldPrivate);
        // The casts pick one overload of _ctor each; a bare &OrderedTable::_ctor would be
        // ambiguous as a template argument. The two Insert entries below need theirs for the same
        // reason.
        c.template Constructor<static_cast<void (OrderedTable::*)()>(&OrderedTable::_ctor)>();
        c.template Constructor<static_cast<void (OrderedTable::*)(KeyList*, ValueList*)>(&OrderedTable::_ctor)>();
        c.template Constructor<static_cast<void (OrderedTable::*)(Source*)>(&OrderedTable::_ctor)>();
        c.template Property<&OrderedTable::get_Item, &OrderedTable::set_Item>("Item");
        c.template Method<&OrderedTable::Add>("Add");
        c.template Method<&OrderedTable::TryGetValue>("TryGetValue");
        c.template Method<&OrderedTable::ContainsKey>("ContainsKey");
        c.template Method<&OrderedTable::ContainsValue>("ContainsValue");
        c.template Property<&OrderedTable::get_Count>("Count");
        c.template Method<&OrderedTable::Clear>("Clear");
        c.template Method<&OrderedTable::Remove>("Remove");
        c.template Method<&OrderedTable::CopyTo>("CopyTo");
        c.template Method<&OrderedTable::AddAll>("AddAll");
        c.template Method<&OrderedTable::IndexOfKey>("IndexOfKey");
        c.template Method<static_cast<void (OrderedTable::*)(int32_t, K, V)>(&OrderedTable::Insert)>("Insert");
        c.template Method<static_cast<void (OrderedTable::*)(int32_t, Pair)>(&OrderedTable::Insert)>("Insert");
        c.template Method<&OrderedTable::RemoveAt>("RemoveAt");
        c.template Method<&OrderedTable::GetValueAt>("GetValueAt");
        c.template Method<&OrderedTable::SetValueAt>("SetValueAt");
        c.template Virtual<&OrderedTable::GetEnumerator>("GetEnumerator");
        c.template Virtual<&OrderedTable::ToString>("ToString");
        c.template Property<&OrderedTable::get_IsReadOnly>("IsReadOnly");
        c.template Property<&OrderedTable::get_IsFixedSize>("IsFixedSize");
    }

    static OrderedTable* New() { return xelcor::New<OrderedTable>(); }

    void _ctor()
    {
        keys = KeyList::New();
        values = ValueList::New();
    }
    // Adopts the two lists as they are.
    void _ctor(KeyList* keyList, ValueList* valueList)
    {
        // The lists stay shared with the caller, who must pass equal lengths and distinct keys.
        // Counting uses values while searching uses keys: keys [a, b] with a single value would
        // report a count of 1 and yet find b at position 1.
        keys = keyList;
        values = valueList;
    }
    void _ctor(Source* source)
    {
        // Creates the empty lists first, because AddAll stores through set_Item, which searches
        // keys at once.
        _ctor();
        AddAll(source, this);
    }

    // KeyNotFoundException for a missing key.
    V get_Item(K key)
    {
        // Presence is judged by the returned flag and not by the value, so a stored null or zero
        // is returned normally instead of counting as missing.
        V value{};
        if (!TryGetValue(key, &value))
            System::Collections::Generic::RaiseKeyNotFound();
        return value;
    }
    // Replaces the value of a key it holds in place; appends a new key at the end.
    void set_Item(K key, V value)
    {
        // With keys [a, b], setting a keeps the order [a, b], and setting c gives [a, b, c]. One
        // search serves both the test and the write.
        const int32_t index = IndexOfKey(key);
        if (index >= 0)
            values->set_Item(index, value);
        else
        {
            keys->Add(key);
            values->Add(value);
        }
    }
    // Behaves as the indexer does: a key already held gets the new value at its old position and
    // no exception is raised. Use Insert where a duplicate must be refused.
    void Add(K key, V value) { set_Item(key, value); }
    // On a miss the output is still written, with the default of V, so a caller must go by the
    // returned flag to tell a stored default from an absent key.
    bool TryGetValue(K key, V* value)
    {
        const int32_t index = IndexOfKey(key);
        *value = index >= 0 ? values->get_Item(index) : V{};
        return index >= 0;
    }
    bool ContainsKey(K key) { return IndexOfKey(key) >= 0; }
    // A linear search through the values, independent of the keys.
    bool ContainsValue(V value) { return values->Contains(value); }
    // Taken from values; it stands for both lists because their lengths match.
    int32_t get_Count() { return values->get_Count(); }
    void Clear()
    {
        // Empties the list objects themselves instead of replacing them, so lists adopted by the
        // constructor are emptied for their other holders too.
        keys->Clear();
        values->Clear();
    }
    // KeyNotFoundException for a missing key.
    bool Remove(K key)
    {
        // A missing key raises, so the method either returns true or does not return; it has no
        // false result to test for.
        const int32_t index = IndexOfKey(key);
        if (index < 0)
            System::Collections::Generic::RaiseKeyNotFound();
        RemoveAt(index);
        return true;
    }
    // The values, from the array's index on.
    void CopyTo(System::SZArray<V>* array, int32_t index)
    {
        // Checked ahead of the loop so that a null array raises even when the table is empty. With
        // index 2 and three values, the loop fills slots 2, 3 and 4.
        xelcor::NullCheck(array);
        for (int32_t i = 0; i < get_Count(); ++i)
            array->Set(index + i, values->get_Item(i));
    }
    // Stores every pair of the source, in its order, into the target.
    static void AddAll(Source* source, OrderedTable* target)
    {
        // Both references are checked before the walk, so a null target raises even for an empty
        // source. Keys the target already holds keep their position and take the source's value.
        xelcor::NullCheck(source);
        xelcor::NullCheck(target);
        source->ForEachEntry([&](auto& entry) { target->set_Item(entry.key, entry.value); });
    }

    // Gives -1 for an absent key, which callers test as a negative number. The search runs from
    // the front, so its cost grows with the count, and filling a table with n new keys takes time
    // in the order of n squared.
    int32_t IndexOfKey(K key) { return keys->IndexOf(key); }
    // ArgumentException, and no change, for a key the table holds.
    void Insert(int32_t index, K key, V value)
    {
        // The key is tested before the position, so a held key with a bad index raises
        // ArgumentException rather than the range exception.
        if (ContainsKey(key))
            CollectionTexts::RaiseKeyAlreadyInTable();
        // The unsigned cast turns -1 into 4294967295, so one comparison rejects both negative and
        // too large positions. The count itself is allowed and appends: with three pairs, 0 to 3
        // pass and 4 raises.
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(get_Count()))
            System::Collections::Generic::RaiseArgumentOutOfRange("index");
        // Both checks are done by now, so a refused key or position leaves the two lists untouched
        // and aligned.
        keys->Insert(index, key);
        values->Insert(index, value);
    }
    void Insert(int32_t index, Pair pair) { Insert(index, pair.key, pair.value); }
    // Pairs behind the removed one move down by one position, so positions a caller saved earlier
    // may then name another pair.
    void RemoveAt(int32_t index)
    {
        RequirePosition(index);
        keys->RemoveAt(index);
        values->RemoveAt(index);
    }
    // ArgumentOutOfRangeException at or beyond the count.
    V GetValueAt(int32_t index)
    {
        RequirePosition(index);
        return values->get_Item(index);
    }
    // Changes the value alone; the key at that position and the order stay as they are.
    void SetValueAt(int32_t index, V value)
    {
        RequirePosition(index);
        values->set_Item(index, value);
    }

    // Boxed key-value pairs in key order, each value looked up by its key; Reset raises
    // NotSupportedException.
    System::Collections::IEnumerator* GetEnumerator()
    {
        return reinterpret_cast<System::Collections::IEnumerator*>(System::Collections::IteratorEnumerator::Create(Enumerate(this)));
    }

    // "[k1: v1, k2: v2]", in the kit's list format.
    System::String* ToString()
    {
        // Null keys or values come back from TextOf as null and PairText writes them as "null". A
        // table of a to 1 and b to null fills the array with "a: 1" and "b: null", which ListText
        // then joins.
        auto* pairs = System::SZArray<System::String*>::New(get_Count());
        for (int32_t i = 0; i < get_Count(); ++i)
            pairs->Set(i, CollectionTexts::PairText(CollectionTexts::TextOf(keys->get_Item(i)),
                                                    CollectionTexts::TextOf(values->get_Item(i))));
        return PoolTexts::ListText(pairs);
    }

    bool get_IsReadOnly() { return false; }
    bool get_IsFixedSize() { return false; }

private:
    // Stricter than the test in Insert, since the position must hold a pair: with three pairs, 0
    // to 2 pass and 3 raises. An empty table refuses any position.
    void RequirePosition(int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(get_Count()))
            System::Collections::Generic::RaiseArgumentOutOfRange("index");
    }

    // The count is read again at each step, so changes to the table during a walk affect the pairs
    // still to come. Looking the value up by key adds a search per pair, which makes a full walk
    // quadratic in the count.
    XELCOR_ITERATOR static xelcor::Iterator Enumerate(OrderedTable* table)
    {
        for (int32_t i = 0; i < table->keys->get_Count(); ++i)
        {
            K key = table->keys->get_Item(i);
            co_yield xelcor::Box(Pair{key, table->get_Item(key)});
        }
    }
};
}
