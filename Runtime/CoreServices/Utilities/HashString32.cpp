/*
 * Hashes a null-terminated string one byte at a time, then runs shift-and-add steps that spread
 * late changes across all 32 bits.
 */
#include "Runtime/CoreServices/Utilities/HashString32.h"

uint32_t HashString32(const char* text)
{
    uint32_t hash = 2166136261u;
    for (const char* c = text; *c != '\0'; ++c)
    {
        const int32_t signedByte = static_cast<int8_t>(*c);
        hash = (hash ^ static_cast<uint32_t>(signedByte)) * 16777619u;
    }
    hash += hash << 13;
    hash ^= hash >> 7;
    hash += hash << 3;
    hash ^= hash >> 17;
    hash += hash << 5;
    return hash;
}
