// Interim registry; the full init/cleanup registry replaces it.
#include "Runtime/CoreServices/Startup/InitCleanup.h"

#include <algorithm>
#include <cstdlib>

namespace
{
struct InitCleanupEntry
{
    InitCleanupFunction init;
    InitCleanupFunction cleanup;
    int order;
    void* userData;
    bool initialized;
};
constexpr int kMaxInitCleanupEntries = 350;
InitCleanupEntry gEntries[kMaxInitCleanupEntries];
int gEntryCount = 0;
}

void RegisterInitCleanupPair(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData)
{
    if (gEntryCount == kMaxInitCleanupEntries)
        abort();
    gEntries[gEntryCount++] = {init, cleanup, order, userData, false};
}

void RunRegisteredInitializers()
{
    std::stable_sort(gEntries, gEntries + gEntryCount,
                     [](const InitCleanupEntry& a, const InitCleanupEntry& b) { return a.order < b.order; });
    for (int i = 0; i < gEntryCount; ++i)
    {
        if (gEntries[i].initialized)
            continue;
        gEntries[i].initialized = true;
        if (gEntries[i].init)
            gEntries[i].init(gEntries[i].userData);
    }
}

void RunRegisteredCleanups()
{
    for (int i = gEntryCount - 1; i >= 0; --i)
    {
        if (!gEntries[i].initialized)
            continue;
        gEntries[i].initialized = false;
        if (gEntries[i].cleanup)
            gEntries[i].cleanup(gEntries[i].userData);
    }
}
