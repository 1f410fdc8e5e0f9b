#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/SubMesh.h"
#include "Runtime/MeshesRenderers/VertexData.h"

// A mesh's geometry, shared with render nodes and jobs on other threads: they take a reference
// and read while the main thread edits a private copy (a mesh never changes data whose count is
// above 1). Released under kMemVertexData.
class SharedMeshData : public ThreadSharedObject
{
public:
    explicit SharedMeshData(MemoryLabel label);
    // A private copy: every vertex channel, the indices, submeshes, bind poses and skin weights.
    SharedMeshData(const SharedMeshData& source, MemoryLabel label);

    VertexData m_VertexData;
    // 16-bit indices; submeshes address them by byte offset.
    dynamic_array<uint8_t> m_IndexBuffer;
    dynamic_array<SubMesh> m_SubMeshes;
    dynamic_array<Matrix4x4f> m_BindPose;
    // One per vertex, or empty.
    dynamic_array<BoneInfluence> m_Skin;
    // Derived from m_Skin on demand for two- and one-bone skinning.
    dynamic_array<BoneInfluence2> m_Skin2;
    dynamic_array<int32_t> m_Skin1;

    uint32_t GetIndexCount() const { return uint32_t(m_IndexBuffer.size() / sizeof(uint16_t)); }
    const uint16_t* GetIndices() const { return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data()); }
    uint16_t* GetIndices() { return reinterpret_cast<uint16_t*>(m_IndexBuffer.data()); }
};
