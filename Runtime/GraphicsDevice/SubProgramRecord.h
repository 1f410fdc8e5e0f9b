#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

// One sub-program as the shader text or its compiled data declares it, before the runtime
// sub-program and its GPU program exist. Value and matrix parameters declared while no
// constant buffer exists are globals; after that they belong to the last constant buffer.
struct SubProgramRecord
{
    struct ValueParameter
    {
        std::string name;
        int32_t type;  // 0 float, 1 int, 2 bool, 3 half, 4 short
        int32_t index;
        int32_t count;
    };
    struct MatrixParameter
    {
        std::string name;
        int32_t type;
        int32_t index;
        int32_t rows;
    };
    struct TextureParameter
    {
        std::string name;
        int32_t index;
        int32_t samplerIndex;
        int32_t dimension;
    };
    struct BufferParameter
    {
        std::string name;
        int32_t index;
    };
    struct ConstantBuffer
    {
        std::string name;
        std::vector<MatrixParameter> matrices;
        std::vector<ValueParameter> values;
        int32_t size;
    };
    struct ConstantBufferBinding
    {
        std::string name;
        int32_t bindIndex;
    };

    SubProgramRecord();

    void AddValueParameter(int32_t type, int32_t index, int32_t count, const std::string& name);
    void AddMatrixParameter(int32_t type, int32_t index, const std::string& name, int32_t rows);
    void AddTextureParameter(int32_t index, const std::string& name, int32_t dimension, int32_t samplerIndex);
    void AddBufferParameter(int32_t index, const std::string& name);
    void AddConstantBuffer(const std::string& name, int32_t size);
    void AddConstantBufferBinding(const std::string& name, int32_t bindIndex);
    void SetKeywords(const std::vector<std::string>& keywords);

    int32_t gpuProgramType = 0;
    dynamic_array<uint8_t> source{kMemDynamicArray};
    int32_t dataIndex = -1;
    VertexInputBindings channelBindings;
    ShaderKeywordMask keywords;
    std::vector<ValueParameter> values;
    std::vector<MatrixParameter> matrices;
    std::vector<TextureParameter> textures;
    std::vector<BufferParameter> buffers;
    std::vector<ConstantBuffer> constantBuffers;
    std::vector<ConstantBufferBinding> constantBufferBindings;
};

// Channel bindings of the shader text: which vertex channel (0 VERTEX ... 7 TANGENT) feeds
// which input slot. An invalid pair adds "Invalid channel binding (c to s)" to `errors`.
bool ValidateChannelBinding(int32_t channel, int32_t slot, std::vector<std::string>* errors);
bool BindChannelChecked(VertexInputBindings& bindings, int32_t channel, int32_t slot, bool validate,
                        std::vector<std::string>* errors);
void MergeChannelBindings(VertexInputBindings& destination, const VertexInputBindings& source);
