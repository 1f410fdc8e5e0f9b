/*
 * Keeps items in slots 0 to _size - 1 of a managed array that is replaced by a larger one when
 * full. Add and Insert go through Grow and set_Capacity to make room, while Remove combines
 * IndexOf and RemoveAt. Sorting merges between the item array and a scratch array. Changes to the
 * contents raise _version, which the coroutine behind GetEnumerator compares after each yielded
 * item; a capacity change alone leaves it untouched.
 */
#pragma once

// System.Collections.Generic.List`1. Its item array is the second field in field order
// (after the static empty array) and the first after the header, then size and version:
// the engine's script data serialization reads and writes lists through these fields.

#include <coroutine>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/CollectionErrors.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/EqualityComparison.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System::Collections::Generic
{
template <typename T>
struct List : Object
{
    SZArray<T>* _items;
    int32_t _size;
    int32_t _version;

    // One zero-length array per T, shared by lists with no capacity. Sharing works because Add and
    // Insert see a full array and replace it before writing.
    static inline SZArray<T>* s_emptyArray = nullptr;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<List, T>(xelcor::kCorlibImageName, "System.Collections.Generic", "List`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<List, Object>(Record(), &Describe); }

    static void Describe(xelcor::ClassBuilder<List>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
        c.template Implements<IEnumerable>();
        // Keep these field descriptions in this order, since serialization depends on the
        // resulting layout.
        c.template StaticField<&List::s_emptyArray>("_emptyArray", kFieldPrivate | kFieldInitOnly);
        c.template Field<&List::_items>("_items", kFieldPrivate);
        c.template Field<&List::_size>("_size", kFieldPrivate);
        c.template Field<&List::_version>("_version", kFieldPrivate);
        // The casts pick one overload each; the address of the overloaded _ctor would otherwise be
        // ambiguous.
        c.template Constructor<static_cast<void (List::*)()>(&List::_ctor)>();
        c.template Constructor<static_cast<void (List::*)(int32_t)>(&List::_ctor)>();
        c.template Method<&List::Add>("Add");
        c.template Method<&List::Clear>("Clear");
        c.template Method<&List::Contains>("Contains");
        c.template Method<&List::IndexOf>("IndexOf");
        c.template Method<&List::Insert>("Insert");
        c.template Method<&List::Remove>("Remove");
        c.template Method<&List::RemoveAt>("RemoveAt");
        c.template Method<&List::ToArray>("ToArray");
        // Only the overload taking a comparison is described. Naming the parameterless Sort here
        // would instantiate it for each T and trip its static_assert for references.
        c.template Method<static_cast<void (List::*)(Comparison<T>*)>(&List::Sort)>("Sort");
        c.template Virtual<&List::GetEnumerator>("GetEnumerator");
        c.template Property<&List::get_Count>("Count");
        c.template Property<&List::get_Capacity, &List::set_Capacity>("Capacity");
        c.template Property<&List::get_Item, &List::set_Item>("Item");
    }

    static List* New() { return xelcor::New<List>(); }

    void _ctor() { _items = EmptyArray(); }
    void _ctor(int32_t capacity)
    {
        if (capacity < 0)
            RaiseArgumentOutOfRange("capacity");
        _items = capacity == 0 ? EmptyArray() : SZArray<T>::New(capacity);
    }

    int32_t get_Count() { return _size; }
    int32_t get_Capacity() { return _items != nullptr ? _items->Length() : 0; }
    void set_Capacity(int32_t capacity)
    {
        // A capacity below _size would drop live items, so it raises instead of truncating.
        if (capacity < _size)
            RaiseArgumentOutOfRange("value");
        // Also covers a null array with a requested capacity of 0, leaving _items null.
        if (capacity == get_Capacity())
            return;
        SZArray<T>* grown = capacity == 0 ? EmptyArray() : SZArray<T>::New(capacity);
        for (int32_t i = 0; i < _size; ++i)
            grown->Data()[i] = _items->Data()[i];
        _items = grown;
    }

    T get_Item(int32_t index)
    {
        // The unsigned casts fold two checks into one: index -1 becomes 4294967295 and fails
        // against any valid size.
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(_size))
            RaiseArgumentOutOfRange("index");
        return _items->Data()[index];
    }
    void set_Item(int32_t index, T value)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(_size))
            RaiseArgumentOutOfRange("index");
        _items->Data()[index] = value;
        ++_version;
    }

    void Add(T value)
    {
        // A null _items counts as full, so Grow creates the first array.
        if (_items == nullptr || _size == _items->Length())
            Grow(_size + 1);
        _items->Data()[_size++] = value;
        ++_version;
    }

    void Clear()
    {
        // The size test also keeps a null _items from being passed on. The array itself is kept,
        // so capacity survives a Clear.
        if (_size > 0)
            Array::Clear(_items, 0, _size);
        _size = 0;
        ++_version;
    }

    // Returns the first match or -1. DefaultEquals accepts null on either side, so null references
    // can be searched for.
    int32_t IndexOf(T value)
    {
        for (int32_t i = 0; i < _size; ++i)
            if (DefaultEquals(_items->Data()[i], value))
                return i;
        return -1;
    }
    bool Contains(T value) { return IndexOf(value) >= 0; }

    void Insert(int32_t index, T value)
    {
        // Uses > where the other index checks use >=, because index == _size is valid here and
        // appends.
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(_size))
            RaiseArgumentOutOfRange("index");
        if (_items == nullptr || _size == _items->Length())
            Grow(_size + 1);
        // Shifts from the end down so no item is overwritten before it moves. Inserting at 1 in
        // [a, b, c] copies c to slot 3, then b to slot 2, and frees slot 1.
        for (int32_t i = _size; i > index; --i)
            _items->Data()[i] = _items->Data()[i - 1];
        _items->Data()[index] = value;
        ++_size;
        ++_version;
    }

    bool Remove(T value)
    {
        int32_t index = IndexOf(value);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(_size))
            RaiseArgumentOutOfRange("index");
        // Shrinking first makes _size the old last index, so reading i + 1 in the loop stays
        // within the old items.
        --_size;
        for (int32_t i = index; i < _size; ++i)
            _items->Data()[i] = _items->Data()[i + 1];
        // Blanks the vacated slot so the array does not keep a removed reference reachable.
        _items->Data()[_size] = T{};
        ++_version;
    }

    SZArray<T>* ToArray()
    {
        // Sized to the item count, not the capacity; an empty list gets a fresh zero-length array,
        // not the shared one.
        SZArray<T>* copy = SZArray<T>::New(_size);
        for (int32_t i = 0; i < _size; ++i)
            copy->Data()[i] = _items->Data()[i];
        return copy;
    }

    // A stable merge sort: safe whatever the comparison answers, and a comparison that
    // raises leaves every item in the list.
    void Sort(Comparison<T>* comparison)
    {
        xelcor::NullCheck(comparison);
        SortWith([comparison](const T& a, const T& b) { return comparison->Invoke(a, b); });
    }

    // Numbers and enums in ascending order.
    void Sort()
    {
        // Fires only if this overload is used, so a List of references still compiles.
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "Sort() without a comparison orders numbers and enums");
        // Two less-than tests avoid a subtraction, which could overflow for integers far apart.
        SortWith([](const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); });
    }

    IEnumerator* GetEnumerator() { return reinterpret_cast<IEnumerator*>(IteratorEnumerator::Create(Enumerate(this))); }

    // C++ iteration over the live items.
    T* begin() { return _items != nullptr ? _items->Data() : nullptr; }
    // Stops at _size, not at the array length. Growth or a capacity change replaces the array, so
    // pointers taken earlier would keep walking the old one.
    T* end() { return _items != nullptr ? _items->Data() + _size : nullptr; }

private:
    static SZArray<T>* EmptyArray()
    {
        if (s_emptyArray == nullptr)
            s_emptyArray = SZArray<T>::New(0);
        return s_emptyArray;
    }

    // Bottom-up merge sort: each pass merges neighbouring sorted runs of width items from one
    // array into the other, then the two swap roles. The width doubles until one run covers the
    // list.
    template <typename Compare>
    void SortWith(Compare compare)
    {
        if (_size < 2)
            return;
        SZArray<T>* scratch = SZArray<T>::New(_size);
        T* from = _items->Data();
        T* to = scratch->Data();
        // After an odd number of passes the result sits in scratch. Five items take widths 1, 2
        // and 4, three passes, so a copy is needed; three items take two passes and end in _items.
        auto copyBack = [&] {
            if (from != _items->Data())
                for (int32_t i = 0; i < _size; ++i)
                    _items->Data()[i] = from[i];
        };
        try
        {
            for (int32_t width = 1; width < _size; width *= 2)
            {
                for (int32_t start = 0; start < _size; start += 2 * width)
                {
                    // Both bounds are clamped to _size for a short tail. With 5 items, width 2 and
                    // start 4, middle and end are both 5, so the right run is empty and the last
                    // item is just copied.
                    int32_t middle = start + width < _size ? start + width : _size;
                    int32_t end = start + 2 * width < _size ? start + 2 * width : _size;
                    int32_t left = start, right = middle, out = start;
                    // The right item wins only when strictly smaller; on a tie the left one goes
                    // first, which keeps the sort stable.
                    while (left < middle && right < end)
                        to[out++] = compare(from[right], from[left]) < 0 ? from[right++] : from[left++];
                    while (left < middle)
                        to[out++] = from[left++];
                    while (right < end)
                        to[out++] = from[right++];
                }
                T* swap = from;
                from = to;
                to = swap;
            }
        }
        catch (...)
        {
            copyBack();  // `from` holds the last complete pass
            throw;
        }
        copyBack();
        ++_version;
    }

    void Grow(int32_t minimum)
    {
        // Capacity runs 0, 4, 8, 16, making repeated Add calls cheap on average. The minimum
        // matters only when a caller needs more than doubling gives.
        int32_t capacity = get_Capacity() == 0 ? 4 : get_Capacity() * 2;
        if (capacity < minimum)
            capacity = minimum;
        set_Capacity(capacity);
    }

    XELCOR_ITERATOR static xelcor::Iterator Enumerate(List* list)
    {
        int32_t version = list->_version;
        for (int32_t i = 0; i < list->_size; ++i)
        {
            if constexpr (xelcor::kIsManagedReference<T>)
                co_yield reinterpret_cast<XelcorObject*>(list->_items->Data()[i]);
            else
                co_yield xelcor::Box(list->_items->Data()[i]);
            // Checked on resumption, before the loop reads _size or the next item, so a changed
            // list raises instead of yielding shifted items.
            if (version != list->_version)
                RaiseCollectionModified();
        }
    }
};
}
