#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/RendererScene/RenderNode.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The render nodes of one pass and one byte buffer holding every node's material entries and
// subset indices, addressed by offsets so that the buffer may move as it grows. Appending costs
// two bump allocations. Built by one thread; not shared while it is being built.
class RenderNodeQueue
{
public:
    explicit RenderNodeQueue(MemoryLabel label = kMemTempAlloc);
    ~RenderNodeQueue();
    RenderNodeQueue(const RenderNodeQueue&) = delete;
    RenderNodeQueue& operator=(const RenderNodeQueue&) = delete;

    // One uninitialised node at the end (capacity doubles, the first growth to 1); null when
    // memory ran out.
    RenderNode* AddNode();
    void Reserve(size_t count) { m_Nodes.reserve(count); }
    // Grows the byte buffer to at least max(2 x capacity, new size); returns the old size.
    uint32_t AllocateData(size_t bytes);
    // Gives back every reference the nodes hold (after their cleanup callbacks) and empties
    // both arrays.
    void Cleanup();

    size_t GetNodeCount() const { return m_Nodes.size(); }
    size_t GetNodeCapacity() const { return m_Nodes.capacity(); }
    RenderNode& GetNode(size_t index) { return m_Nodes[index]; }
    const RenderNode& GetNode(size_t index) const { return m_Nodes[index]; }
    const RenderNodeMaterial* GetMaterials(const RenderNode& node) const
    {
        return reinterpret_cast<const RenderNodeMaterial*>(m_Data.data() + node.materialsOffset);
    }
    RenderNodeMaterial* GetMaterials(const RenderNode& node)
    {
        return reinterpret_cast<RenderNodeMaterial*>(m_Data.data() + node.materialsOffset);
    }
    const int32_t* GetSubsetIndices(const RenderNode& node) const
    {
        return reinterpret_cast<const int32_t*>(m_Data.data() + node.subsetsOffset);
    }
    int32_t* GetSubsetIndices(const RenderNode& node)
    {
        return reinterpret_cast<int32_t*>(m_Data.data() + node.subsetsOffset);
    }
    size_t GetDataSize() const { return m_Data.size(); }
    // A block a renderer reserved for its own record with AllocateData.
    const uint8_t* GetDataAt(uint32_t offset) const { return m_Data.data() + offset; }
    uint8_t* GetDataAt(uint32_t offset) { return m_Data.data() + offset; }

private:
    dynamic_array<RenderNode> m_Nodes;
    dynamic_array<uint8_t> m_Data;  // 16-byte aligned; every allocation keeps 8-byte alignment
};

// Loads a world matrix with its transform type (bit 2: mirrored) on the current device.
void SetWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType);
