/*
 * Default for block sources that do not override the address query: log an error, return null.
 */
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

void* CacheReaderBase::GetAddressOfMemory()
{
    PostLogEntry("GetAddressOfMemory called on CacheReaderBase which does not support it", 0, "", __LINE__,
                 kLogModeError);
    return nullptr;
}
