#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/GeometryRecordingDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

// Meshes drawn on the recording device as the current device, with the required channels of
// the GLES device (normal, colour, tangent). Formats and their cached declarations are made
// fresh per test: the declarations belong to the test's device.
class MeshOnRecordingDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        m_SavedRequired = GetGraphicsCaps().defaultStreamChannels;
        GetGraphicsCaps().defaultStreamChannels = 0x86;
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroyTestObject(mesh);
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        SetGfxDevice(nullptr);
        GetGraphicsCaps().defaultStreamChannels = m_SavedRequired;
    }

    // A mesh of `count` vertices with positions (x = index) and nothing else.
    Mesh* NewMesh(uint32_t count)
    {
        Mesh* mesh = NewTestMesh();
        m_Meshes.push_back(mesh);
        std::vector<Vector3f> positions;
        for (uint32_t i = 0; i < count; ++i)
            positions.emplace_back(float(i), 0.0f, 0.0f);
        mesh->SetVertices(positions.data(), count);
        return mesh;
    }
    static void SetIndices(Mesh& mesh, uint32_t subMesh, int32_t topology, const std::vector<int32_t>& indices)
    {
        ASSERT_TRUE(mesh.SetIndices(indices.data(), uint32_t(indices.size()), subMesh, topology, 0));
    }
    std::vector<uint16_t> UploadedIndices(const Mesh& mesh)
    {
        const std::vector<uint8_t>& bytes = device.BufferContents(mesh.GetRenderingData()->m_IndexBuffer);
        std::vector<uint16_t> indices(bytes.size() / 2);
        std::memcpy(indices.data(), bytes.data(), indices.size() * 2);
        return indices;
    }
    size_t CountCalls(const std::string& call) const
    {
        size_t count = 0;
        for (const std::string& made : device.Calls())
            count += made == call ? 1 : 0;
        return count;
    }

    GeometryRecordingDevice device;
    std::vector<Mesh*> m_Meshes;
    uint32_t m_SavedRequired = 4;
};
