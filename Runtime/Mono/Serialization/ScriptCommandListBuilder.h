#pragma once

// Builds the command list of one script class for one transfer kind. The walk over classes and
// fields is shared; what differs per visitor is the set of command functions put into the list.

#include "Runtime/Mono/Serialization/ScriptFieldInfo.h"

// One visitor's commands. A family without a function gets no command for that visitor.
struct ScriptCommandSet
{
    ScriptTransferKind kind;
    ScriptFieldCommandFunction fieldCommands[kScriptFieldFamilyCount];
    ScriptFieldCommandFunction elementCommands[kScriptFieldFamilyCount];
    ScriptFieldCommandFunction arrayCommand;
    ScriptFieldCommandFunction blockCommand;
    ScriptFieldCommandFunction classArrayElementCommand;
    ScriptFieldCommandFunction callbackCommand;
};

// The set of the kind's visitor, or null when this build has none for it.
const ScriptCommandSet* FindScriptCommandSet(ScriptTransferKind kind);
const ScriptCommandSet& GetStreamWriteScriptCommandSet();
const ScriptCommandSet& GetStreamReadScriptCommandSet();

void BuildScriptFieldCommands(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, ScriptFieldCommandList& list,
                              bool isParentStep);
void AddScriptFieldCommand(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, const ScriptFieldInfo& info,
                           ScriptFieldCommandList& list);
void AddSerializationCallbackCommand(const ScriptCommandSet& set, ScriptingMethodHandle method, ScriptingClassPtr interfaceClass,
                                     ScriptingClassPtr klass, ScriptFieldCommandList& list, bool isAfterDeserialize,
                                     bool isBeforeSerialize);
