/*
 * Keeps the command lists of a script class ready in one table per class and runs them over
 * managed objects. A transfer enters through TransferScriptDataOfKind, which asks
 * GetScriptCommandList for the cached list; the first request builds the table and publishes it in
 * the class's MonoScriptCache with a compare-exchange. When no cached list comes back, one is
 * built on the stack, run and dropped. Registered extra builders are called while a table is being
 * built, so one registered later adds nothing to tables that already exist.
 */
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"

#include <atomic>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldCommandFusion.h"
#include "Runtime/Mono/Serialization/ScriptFieldReadSteps.h"

namespace
{
// kScriptTransferSwappedStreamRead is not listed, so that kind runs from a temporary list unless a
// registered builder adds a slot for it.
const ScriptTransferKind kPrebuiltKinds[] = {kScriptTransferStreamRead, kScriptTransferStreamWrite, kScriptTransferTypeTree,
                                             kScriptTransferRemap, kScriptTransferCheckedRead};

// The 5 is the length of kPrebuiltKinds and must change with it: 9 slots less 5 leave room for 4
// builders that add one slot each.
constexpr int kMaxExtraBuilders = kScriptCommandListTableSlots - 5;
std::atomic<ScriptCommandListTableBuilder> gExtraBuilders[kMaxExtraBuilders];

void BuildList(const ScriptCommandSet& set, ScriptingClassPtr klass, ScriptFieldCommandList& list)
{
    ScriptCommandBuildContext context{klass, klass, &GetCoreScriptingClasses(), 0, set.kind};
    BuildScriptFieldCommands(set, context, list, false);
    FuseScriptFieldCommands(set, list);
}
}  // namespace

void RegisterScriptCommandListTableBuilder(ScriptCommandListTableBuilder builder)
{
    for (auto& slot : gExtraBuilders)
    {
        // A failed exchange overwrites expected with the builder it found, so it must start at
        // null for every slot. When all slots hold other builders, the loop ends and nothing is
        // registered.
        ScriptCommandListTableBuilder expected = nullptr;
        if (slot.load() == builder || slot.compare_exchange_strong(expected, builder))
            return;
    }
}

void UnregisterScriptCommandListTableBuilders()
{
    for (auto& slot : gExtraBuilders)
        slot.store(nullptr);
}

ScriptCommandListTable* BuildScriptCommandListTable(ScriptingClassPtr klass, uint8_t* depthLimitReported)
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemMono, sizeof(ScriptCommandListTable), 16);
    if (memory == nullptr)
        return nullptr;
    auto* table = new (memory) ScriptCommandListTable();
    for (ScriptTransferKind kind : kPrebuiltKinds)
    {
        // Kinds whose visitor this build lacks keep no slot; their transfers build lists per call.
        const ScriptCommandSet* set = FindScriptCommandSet(kind);
        if (set == nullptr)
            continue;
        ScriptCommandListTableSlot& slot = table->slots[table->count++];
        slot.kind = kind;
        // The flag carries over from kind to kind so the depth-limit error is logged once per table.
        slot.list.depthLimitReported = *depthLimitReported;
        BuildList(*set, klass, slot.list);
        // Read steps refer to commands by index, so they are built after BuildList has fused the
        // list; fusing later would shift those indices.
        if (kind == kScriptTransferStreamRead)
            BuildScriptFieldReadSteps(*set, slot.list);
        *depthLimitReported = slot.list.depthLimitReported;
    }
    for (auto& builder : gExtraBuilders)
    {
        // One load serves both the test and the call, so a concurrent unregister cannot turn the
        // pointer null in between.
        if (ScriptCommandListTableBuilder function = builder.load())
            function(klass, *table, depthLimitReported);
    }
    return table;
}

const ScriptFieldCommandList* FindScriptCommandList(const ScriptCommandListTable* table, ScriptTransferKind kind)
{
    if (table == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < table->count && i < kScriptCommandListTableSlots; ++i)
    {
        if (table->slots[i].kind == kind)
            return &table->slots[i].list;
    }
    return nullptr;
}

void FreeScriptCommandListTable(ScriptCommandListTable* table)
{
    if (table == nullptr)
        return;
    // The table was made with placement new, so its destructor is run by hand to release the lists
    // before the block itself is freed.
    table->~ScriptCommandListTable();
    ORVEX_FREE(kMemMono, table);
}

namespace
{
// The first transfer of a class builds its table; when threads race, one table is installed and
// the others' are freed.
[[gnu::noinline]] ScriptCommandListTable* InstallScriptCommandListTable(MonoScriptCache& cache, uint8_t* depthLimitReported)
{
    ScriptCommandListTable* table = cache.commandListTable.load(std::memory_order_acquire);
    while (table == nullptr)
    {
        ScriptCommandListTable* built = BuildScriptCommandListTable(cache.klass, depthLimitReported);
        if (built == nullptr)
            return nullptr;
        ScriptCommandListTable* expected = nullptr;
        // The strong exchange fails only if a table is already there, and then stores it in
        // expected, so the loop body runs at most once.
        if (cache.commandListTable.compare_exchange_strong(expected, built, std::memory_order_seq_cst))
        {
            table = built;
        }
        else
        {
            // Another thread installed its table first.
            FreeScriptCommandListTable(built);
            table = expected;
        }
    }
    return table;
}
}  // namespace

const ScriptFieldCommandList* GetScriptCommandList(MonoScriptCache* cache, ScriptTransferKind kind, uint8_t* depthLimitReported)
{
    if (cache == nullptr)
        return nullptr;
    // Acquire pairs with the installing exchange: a thread that sees the pointer also sees the
    // filled slots. The result is also null when the table could not be allocated, which sends the
    // caller to a temporary list.
    ScriptCommandListTable* table = cache->commandListTable.load(std::memory_order_acquire);
    if (table == nullptr)
        table = InstallScriptCommandListTable(*cache, depthLimitReported);
    return FindScriptCommandList(table, kind);
}

namespace
{
// A class without a cache, or a kind its table lacks: a list built for this transfer alone.
[[gnu::noinline]] void TransferWithTemporaryList(ScriptTransferKind kind, void* transfer, ScriptingObjectPtr instance,
                                                 ScriptingClassPtr klass)
{
    const ScriptCommandSet* set = FindScriptCommandSet(kind);
    if (set == nullptr || klass == nullptr)
        return;
    ScriptFieldCommandList temporary;
    BuildList(*set, klass, temporary);
    // The 1 marks the data as a managed object, so field offsets count its header: offset 24 is
    // read at instance + 24, not at instance + 8.
    RunScriptFieldCommands(temporary, transfer, ScriptDataRef{1, instance, klass});
}
}  // namespace

void TransferScriptDataOfKind(ScriptTransferKind kind, void* transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                              MonoScriptCache* cache)
{
    // Only the description of a class's layout can do without an instance.
    if (instance == nullptr && kind != kScriptTransferTypeTree)
        return;
    uint8_t depthLimitReported = 0;
    if (const ScriptFieldCommandList* list = GetScriptCommandList(cache, kind, &depthLimitReported))
        RunScriptFieldCommands(*list, transfer, ScriptDataRef{1, instance, klass});
    else
        TransferWithTemporaryList(kind, transfer, instance, klass);
}
