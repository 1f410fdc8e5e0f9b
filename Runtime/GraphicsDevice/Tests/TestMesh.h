/*
 * Stands in for a mesh in device tests: the geometry lives in plain vectors, and members record
 * how draws asked for it or make them fail. The constructor fixes the layout, stride and vertices,
 * and AddSubMesh then appends to one index array that the sub-meshes share. The prepare and getter
 * calls hand out pointers into these vectors, so nothing may be added while a draw can still read
 * them. Shared data is made on the first acquire and counted by reference, so it can outlive the
 * mesh's own hold on it.
 */
#pragma once

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/DrawableMesh.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"

// Shared vertex data that counts its live instances and can say when it goes.
class TestSharedMeshData : public ThreadSharedObject
{
public:
    // The counter is kept by reference, so it has to outlive the last reference to this object,
    // whichever thread drops it.
    TestSharedMeshData(int& live, std::function<void()> onDestroyed)
        : m_Live(live), m_OnDestroyed(std::move(onDestroyed))
    {
        ++m_Live;
    }
    ~TestSharedMeshData() override
    {
        // Counted down before the callback, which therefore already sees the total without this
        // instance.
        --m_Live;
        // Calling an empty std::function throws, so a mesh without a callback has to skip the
        // call.
        if (m_OnDestroyed)
            m_OnDestroyed();
    }

private:
    int& m_Live;
    std::function<void()> m_OnDestroyed;
};

// A small mesh record: one interleaved stream of float channels, 16-bit indices and
// sub-meshes, with stand-in GPU buffers.
class TestMesh : public DrawableMesh
{
public:
    // dimensions[c] components of float for channel c (0 = absent), packed in channel order.
    TestMesh(std::initializer_list<std::pair<int, int>> channelDimensions, uint32_t vertexCount)
    {
        // Offsets grow in the order of the list: dimensions 3 and then 4 give offsets 0 and 12 and
        // a stride of 28. An offset is stored in eight bits, so it must not pass 255.
        uint32_t offset = 0;
        for (const auto& [channel, dimension] : channelDimensions)
        {
            layout.channels[channel] = {0, static_cast<uint8_t>(offset), kVertexFormatFloat,
                                        static_cast<uint8_t>(dimension)};
            offset += 4u * static_cast<uint32_t>(dimension);
        }
        stride = offset;
        vertices.assign(static_cast<size_t>(stride) * vertexCount, 0);
        this->vertexCount = vertexCount;
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            // Vertex 2 gets (2, 4, 0). The twelve bytes go to the start of the vertex, so the
            // first listed channel has to be a position of three floats.
            float position[3] = {float(v), float(v) * 2.0f, 0.0f};
            std::memcpy(vertices.data() + v * stride, position, sizeof(position));
        }
    }
    // Runs before the members are destroyed, so a last release here can still reach
    // liveSharedData.
    ~TestMesh() override { LetGoOfSharedData(); }

    // Drops the mesh's own reference on its shared data, as a mesh being destroyed does; what
    // others still hold keeps the data alive.
    void LetGoOfSharedData()
    {
        if (m_Shared != nullptr)
            m_Shared->Release(kMemVertexData);
        // Cleared so that the destructor does not release a second time after an explicit call.
        m_Shared = nullptr;
    }

    // A sub-mesh drawing `indexCount` indices over all vertices, with a triangle list copy.
    void AddSubMesh(int32_t topology, uint32_t indexCount, uint32_t triangleListIndexCount = 0)
    {
        // Sub-meshes start at a byte offset, not an index number: with 6 indices already stored,
        // the next one starts at byte 12.
        const uint32_t first = static_cast<uint32_t>(indices.size() * sizeof(uint16_t));
        // Indices wrap around the vertices: 6 indices over 4 vertices give 0, 1, 2, 3, 0, 1. The
        // divisor of 1 avoids a division by zero on a mesh without vertices.
        for (uint32_t i = 0; i < indexCount; ++i)
            indices.push_back(static_cast<uint16_t>(i % (vertexCount > 0 ? vertexCount : 1)));
        const uint32_t listFirst = static_cast<uint32_t>(indices.size() * sizeof(uint16_t));
        for (uint32_t i = 0; i < triangleListIndexCount; ++i)
            indices.push_back(static_cast<uint16_t>(i % (vertexCount > 0 ? vertexCount : 1)));
        subMeshes.push_back({topology, first, indexCount, 0, 0, vertexCount, 0, listFirst, triangleListIndexCount});
    }

    int32_t GetSubMeshCount() const override { return static_cast<int32_t>(subMeshes.size()); }
    const SubMesh& GetSubMesh(int32_t index) const override { return subMeshes.at(static_cast<size_t>(index)); }
    bool PrepareDrawBuffers(PreparedMeshBuffers& buffers, uint32_t channelMask,
                            const DrawableMesh* extraStreams) override
    {
        (void)channelMask;
        return FillDrawBuffers(buffers, extraStreams);
    }
    bool PrepareBatchDraw(PreparedMeshBuffers& buffers, uint32_t channelMask, MeshBatchData& data) override
    {
        (void)channelMask;
        // On failure the batch data is left as the caller passed it.
        if (!FillDrawBuffers(buffers, nullptr))
            return false;
        data.subMeshes = subMeshes.data();
        data.subMeshCount = static_cast<int32_t>(subMeshes.size());
        data.indices = indices.empty() ? nullptr : indices.data();
        data.indexCount = static_cast<uint32_t>(indices.size());
        data.vertices = vertices.data();
        data.vertexStride = stride;
        data.vertexCount = vertexCount;
        data.channels = &layout;
        data.hasVertexData = !vertices.empty();
        return true;
    }
    void GetVertexSourceDescription(VertexSourceDescription& description) const override
    {
        description.channels = layout;
        description.streamStrides[0] = stride;
        description.data = vertices.data();
        description.vertexCount = vertexCount;
    }
    const VertexChannelLayout& GetChannelLayout() const override { return layout; }
    uint32_t GetVertexCount() const override { return vertexCount; }
    bool HasVertexData() const override { return !vertices.empty(); }
    const uint16_t* GetIndexData() const override { return indices.empty() ? nullptr : indices.data(); }
    uint32_t GetIndexByteCount() const override { return static_cast<uint32_t>(indices.size() * 2); }
    const uint16_t* GetSubMeshIndexData(int32_t index) const override
    {
        if (indices.empty())
            return nullptr;
        // Turns the byte offset back into an element offset: byte 12 is index 6. An index out of
        // range throws from at().
        return indices.data() + subMeshes.at(static_cast<size_t>(index)).firstByte / sizeof(uint16_t);
    }
    ThreadSharedObject* AcquireSharedMeshData() override
    {
        // The callback is copied into the object here, so it must be set before the first acquire.
        // After LetGoOfSharedData the next acquire makes a new object.
        if (m_Shared == nullptr)
            m_Shared = NewLabeled<TestSharedMeshData>(kMemVertexData, liveSharedData, onSharedDataDestroyed);
        // The creation reference stays with the mesh; this added one belongs to the caller, who
        // has to release it.
        m_Shared->AddRef();
        ++sharedDataAcquired;
        return m_Shared;
    }

    VertexChannelLayout layout = {};
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    std::vector<SubMesh> subMeshes;
    // What every draw reads or writes sits with the members above, ahead of the buffer objects.
    bool hasGpuData = true;
    bool failPrepare = false;
    int prepareCalls = 0;
    const DrawableMesh* lastExtraStreams = nullptr;
    IndexBuffer indexBuffer;
    VertexBuffer vertexBuffer;
    // A plain int that the last releasing thread lowers, so read it after that thread's work has
    // been waited for.
    int liveSharedData = 0;
    int sharedDataAcquired = 0;
    // Run by the shared data's destructor, on the thread that lets go of it last.
    std::function<void()> onSharedDataDestroyed;

private:
    bool FillDrawBuffers(PreparedMeshBuffers& buffers, const DrawableMesh* extraStreams)
    {
        // Noted ahead of the failure check, so a refused prepare counts too.
        ++prepareCalls;
        lastExtraStreams = extraStreams;
        if (failPrepare)
            return false;
        // Without GPU data just the index buffer is null; the vertex stream is still filled in.
        buffers.indexBuffer = hasGpuData ? &indexBuffer : nullptr;
        buffers.streamCount = 1;
        buffers.streams[0] = {&vertexBuffer, stride, 0};
        buffers.declaration = nullptr;
        return true;
    }

    TestSharedMeshData* m_Shared = nullptr;
};
