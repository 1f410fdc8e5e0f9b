#include "Runtime/CoreServices/Utilities/Crc32.h"

#include <libdeflate.h>

// Archive data runs to megabytes and streamed bundles are checked as they arrive, so the sum
// uses the library's carry-less-multiply folding where the processor has it. The library
// takes and answers the finished form of the sum; this interface carries the raw register.
uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t length)
{
    return ~libdeflate_crc32(~crc, bytes, length);
}
