// Immediate-mode drawing of 100,000 triangles and dynamic batching of 2,000 small meshes into
// the recording back end, each against writing the same vertex bytes with memcpy.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/TestMesh.h"

namespace
{
constexpr int kTriangles = 100000;
// Bytes counted for one immediate-mode vertex. The memcpy reference is sized from it too: 300,000
// vertices x 88 bytes = 26.4 million bytes a frame. The two rates compare only while this equals
// what the device stores per vertex.
constexpr size_t kImmediateVertexBytes = 88;
constexpr int kMeshes = 2000;
// All boxes together have 2,000 x 24 = 48,000 vertices, which still fits the range of 16-bit
// indices.
constexpr uint32_t kMeshVertices = 24;
constexpr uint32_t kMeshIndices = 36;

// Chunk memory kept between frames, so the measured work is the producer's, not clearing.
class ReusedChunkVBO : public DynamicVBO
{
public:
    // Memory grows to the largest request and never shrinks, so after the first frame no resize
    // happens and nothing is zeroed again. Every chunk is the same memory: a later call hands it
    // out anew, and one that grows it leaves earlier handles pointing at freed storage. Only one
    // chunk can be in use at a time.
    bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t, DynamicVBOChunkHandle& handle)
        override
    {
        if (m_Vertices.size() < size_t(stride) * vertexCount)
            m_Vertices.resize(size_t(stride) * vertexCount);
        if (m_Indices.size() < indexCount)
            m_Indices.resize(indexCount);
        handle.vertexData = m_Vertices.data();
        handle.indexData = m_Indices.data();
        handle.chunkID = 0;
        return true;
    }
    // Nothing to give back, since the vectors keep the memory for the next chunk.
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}
    void DrawChunk(const DynamicVBOChunkHandle&, const VertexInputBindings&, uint32_t, VertexDeclaration*,
                   const DynamicVBODrawRange* ranges, int32_t) override
    {
        // Reads the first range without looking at the count, so the caller must pass at least
        // one. The read keeps the ranges from being optimised away.
        benchmark::DoNotOptimize(ranges->vertexCount);
    }

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

// The recording back end with a mappable buffer that persists between frames.
class BenchmarkDevice : public RecordingGfxDevice
{
public:
    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override
    {
        // A size of 0 means the whole buffer. Otherwise the end of the written part decides:
        // offset 100 with size 50 needs 150 bytes. One block stands behind every buffer, so two
        // buffers' contents overlap, which is fine here because these overrides never read them
        // back.
        const size_t bytes = size > 0 ? offset + size : buffer->GetSize();
        if (m_Mapped.size() < bytes)
            m_Mapped.resize(bytes);
        return m_Mapped.data() + offset;
    }
    void DrawBuffers(IndexBuffer*, const VertexStreamSource*, int32_t, const DrawBuffersRange* ranges, int32_t,
                     VertexDeclaration*, const VertexInputBindings&) override
    {
        benchmark::DoNotOptimize(ranges);
    }
    DynamicVBO* CreateDynamicVBO() override { return NewLabeled<ReusedChunkVBO>(kMemGfxDevice); }

private:
    std::vector<uint8_t> m_Mapped;
};

void ImmediateModeTriangles(benchmark::State& state)
{
    BenchmarkDevice device;
    for (auto _ : state)
    {
        // The device lives outside the loop, so the memory it grew in the first frame serves all
        // later ones. 300,000 vertices are submitted one call at a time.
        device.ImmediateBegin(kPrimitiveTriangles, nullptr);
        for (int i = 0; i < kTriangles * 3; ++i)
            device.ImmediateVertex(float(i), 1.0f, 2.0f);
        device.ImmediateEnd();
        // Empties the recorded calls, which would otherwise pile up from frame to frame.
        device.ClearCalls();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kTriangles) * 3 * kImmediateVertexBytes);
}
BENCHMARK(ImmediateModeTriangles)->Unit(benchmark::kMicrosecond);

void MemcpyImmediateVertexBytes(benchmark::State& state)
{
    const size_t bytes = size_t(kTriangles) * 3 * kImmediateVertexBytes;
    // Both vectors are filled on construction, so their pages are already touched when timing
    // starts.
    const std::vector<uint8_t> source(bytes, 1);
    std::vector<uint8_t> destination(bytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), bytes);
        // Exposing the pointer and clobbering memory force the copied bytes to be written out;
        // without them the copy could be dropped as unused.
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(MemcpyImmediateVertexBytes)->Unit(benchmark::kMicrosecond);

// 2,000 boxes of 24 vertices (position, normal, uv) and 36 indices, each its own renderer.
struct BatchScene
{
    BatchScene()
    {
        for (int i = 0; i < kMeshes; ++i)
        {
            meshes.push_back(std::make_unique<TestMesh>(
                std::initializer_list<std::pair<int, int>>{{kVertexChannelPosition, 3}, {kVertexChannelNormal, 3},
                                                            {kVertexChannelTexCoord0, 2}},
                kMeshVertices));
            meshes.back()->AddSubMesh(kPrimitiveTriangles, kMeshIndices);
            renderers.push_back({meshes.back().get(), nullptr, 0, nullptr});
        }
        // A separate loop, because each entry keeps a pointer into the renderer vector. Taken
        // while that vector was still growing, the pointers would dangle after a reallocation. The
        // meshes are held by unique_ptr, so their addresses stay put anyway.
        for (int i = 0; i < kMeshes; ++i)
        {
            MeshBatchEntry entry;
            // Moves box i to x = i, so the matrices differ from one renderer to the next.
            entry.worldMatrix.Get(0, 3) = float(i);
            entry.renderer = &renderers[size_t(i)];
            entries.push_back(entry);
        }
        channels.Bind(kVertexChannelPosition, 0);
        channels.Bind(kVertexChannelNormal, 1);
        channels.Bind(kVertexChannelTexCoord0, 2);
    }
    // The first mesh's stride stands for all of them, since every mesh is built with the same
    // channels.
    size_t VertexBytes() const { return size_t(kMeshes) * kMeshVertices * meshes[0]->stride; }
    size_t IndexBytes() const { return size_t(kMeshes) * kMeshIndices * sizeof(uint16_t); }

    std::vector<std::unique_ptr<TestMesh>> meshes;
    std::vector<MeshBatchRenderer> renderers;
    std::vector<MeshBatchEntry> entries;
    VertexInputBindings channels;
};

// One scene for both sides, built before any benchmark runs: the batch and its reference read
// the very same meshes, laid out in memory independently of what the benchmarks before them
// allocated and freed.
BatchScene* g_Scene = nullptr;

void DynamicBatchingSmallMeshes(benchmark::State& state)
{
    const BatchScene& scene = *g_Scene;
    BenchmarkDevice device;
    // The batch draws through the current device, so this one is made current for the run. The old
    // one is put back before the local device is destroyed, or the current pointer would be left
    // dangling.
    GfxDevice* previous = PeekGfxDevice();
    SetGfxDevice(&device);
    MeshBatchList list;
    list.entries = scene.entries.data();
    list.count = kMeshes;
    list.dynamicBatchingAllowed = true;
    for (auto _ : state)
    {
        DrawMeshBatch(list, scene.channels, false);
        device.ClearCalls();
    }
    SetGfxDevice(previous);
    // If no object was batched, the time would be that of separate draws, so the result is turned
    // into an error.
    if (device.GetFrameStats().Backend().dynamicBatchObjects == 0)
        state.SkipWithError("the meshes were not batched");
    state.SetBytesProcessed(state.iterations() * int64_t(scene.VertexBytes() + scene.IndexBytes()));
}
BENCHMARK(DynamicBatchingSmallMeshes)->Unit(benchmark::kMicrosecond);

// The bytes a batch must write: every mesh's vertices and indices, each copied once.
void MemcpySmallMeshVertexBytes(benchmark::State& state)
{
    const BatchScene& scene = *g_Scene;
    std::vector<uint8_t> vertices(scene.VertexBytes());
    std::vector<uint8_t> indices(scene.IndexBytes());
    for (auto _ : state)
    {
        // The two cursors pack the meshes one after another. The buffers are sized by VertexBytes
        // and IndexBytes, so the meshes' own sizes must add up to no more than those totals.
        uint8_t* vertexOut = vertices.data();
        uint8_t* indexOut = indices.data();
        for (const std::unique_ptr<TestMesh>& mesh : scene.meshes)
        {
            std::memcpy(vertexOut, mesh->vertices.data(), mesh->vertices.size());
            vertexOut += mesh->vertices.size();
            const size_t indexBytes = mesh->indices.size() * sizeof(uint16_t);
            std::memcpy(indexOut, mesh->indices.data(), indexBytes);
            indexOut += indexBytes;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(scene.VertexBytes() + scene.IndexBytes()));
}
BENCHMARK(MemcpySmallMeshVertexBytes)->Unit(benchmark::kMicrosecond);
}

// Written out instead of using the library's macro because the scene needs a running runtime and
// must exist before the benchmarks start. They use g_Scene without checking it.
int main(int argc, char** argv)
{
    RuntimeInitialize();
    {
        // The inner scope destroys the scene before the runtime is cleaned up.
        BatchScene scene;
        g_Scene = &scene;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_Scene = nullptr;
    }
    RuntimeCleanup();
    return 0;
}
