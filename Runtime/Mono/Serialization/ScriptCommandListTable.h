#pragma once

// The command lists of one script class, one per prebuilt transfer kind, built together on the
// first transfer and hung off the class's MonoScriptCache. A table is never changed after it is
// installed, so transfers on several threads read it without a lock.

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

struct MonoScriptCache;

constexpr int kScriptCommandListTableSlots = 9;

struct ScriptCommandListTableSlot
{
    ScriptTransferKind kind;
    ScriptFieldCommandList list;
};

struct ScriptCommandListTable
{
    uint64_t reserved = 0;
    uint32_t count = 0;
    ScriptCommandListTableSlot slots[kScriptCommandListTableSlots];
};

// Extra builders add slots for kinds of their own after the prebuilt ones; at most the free slots.
using ScriptCommandListTableBuilder = void (*)(ScriptingClassPtr klass, ScriptCommandListTable& table, uint8_t* depthLimitReported);
void RegisterScriptCommandListTableBuilder(ScriptCommandListTableBuilder builder);
void UnregisterScriptCommandListTableBuilders();

ScriptCommandListTable* BuildScriptCommandListTable(ScriptingClassPtr klass, uint8_t* depthLimitReported);
const ScriptFieldCommandList* FindScriptCommandList(const ScriptCommandListTable* table, ScriptTransferKind kind);
void FreeScriptCommandListTable(ScriptCommandListTable* table);
// Builds and installs the cache's table on first use; null for a null cache or a kind it lacks.
const ScriptFieldCommandList* GetScriptCommandList(MonoScriptCache* cache, ScriptTransferKind kind, uint8_t* depthLimitReported);

// Runs the kind's list over a managed object: the cached one, or a list built for this call.
void TransferScriptDataOfKind(ScriptTransferKind kind, void* transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                              MonoScriptCache* cache);
