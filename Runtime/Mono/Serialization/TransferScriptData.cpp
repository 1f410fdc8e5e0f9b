#include "Runtime/Mono/Serialization/TransferScriptData.h"

#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"

void TransferScriptData(StreamWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    TransferScriptDataOfKind(kScriptTransferStreamWrite, &transfer, instance, klass, cache);
}

void TransferScriptData(StreamReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    TransferScriptDataOfKind(kScriptTransferStreamRead, &transfer, instance, klass, cache);
}
