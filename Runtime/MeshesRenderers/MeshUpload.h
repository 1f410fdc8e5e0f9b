#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DrawableMesh.h"

class GfxDevice;
class Mesh;
class SharedMeshRenderingData;
class VertexBuffer;

// How a mesh appears to the device's drawing routines. Sub-meshes are the ones the device
// buffers were uploaded with (their triangle-list copies included) once the mesh has been
// uploaded, the mesh's own before that.
class MeshDrawable final : public DrawableMesh
{
public:
    explicit MeshDrawable(Mesh& mesh) : m_Mesh(mesh) {}
    MeshDrawable(const MeshDrawable&) = delete;
    MeshDrawable& operator=(const MeshDrawable&) = delete;

    Mesh& GetMesh() const { return m_Mesh; }

    int32_t GetSubMeshCount() const override;
    const SubMesh& GetSubMesh(int32_t index) const override;
    // `extraStreams` is another mesh's drawable (its streams follow this mesh's).
    bool PrepareDrawBuffers(PreparedMeshBuffers& buffers, uint32_t channelMask,
                            const DrawableMesh* extraStreams) override;
    void GetVertexSourceDescription(VertexSourceDescription& description) const override;
    const VertexChannelLayout& GetChannelLayout() const override;
    uint32_t GetVertexCount() const override;
    bool HasVertexData() const override;
    const uint16_t* GetIndexData() const override;
    uint32_t GetIndexByteCount() const override;
    const uint16_t* GetSubMeshIndexData(int32_t index) const override;
    bool PrepareBatchDraw(PreparedMeshBuffers& buffers, uint32_t channelMask, MeshBatchData& data) override;
    ThreadSharedObject* AcquireSharedMeshData() override;

private:
    const dynamic_array<SubMesh>& DrawnSubMeshes() const;

    Mesh& m_Mesh;
};

// The index list the device gets for `subMeshes` over `indices` (16-bit, `indexCount` of them):
// every index, then per strip or quad submesh its triangle list, whose byte offset and count
// are written into that submesh. Strips keep the triangles whose three indices differ, the odd
// ones with their first two indices swapped; quads (a, b, c, d) give (a, b, c) and (a, c, d).
// Submeshes whose range is not inside the indices get an empty triangle list.
void BuildUploadedIndexList(const uint16_t* indices, uint32_t indexCount, dynamic_array<SubMesh>& subMeshes,
                            dynamic_array<uint16_t>& uploaded);
// Whether any submesh is a strip or quads (only then does the upload need a copy).
bool NeedsTriangleListCopies(const dynamic_array<SubMesh>& subMeshes);

// What a draw from device records binds: `rendering`'s index buffer (unless `appendFlags` keeps
// what `buffers` holds), its streams, `stream0` in place of its first stream when given, the
// streams of `additional`, then (unless bit 0 of `appendFlags`) default streams for `channels`
// the records lack and the declaration. False when there is nothing to draw from; `tooManyStreams`
// is set when the streams do not fit the four of `buffers` (nothing is bound then).
bool PrepareRenderingDataBuffers(GfxDevice& device, const SharedMeshRenderingData& rendering,
                                 const SharedMeshRenderingData* additional, VertexBuffer* stream0, uint32_t channels,
                                 uint32_t appendFlags, PreparedMeshBuffers& buffers, bool& tooManyStreams);
