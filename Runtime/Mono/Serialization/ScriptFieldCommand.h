#pragma once

// The serialized fields of a script class as a flat list of commands, one list per class and
// transfer kind. Each command is a function pointer with a small argument block; running a list
// is a loop of indirect calls, so no reflection happens after the list is built.
//
// A command finds its field at data + offset when the data is a managed object, and at
// data + offset - 16 when it is value storage in place (runtime offsets count the object header).
// A block command (a nested serializable class) or a class-array command owns the commandCount
// commands that follow it: it moves the runner's next past them and runs them itself. A fused
// command (a run of plain fixed-size fields copied as one block of bytes) owns the per-field
// commands of its run the same way; it leaves them to run when it cannot take the whole run.

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// Low byte: the visitor; high byte: only commands that can lead to an object reference.
using ScriptTransferKind = uint16_t;
constexpr ScriptTransferKind kScriptTransferStreamRead = 1;
constexpr ScriptTransferKind kScriptTransferSwappedStreamRead = 2;
constexpr ScriptTransferKind kScriptTransferStreamWrite = 3;
constexpr ScriptTransferKind kScriptTransferCheckedRead = 5;
constexpr ScriptTransferKind kScriptTransferTypeTree = 6;
constexpr ScriptTransferKind kScriptTransferReferencesOnlyFlag = 0x100;
constexpr ScriptTransferKind kScriptTransferRemap = 7 | kScriptTransferReferencesOnlyFlag;

inline bool IsReferencesOnlyKind(ScriptTransferKind kind) { return (kind & kScriptTransferReferencesOnlyFlag) != 0; }

// Runtime type codes of field types.
enum ScriptingTypeCode : int32_t
{
    kScriptingTypeBoolean = 2,
    kScriptingTypeChar = 3,
    kScriptingTypeSByte = 4,
    kScriptingTypeByte = 5,
    kScriptingTypeInt16 = 6,
    kScriptingTypeUInt16 = 7,
    kScriptingTypeInt32 = 8,
    kScriptingTypeUInt32 = 9,
    kScriptingTypeInt64 = 10,
    kScriptingTypeUInt64 = 11,
    kScriptingTypeSingle = 12,
    kScriptingTypeDouble = 13,
    kScriptingTypeString = 14,
    kScriptingTypeValueType = 17,
    kScriptingTypeClass = 18,
    kScriptingTypeGenericInstance = 21,
    kScriptingTypeSZArray = 29,
};

struct ScriptCommandContext;
struct ScriptFieldCommandArgs;
using ScriptFieldCommandFunction = void (*)(const ScriptFieldCommandArgs& args, ScriptCommandContext& context);

struct ScriptFieldCommandArgs
{
    ScriptingFieldPtr field;
    const char* name;
    // Older stored names, "a\0b\0\0", or null (FormerScriptFieldNames.h).
    const char* formerNames;
    const char* typeName;
    ScriptingClassPtr fieldClass;
    int32_t typeCode;
    int32_t offset;
    uint32_t metaFlags;
    // For a fused command: the bytes of its run, alike in the object and in the stream.
    uint32_t fusedByteSize;
    ScriptingClassPtr elementClass;
    int32_t elementTypeCode;
    const char* elementTypeName;
    ScriptFieldCommandFunction elementCommand;
    uint32_t commandCount;
    ScriptingMethodHandle callbackMethod;
    uint8_t isBeforeSerialize;
    uint8_t isAfterDeserialize;
    // For a single-value field: its family (a ScriptFieldFamily); 0 for any other command.
    uint8_t family;
    // For a list field: the list class's item-array field and its offset in a list object, found
    // once when the list is built.
    ScriptingFieldPtr listItemsField;
    int32_t listItemsOffset;
};

struct ScriptFieldCommand
{
    ScriptFieldCommandFunction function;
    ScriptFieldCommandArgs args;
};

// How the in-place read takes the value a step stands for (see ScriptFieldReadSteps.h).
enum ScriptFieldReadStepKind : uint8_t
{
    kScriptFieldReadStepCommands = 0,
    // Plain values by their size (1 and 2 bytes are followed by alignment), and plain runs of
    // any other size.
    kScriptFieldReadStepByte,
    // A bool: its stored byte, held as 0 or 1, then alignment.
    kScriptFieldReadStepBool,
    kScriptFieldReadStepShort,
    kScriptFieldReadStepFour,
    kScriptFieldReadStepEight,
    kScriptFieldReadStepTwelve,
    kScriptFieldReadStepSixteen,
    kScriptFieldReadStepBytes,
    kScriptFieldReadStepString,
    kScriptFieldReadStepReference,
    kScriptFieldReadStepArray,
    // Closes every list of steps, so the reader needs no count.
    kScriptFieldReadStepEnd,
};

// One step of the in-place read of a stream-read list: a value the reader takes itself, and the
// commands of the list it stands for, which run instead whenever the value cannot be taken there.
struct ScriptFieldReadStep
{
    uint8_t kind;
    // Whether the stream aligns to 4 after the value.
    uint8_t alignAfter;
    uint16_t reserved;
    int32_t offset;
    // The bytes of a plain value, or of one element of an array.
    uint32_t byteSize;
    uint32_t firstCommand;
    uint32_t commandCount;
};

struct ScriptFieldCommandList
{
    dynamic_array<ScriptFieldCommand> commands{kMemDynamicArray};
    // Only for the stream read of a cached list; empty otherwise.
    dynamic_array<ScriptFieldReadStep> readSteps{kMemDynamicArray};
    // Set once the depth-limit error was logged while this list was built.
    uint8_t depthLimitReported = 0;
};

// Where the fields being transferred live.
struct ScriptDataRef
{
    uint8_t isObject;
    void* data;
    ScriptingClassPtr scriptClass;
};

struct ScriptFieldCommandRunner
{
    const ScriptFieldCommand* begin;
    const ScriptFieldCommand* next;
    const ScriptFieldCommand* end;
};

// An array as element commands see it; count -1 stands for no array.
struct ScriptArrayView
{
    ScriptingArrayPtr array;
    int32_t count;
};

struct ScriptCommandContext
{
    ScriptDataRef ref;
    ScriptFieldCommandRunner* runner;
    void* transfer;
    ScriptArrayView array;
};

struct ScriptCommandBuildContext
{
    ScriptingClassPtr currentClass;
    ScriptingClassPtr scriptClass;
    const struct CoreScriptingClasses* coreClasses;
    uint32_t depth;
    ScriptTransferKind kind;
};

// The address of a command's field in the context's data.
inline void* ScriptFieldAddress(const ScriptDataRef& ref, int32_t offset)
{
    return static_cast<char*>(ref.data) + offset - (ref.isObject ? 0 : 16);
}

// Takes the commandCount commands after the running one for the caller and moves the outer
// run past them, so it resumes after them whatever the nested run does.
inline ScriptFieldCommandRunner TakeNestedScriptCommands(ScriptFieldCommandRunner& outer, uint32_t commandCount)
{
    ScriptFieldCommandRunner nested{outer.next, outer.next, outer.next + commandCount};
    outer.next += commandCount;
    return nested;
}

// Runs the commands from runner.next to runner.end; a command may move next forward.
inline void RunScriptFieldCommandRange(ScriptFieldCommandRunner& runner, const ScriptDataRef& ref, void* transfer)
{
    ScriptCommandContext context{ref, &runner, transfer, {nullptr, -1}};
    while (runner.next != runner.end)
    {
        const ScriptFieldCommand* command = runner.next++;
        command->function(command->args, context);
    }
}

inline void RunScriptFieldCommands(const ScriptFieldCommandList& list, void* transfer, const ScriptDataRef& ref)
{
    const ScriptFieldCommand* first = list.commands.data();
    const uint32_t size = static_cast<uint32_t>(list.commands.size());
    ScriptFieldCommandRunner runner{first, first, first + size};
    RunScriptFieldCommandRange(runner, ref, transfer);
}

inline void RunNestedScriptFieldCommands(ScriptFieldCommandRunner& runner, void* transfer, const ScriptDataRef& ref)
{
    RunScriptFieldCommandRange(runner, ref, transfer);
}
