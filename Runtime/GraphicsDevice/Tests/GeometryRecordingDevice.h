/*
 * Declares a recording graphics device for geometry tests, together with the vertex declaration
 * cache it owns and the records it fills. Tests set the public failure flags before a call and
 * read the public vectors and counters afterwards. Draw and upload records own copies of the
 * arrays they were given, while the buffers and declarations in them are only pointed to.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/VertexDeclaration.h"
#include "Runtime/GraphicsDevice/VertexDeclarationCache.h"

// Declarations that remember their layout; the cache counts what it creates and destroys.
class RecordingVertexDeclaration : public VertexDeclaration
{
public:
    explicit RecordingVertexDeclaration(const VertexChannelLayout& layout) : layout(layout) {}
    VertexChannelLayout layout;
};

class RecordingVertexDeclarationCache : public VertexDeclarationCache
{
public:
    // Clear has to run in this destructor: once the base destructor runs, the virtual call no
    // longer reaches the DestroyVertexDeclaration override here.
    ~RecordingVertexDeclarationCache() override { Clear(); }

    int creates = 0;
    // Addresses of deleted declarations, in order of deletion. Compare them, but do not
    // dereference them.
    std::vector<const VertexDeclaration*> destroyed;
    // While set, CreateVertexDeclaration returns null but still adds to creates.
    bool failCreation = false;

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};

// One DrawBuffers call as the device saw it.
struct RecordedBufferDraw
{
    IndexBuffer* indexBuffer;
    std::vector<VertexStreamSource> streams;
    std::vector<DrawBuffersRange> ranges;
    // Owned by the device's cache, so it dangles once the cache has been cleared.
    VertexDeclaration* declaration;
    // The one part of the draw's input bindings that is kept.
    uint32_t usedChannels;
};

// One texture upload with the bytes it carried.
struct RecordedUpload
{
    int32_t textureID;
    std::vector<uint8_t> bytes;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
};

// The recording back end with mappable buffers, buffer draws, a declaration cache and
// uploads that keep their bytes.
class GeometryRecordingDevice : public RecordingGfxDevice
{
public:
    explicit GeometryRecordingDevice(int32_t renderer = 8) : RecordingGfxDevice(renderer) {}
    ~GeometryRecordingDevice() override;

    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override;
    bool IsShaderActive(int32_t programType) const override;
    void DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset) override;
    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t usageMode,
                         int32_t colorSpace) override;
    void SetTextureName(int32_t textureID, const char* name) override;

    RecordingVertexDeclarationCache declarations;
    std::vector<RecordedBufferDraw> draws;
    std::vector<RecordedUpload> uploads;
    // Bytes reported by each EndBufferWrite, copied from the mapping from its offset.
    std::vector<std::vector<uint8_t>> writtenBatches;
    // While set, BeginBufferWrite returns null and leaves any earlier mapping of the buffer as it
    // was.
    bool failMapping = false;
    bool tessellationActive = false;

private:
    // One block per buffer. Map nodes do not move, so mapping a second buffer leaves the first
    // one's pointer valid, while mapping the same buffer again overwrites its block.
    std::map<const GfxBuffer*, std::vector<uint8_t>> m_Mapped;
    // Start of the latest mapping of each buffer, kept because EndBufferWrite is told only the
    // byte count.
    std::map<const GfxBuffer*, size_t> m_MappedOffsets;
};
