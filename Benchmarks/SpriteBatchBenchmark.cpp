// Batched sprites: 10,000 quad sprites a frame (64 sprites a job, groups of at most 32767
// vertices) transformed by geometry jobs on the job workers into the recording device's dynamic
// buffer, against one thread copying the same vertex and index bytes with memcpy. Main-thread
// wall time is what counts. The 65-quad batch measures a batch's fixed cost. The chunks are
// plain memory kept from frame to frame, as a mapped device buffer is: the recording device's
// own chunks are refilled with a marker at every request, which is test scaffolding, not cost.
#include <cstring>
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

// Chunks written where they lie, like a mapped buffer: no fill, no records.
class MappedDynamicVBO : public RecordingDynamicVBO
{
public:
    explicit MappedDynamicVBO(std::vector<std::string>& calls) : RecordingDynamicVBO(calls) {}

    bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                  DynamicVBOChunkHandle& handle) override
    {
        (void)primitive;
        const size_t vertexBytes = size_t(stride) * vertexCount;
        if (vertices.size() < vertexBytes)
            vertices.resize(vertexBytes);
        if (indices.size() < indexCount)
            indices.resize(indexCount);
        handle.vertexData = vertices.data();
        handle.indexData = indices.data();
        handle.chunkID = 0;
        return true;
    }
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}
    void DrawChunk(const DynamicVBOChunkHandle&, const VertexInputBindings&, uint32_t, VertexDeclaration*,
                   const DynamicVBODrawRange*, int32_t) override
    {
    }
};

class MappedRecordingDevice : public RecordingGfxDevice
{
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

void BatchedSprites(benchmark::State& state)
{
    const int count = int(state.range(0));
    SpriteScene& scene = Scene();
    RenderNodeQueue queue(kMemTempAlloc);
    std::vector<uint32_t> indices;
    BuildNodes(queue, indices, count);
    for (auto _ : state)
    {
        SpriteRenderer::DrawBatch(queue, indices.data(), uint32_t(indices.size()), scene.bindings);
        scene.device.ClearCalls();
    }
    queue.Cleanup();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["workers"] = double(GetJobWorkerCount());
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
