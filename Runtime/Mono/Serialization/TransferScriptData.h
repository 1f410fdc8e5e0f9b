#pragma once

// The entry points a script component calls, after its own native fields, to transfer the
// serialized fields of its managed instance. The cache may be null; the class's command lists are
// then built for this call alone.

#include "Runtime/Mono/ScriptingWrappers.h"

class StreamReadTransfer;
class StreamWriteTransfer;
struct MonoScriptCache;

void TransferScriptData(StreamWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptData(StreamReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass, MonoScriptCache* cache);
