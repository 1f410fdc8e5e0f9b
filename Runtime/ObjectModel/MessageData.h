#pragma once

#include <cstdint>
#include <cstring>

// What a message send passes along: the parameter class ID of the payload (0 none), a 64-bit
// payload holding an int, bool, float or object pointer, and a managed object.
struct MessageData
{
    int32_t parameterType = 0;
    uint64_t payload = 0;
    void* managedObject = nullptr;

    MessageData() = default;

    template <class T>
    static MessageData With(int32_t type, T value)
    {
        static_assert(sizeof(T) <= sizeof(uint64_t), "payloads are at most 64 bits");
        MessageData data;
        data.parameterType = type;
        std::memcpy(&data.payload, &value, sizeof(T));
        return data;
    }

    template <class T>
    T Get() const
    {
        static_assert(sizeof(T) <= sizeof(uint64_t), "payloads are at most 64 bits");
        T value;
        std::memcpy(&value, &payload, sizeof(T));
        return value;
    }
};
