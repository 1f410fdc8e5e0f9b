#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/SubMesh.h"

class GfxDevice;
class IndexBuffer;
class MeshVertexFormat;
class VertexBuffer;

// The device side of a mesh: its index buffer, up to four vertex streams and their layout,
// shared by reference between the mesh and the render nodes that draw it.
//
// A record owns the buffers it names and deletes them when its last holder lets go, so a node
// that still holds an old record draws that record's buffers whatever the mesh did since. The
// submesh ranges are kept here too, with the triangle-list copies of strips and quads, because
// they address this record's index buffer and no other. Created, filled and released on the
// main thread; other threads only read a record they hold.
class SharedMeshRenderingData : public ThreadSharedObject
{
public:
    struct Stream
    {
        VertexBuffer* buffer = nullptr;
        uint32_t stride = 0;
    };

    SharedMeshRenderingData() : m_SubMeshes(kMemVertexData) {}
    ~SharedMeshRenderingData() override;

    // New buffers are made by, and deleted through, the current device at the time; buffers of a
    // device that is no longer current (nor the back end) are forgotten, not deleted.
    void CreateIndexBuffer();
    void CreateVertexStream(int32_t stream);
    void ReleaseIndexBuffer();
    void ReleaseVertexStream(int32_t stream);
    // Every buffer released and the format forgotten.
    void ReleaseAll();
    bool HasBuffers() const;

    // Whether the index buffer last received exactly these bytes, sent the same way, so that
    // they need not be sent again. A record keeps a copy of what it sent only from its second
    // index upload on: indices sent again belong to a mesh rebuilt as it plays, which often
    // gives the same triangles again, while a mesh uploaded once pays nothing.
    bool IndexBufferHolds(const void* bytes, size_t size, int32_t mode, int32_t hint) const;
    void NoteIndexUpload(const void* bytes, size_t size, int32_t mode, int32_t hint);

    IndexBuffer* m_IndexBuffer = nullptr;
    Stream m_Streams[4];
    MeshVertexFormat* m_VertexFormat = nullptr;
    // The submeshes as the index buffer was uploaded, triangle-list fields filled.
    dynamic_array<SubMesh> m_SubMeshes;
    // Vertices in the streams.
    uint32_t m_VertexCount = 0;

private:
    GfxDevice* DeviceForBuffers();
    GfxDevice* LiveDevice() const;

    // The device the buffers were made on; they go back to it.
    GfxDevice* m_Device = nullptr;
    // What the index buffer last received (kept from the second upload on) and how.
    dynamic_array<uint8_t> m_SentIndices{kMemVertexData};
    uint32_t m_IndexUploads = 0;
    int32_t m_SentMode = 0;
    int32_t m_SentHint = 0;
};
