/*
 * Holds items in first-in, first-out order in a managed array whose indices wrap around at the
 * end. _head marks the oldest item and _tail the next free slot, with _size telling a full buffer
 * from an empty one, since _head equals _tail in both. Enqueue calls Grow when full, which also
 * unwraps the items to start at slot 0. The constructor must run first, because the methods use
 * _array without a null check.
 */
#pragma once

// System.Collections.Generic.Queue`1: a circular buffer in a managed array.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/CollectionErrors.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/EqualityComparison.h"
#include "Platform/Xelcor/Runtime.h"

namespace System::Collections::Generic
{
template <typename T>
struct Queue : Object
{
    SZArray<T>* _array;
    int32_t _head;
    int32_t _tail;
    int32_t _size;
    int32_t _version;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<Queue, T>(xelcor::kCorlibImageName, "System.Collections.Generic", "Queue`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Queue, Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<Queue>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
        c.template Field<&Queue::_array>("_array", kFieldPrivate);
        c.template Field<&Queue::_head>("_head", kFieldPrivate);
        c.template Field<&Queue::_tail>("_tail", kFieldPrivate);
        c.template Field<&Queue::_size>("_size", kFieldPrivate);
        c.template Field<&Queue::_version>("_version", kFieldPrivate);
        c.template Constructor<&Queue::_ctor>();
        c.template Method<&Queue::Enqueue>("Enqueue");
        c.template Method<&Queue::Dequeue>("Dequeue");
        c.template Method<&Queue::Peek>("Peek");
        c.template Method<&Queue::Contains>("Contains");
        c.template Method<&Queue::Clear>("Clear");
        c.template Property<&Queue::get_Count>("Count");
    }

    static Queue* New() { return xelcor::New<Queue>(); }
    void _ctor() { _array = SZArray<T>::New(0); }

    int32_t get_Count() { return _size; }

    void Enqueue(T value)
    {
        // Growing first also guarantees a nonzero length for the modulo below, as a new queue
        // starts with a zero-length array.
        if (_size == _array->Length())
            Grow();
        _array->Data()[_tail] = value;
        _tail = (_tail + 1) % _array->Length();
        ++_size;
        ++_version;
    }

    T Dequeue()
    {
        // Besides reporting an empty queue, this keeps the modulo from dividing by a zero length.
        if (_size == 0)
            RaiseCollectionEmpty();
        T value = _array->Data()[_head];
        // Clears the slot so the buffer does not keep the dequeued reference reachable.
        _array->Data()[_head] = T{};
        _head = (_head + 1) % _array->Length();
        --_size;
        ++_version;
        return value;
    }

    T Peek()
    {
        if (_size == 0)
            RaiseCollectionEmpty();
        return _array->Data()[_head];
    }

    bool Contains(T value)
    {
        // Walks from oldest to newest. With length 4, _head 3 and _size 2, it looks at slots 3 and
        // 0.
        for (int32_t i = 0; i < _size; ++i)
            if (DefaultEquals(_array->Data()[(_head + i) % _array->Length()], value))
                return true;
        return false;
    }

    void Clear()
    {
        // Clears the whole array because live items may wrap past its end.
        Array::Clear(_array, 0, _array->Length());
        _head = _tail = _size = 0;
        ++_version;
    }

private:
    void Grow()
    {
        int32_t capacity = _array->Length() < 4 ? 4 : _array->Length() * 2;
        auto* grown = SZArray<T>::New(capacity);
        for (int32_t i = 0; i < _size; ++i)
            grown->Data()[i] = _array->Data()[(_head + i) % _array->Length()];
        _array = grown;
        _head = 0;
        // A valid free slot, since the new capacity is larger than _size: 4 items move to slots 0
        // to 3 of 8 and _tail becomes 4.
        _tail = _size;
    }
};
}
