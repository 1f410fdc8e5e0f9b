/*
 * Implements a generic collection of unique items, reached by index or by item. Each change is
 * made to the list and the dictionary together, and Contains, IndexOf, Remove and AddUnique
 * consult the dictionary instead of searching the list. Remove and RemoveAll both end in RemoveAt,
 * which can reorder the items, so an index is good only until the next removal or sort. Class
 * describes the type to the runtime for each T, and New builds instances through _ctor.
 */
#pragma once

// A list paired with a dictionary from item to list index: constant-time membership, and
// removal by moving the last item into the freed place. The order is only meaningful after
// Sort; users iterate by index.

#include <cstdint>

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine::UI
{
// Both are noreturn, which lets GetEnumerator below end without a return statement.
[[noreturn]] void RaiseIndexedSetInsert();
[[noreturn]] void RaiseIndexedSetEnumeration();

template <typename T>
struct IndexedSet : System::Object
{
    using ListType = System::Collections::Generic::List<T>;
    using DictionaryType = System::Collections::Generic::Dictionary<T, int32_t>;

    // For every index i, m_Dictionary maps the item at m_List[i] back to i. Changing one without
    // the other breaks Remove, which relies on the stored index.
    ListType* m_List;
    DictionaryType* m_Dictionary;

    static XelcorClass* Record() { return xelcor::InflatedRecordOf<IndexedSet, T>(kUIImageName, "OrvexEngine.UI.Collections", "IndexedSet`1"); }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<IndexedSet, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<IndexedSet>& c)
    {
        c.template Field<&IndexedSet::m_List>("m_List", kFieldPrivate | kFieldInitOnly);
        c.template Field<&IndexedSet::m_Dictionary>("m_Dictionary", kFieldPrivate);
        c.template Constructor<&IndexedSet::_ctor>();
        c.template Method<&IndexedSet::Add>("Add");
        c.template Method<&IndexedSet::AddUnique>("AddUnique");
        c.template Method<&IndexedSet::Remove>("Remove");
        c.template Method<&IndexedSet::RemoveAt>("RemoveAt");
        c.template Method<&IndexedSet::Contains>("Contains");
        c.template Method<&IndexedSet::IndexOf>("IndexOf");
        c.template Method<&IndexedSet::Clear>("Clear");
        c.template Method<&IndexedSet::CopyTo>("CopyTo");
        c.template Method<&IndexedSet::RemoveAll>("RemoveAll");
        c.template Method<&IndexedSet::Sort>("Sort");
        c.template Method<&IndexedSet::Insert>("Insert");
        c.template Virtual<&IndexedSet::GetEnumerator>("GetEnumerator");
        c.template Property<&IndexedSet::get_Count>("Count");
        c.template Property<&IndexedSet::get_IsReadOnly>("IsReadOnly");
        c.template Property<&IndexedSet::get_Item, &IndexedSet::set_Item>("Item");
    }

    static IndexedSet* New() { return xelcor::New<IndexedSet>(); }
    void _ctor()
    {
        m_List = xelcor::New<ListType>();
        m_Dictionary = xelcor::New<DictionaryType>();
    }

    // For absent items only: the dictionary refuses a second entry of one item.
    void Add(T item)
    {
        m_List->Add(item);
        // The list has already grown, so the new item's index is Count - 1: the third item added
        // gets 2.
        m_Dictionary->Add(item, m_List->get_Count() - 1);
    }

    bool AddUnique(T item)
    {
        if (m_Dictionary->ContainsKey(item))
            return false;
        Add(item);
        return true;
    }

    bool Remove(T item)
    {
        int32_t index = -1;
        if (!m_Dictionary->TryGetValue(item, &index))
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        // The item is read before its slot is overwritten, since the dictionary is keyed by it.
        // Removing index 1 of [A, B, C, D] moves D into slot 1, records D at 1 and cuts the end,
        // leaving [A, D, C].
        T item = m_List->get_Item(index);
        m_Dictionary->Remove(item);
        const int32_t last = m_List->get_Count() - 1;
        // The last item needs no move, and writing its index back here would restore the
        // dictionary entry just removed.
        if (index != last)
        {
            T lastItem = m_List->get_Item(last);
            m_List->set_Item(index, lastItem);
            m_Dictionary->set_Item(lastItem, index);
        }
        m_List->RemoveAt(last);
    }

    bool Contains(T item) { return m_Dictionary->ContainsKey(item); }

    int32_t IndexOf(T item)
    {
        int32_t index = -1;
        return m_Dictionary->TryGetValue(item, &index) ? index : -1;
    }

    int32_t get_Count() { return m_List->get_Count(); }
    bool get_IsReadOnly() { return false; }
    T get_Item(int32_t index) { return m_List->get_Item(index); }

    void set_Item(int32_t index, T value)
    {
        // The old key goes before the new one is written, so storing the same item again still
        // leaves it with an entry.
        T old = m_List->get_Item(index);
        m_Dictionary->Remove(old);
        m_List->set_Item(index, value);
        m_Dictionary->set_Item(value, index);
    }

    void Clear()
    {
        m_List->Clear();
        m_Dictionary->Clear();
    }

    void CopyTo(System::SZArray<T>* array, int32_t arrayIndex)
    {
        for (int32_t i = 0; i < m_List->get_Count(); ++i)
            array->Set(arrayIndex + i, m_List->get_Item(i));
    }

    // A removal moves the last item into the index, which is then tested again.
    void RemoveAll(System::Func<bool, T>* match)
    {
        int32_t i = 0;
        while (i < m_List->get_Count())
        {
            T item = m_List->get_Item(i);
            // The predicate is checked for null only when there is an item to test, so an empty
            // set accepts null.
            if (xelcor::NullCheck(match)->Invoke(item))
                Remove(item);
            else
                ++i;
        }
    }

    void Sort(System::Comparison<T>* sortLayoutFunction)
    {
        // Sorting moves items without telling the dictionary, so every index is written anew;
        // set_Item overwrites the existing entries where Add would refuse them.
        m_List->Sort(sortLayoutFunction);
        for (int32_t i = 0; i < m_List->get_Count(); ++i)
            m_Dictionary->set_Item(m_List->get_Item(i), i);
    }

    // An order-free set has no position to insert at.
    void Insert(int32_t, T) { RaiseIndexedSetInsert(); }
    System::Collections::IEnumerator* GetEnumerator() { RaiseIndexedSetEnumeration(); }
};
}
