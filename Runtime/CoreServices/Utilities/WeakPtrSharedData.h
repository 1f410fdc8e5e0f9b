#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"

// The control block a target and its weak pointers share. The target clears its pointer here
// when it dies; the block itself lives until the last reference is released, and is freed
// under the label it was made with.
class WeakPtrSharedData : public ThreadSharedObject
{
public:
    explicit WeakPtrSharedData(MemoryLabel label) : m_Label(label) {}

    MemoryLabel GetLabel() const { return m_Label; }

    static void* operator new(size_t size, MemoryLabel label) noexcept;
    static void operator delete(void* pointer);
    // Matches the placement form, for a constructor that throws.
    static void operator delete(void* pointer, MemoryLabel label);

private:
    MemoryLabel m_Label;
};

// A typed block adds the target pointer.
template <class T>
class WeakPtr
{
public:
    class SharedData : public WeakPtrSharedData
    {
    public:
        SharedData(MemoryLabel label, T* target) : WeakPtrSharedData(label), m_Target(target) {}
        T* GetTarget() const { return m_Target; }
        void ClearTarget() { m_Target = nullptr; }

    private:
        T* m_Target;
    };
};
