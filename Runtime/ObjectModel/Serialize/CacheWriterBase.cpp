/*
 * Gives sinks that cannot expose their stream as memory a default that logs an error and returns
 * null.
 */
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

void* CacheWriterBase::GetAddressOfMemory()
{
    PostLogEntry("GetAddressOfMemory called on CacheWriterBase which does not support it", 0, "", __LINE__,
                 kLogModeError);
    return nullptr;
}
