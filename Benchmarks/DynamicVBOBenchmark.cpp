// Per-frame geometry through the back ends' generic dynamic VBO: 1,000 small chunks a frame
// (quads of 4 vertices of 24 bytes and 6 indices, as sprites and GUI quads come) taken, filled,
// released and drawn into the recording back end, against writing the same vertex and index
// bytes with memcpy. A frame whose chunks did not all reach the device as draws turns the figure
// into an error.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"

namespace
{
constexpr int kChunks = 1000;
constexpr uint32_t kStride = 24;
constexpr uint32_t kVertices = 4;
constexpr uint32_t kIndices = 6;

// The recording back end with mappable buffers that persist between frames and a draw that
// does nothing, so what is measured is the dynamic VBO's own work.
class BenchmarkDevice : public RecordingGfxDevice
{
public:
    explicit BenchmarkDevice(int32_t mode)
    {
        genericDynamicVBOMode = mode;
        genericMinimumVertexBytes = mode == 2 ? 0x100000u : 0u;
        genericMinimumIndexBytes = mode == 2 ? 0x10000u : 0u;
    }

    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override
    {
        std::vector<uint8_t>& storage = m_Mapped[buffer->GetKind()];
        const size_t bytes = offset + size;
        if (storage.size() < bytes)
            storage.resize(bytes);
        return storage.data() + offset;
    }
    void DrawBuffers(IndexBuffer*, const VertexStreamSource*, int32_t, const DrawBuffersRange* ranges, int32_t count,
                     VertexDeclaration*, const VertexInputBindings&) override
    {
        // Counting what arrives keeps the draw from being optimised away.
        for (int32_t i = 0; i < count; ++i)
        {
            ++drawnRanges;
            drawnVertices += int64_t(ranges[i].vertexCount);
        }
    }

    int64_t drawnRanges = 0;
    int64_t drawnVertices = 0;

private:
    std::vector<uint8_t> m_Mapped[2];
};

void RunFrames(benchmark::State& state, int32_t mode)
{
    BenchmarkDevice device(mode);
    DynamicVBO& vbo = *device.GetDynamicVBO();
    uint8_t vertex[kStride * kVertices];
    std::memset(vertex, 7, sizeof(vertex));
    const uint16_t indices[kIndices] = {0, 1, 2, 0, 2, 3};
    const VertexInputBindings bindings;
    uint16_t frame = 0;
    int64_t framesShort = 0;
    for (auto _ : state)
    {
        DynamicVBO::BeginMainThreadFrame();
        device.drawnRanges = 0;
        device.drawnVertices = 0;
        for (int i = 0; i < kChunks; ++i)
        {
            DynamicVBOChunkHandle chunk;
            if (!vbo.GetChunk(kStride, kVertices, kIndices, 0, chunk))
                break;
            std::memcpy(chunk.vertexData, vertex, sizeof(vertex));
            std::memcpy(chunk.indexData, indices, sizeof(indices));
            vbo.ReleaseChunk(chunk, kVertices, kIndices);
            vbo.DrawChunk(chunk, bindings, 1, nullptr, nullptr, 0);
        }
        // Every chunk must have reached the device as one draw of its quad.
        framesShort += device.drawnRanges != kChunks || device.drawnVertices != int64_t(kChunks) * kVertices ? 1 : 0;
        device.EndDynamicVBOFrame(++frame);
        device.ClearCalls();
    }
    state.SetItemsProcessed(state.iterations() * kChunks);
    if (framesShort != 0)
        state.SkipWithError((std::to_string(framesShort) + " timed frames did not draw every chunk").c_str());
}

// Chunks packed into large buffers, as the Metal device has them.
void PackedChunks(benchmark::State& state)
{
    RunFrames(state, 2);
}
BENCHMARK(PackedChunks)->Unit(benchmark::kMicrosecond);

// A buffer per chunk, sized to it, as the GLES device has them.
void BufferPerChunk(benchmark::State& state)
{
    RunFrames(state, 1);
}
BENCHMARK(BufferPerChunk)->Unit(benchmark::kMicrosecond);

void MemcpyOfTheSameBytes(benchmark::State& state)
{
    std::vector<uint8_t> vertices(size_t(kChunks) * kStride * kVertices);
    std::vector<uint16_t> indices(size_t(kChunks) * kIndices);
    uint8_t vertex[kStride * kVertices];
    std::memset(vertex, 7, sizeof(vertex));
    const uint16_t quad[kIndices] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state)
    {
        for (int i = 0; i < kChunks; ++i)
        {
            std::memcpy(vertices.data() + size_t(i) * sizeof(vertex), vertex, sizeof(vertex));
            std::memcpy(indices.data() + size_t(i) * kIndices, quad, sizeof(quad));
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChunks);
}
BENCHMARK(MemcpyOfTheSameBytes)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    // The main thread is known, so the buffer's handles are main-thread handles.
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
