#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Data that compresses like serialized objects: repeated field names, small numbers, noise.
// The same bytes every run, so archive benchmarks compare like with like.
inline std::vector<uint8_t> MakeSerializedLikeData(size_t size)
{
    static const char* const kFields[] = {"m_LocalPosition", "m_LocalRotation", "m_Children", "m_Father", "m_Name"};
    std::vector<uint8_t> data;
    data.reserve(size);
    uint32_t state = 12345;
    while (data.size() < size)
    {
        state = state * 1664525u + 1013904223u;
        const char* field = kFields[(state >> 24) % 5];
        for (const char* c = field; *c != '\0' && data.size() < size; ++c)
            data.push_back(uint8_t(*c));
        for (int i = 0; i < 12 && data.size() < size; ++i)
            data.push_back(uint8_t((state >> (i % 4 * 8)) & (i < 6 ? 0x0F : 0xFF)));
    }
    return data;
}
