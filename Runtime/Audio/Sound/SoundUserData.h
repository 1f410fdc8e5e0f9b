#pragma once

#include <cstdint>

// What the engine hands the kit as a sound's or a channel's user data, so a callback finds its
// engine object: a tag (the CRC-32 of the type's name), the object, and that name. A callback
// accepts the data only when the tag is its type's.
struct SoundUserDataGeneric
{
    uint32_t typeTag = 0;
    void* object = nullptr;
    const char* typeName = nullptr;

    static uint32_t TagOf(const char* typeName);

    template <class T>
    static uint32_t TagOfType()
    {
        static const uint32_t tag = TagOf(T::kSoundUserDataName);
        return tag;
    }

    template <class T>
    static SoundUserDataGeneric For(T* object)
    {
        return {TagOfType<T>(), object, T::kSoundUserDataName};
    }

    template <class T>
    T* As() const
    {
        return typeTag == TagOfType<T>() ? static_cast<T*>(object) : nullptr;
    }
};
