/*
 * Builds a mesh's shared geometry, either empty or as a deep copy, with each array allocated under
 * the label passed in.
 */
#include "Runtime/MeshesRenderers/SharedMeshData.h"

SharedMeshData::SharedMeshData(MemoryLabel label)
    : m_IndexBuffer(label), m_SubMeshes(label), m_BindPose(label), m_Skin(label), m_Skin2(label), m_Skin1(label)
{
}

SharedMeshData::SharedMeshData(const SharedMeshData& source, MemoryLabel label)
    : m_VertexData(source.m_VertexData, kAllVertexChannelsMask),
      m_IndexBuffer(label),
      m_SubMeshes(label),
      m_BindPose(label),
      m_Skin(label),
      m_Skin2(label),
      m_Skin1(label)
{
    // The arrays start empty under the new label and are filled by appending, so the copy shares
    // no array storage with the source and keeps its own label.
    m_IndexBuffer.append(source.m_IndexBuffer.begin(), source.m_IndexBuffer.end());
    m_SubMeshes.append(source.m_SubMeshes.begin(), source.m_SubMeshes.end());
    m_BindPose.append(source.m_BindPose.begin(), source.m_BindPose.end());
    m_Skin.append(source.m_Skin.begin(), source.m_Skin.end());
    m_Skin2.append(source.m_Skin2.begin(), source.m_Skin2.end());
    m_Skin1.append(source.m_Skin1.begin(), source.m_Skin1.end());
}
