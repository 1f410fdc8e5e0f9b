/*
 * Forwards reads to one shared dictionary through the checked accessor Dictionary(), and turns the
 * writing members into a single raise that never reaches the dictionary. The enumerator is the
 * dictionary's own, whereas the key and value lists and the copied pairs are snapshots taken at
 * the call.
 */
#pragma once

// Quillomar.ReadOnlyTable`2: a read-only view of a dictionary. Reads go to the wrapped
// dictionary, so the view follows its later changes; every write raises NotSupportedException.

#include "Game/Kit/Collections/CollectionTexts.h"
#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Quillomar
{
template <typename K, typename V>
struct ReadOnlyTable : System::Object
{
    using Wrapped = System::Collections::Generic::Dictionary<K, V>;
    using Pair = System::Collections::Generic::KeyValuePair<K, V>;

    // Shared with whoever made the view. Code that still holds the dictionary can change what the
    // view shows; the view itself has no member that changes it.
    Wrapped* dictionary;

    static XelcorClass* Record() { return xelcor::InflatedRecordOf<ReadOnlyTable, K, V>(kKitAssemblyName, "Quillomar", "ReadOnlyTable`2"); }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<ReadOnlyTable, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<ReadOnlyTable>& c)
    {
        c.Flags(kTypeAttributePublic);
        c.template Implements<System::Collections::IEnumerable>();
        c.template Field<&ReadOnlyTable::dictionary>("dictionary", kFieldPrivate);
        c.template Constructor<&ReadOnlyTable::_ctor>();
        c.template Property<&ReadOnlyTable::get_Item, &ReadOnlyTable::set_Item>("Item");
        c.template Method<&ReadOnlyTable::TryGetValue>("TryGetValue");
        c.template Method<&ReadOnlyTable::ContainsKey>("ContainsKey");
        c.template Method<&ReadOnlyTable::Contains>("Contains");
        c.template Property<&ReadOnlyTable::get_Keys>("Keys");
        c.template Property<&ReadOnlyTable::get_Values>("Values");
        c.template Method<&ReadOnlyTable::CopyTo>("CopyTo");
        c.template Property<&ReadOnlyTable::get_Count>("Count");
        c.template Virtual<&ReadOnlyTable::GetEnumerator>("GetEnumerator");
        c.template Property<&ReadOnlyTable::get_IsReadOnly>("IsReadOnly");
        // Add and Remove are overloaded for a key or a whole pair, so the casts are needed to name
        // which one is registered.
        c.template Method<static_cast<void (ReadOnlyTable::*)(K, V)>(&ReadOnlyTable::Add)>("Add");
        c.template Method<static_cast<void (ReadOnlyTable::*)(Pair)>(&ReadOnlyTable::Add)>("Add");
        c.template Method<static_cast<bool (ReadOnlyTable::*)(K)>(&ReadOnlyTable::Remove)>("Remove");
        c.template Method<static_cast<bool (ReadOnlyTable::*)(Pair)>(&ReadOnlyTable::Remove)>("Remove");
        c.template Method<&ReadOnlyTable::Clear>("Clear");
    }

    static ReadOnlyTable* New(Wrapped* wrapped) { return xelcor::New<ReadOnlyTable>(wrapped); }

    // Stores the reference unchecked: a null dictionary raises at the first read, not here.
    void _ctor(Wrapped* wrapped) { dictionary = wrapped; }

    V get_Item(K key) { return Dictionary()->get_Item(key); }
    bool TryGetValue(K key, V* value) { return Dictionary()->TryGetValue(key, value); }
    bool ContainsKey(K key) { return Dictionary()->ContainsKey(key); }
    bool Contains(Pair pair)
    {
        // Needs both the key and an equal value. For a dictionary of a to 1, (a, 1) is true and
        // (a, 2) is false; (b, 0) is false as well, because the failed lookup ends the test before
        // the default 0 in value is compared.
        V value{};
        return Dictionary()->TryGetValue(pair.key, &value) && System::Collections::Generic::DefaultEquals(value, pair.value);
    }
    // New lists of the keys and of the values, in the dictionary's order.
    System::Collections::Generic::List<K>* get_Keys()
    {
        // A fresh list per call: changing it leaves the dictionary alone, and later changes to the
        // dictionary do not reach it. Callers that loop should keep the result instead of reading
        // the property again.
        auto* keys = System::Collections::Generic::List<K>::New();
        Dictionary()->ForEachEntry([&](auto& entry) { keys->Add(entry.key); });
        return keys;
    }
    // Walks the entries the same way as get_Keys, so position i in both lists belongs to one pair
    // as long as the dictionary is not changed between the two calls.
    System::Collections::Generic::List<V>* get_Values()
    {
        auto* values = System::Collections::Generic::List<V>::New();
        Dictionary()->ForEachEntry([&](auto& entry) { values->Add(entry.value); });
        return values;
    }
    // The pairs, from the array's index on.
    void CopyTo(System::SZArray<Pair>* array, int32_t index)
    {
        // Raises for a null array even if the dictionary has no entries to copy.
        xelcor::NullCheck(array);
        // The walk supplies no position of its own, so this counter, captured by reference,
        // carries the slot from entry to entry: index 2 with three entries fills 2, 3 and 4.
        int32_t next = index;
        Dictionary()->ForEachEntry([&](auto& entry) { array->Set(next++, Pair{entry.key, entry.value}); });
    }
    int32_t get_Count() { return Dictionary()->get_Count(); }
    // What happens when the dictionary changes during a walk is therefore decided by the
    // dictionary's enumerator.
    System::Collections::IEnumerator* GetEnumerator() { return Dictionary()->GetEnumerator(); }
    bool get_IsReadOnly() { return true; }

    // The writers ignore their arguments and skip the null check, so they raise the same exception
    // whatever the view wraps.
    void set_Item(K, V) { CollectionTexts::RaiseReadOnlyTable(); }
    void Add(K, V) { CollectionTexts::RaiseReadOnlyTable(); }
    void Add(Pair) { CollectionTexts::RaiseReadOnlyTable(); }
    // No return statement is needed in the bool overloads because RaiseReadOnlyTable is declared
    // [[noreturn]].
    bool Remove(K) { CollectionTexts::RaiseReadOnlyTable(); }
    bool Remove(Pair) { CollectionTexts::RaiseReadOnlyTable(); }
    void Clear() { CollectionTexts::RaiseReadOnlyTable(); }

private:
    // Reads go through here so that a null dictionary raises a managed null reference exception at
    // the point of use.
    Wrapped* Dictionary() { return xelcor::NullCheck(dictionary); }
};
}
