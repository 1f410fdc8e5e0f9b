/*
 * Derives a type's tag as the CRC-32 of its name, terminator excluded.
 */
#include "Runtime/Audio/Sound/SoundUserData.h"

#include <cstring>

#include "Runtime/CoreServices/Utilities/Crc32.h"

uint32_t SoundUserDataGeneric::TagOf(const char* typeName)
{
    return Crc32End(Crc32Update(Crc32Begin(), typeName, std::strlen(typeName)));
}
