/*
 * Collects the parameters a program declares and builds a sorted index over its value parameters.
 * Names become property IDs and, if wanted, enter the shader's used-property list; each parameter
 * then joins the list of its kind. Constant blocks must be added before the values that name them.
 * Additions mark the set changed, and EnsurePropertyIndex then sorts the value lists and rebuilds
 * the index. Until that call, the index and the order of the value lists may be out of date.
 */
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
void SortByProperty(dynamic_array<GpuValueBinding>& params)
{
    std::sort(params.begin(), params.end(),
              [](const GpuValueBinding& a, const GpuValueBinding& b) { return a.propertyID < b.propertyID; });
}

// Packs the ID into bits 0 to 31, the block into 32 to 47 and the position into 48 to 63. ID 5 in
// block 2 at position 3 gives 0x0003000200000005. The cast to uint32_t stops a negative ID from
// sign-extending over the upper fields. Block and position must each fit 16 bits, and block 0xFFFF
// is taken by the globals.
uint64_t IndexEntry(int32_t propertyID, uint64_t block, size_t position)
{
    return uint64_t(static_cast<uint32_t>(propertyID)) | (block << 32) | (uint64_t(position) << 48);
}
}

std::pair<size_t, bool> InsertSortedUnique(UsedPropertyList& list, int32_t id)
{
    // Needs a list that is already sorted. With {3, 7}, ID 5 is inserted and gives {1, true}; ID 7
    // is found and gives {1, false}.
    auto position = std::lower_bound(list.begin(), list.end(), id);
    const size_t index = static_cast<size_t>(position - list.begin());
    if (position != list.end() && *position == id)
        return {index, false};
    list.insert(position, id);
    return {index, true};
}

int32_t GpuProgramParameterSet::RegisterName(const char* name, UsedPropertyList* usedProperties)
{
    const FastPropertyName property(name);
    // Set for every kind of parameter that registers a name, though only value parameters enter
    // the index.
    m_State = kStateChanged;
    // Plain names and -1, never tagged built-ins: those are the device's own values. The test
    // is unsigned so that IDs tagged 0x80000000 and above, negative as int32, count as tagged.
    const bool isTagged = property.IsBuiltin();
    if (usedProperties != nullptr && !isTagged)
        InsertSortedUnique(*usedProperties, property.index);
    return property.index;
}

dynamic_array<GpuValueBinding>* GpuProgramParameterSet::ValueListOf(int32_t blockIndex, const char* name)
{
    if (blockIndex < 0)
        return &m_ValueParams;
    if (static_cast<size_t>(blockIndex) >= m_ConstantBlocks.size())
    {
        ErrorString(FormatString("Shader parameter '%s' names constant block %d, which does not exist",
                                 name != nullptr ? name : "", blockIndex));
        return nullptr;
    }
    // Points into the block vector, so the result must be used before another AddConstantBlock can
    // move the blocks.
    return &m_ConstantBlocks[static_cast<size_t>(blockIndex)].members;
}

void GpuProgramParameterSet::AddVectorParam(int32_t index, int32_t baseType, int32_t columns, const char* name,
                                            int32_t blockIndex, UsedPropertyList* usedProperties)
{
    // Registration comes before the block check, so a name with a bad block index still reaches
    // the used-property list.
    const int32_t id = RegisterName(name, usedProperties);
    dynamic_array<GpuValueBinding>* list = ValueListOf(blockIndex, name);
    if (list == nullptr)
        return;
    list->push_back({id, index, 1, baseType, 1, static_cast<uint8_t>(columns), 0});
}

void GpuProgramParameterSet::AddMatrixParam(int32_t index, int32_t baseType, const char* name, int32_t rows,
                                            int32_t columns, int32_t blockIndex, UsedPropertyList* usedProperties)
{
    // The key stays 0 for a global matrix or an unknown block. Otherwise it joins the block's ID
    // and size: ID 7 with size 256 gives 0x01000007.
    int32_t key = 0;
    if (blockIndex >= 0 && static_cast<size_t>(blockIndex) < m_ConstantBlocks.size())
    {
        const GpuConstantBlock& block = m_ConstantBlocks[static_cast<size_t>(blockIndex)];
        key = block.propertyID | (block.size << 16);
    }
    // A name accepted here returns before RegisterName, so it enters neither the used-property
    // list nor a value list.
    if (SetBuiltinInstanceMatrixBinding(m_BuiltinMatrices, name, index, rows, columns, key))
    {
        m_State = kStateChanged;
        return;
    }
    const int32_t id = RegisterName(name, usedProperties);
    dynamic_array<GpuValueBinding>* list = ValueListOf(blockIndex, name);
    if (list == nullptr)
        return;
    list->push_back({id, index, 1, baseType, static_cast<uint8_t>(rows), static_cast<uint8_t>(columns), 1});
}

void GpuProgramParameterSet::AddTextureParam(int32_t unit, int32_t sampler, const char* name, int32_t dimension,
                                             UsedPropertyList* usedProperties)
{
    m_TextureParams.push_back({RegisterName(name, usedProperties), unit, sampler, dimension});
}

void GpuProgramParameterSet::AddBufferParam(int32_t binding, const char* name, UsedPropertyList* usedProperties,
                                            int32_t counterBinding, int32_t counterOffset)
{
    const int32_t id = RegisterName(name, usedProperties);
    const GpuBufferBinding record = {id, binding, counterBinding, counterOffset};
    // Other renderers simply append, so there the position in the list says nothing about the
    // binding.
    if (!IsGLRendererFamily(GetCurrentRendererCode()))
    {
        m_BufferParams.push_back(record);
        return;
    }
    // A negative binding has no slot: it would index before the list.
    if (binding < 0)
    {
        ErrorString(FormatString("Shader buffer parameter '%s' has no binding point (%d) and is ignored", name,
                                 binding));
        return;
    }
    // Fills the gap with entries of property ID -1, which readers must treat as empty slots.
    // Binding 2 on an empty list gives three entries, the first two unused. A later parameter with
    // the same binding replaces the earlier one.
    while (m_BufferParams.size() <= static_cast<size_t>(binding))
        m_BufferParams.push_back({-1, -1, -1, -1});
    m_BufferParams[static_cast<size_t>(binding)] = record;
}

void GpuProgramParameterSet::AddRandomWriteTextureParam(int32_t unit, const char* name,
                                                        UsedPropertyList* usedProperties)
{
    m_RandomWriteTextureParams.push_back({RegisterName(name, usedProperties), unit});
}

int32_t GpuProgramParameterSet::AddConstantBlock(const char* name, int32_t size, int32_t bindIndex)
{
    GpuConstantBlock block;
    // The block's own name is looked up directly and so stays out of the used-property list.
    block.propertyID = FastPropertyName(name).index;
    block.size = size;
    block.bindIndex = bindIndex;
    m_ConstantBlocks.push_back(std::move(block));
    m_State = kStateChanged;
    // Blocks are only ever appended, so the returned index stays valid for the life of the set.
    return static_cast<int32_t>(m_ConstantBlocks.size() - 1);
}

GpuProgramParameterSet& GpuProgramParameterSet::EnsurePropertyIndex()
{
    // A set that has had nothing added is still in kStateNew and keeps its empty index.
    if (m_State == kStateChanged)
        BuildPropertyIndex();
    return *this;
}

void GpuProgramParameterSet::BuildPropertyIndex()
{
    // Starts from an empty list, since entries of an earlier build hold positions that sorting may
    // change.
    m_PropertyIndex = dynamic_array<uint64_t>(kMemDynamicArray);
    // Each list must be sorted before its positions are recorded. Value streams written against an
    // earlier order no longer match once a parameter has been added and the index rebuilt.
    SortByProperty(m_ValueParams);
    for (size_t i = 0; i < m_ValueParams.size(); ++i)
        m_PropertyIndex.push_back(IndexEntry(m_ValueParams[i].propertyID, kGlobalBlock, i));
    for (size_t c = 0; c < m_ConstantBlocks.size(); ++c)
    {
        dynamic_array<GpuValueBinding>& members = m_ConstantBlocks[c].members;
        SortByProperty(members);
        for (size_t i = 0; i < members.size(); ++i)
            m_PropertyIndex.push_back(IndexEntry(members[i].propertyID, c, i));
    }
    // Compares only the ID in the low half; comparing whole entries would order them by position
    // first. The signed comparison matches SortByProperty, so IDs from 0x80000000 up count as
    // negative and come before the plain ones. Entries with equal IDs, such as one name in two
    // blocks, have no fixed order among themselves.
    std::sort(m_PropertyIndex.begin(), m_PropertyIndex.end(), [](uint64_t a, uint64_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a)) < static_cast<int32_t>(static_cast<uint32_t>(b));
    });
    m_State = kStateIndexed;
}
