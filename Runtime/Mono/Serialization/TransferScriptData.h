#pragma once

// The entry points a script component calls, after its own native fields, to transfer the
// serialized fields of its managed instance. The cache may be null; the class's command lists are
// then built for this call alone. The type-tree description works without an instance too.

#include "Runtime/Mono/ScriptingWrappers.h"

class CheckedReadTransfer;
class RemapTransfer;
class StreamReadTransfer;
class StreamWriteTransfer;
class SwappedStreamReadTransfer;
class TypeTreeTransfer;
struct MonoScriptCache;

void TransferScriptData(StreamWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptData(StreamReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptData(SwappedStreamReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                        MonoScriptCache* cache);
void TransferScriptData(CheckedReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptData(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptData(RemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
