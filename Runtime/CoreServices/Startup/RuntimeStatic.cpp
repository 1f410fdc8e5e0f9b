/*
 * Stores the two names of a runtime static and enters its create and destroy callbacks in the
 * init/cleanup registry.
 */
#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

#include <cstring>

namespace
{
void CopyRuntimeStaticName(char (&destination)[RuntimeStaticRecord::kNameCapacity], const char* name)
{
    // The zero fill and the limit of 31 guarantee a terminator: a 40-character name keeps its
    // first 31.
    std::memset(destination, 0, sizeof(destination));
    if (name != nullptr)
        std::strncpy(destination, name, RuntimeStaticRecord::kNameCapacity - 1);
}
}

void RuntimeStaticRecord::Register(const char* rootName, const char* areaName, int mode, int order,
                                   InitCleanupFunction ensureCreated, InitCleanupFunction destroy,
                                   void* userData, InitCleanupRegistry& registry)
{
    CopyRuntimeStaticName(m_RootName, rootName);
    CopyRuntimeStaticName(m_AreaName, areaName);
    // Other modes register no creation, but their destroy still runs and returns at once if no
    // object exists.
    InitCleanupFunction init = mode == kRuntimeStaticCreateAtStartup ? ensureCreated : nullptr;
    registry.Register(init, destroy, order, userData);
}
