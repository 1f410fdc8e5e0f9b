/*
 * Finds the shared copy of a common type or field name, so that type trees can store its offset
 * instead of the text. InitializeCommonStringTable hashes the names of the fixed buffer into
 * buckets, and FindCommonString searches one bucket, or the whole buffer while no table exists.
 * The table owns no text: its entries point into the static buffer.
 */
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace
{
// 19 buckets of (hash, text) entries keyed by the ELF hash; each bucket is shrunk to its size
// once the buffer is in.
struct CommonStringEntry
{
    uint32_t hash;
    const char* text;
};

struct CommonStringTable
{
    static constexpr uint32_t kBucketCount = 19;
    // One initialiser per bucket: elements left out of the list would not be given kMemString, so
    // the list has to follow kBucketCount.
    dynamic_array<CommonStringEntry> buckets[kBucketCount] = {
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString), dynamic_array<CommonStringEntry>(kMemString),
        dynamic_array<CommonStringEntry>(kMemString)};
};
CommonStringTable* gCommonStringTable = nullptr;

const char* FindCommonStringByScan(const char* text)
{
    const char* name = kTypeTreeCommonStringsBuffer;
    const char* end = kCommonStringEmpty;
    // The bound is the final extra NUL at offset 1042, so it is not taken for a name.
    while (name < end)
    {
        if (std::strcmp(name, text) == 0)
            return name;
        name += std::strlen(name) + 1;
    }
    return nullptr;
}

void InitializeCommonStringTableCallback(void*)
{
    InitializeCommonStringTable();
}

void CleanupCommonStringTableCallback(void*)
{
    CleanupCommonStringTable();
}

InitCleanupRegistrar gCommonStringTableRegistrar(InitializeCommonStringTableCallback, CleanupCommonStringTableCallback,
                                                 0, nullptr);
}  // namespace

void InitializeCommonStringTable()
{
    if (gCommonStringTable != nullptr)
        return;
    gCommonStringTable = NewLabeled<CommonStringTable>(kMemString);
    if (gCommonStringTable == nullptr)
        return;
    // Counting first lets each bucket reserve its final size, so the second pass adds entries
    // without regrowing. The global pointer is already set here while the buckets are still empty,
    // so no lookup may run at the same time as this function.
    size_t counts[CommonStringTable::kBucketCount] = {};
    for (const char* name = kTypeTreeCommonStringsBuffer; name < kCommonStringEmpty; name += std::strlen(name) + 1)
        ++counts[CommonStringHash(name) % CommonStringTable::kBucketCount];
    for (uint32_t b = 0; b < CommonStringTable::kBucketCount; ++b)
        gCommonStringTable->buckets[b].reserve(counts[b]);
    for (const char* name = kTypeTreeCommonStringsBuffer; name < kCommonStringEmpty; name += std::strlen(name) + 1)
    {
        const uint32_t hash = CommonStringHash(name);
        gCommonStringTable->buckets[hash % CommonStringTable::kBucketCount].push_back({hash, name});
    }
}

void CleanupCommonStringTable()
{
    DeleteLabeled(gCommonStringTable, kMemString);
    // Null sends later lookups back to the scan and lets InitializeCommonStringTable build the
    // table again.
    gCommonStringTable = nullptr;
}

const char* FindCommonString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The kCommonString constants leave here without hashing or comparing. A pointer into the
    // middle of a name would also come back unchanged.
    if (IsCommonStringPointer(text))
        return text;
    // Before start-up built the table (static initialisers) the buffer is scanned.
    if (gCommonStringTable == nullptr)
        return FindCommonStringByScan(text);
    const uint32_t hash = CommonStringHash(text);
    for (const CommonStringEntry& entry : gCommonStringTable->buckets[hash % CommonStringTable::kBucketCount])
        if (entry.hash == hash && std::strcmp(entry.text, text) == 0)
            return entry.text;
    return nullptr;
}

// Shifts in four bits per character and folds the top four back into bits 4 to 7, so the hash
// stays below 2^28 and the next shift loses nothing. "int" goes 0x69, 0x6FE, 0x7054, which is
// 28756 and lands in bucket 9. Reading unsigned bytes keeps the result independent of the
// signedness of char.
uint32_t CommonStringHash(const char* text)
{
    uint32_t hash = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
    {
        hash = (hash << 4) + *c;
        const uint32_t high = hash & 0xF0000000u;
        if (high != 0)
            hash ^= high >> 24;
        hash &= ~high;
    }
    return hash;
}
