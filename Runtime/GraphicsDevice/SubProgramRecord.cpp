/*
 * Fills a SubProgramRecord piece by piece, and checks, sets and merges channel bindings.
 * Parameters and buffers are appended in call order with no check for duplicates. That order
 * matters for value and matrix parameters, whose owner is whichever constant buffer was added
 * last.
 */
#include "Runtime/GraphicsDevice/SubProgramRecord.h"

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

SubProgramRecord::SubProgramRecord()
{
    values.reserve(8);
    matrices.reserve(4);
    textures.reserve(4);
}

void SubProgramRecord::AddValueParameter(int32_t type, int32_t index, int32_t count, const std::string& name)
{
    // Adding a value, then buffer A, then another value puts the first among the globals and the
    // second in A, so globals have to come first.
    std::vector<ValueParameter>& list = constantBuffers.empty() ? values : constantBuffers.back().values;
    list.push_back({name, type, index, count});
}

void SubProgramRecord::AddMatrixParameter(int32_t type, int32_t index, const std::string& name, int32_t rows)
{
    std::vector<MatrixParameter>& list = constantBuffers.empty() ? matrices : constantBuffers.back().matrices;
    list.push_back({name, type, index, rows});
}

void SubProgramRecord::AddTextureParameter(int32_t index, const std::string& name, int32_t dimension,
                                           int32_t samplerIndex)
{
    textures.push_back({name, index, samplerIndex, dimension});
}

void SubProgramRecord::AddBufferParameter(int32_t index, const std::string& name)
{
    buffers.push_back({name, index});
}

void SubProgramRecord::AddConstantBuffer(const std::string& name, int32_t size)
{
    constantBuffers.push_back({name, {}, {}, size});
}

void SubProgramRecord::AddConstantBufferBinding(const std::string& name, int32_t bindIndex)
{
    constantBufferBindings.push_back({name, bindIndex});
}

void SubProgramRecord::SetKeywords(const std::vector<std::string>& keywordTexts)
{
    // Clearing first makes the given texts replace the keywords enabled before.
    keywords.Reset();
    for (const std::string& text : keywordTexts)
        keywords.Enable(LookupOrAddShaderKeyword(text.c_str()));
}

bool ValidateChannelBinding(int32_t channel, int32_t slot, std::vector<std::string>* errors)
{
    // Slot -1 and slots 12 to 27 take any channel. Otherwise channel 0 goes to slot 0, 1 to 2, 2
    // to 1, and channels 3 to 7 to slots 3 to 11, so (1, 2) passes and (1, 1) fails.
    const bool valid = (channel == 0 && slot == 0) || slot == -1 || (slot >= 12 && slot <= 27) ||
                       (channel == 1 && slot == 2) || (channel == 2 && slot == 1) ||
                       (channel >= 3 && channel <= 7 && slot >= 3 && slot <= 11);
    if (!valid && errors != nullptr)
        errors->push_back(FormatString("Invalid channel binding (%d to %d)", channel, slot));
    return valid;
}

bool BindChannelChecked(VertexInputBindings& bindings, int32_t channel, int32_t slot, bool validate,
                        std::vector<std::string>* errors)
{
    if (validate && !ValidateChannelBinding(channel, slot, errors))
        return false;
    // Slots come from outside data here; one past the table would write beyond it.
    if (slot >= VertexInputBindings::kSlotCount || slot < -1)
        return false;
    // Slot -1 feeds no slot but still marks the channel as used. Binding a slot again replaces its
    // channel, while the earlier channel's used bit stays.
    if (slot != -1)
    {
        bindings.channelOfSlot[slot] = static_cast<int8_t>(channel);
        bindings.boundSlots |= 1u << slot;
    }
    // The mask keeps the shift below 32 when the channel was not validated.
    bindings.usedChannels |= 1u << (static_cast<uint32_t>(channel) & 31u);
    return true;
}

void MergeChannelBindings(VertexInputBindings& destination, const VertexInputBindings& source)
{
    for (int slot = 0; slot < VertexInputBindings::kSlotCount; ++slot)
    {
        const int8_t channel = source.channelOfSlot[slot];
        // An unbound source slot leaves the destination alone; where both bind a slot, the source
        // wins.
        if (channel == -1)
            continue;
        destination.channelOfSlot[slot] = channel;
        destination.boundSlots |= 1u << slot;
        destination.usedChannels |= 1u << (static_cast<uint32_t>(channel) & 31u);
    }
}
