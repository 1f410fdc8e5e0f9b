/*
 * Maps 128-bit identifiers to interface pointers for plug-ins, in a sorted array searched by
 * halving. Lookup and registration share LowerBound, which gives the place of an identifier or the
 * place where it belongs, so inserting there keeps the order. Pointers are stored as given and not
 * owned, so an interface must outlive its use by plug-ins.
 */
#include "Runtime/CoreServices/Modules/PluginInterfaceRegistry.h"

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace
{
struct PluginInterfaceEntry
{
    PluginInterfaceGUID identifier;
    void* pointer;
};

// Kept sorted by high word, then low word, both unsigned.
struct PluginInterfaceMap
{
    dynamic_array<PluginInterfaceEntry> entries{kMemPermanent};
};

bool IdentifierLess(const PluginInterfaceGUID& a, const PluginInterfaceGUID& b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

// Exists before any other start-up step.
RuntimeStatic<PluginInterfaceMap> gPluginInterfaces(kMemPermanent, 16, "PluginInterfaces", nullptr,
                                                    kRuntimeStaticCreateAtStartup, -1);

// Index of the first entry not less than the identifier, or the size if there is none. With three
// entries A < B < C, a search for C tests B, moves low to 2, tests C and returns 2; anything above
// C returns 3. Callers must therefore compare the index with the size before they read the entry.
size_t LowerBound(const dynamic_array<PluginInterfaceEntry>& entries, const PluginInterfaceGUID& identifier)
{
    size_t low = 0;
    size_t count = entries.size();
    while (count > 0)
    {
        const size_t half = count / 2;
        if (IdentifierLess(entries[low + half].identifier, identifier))
        {
            low += half + 1;
            count -= half + 1;
        }
        else
        {
            count = half;
        }
    }
    return low;
}

bool SameIdentifier(const PluginInterfaceGUID& a, const PluginInterfaceGUID& b)
{
    return a.high == b.high && a.low == b.low;
}

IPluginInterfaces gRegistryRecord = {&PluginRegistry::GetInterface, &PluginRegistry::RegisterInterface};
}  // namespace

IPluginInterfaces* GetPluginInterfaceRegistry()
{
    return &gRegistryRecord;
}

void* PluginRegistry::GetInterface(const PluginInterfaceGUID* identifier)
{
    PluginInterfaceMap* map = gPluginInterfaces.Get();
    // The map is null before its start-up step and after the clean-ups; a lookup then finds
    // nothing.
    if (map == nullptr || identifier == nullptr)
        return nullptr;
    const size_t at = LowerBound(map->entries, *identifier);
    if (at < map->entries.size() && SameIdentifier(map->entries[at].identifier, *identifier))
        return map->entries[at].pointer;
    return nullptr;
}

void PluginRegistry::RegisterInterface(const PluginInterfaceGUID* identifier, void* pointer)
{
    PluginInterfaceMap* map = gPluginInterfaces.Get();
    if (map == nullptr || identifier == nullptr)
        return;
    const size_t at = LowerBound(map->entries, *identifier);
    if (at < map->entries.size() && SameIdentifier(map->entries[at].identifier, *identifier))
        return;
    const PluginInterfaceEntry entry = {*identifier, pointer};
    map->entries.insert(map->entries.begin() + at, &entry, &entry + 1);
}
