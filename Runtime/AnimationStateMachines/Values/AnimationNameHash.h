#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Utilities/Crc32.h"

namespace kinetra
{
namespace animation
{
// The name hash of states, parameters, tags and paths: the standard CRC-32 of the UTF-8 text.
inline uint32_t AnimationNameHash(const char* text, size_t length)
{
    return Crc32End(Crc32Update(Crc32Begin(), text, length));
}
inline uint32_t AnimationNameHash(const char* text)
{
    return text == nullptr ? 0 : AnimationNameHash(text, std::strlen(text));
}
}  // namespace animation
}  // namespace kinetra
