#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
// Every allocation of the kit goes through the callbacks given to Memory_Initialize (or the C
// heap before that), tagged with its kind, so the host can account stream buffers, sample data
// and unit buffers apart.
void* KitAllocate(size_t size, FMOD_MEMORY_TYPE type);
void KitFree(void* block, FMOD_MEMORY_TYPE type);
void SetKitMemoryCallbacks(FMOD_MEMORY_ALLOCCALLBACK allocate, FMOD_MEMORY_REALLOCCALLBACK reallocate,
                           FMOD_MEMORY_FREECALLBACK release);

template <class T, class... Args>
T* KitNew(FMOD_MEMORY_TYPE type, Args&&... args)
{
    void* block = KitAllocate(sizeof(T), type);
    return block == nullptr ? nullptr : new (block) T(std::forward<Args>(args)...);
}

template <class T>
void KitDelete(T* object, FMOD_MEMORY_TYPE type)
{
    if (object == nullptr)
        return;
    object->~T();
    KitFree(object, type);
}

// A buffer in kit memory of one kind; grows, never shrinks.
template <class T>
class KitBuffer
{
public:
    explicit KitBuffer(FMOD_MEMORY_TYPE type) : m_Type(type) {}
    ~KitBuffer() { KitFree(m_Data, m_Type); }
    KitBuffer(const KitBuffer&) = delete;
    KitBuffer& operator=(const KitBuffer&) = delete;

    void SetKind(FMOD_MEMORY_TYPE type) { m_Type = type; }
    bool Resize(size_t count)
    {
        if (count > m_Capacity)
        {
            if (count > 0xFFFFFF00u / sizeof(T))
                return false;
            T* grown = static_cast<T*>(KitAllocate(count * sizeof(T), m_Type));
            if (grown == nullptr)
                return false;
            if (m_Size > 0)
                std::memcpy(grown, m_Data, m_Size * sizeof(T));
            KitFree(m_Data, m_Type);
            m_Data = grown;
            m_Capacity = count;
        }
        m_Size = count;
        return true;
    }
    T* Data() { return m_Data; }
    const T* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    FMOD_MEMORY_TYPE m_Type;
    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

using KitFloatBuffer = KitBuffer<float>;
using KitByteBuffer = KitBuffer<uint8_t>;
}  // namespace FMOD
