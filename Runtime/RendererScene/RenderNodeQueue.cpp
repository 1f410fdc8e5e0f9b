/*
 * Keeps a pass's render nodes in one array and their variable-sized data in a byte buffer, and
 * gives back the references they hold. AddNode supplies the node, AllocateData the offsets its
 * materials and subsets are found by, and Cleanup, which the destructor also runs, follows those
 * offsets.
 */
#include "Runtime/RendererScene/RenderNodeQueue.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

RenderNodeQueue::RenderNodeQueue(MemoryLabel label) : m_Nodes(label), m_Data(label)
{
}

RenderNodeQueue::~RenderNodeQueue()
{
    Cleanup();
}

RenderNode* RenderNodeQueue::AddNode()
{
    return m_Nodes.emplace_back();
}

uint32_t RenderNodeQueue::AllocateData(size_t bytes)
{
    // The old size becomes the block's offset: 20 bytes requested at offset 24 are rounded up to
    // 24, making the size 48.
    const size_t offset = m_Data.size();
    // Material entries hold pointers: keep every block on an 8-byte boundary.
    const size_t newSize = offset + ((bytes + 7) & ~size_t(7));
    if (newSize > m_Data.capacity())
    {
        const size_t doubled = 2 * m_Data.capacity();
        m_Data.reserve(doubled > newSize ? doubled : newSize);
    }
    m_Data.resize(newSize);
    return static_cast<uint32_t>(offset);
}

void RenderNodeQueue::Cleanup()
{
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        RenderNode& node = m_Nodes[i];
        // Runs first, while the node's properties and materials are still held.
        if (node.cleanupCallback != nullptr)
            node.cleanupCallback(*this, static_cast<uint32_t>(i));
        if (node.customProperties != nullptr)
            node.customProperties->Release(kMemShader);
        RenderNodeMaterial* materials = GetMaterials(node);
        for (int32_t m = 0; m < node.materialCount; ++m)
            if (materials[m].sharedMaterialData != nullptr)
                materials[m].sharedMaterialData->Release();
    }
    // Empty arrays under the same label keep a second call from releasing anything twice.
    const MemoryLabel label = m_Nodes.label();
    m_Nodes = dynamic_array<RenderNode>(label);
    m_Data = dynamic_array<uint8_t>(label);
}

void SetWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType)
{
    if (GfxDevice* device = GetGfxDevice())
        device->SetWorldMatrixAndType(matrix, transformType);
}
