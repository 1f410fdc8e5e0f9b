// Batched sprites: 10,000 quad sprites a frame (64 sprites a job, groups of at most 32767
// vertices) transformed by geometry jobs on the job workers into the recording device's dynamic
// buffer, against one thread copying the same vertex and index bytes with memcpy. Main-thread
// wall time is what counts; the jobs' CPU time is reported beside it (jobsCpuMicroseconds). The
// 65-quad batch measures a batch's fixed cost. The chunks are plain memory kept from frame to
// frame, as a mapped device buffer is: the recording device's own chunks are refilled with a
// marker at every request, which is test scaffolding, not cost. After timing, the batch's last
// iteration must have drawn every sprite where its node puts it in the groups the limits give,
// and the copy must hold its source; otherwise an error is reported instead of a time.
#include <time.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
constexpr uint32_t kQuadStride = 24;
constexpr int kRenderers = 64;

// Chunks written where they lie, like a mapped buffer: no fill, no call records. Each chunk of
// an iteration has memory of its own, kept from iteration to iteration, and the draws of the
// iteration are noted so that its work can be checked afterwards.
class MappedDynamicVBO : public RecordingDynamicVBO
{
public:
    struct Draw
    {
        int32_t chunk;
        uint32_t vertexOffset;
        uint32_t vertexCount;
        uint32_t indexCount;
    };

    explicit MappedDynamicVBO(std::vector<std::string>& calls) : RecordingDynamicVBO(calls) {}

    void BeginIteration()
    {
        m_NextChunk = 0;
        draws.clear();
    }
    bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                  DynamicVBOChunkHandle& handle) override
    {
        (void)primitive;
        if (m_NextChunk >= m_Chunks.size())
            m_Chunks.emplace_back();
        Chunk& chunk = m_Chunks[m_NextChunk];
        const size_t vertexBytes = size_t(stride) * vertexCount;
        if (chunk.vertices.size() < vertexBytes)
            chunk.vertices.resize(vertexBytes);
        if (chunk.indices.size() < indexCount)
            chunk.indices.resize(indexCount);
        handle.vertexData = chunk.vertices.data();
        handle.indexData = chunk.indices.data();
        handle.chunkID = int32_t(m_NextChunk++);
        return true;
    }
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}
    void DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings&, uint32_t, VertexDeclaration*,
                   const DynamicVBODrawRange* ranges, int32_t count) override
    {
        for (int32_t i = 0; i < count; ++i)
            draws.push_back(Draw{handle.chunkID, ranges[i].vertexOffset, ranges[i].vertexCount, ranges[i].indexCount});
    }
    const uint8_t* ChunkVertices(int32_t chunk) const
    {
        return chunk >= 0 && size_t(chunk) < m_Chunks.size() ? m_Chunks[size_t(chunk)].vertices.data() : nullptr;
    }

    std::vector<Draw> draws;

private:
    struct Chunk
    {
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };
    std::vector<Chunk> m_Chunks;
    size_t m_NextChunk = 0;
};

class MappedRecordingDevice : public RecordingGfxDevice
{
public:
    MappedDynamicVBO& Mapped() { return *static_cast<MappedDynamicVBO*>(GetDynamicVBO()); }

protected:
    DynamicVBO* CreateDynamicVBO() override { return NewLabeled<MappedDynamicVBO>(kMemGfxDevice, m_UnusedCalls); }

private:
    std::vector<std::string> m_UnusedCalls;
};

struct SpriteScene
{
    MappedRecordingDevice device;
    Sprite* sprite = nullptr;
    std::vector<SpriteRenderer*> renderers;
    VertexInputBindings bindings;

    SpriteScene()
    {
        RegisterTransformClasses();
        RegisterMeshClasses();
        RegisterTextureClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        SetGfxDevice(&device);
        sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SharedSpriteRenderData& data = sprite->EditSharedRenderData();
        const SpriteVertex corners[4] = {{Vector3f(-1, -1, 0), Vector2f(0, 0)}, {Vector3f(-1, 1, 0), Vector2f(0, 1)},
                                         {Vector3f(1, 1, 0), Vector2f(1, 1)}, {Vector3f(1, -1, 0), Vector2f(1, 0)}};
        data.vertices.append(corners, corners + 4);
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        data.indices.append(indices, indices + 6);
        for (int i = 0; i < kRenderers; ++i)
        {
            GameObject* object = CreateGameObjectWithHideFlags("Sprite", true, 0, {"Transform"});
            auto* renderer = static_cast<SpriteRenderer*>(ProduceComponent(*object, SpriteRenderer::kClassID, nullptr));
            renderer->SetSprite(sprite->GetInstanceID());
            renderer->SetFlipX((i & 1) != 0);
            renderers.push_back(renderer);
        }
        bindings.Bind(kVertexChannelPosition, -1);
        bindings.Bind(kVertexChannelColor, -1);
        bindings.Bind(kVertexChannelTexCoord0, -1);
    }
};

SpriteScene& Scene()
{
    static SpriteScene* scene = new SpriteScene;  // lives until the process ends
    return *scene;
}

// `count` nodes of the scene's renderers, each at its own place.
void BuildNodes(RenderNodeQueue& queue, std::vector<uint32_t>& indices, int count)
{
    SpriteScene& scene = Scene();
    for (int i = 0; i < count; ++i)
    {
        const int32_t index = scene.renderers[size_t(i % kRenderers)]->AddAsRenderNode(queue, 0, 0, -1);
        queue.GetNode(size_t(index)).worldMatrix.Get(0, 3) = float(i % 100);
        queue.GetNode(size_t(index)).worldMatrix.Get(1, 3) = float(i / 100);
        indices.push_back(uint32_t(index));
    }
}

// The corners of sprite i as BuildNodes places it: the unit quad, mirrored on x for the odd
// renderers, moved to (i mod 100, i / 100).
Vector3f ExpectedCorner(int sprite, int corner)
{
    static const float kCornerX[4] = {-1, -1, 1, 1};
    static const float kCornerY[4] = {-1, 1, 1, -1};
    const float mirror = (sprite % kRenderers) % 2 != 0 ? -1.0f : 1.0f;
    return Vector3f(mirror * kCornerX[corner] + float(sprite % 100), kCornerY[corner] + float(sprite / 100), 0.0f);
}

// Empty when the last iteration drew every sprite once, in order, where it lies; else the first
// difference. The quads per group are bounded by the vertex limit and the jobs a group holds.
std::string CheckBatchWork(const MappedDynamicVBO& vbo, int count)
{
    const int quadsPerGroup = std::min(int(kSpriteBatchMaxVertices / 4), int(kSpriteBatchMaxJobs * kSpriteBatchSpritesPerJob));
    const size_t groups = size_t((count + quadsPerGroup - 1) / quadsPerGroup);
    if (vbo.draws.size() != groups)
        return std::to_string(vbo.draws.size()) + " draws, not " + std::to_string(groups);
    int sprite = 0;
    for (const MappedDynamicVBO::Draw& draw : vbo.draws)
    {
        const uint8_t* vertices = vbo.ChunkVertices(draw.chunk);
        if (vertices == nullptr || draw.vertexCount % 4 != 0 || draw.indexCount != draw.vertexCount / 4 * 6)
            return "a draw of " + std::to_string(draw.vertexCount) + " vertices and " + std::to_string(draw.indexCount) +
                   " indices";
        for (uint32_t v = 0; v < draw.vertexCount; ++v)
        {
            float position[3];
            std::memcpy(position, vertices + draw.vertexOffset + size_t(v) * kQuadStride, sizeof(position));
            const Vector3f expected = ExpectedCorner(sprite + int(v / 4), int(v % 4));
            if (position[0] != expected.x || position[1] != expected.y || position[2] != expected.z)
                return "sprite " + std::to_string(sprite + int(v / 4)) + " corner " + std::to_string(v % 4) +
                       " is not where its node puts it";
        }
        sprite += int(draw.vertexCount / 4);
    }
    return sprite == count ? "" : std::to_string(sprite) + " sprites drawn, not " + std::to_string(count);
}

double ThreadCpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

void BatchedSprites(benchmark::State& state)
{
    const int count = int(state.range(0));
    SpriteScene& scene = Scene();
    MappedDynamicVBO& vbo = scene.device.Mapped();
    RenderNodeQueue queue(kMemTempAlloc);
    std::vector<uint32_t> indices;
    BuildNodes(queue, indices, count);
    // The jobs' time: the process's CPU time that the main thread did not spend.
    const double processStart = ThreadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state)
    {
        vbo.BeginIteration();
        SpriteRenderer::DrawBatch(queue, indices.data(), uint32_t(indices.size()), scene.bindings);
        scene.device.ClearCalls();
    }
    const double otherThreads =
        (ThreadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) - (ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart);
    queue.Cleanup();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["workers"] = double(GetJobWorkerCount());
    state.counters["jobsCpuMicroseconds"] = state.iterations() > 0 ? 1e6 * otherThreads / double(state.iterations()) : 0.0;
    const std::string error = CheckBatchWork(vbo, count);
    if (!error.empty())
        state.SkipWithError(("the last iteration drew " + error).c_str());
}
BENCHMARK(BatchedSprites)->Arg(10000)->Arg(65)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor: the same bytes, already transformed, copied on one thread.
void CopiedSpriteBytes(benchmark::State& state)
{
    const size_t count = size_t(state.range(0));
    std::vector<uint8_t> vertexSource(count * 4 * kQuadStride, 7), vertexTarget(vertexSource.size());
    std::vector<uint16_t> indexSource(count * 6, 3), indexTarget(indexSource.size());
    for (auto _ : state)
    {
        std::memcpy(vertexTarget.data(), vertexSource.data(), vertexSource.size());
        std::memcpy(indexTarget.data(), indexSource.data(), indexSource.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(vertexTarget.data());
        benchmark::DoNotOptimize(indexTarget.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
    if (vertexTarget != vertexSource || indexTarget != indexSource)
        state.SkipWithError("the copies do not hold the source bytes");
}
BENCHMARK(CopiedSpriteBytes)->Arg(10000)->Arg(65)->UseRealTime()->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    // The main thread is known, so the dynamic buffer's handles are main-thread handles. The
    // scene's objects live until the process ends.
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalJobScheduler();
    return 0;
}
