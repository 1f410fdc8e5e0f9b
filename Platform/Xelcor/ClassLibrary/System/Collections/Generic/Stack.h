/*
 * Holds items in last-in, first-out order in a managed array, with the top at _size - 1. Push
 * doubles the array when it is full, and Pop takes the top item and blanks its slot. The
 * constructor supplies a zero-length array and must run before other use, because the methods
 * dereference _array without a null check.
 */
#pragma once

// System.Collections.Generic.Stack`1 in a managed array.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/CollectionErrors.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/EqualityComparison.h"
#include "Platform/Xelcor/Runtime.h"

namespace System::Collections::Generic
{
template <typename T>
struct Stack : Object
{
    SZArray<T>* _array;
    int32_t _size;
    int32_t _version;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<Stack, T>(xelcor::kCorlibImageName, "System.Collections.Generic", "Stack`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Stack, Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<Stack>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
        c.template Field<&Stack::_array>("_array", kFieldPrivate);
        c.template Field<&Stack::_size>("_size", kFieldPrivate);
        c.template Field<&Stack::_version>("_version", kFieldPrivate);
        c.template Constructor<&Stack::_ctor>();
        c.template Method<&Stack::Push>("Push");
        c.template Method<&Stack::Pop>("Pop");
        c.template Method<&Stack::Peek>("Peek");
        c.template Method<&Stack::Contains>("Contains");
        c.template Method<&Stack::Clear>("Clear");
        c.template Property<&Stack::get_Count>("Count");
    }

    static Stack* New() { return xelcor::New<Stack>(); }
    void _ctor() { _array = SZArray<T>::New(0); }

    int32_t get_Count() { return _size; }

    void Push(T value)
    {
        // The zero-length starting array counts as full, so the first Push allocates 4 slots;
        // later growth goes to 8, 16 and so on.
        if (_size == _array->Length())
        {
            auto* grown = SZArray<T>::New(_size < 4 ? 4 : _size * 2);
            for (int32_t i = 0; i < _size; ++i)
                grown->Data()[i] = _array->Data()[i];
            _array = grown;
        }
        _array->Data()[_size++] = value;
        ++_version;
    }

    T Pop()
    {
        if (_size == 0)
            RaiseCollectionEmpty();
        // The decrement comes first because _size is one past the top: with 3 items, slot 2 is
        // read and _size becomes 2.
        T value = _array->Data()[--_size];
        // Drops the array's reference to the popped item so it can be collected.
        _array->Data()[_size] = T{};
        ++_version;
        return value;
    }

    T Peek()
    {
        if (_size == 0)
            RaiseCollectionEmpty();
        return _array->Data()[_size - 1];
    }

    bool Contains(T value)
    {
        // Searches from the bottom up; DefaultEquals handles null items and a null value.
        for (int32_t i = 0; i < _size; ++i)
            if (DefaultEquals(_array->Data()[i], value))
                return true;
        return false;
    }

    void Clear()
    {
        // Clearing only the live slots is enough because Pop has already blanked those above. The
        // capacity is kept.
        Array::Clear(_array, 0, _size);
        _size = 0;
        ++_version;
    }
};
}
