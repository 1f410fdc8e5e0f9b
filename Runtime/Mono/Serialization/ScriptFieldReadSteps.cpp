#include "Runtime/Mono/Serialization/ScriptFieldReadSteps.h"

#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"

namespace
{
// The fixed-size family whose element command the set puts into an array command, or none.
ScriptFieldFamily PlainElementFamily(const ScriptCommandSet& set, ScriptFieldCommandFunction elementCommand)
{
    for (uint8_t family = kScriptFieldFamilyNone + 1; family < kScriptFieldFamilyCount; ++family)
    {
        const auto candidate = static_cast<ScriptFieldFamily>(family);
        if (set.elementCommands[candidate] == elementCommand && GetScriptFieldFamilyLayoutSize(candidate) != 0)
            return candidate;
    }
    return kScriptFieldFamilyNone;
}

// A matrix is stored row by row but held column by column, and a stored bool byte may be any
// value: neither is taken as plain bytes.
bool IsPlainFamily(ScriptFieldFamily family)
{
    return family != kScriptFieldFamilyNone && family < kScriptFieldFamilyCount && family != kScriptFieldFamilyMatrix4x4 &&
           family != kScriptFieldFamilyBool && GetScriptFieldFamilyLayoutSize(family) != 0;
}

// Plain values of the common sizes get a step of their own, so their copy needs no size test.
ScriptFieldReadStepKind BytesStepKind(uint32_t byteSize, bool alignAfter)
{
    if (alignAfter)
        return byteSize == 1 ? kScriptFieldReadStepByte : byteSize == 2 ? kScriptFieldReadStepShort : kScriptFieldReadStepBytes;
    switch (byteSize)
    {
        case 4: return kScriptFieldReadStepFour;
        case 8: return kScriptFieldReadStepEight;
        case 12: return kScriptFieldReadStepTwelve;
        case 16: return kScriptFieldReadStepSixteen;
        default: return kScriptFieldReadStepBytes;
    }
}

// The step for the command at index, covering it and the commands it owns.
ScriptFieldReadStep StepFor(const ScriptCommandSet& set, const ScriptFieldCommand& command, uint32_t index)
{
    const ScriptFieldCommandArgs& args = command.args;
    ScriptFieldReadStep step{kScriptFieldReadStepCommands, 0, 0, args.offset, 0, index, 1 + args.commandCount};
    const auto family = static_cast<ScriptFieldFamily>(args.family);
    if (set.fusedFieldsCommand != nullptr && command.function == set.fusedFieldsCommand)
    {
        step.kind = kScriptFieldReadStepBytes;
        step.byteSize = args.fusedByteSize;
    }
    else if (args.commandCount != 0)
    {
        return step;
    }
    else if (family < kScriptFieldFamilyCount && family != kScriptFieldFamilyNone && command.function == set.fieldCommands[family])
    {
        if (family == kScriptFieldFamilyBool)
        {
            step.kind = kScriptFieldReadStepBool;
            step.byteSize = 1;
            step.alignAfter = 1;
        }
        else if (IsPlainFamily(family))
        {
            step.kind = kScriptFieldReadStepBytes;
            step.byteSize = GetScriptFieldFamilyLayoutSize(family);
            step.alignAfter = GetScriptFieldFamilyLayoutAlign(family) ? 1 : 0;
        }
        else if (family == kScriptFieldFamilyString)
        {
            step.kind = kScriptFieldReadStepString;
        }
        else if (family == kScriptFieldFamilyObjectReference)
        {
            step.kind = kScriptFieldReadStepReference;
        }
    }
    else if (command.function == set.arrayCommand)
    {
        const ScriptFieldFamily elementFamily = PlainElementFamily(set, args.elementCommand);
        if (IsPlainFamily(elementFamily))
        {
            step.kind = kScriptFieldReadStepArray;
            step.byteSize = GetScriptFieldFamilyLayoutSize(elementFamily);
            step.alignAfter = GetScriptFieldFamilyLayoutAlign(elementFamily) ? 1 : 0;
        }
    }
    if (step.kind == kScriptFieldReadStepBytes)
        step.kind = BytesStepKind(step.byteSize, step.alignAfter != 0);
    return step;
}
}  // namespace

void BuildScriptFieldReadSteps(const ScriptCommandSet& set, ScriptFieldCommandList& list)
{
    list.readSteps.clear();
    const uint32_t size = static_cast<uint32_t>(list.commands.size());
    for (uint32_t index = 0; index < size;)
    {
        const ScriptFieldReadStep step = StepFor(set, list.commands[index], index);
        // Neighbouring command runs are one run.
        if (step.kind == kScriptFieldReadStepCommands && !list.readSteps.empty() &&
            list.readSteps.back().kind == kScriptFieldReadStepCommands)
            list.readSteps.back().commandCount += step.commandCount;
        else
            list.readSteps.push_back(step);
        index += step.commandCount;
    }
    list.readSteps.push_back({kScriptFieldReadStepEnd, 0, 0, 0, 0, size, 0});
}
