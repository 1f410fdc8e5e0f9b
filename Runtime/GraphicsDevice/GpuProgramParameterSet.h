#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"

// Base types of value parameters as the back ends fill them.
enum GpuValueBaseType : int32_t
{
    kGpuValueFloat = 0,
    kGpuValueInt = 1,
    kGpuValueBool = 2,
    kGpuValueUInt = 5,
};

struct GpuValueBinding
{
    int32_t propertyID;
    int32_t index;      // uniform location, or byte offset inside its constant buffer
    int32_t arraySize;  // always 1: array elements are parameters of their own
    int32_t baseType;
    uint8_t rows;
    uint8_t columns;
    uint8_t isMatrix;
};

struct GpuTextureBinding
{
    int32_t propertyID;
    int32_t unit;
    int32_t sampler;    // -1 none
    int32_t dimension;  // 5: any
};

struct GpuBufferBinding
{
    int32_t propertyID;
    int32_t binding;
    int32_t counterBinding;  // -1 without a counter
    int32_t counterOffset;
};

// An image a program writes at random: the texture of the property, bound to its image unit.
struct GpuRandomWriteTextureBinding
{
    int32_t propertyID;
    int32_t unit;
};

struct GpuConstantBlock
{
    int32_t propertyID;
    dynamic_array<GpuValueBinding> members{kMemDynamicArray};
    int32_t size;
    int32_t bindIndex;
};

// Sorted property IDs a shader collects from its programs.
using UsedPropertyList = std::vector<int32_t>;

// What a GPU program reads: value parameters (global or in constant blocks), textures, buffers
// and the six per-object matrices. The property index, built when the set changed, sorts the
// parameters by property ID; positions in value streams refer to that sorted order.
class GpuProgramParameterSet
{
public:
    enum State : int32_t
    {
        kStateNew = 0,
        kStateChanged = 1,
        kStateIndexed = 2,
    };
    static constexpr uint64_t kGlobalBlock = 0xFFFF;

    GpuProgramParameterSet() = default;

    // Block index -1: a global parameter.
    void AddVectorParam(int32_t index, int32_t baseType, int32_t columns, const char* name, int32_t blockIndex,
                        UsedPropertyList* usedProperties);
    // A per-object matrix name takes its built-in slot instead of a value parameter.
    void AddMatrixParam(int32_t index, int32_t baseType, const char* name, int32_t rows, int32_t columns,
                        int32_t blockIndex, UsedPropertyList* usedProperties);
    void AddTextureParam(int32_t unit, int32_t sampler, const char* name, int32_t dimension,
                         UsedPropertyList* usedProperties);
    // On the GL renderers the buffer list is indexed by binding; a negative binding is refused.
    void AddBufferParam(int32_t binding, const char* name, UsedPropertyList* usedProperties, int32_t counterBinding,
                        int32_t counterOffset);
    void AddRandomWriteTextureParam(int32_t unit, const char* name, UsedPropertyList* usedProperties);
    // A constant block that later value parameters name by its index; returns that index.
    int32_t AddConstantBlock(const char* name, int32_t size, int32_t bindIndex);

    GpuProgramParameterSet& EnsurePropertyIndex();
    void BuildPropertyIndex();

    State GetState() const { return m_State; }
    const dynamic_array<GpuValueBinding>& GetValueParams() const { return m_ValueParams; }
    const dynamic_array<uint64_t>& GetPropertyIndex() const { return m_PropertyIndex; }
    const std::vector<GpuTextureBinding>& GetTextureParams() const { return m_TextureParams; }
    const dynamic_array<GpuBufferBinding>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<GpuConstantBlock>& GetConstantBlocks() const { return m_ConstantBlocks; }
    const dynamic_array<GpuRandomWriteTextureBinding>& GetRandomWriteTextureParams() const
    {
        return m_RandomWriteTextureParams;
    }
    const BuiltinMatrixBinding* GetBuiltinMatrixBindings() const { return m_BuiltinMatrices; }

private:
    // The ID of the name, recorded in the used-property list unless it is a tagged built-in.
    int32_t RegisterName(const char* name, UsedPropertyList* usedProperties);
    // The list a value parameter goes to; null (logged) for a block that does not exist.
    dynamic_array<GpuValueBinding>* ValueListOf(int32_t blockIndex, const char* name);

    dynamic_array<GpuValueBinding> m_ValueParams{kMemDynamicArray};
    dynamic_array<uint64_t> m_PropertyIndex{kMemDynamicArray};
    std::vector<GpuTextureBinding> m_TextureParams;
    dynamic_array<GpuBufferBinding> m_BufferParams{kMemDynamicArray};
    std::vector<GpuConstantBlock> m_ConstantBlocks;
    dynamic_array<GpuRandomWriteTextureBinding> m_RandomWriteTextureParams{kMemDynamicArray};
    BuiltinMatrixBinding m_BuiltinMatrices[kBuiltinInstanceMatrixParamCount];
    State m_State = kStateNew;
};

// Inserts the ID at its sorted place unless it is there already; returns its position and
// whether it was inserted.
std::pair<size_t, bool> InsertSortedUnique(UsedPropertyList& list, int32_t id);
