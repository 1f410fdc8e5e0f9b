#include "Runtime/CoreServices/Startup/InitCleanup.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Constant-initialised, so static initialisers of any unit may register into it.
constinit InitCleanupRegistry gInitCleanupRegistry;
}

InitCleanupRegistry& GlobalInitCleanupRegistry()
{
    return gInitCleanupRegistry;
}

void InitCleanupRegistry::Register(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData)
{
    if (m_Count == kMaxEntries)
    {
        std::fprintf(stderr, "Too many init/cleanup registrations (the table holds %d).\n", kMaxEntries);
        std::abort();
    }
    m_Entries[m_Count++] = {order, userData, init, cleanup, false};
}

// An insertion sort: it needs no memory, and equal orders keep their relative place, so
// cleanups mirror the init order exactly.
void InitCleanupRegistry::SortByOrder()
{
    for (int i = 1; i < m_Count; ++i)
    {
        Entry moving = m_Entries[i];
        int j = i;
        for (; j > 0 && m_Entries[j - 1].order > moving.order; --j)
            m_Entries[j] = m_Entries[j - 1];
        m_Entries[j] = moving;
    }
}

void InitCleanupRegistry::RunInitializers()
{
    SortByOrder();
    // The count is read on every step: an init function may register further entries.
    for (int i = 0; i < m_Count; ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.init == nullptr || entry.initialized)
            continue;
        entry.init(entry.userData);
        m_Entries[i].initialized = true;
    }
}

void InitCleanupRegistry::RunCleanups()
{
    for (int i = m_Count - 1; i >= 0; --i)
        if (m_Entries[i].cleanup != nullptr)
            m_Entries[i].cleanup(m_Entries[i].userData);
}

void RegisterInitCleanupPair(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData)
{
    gInitCleanupRegistry.Register(init, cleanup, order, userData);
}

void RunRegisteredInitializers()
{
    gInitCleanupRegistry.RunInitializers();
}

void RunRegisteredCleanups()
{
    gInitCleanupRegistry.RunCleanups();
}
