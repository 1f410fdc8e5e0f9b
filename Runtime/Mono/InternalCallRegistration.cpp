/*
 * Collects tables of internal calls and passes their entries to the scripting runtime by name.
 * Tables are kept by pointer, not copied, so they must outlive the registration. The state is
 * global and has no lock, so calls must not overlap.
 */
#include "Runtime/Mono/InternalCallRegistration.h"

#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/CoreInternalCalls.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace
{
struct InternalCallTable
{
    const xelcor::InternalCallEntry* entries;
    size_t count;
};
InternalCallTable gTables[kMaxInternalCallTables];
int gTableCount = 0;
int gRegisteredCount = 0;

bool HasTable(const xelcor::InternalCallEntry* entries)
{
    for (int i = 0; i < gTableCount; ++i)
    {
        if (gTables[i].entries == entries)
            return true;
    }
    return false;
}
}  // namespace

void AddInternalCallTable(const xelcor::InternalCallEntry* entries, size_t count)
{
    // A table is recognised by its address, so adding it again is harmless even when the list is
    // full, as this test comes before the limit.
    if (HasTable(entries))
        return;
    if (gTableCount == kMaxInternalCallTables)
    {
        ErrorString("Internal call table registration failed: too many tables.");
        return;
    }
    gTables[gTableCount++] = InternalCallTable{entries, count};
}

void RegisterAllInternalCalls()
{
    AddCoreInternalCallTables();
    // Starting from zero keeps a repeated run from adding up: tables of 3 and 5 entries give 8
    // each time, not 16.
    gRegisteredCount = 0;
    for (int i = 0; i < gTableCount; ++i)
    {
        for (size_t k = 0; k < gTables[i].count; ++k)
        {
            ScriptingRegisterInternalCall(gTables[i].entries[k].name, gTables[i].entries[k].function);
            ++gRegisteredCount;
        }
    }
}

int GetRegisteredInternalCallCount()
{
    return gRegisteredCount;
}
