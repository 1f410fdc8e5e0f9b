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
inline uint32_t ComputeCRC32(const char* text)
{
    return AnimationNameHash(text);
}

// A path hashed segment by segment keeps the uncomplemented register, which starts as
// kEmptyPathRegister; the separator goes in before every segment but the first. The hash of
// the path is PathHashFromRegister: the CRC-32 of the joined text, 0 for the empty path.
inline constexpr uint32_t kEmptyPathRegister = 0xFFFFFFFFu;
inline uint32_t AppendPathHash(uint32_t pathRegister, const char* segment, char separator)
{
    if (pathRegister != kEmptyPathRegister)
        pathRegister = Crc32Update(pathRegister, &separator, 1);
    return segment == nullptr ? pathRegister : Crc32Update(pathRegister, segment, std::strlen(segment));
}
inline uint32_t PathHashFromRegister(uint32_t pathRegister)
{
    return Crc32End(pathRegister);
}
}  // namespace animation
}  // namespace kinetra
