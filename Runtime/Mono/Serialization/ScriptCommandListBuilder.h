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
    // Copies a run of plain fixed-size fields in one go; null for visitors that keep a command
    // per field (byte swapping, checks, descriptions, remapping).
    ScriptFieldCommandFunction fusedFieldsCommand;
};

// Puts the set's visitor's commands for the engine classes that wrap a native record (curves,
// gradients, rectangle offsets) into the set.
void AddEngineReferenceScriptCommands(ScriptCommandSet& set);

// Fills a set from a visitor's command table: a struct with FixedField<family> and
// FixedElements<family> for the fixed-size families, and StringField, StringElements,
// ReferenceField, ReferenceElements, ArrayField, Block, ClassElements and Callback.
template <class Commands>
ScriptCommandSet MakeScriptCommandSet(ScriptTransferKind kind)
{
    ScriptCommandSet set{};
    set.kind = kind;
#define ORVEX_FIXED_FAMILY(family)                                            \
    set.fieldCommands[family] = Commands::template FixedField<family>;       \
    set.elementCommands[family] = Commands::template FixedElements<family>;
    ORVEX_SCRIPT_FIXED_FAMILIES(ORVEX_FIXED_FAMILY)
#undef ORVEX_FIXED_FAMILY
    set.fieldCommands[kScriptFieldFamilyString] = Commands::StringField;
    set.elementCommands[kScriptFieldFamilyString] = Commands::StringElements;
    set.fieldCommands[kScriptFieldFamilyObjectReference] = Commands::ReferenceField;
    set.elementCommands[kScriptFieldFamilyObjectReference] = Commands::ReferenceElements;
    set.arrayCommand = Commands::ArrayField;
    set.blockCommand = Commands::Block;
    set.classArrayElementCommand = Commands::ClassElements;
    set.callbackCommand = Commands::Callback;
    AddEngineReferenceScriptCommands(set);
    return set;
}

// The set of the kind's visitor, or null when this build has none for it.
const ScriptCommandSet* FindScriptCommandSet(ScriptTransferKind kind);
const ScriptCommandSet& GetStreamWriteScriptCommandSet();
const ScriptCommandSet& GetStreamReadScriptCommandSet();
const ScriptCommandSet& GetSwappedStreamReadScriptCommandSet();
const ScriptCommandSet& GetTypeTreeScriptCommandSet();
const ScriptCommandSet& GetRemapScriptCommandSet();
const ScriptCommandSet& GetCheckedReadScriptCommandSet();

void BuildScriptFieldCommands(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, ScriptFieldCommandList& list,
                              bool isParentStep);
void AddScriptFieldCommand(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, const ScriptFieldInfo& info,
                           ScriptFieldCommandList& list);
void AddSerializationCallbackCommand(const ScriptCommandSet& set, ScriptingMethodHandle method, ScriptingClassPtr interfaceClass,
                                     ScriptingClassPtr klass, ScriptFieldCommandList& list, bool isAfterDeserialize,
                                     bool isBeforeSerialize);
