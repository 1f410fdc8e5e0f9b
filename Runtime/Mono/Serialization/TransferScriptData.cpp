#include "Runtime/Mono/Serialization/TransferScriptData.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"
#include "Runtime/Mono/Serialization/ScriptFieldReadSteps.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"

void TransferScriptData(StreamWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    TransferScriptDataOfKind(kScriptTransferStreamWrite, &transfer, instance, klass, cache);
}

void TransferScriptData(StreamReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    if (instance == nullptr)
        return;
    // Once the class's table is built, the stream read's list is its first.
    const ScriptCommandListTable* table = cache != nullptr ? cache->commandListTable.load(std::memory_order_acquire) : nullptr;
    uint8_t depthLimitReported = 0;
    const ScriptFieldCommandList* list = table != nullptr && table->count != 0 && table->slots[0].kind == kScriptTransferStreamRead
                                             ? &table->slots[0].list
                                             : GetScriptCommandList(cache, kScriptTransferStreamRead, &depthLimitReported);
    if (list != nullptr)
        ReadScriptFieldsInPlace(transfer, *list, ScriptDataRef{1, instance, klass});
    else
        TransferScriptDataOfKind(kScriptTransferStreamRead, &transfer, instance, klass, cache);
}

void TransferScriptData(SwappedStreamReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                        MonoScriptCache* cache)
{
    // The swapped kind keeps no slot in the class's table: its list is built for each read.
    TransferScriptDataOfKind(kScriptTransferSwappedStreamRead, &transfer, instance, klass, cache);
}

void TransferScriptData(CheckedReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    // Former field names are registered under the script's class name.
    if (klass != nullptr)
        transfer.SetCurrentTypeName(ScriptingClassGetName(klass));
    TransferScriptDataOfKind(kScriptTransferCheckedRead, &transfer, instance, klass, cache);
}

void TransferScriptData(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    TransferScriptDataOfKind(kScriptTransferTypeTree, &transfer, instance, klass, cache);
}

void TransferScriptData(RemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    TransferScriptDataOfKind(kScriptTransferRemap, &transfer, instance, klass, cache);
}
