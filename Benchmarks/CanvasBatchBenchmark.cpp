// The UI canvas's batch update: 10,000 image elements (4 vertices and 6 indices each, one
// material, no texture) in a 100 x 100 grid that never overlaps, on one overlay canvas, with one
// element's colour changed every frame so that the canvas regenerates: the batch update on the
// main thread and its jobs (preparation, sort, batches) and geometry job, into a device whose
// buffers are plain memory kept from frame to frame, as a mapped buffer is. Run with 0 and 4 job
// workers (the counter "workers" says which); the 2-core figure is the 1-worker run of a 2-core
// machine, which the 0- and 4-worker runs bracket. Main-thread wall time counts. Beside it: an
// unchanged frame, and the baseline, one thread copying the same 40,000 vertices and 60,000
// indices with memcpy. Every timed iteration is checked: one batch of one range over all the
// vertices, and the changed element's colour in the written vertices; the copy must hold its
// source. Otherwise an error is reported instead of a time.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
constexpr int kGridSide = 100;
constexpr int kElements = kGridSide * kGridSide;
constexpr size_t kVertexBytes = size_t(kElements) * 4 * sizeof(UIVertex);
constexpr size_t kIndexBytes = size_t(kElements) * 6 * sizeof(uint16_t);

// Buffers written where they lie: no fill and no call records on the mapping path.
class MappedBufferDevice : public RecordingGfxDevice
{
public:
    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override
    {
        std::vector<uint8_t>& storage = memory[buffer];
        if (storage.size() < offset + size)
            storage.resize(offset + size);
        return storage.data() + offset;
    }
    void EndBufferWrite(GfxBuffer*, size_t) override {}
    std::map<const GfxBuffer*, std::vector<uint8_t>> memory;
};

struct CanvasScene
{
    MappedBufferDevice device;
    UI::Canvas* canvas = nullptr;
    std::vector<UI::CanvasRenderer*> images;
    int frame = 0;

    CanvasScene()
    {
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterCameraRenderingClasses();
        RegisterTextClasses();
        RegisterCanvasClasses();
        InitializeRegisteredClasses();
        SetGfxDevice(&device);
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(1280, 720, 3);
        GameObject* root = CreateGameObject("Canvas", {"RectTransform"});
        root->SetActive(false);
        canvas = static_cast<UI::Canvas*>(AddComponent(*root, UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(UI::kCanvasRenderOverlay);
        root->SetActive(true);
        auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        material->Reset();
        for (int i = 0; i < kElements; ++i)
        {
            const float x = float(i % kGridSide) * 6.0f - 300.0f;
            const float y = float(i / kGridSide) * 6.0f - 300.0f;
            auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            mesh->Reset();
            const Vector3f corners[4] = {Vector3f(x, y, 0), Vector3f(x, y + 5, 0), Vector3f(x + 5, y + 5, 0), Vector3f(x + 5, y, 0)};
            mesh->SetVertices(corners, 4);
            const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
            mesh->SetIndices(indices, 6, 0, 0, Mesh::kIndices16Bit);
            mesh->RecalculateBounds();
            GameObject* image = CreateGameObject("Image", {"RectTransform"});
            static_cast<Transform*>(image->GetTransform())
                ->SetParent(static_cast<Transform*>(root->GetTransform()), kTransformKeepLocalValues);
            auto* renderer = static_cast<UI::CanvasRenderer*>(AddComponent(*image, UI::CanvasRenderer::kClassID, nullptr));
            renderer->SetMesh(mesh);
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(material, 0);
            images.push_back(renderer);
        }
        UpdateFrame();
    }

    void UpdateFrame()
    {
        UI::GetCanvasManagerPtr()->WillRenderCanvases();
        canvas->GetBatchData().WaitForGeometry();
    }

    // Changes one element's colour; returns its index and the red byte expected.
    int ChangeOneElement(uint8_t& red)
    {
        ++frame;
        const int index = (frame * 7919) % kElements;
        red = uint8_t(frame % 200 + 20);
        images[size_t(index)]->SetColor(ColorRGBA(red / 255.0f, 1.0f, 1.0f, 1.0f));
        return index;
    }

    // Empty when the last generation made one batch of one range over every vertex and wrote the
    // changed element's colour.
    std::string CheckWork(int changed, uint8_t red)
    {
        const UI::CanvasBatchData& data = canvas->GetBatchData();
        if (data.GetBatches().size() != 1 || data.GetUsedRangeCount() != 1 ||
            data.GetDrawRanges()[0].range.vertexCount != uint32_t(kElements) * 4)
            return "the canvas was not batched into one range of every vertex";
        const std::vector<uint8_t>& bytes = device.memory[data.GetVertexBuffer()];
        if (bytes.size() < kVertexBytes)
            return "the vertex buffer was not written";
        const auto* vertices = reinterpret_cast<const UIVertex*>(bytes.data());
        // The grid never overlaps, so the records keep hierarchy order.
        if (vertices[size_t(changed) * 4].color.r != red)
            return "the changed element's colour was not written";
        return "";
    }
};

CanvasScene& Scene()
{
    static CanvasScene* scene = new CanvasScene();
    return *scene;
}

void ChangedCanvasFrame(benchmark::State& state)
{
    ScopedCullingWorkers workers(int(state.range(0)));
    CanvasScene& scene = Scene();
    std::string error;
    for (auto _ : state)
    {
        uint8_t red = 0;
        const int changed = scene.ChangeOneElement(red);
        scene.UpdateFrame();
        state.PauseTiming();
        if (error.empty())
            error = scene.CheckWork(changed, red);
        state.ResumeTiming();
    }
    state.counters["workers"] = double(GetJobWorkerCount());
    state.SetItemsProcessed(state.iterations() * kElements);
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(ChangedCanvasFrame)->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

void UnchangedCanvasFrame(benchmark::State& state)
{
    CanvasScene& scene = Scene();
    scene.UpdateFrame();
    std::string error;
    for (auto _ : state)
    {
        scene.UpdateFrame();
        if (error.empty() && scene.canvas->GetElementList().HasFlags(UI::CanvasElementList::kRegenerateBatches))
            error = "an unchanged frame left work pending";
    }
    if (error.empty() && scene.canvas->GetBatchData().GetBatches().size() != 1)
        error = "the unchanged canvas lost its batch";
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(UnchangedCanvasFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void CopiedCanvasBytes(benchmark::State& state)
{
    std::vector<uint8_t> vertices(kVertexBytes, 0x5A), indices(kIndexBytes, 0x3C);
    std::vector<uint8_t> vertexCopy(kVertexBytes), indexCopy(kIndexBytes);
    bool held = true;
    for (auto _ : state)
    {
        std::memcpy(vertexCopy.data(), vertices.data(), kVertexBytes);
        std::memcpy(indexCopy.data(), indices.data(), kIndexBytes);
        benchmark::ClobberMemory();
        state.PauseTiming();
        held = held && vertexCopy == vertices && indexCopy == indices;
        vertices[size_t(state.iterations()) % kVertexBytes] ^= 1;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    if (!held)
        state.SkipWithError("the copies do not hold the source bytes");
}
BENCHMARK(CopiedCanvasBytes)->UseRealTime()->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalJobScheduler();
    return 0;
}
