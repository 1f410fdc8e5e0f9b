#include "Runtime/Mono/Serialization/ScriptFieldCommandFusion.h"

#include <utility>

#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"

namespace
{
// The bytes of a field that may join a run, or 0 when it must stand alone.
uint32_t FusableByteSize(const ScriptCommandSet& set, const ScriptFieldCommand& command)
{
    const auto family = static_cast<ScriptFieldFamily>(command.args.family);
    if (family == kScriptFieldFamilyNone || family >= kScriptFieldFamilyCount || command.args.commandCount != 0)
        return 0;
    // A matrix is stored row by row but held column by column.
    if (family == kScriptFieldFamilyMatrix4x4 || GetScriptFieldFamilyLayoutAlign(family))
        return 0;
    if (command.function != set.fieldCommands[family])
        return 0;
    const uint32_t size = GetScriptFieldFamilyLayoutSize(family);
    return size % 4 == 0 ? size : 0;
}

// The end of the run starting at first, and its bytes.
const ScriptFieldCommand* EndOfRun(const ScriptCommandSet& set, const ScriptFieldCommand* first, const ScriptFieldCommand* end,
                                   uint32_t& byteSize)
{
    byteSize = FusableByteSize(set, *first);
    if (byteSize == 0)
        return first + 1;
    const ScriptFieldCommand* next = first + 1;
    for (; next != end; ++next)
    {
        const uint32_t size = FusableByteSize(set, *next);
        if (size == 0 || next->args.offset != first->args.offset + static_cast<int32_t>(byteSize))
            break;
        byteSize += size;
    }
    return next;
}

void FuseRange(const ScriptCommandSet& set, const ScriptFieldCommand* begin, const ScriptFieldCommand* end,
               dynamic_array<ScriptFieldCommand>& out)
{
    for (const ScriptFieldCommand* command = begin; command != end;)
    {
        if (command->args.commandCount != 0)
        {
            // A block or class array: its nested commands are fused among themselves.
            const size_t head = out.size();
            out.push_back(*command);
            const ScriptFieldCommand* nestedEnd = command + 1 + command->args.commandCount;
            FuseRange(set, command + 1, nestedEnd, out);
            out[head].args.commandCount = static_cast<uint32_t>(out.size() - head - 1);
            command = nestedEnd;
            continue;
        }
        uint32_t byteSize = 0;
        const ScriptFieldCommand* runEnd = EndOfRun(set, command, end, byteSize);
        if (runEnd - command >= 2)
        {
            // The run's own commands stay behind the fused one, for a stream that ends inside it.
            ScriptFieldCommand fused{set.fusedFieldsCommand, command->args};
            fused.args.family = kScriptFieldFamilyNone;
            fused.args.fusedByteSize = byteSize;
            fused.args.commandCount = static_cast<uint32_t>(runEnd - command);
            out.push_back(fused);
        }
        out.append(command, runEnd);
        command = runEnd;
    }
}
}  // namespace

void FuseScriptFieldCommands(const ScriptCommandSet& set, ScriptFieldCommandList& list)
{
    if (set.fusedFieldsCommand == nullptr || list.commands.empty())
        return;
    dynamic_array<ScriptFieldCommand> fused(kMemDynamicArray);
    fused.reserve(list.commands.size());
    FuseRange(set, list.commands.begin(), list.commands.end(), fused);
    list.commands = std::move(fused);
}
