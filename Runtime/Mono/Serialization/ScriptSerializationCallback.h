#pragma once

// Calls a class's serialization callback on the object being transferred.

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

// An exception thrown by the callback is logged and the transfer goes on.
void InvokeScriptSerializationCallback(const ScriptFieldCommandArgs& args, const ScriptCommandContext& context);
