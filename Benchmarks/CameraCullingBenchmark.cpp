/*
 * Times visibility culling of 10,000 boxes in three ways: CullScene on hand-built node lists, a
 * plain sphere-against-planes loop, and the camera's own cull entry on a populated renderer scene.
 * MakeRenderers generates the boxes for both fixtures, each a static built on first use and before
 * the timed loop. The first two benchmarks share SceneFixture, and with it the planes and the
 * index buffer they write. The two that use jobs rebuild the scheduler through UseWorkers, wait
 * for their jobs before reading a result, and destroy the scheduler at the end.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Platform/Host/SystemControl.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraCulling.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
constexpr int kRendererCount = 10000;

// A renderer whose world box is fixed: what culling itself costs.
class BoxRenderer : public BaseRenderer
{
public:
    BoxRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int32_t, const VertexInputBindings&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }
    // Needs box to be set first. The centre goes into the matrix and the local box stays around
    // zero, so a box centred at (3, 0, 10) gets a translation of (3, 0, 10) and a local centre of
    // 0.
    void UpdateTransformInfo() override
    {
        m_TransformInfo.worldMatrix.SetTranslate(box.m_Center);
        m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), box.m_Extent);
        m_TransformInfo.worldAABB = box;
    }
    void SetSceneHandle(SceneHandle value) override { handle = value; }
    AABB box;
    SceneHandle handle = kInvalidSceneHandle;
};

// Random boxes around a camera at the origin looking down +z (60 degrees, aspect 2, near 0.3,
// far 1000): the field is twice as wide as the view at every depth, so about half are visible.
std::vector<std::unique_ptr<BoxRenderer>> MakeRenderers()
{
    // The fixed seed makes every call draw the same sequence, so both fixtures cull equal sets of
    // boxes.
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> depth(1.0f, 200.0f), across(-1.0f, 1.0f), size(0.2f, 2.0f);
    const float tv = std::tan(30.0f * 3.14159265f / 180.0f);
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    for (int i = 0; i < kRendererCount; ++i)
    {
        auto renderer = std::make_unique<BoxRenderer>();
        const float z = depth(random);
        // At depth 100 the view reaches 57.7 up and 115.5 sideways, while centres spread to 83.7
        // and 167.4. The share inside is 1 / (1.45 * 1.45), about 0.48. Depths of 1 to 200 keep
        // every centre between the near and far planes, so only the side planes can reject a box.
        renderer->box = AABB(Vector3f(across(random) * z * tv * 2.0f * 1.45f, across(random) * z * tv * 1.45f, z),
                             Vector3f(size(random), size(random), size(random)));
        renderer->UpdateTransformInfo();
        renderers.push_back(std::move(renderer));
    }
    return renderers;
}

Matrix4x4f ViewClip()
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 2.0f, 0.3f, 1000.0f);
    Matrix4x4f view;
    // Flips z, because the projection looks down -z while the boxes lie at positive z.
    view.SetScale(Vector3f(1, 1, -1));
    projection *= view;
    return projection;
}

void UseWorkers(int workers)
{
    // The old scheduler goes first and the processor count changes before the new one is created,
    // since the default scheduler takes its size from the host. The one added processor is the
    // main thread's: 4 workers need a count of 5, and 0 workers a count of 1.
    DestroyGlobalJobScheduler();
    HostSetProcessorCount(workers + 1);
    ForgetShellDeviceIdentity();
    CreateDefaultJobScheduler();
}

struct SceneFixture
{
    SceneFixture()
    {
        renderers = MakeRenderers();
        for (auto& renderer : renderers)
        {
            // Nodes and bounds are parallel arrays: entry i of both belongs to renderer i. The
            // node's plain pointer stays good because the renderers vector owns each box on the
            // heap.
            nodes.push_back(SceneNode());
            nodes.back().renderer = renderer.get();
            bounds.push_back(renderer->box);
        }
        Plane planes[6];
        ExtractClipPlanes(ViewClip(), planes);
        parameters.SetCullingPlanes(planes, 6);
        // Takes raw pointers into both vectors, so neither may grow or be reassigned after this.
        parameters.nodeLists[kCullingListDynamic] = {bounds.data(), nodes.data(), nodes.size()};
        // Room for the worst case, in which every renderer is visible.
        indices.resize(nodes.size());
    }
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    std::vector<int32_t> indices;
    SceneCullingParameters parameters;
};

SceneFixture& GetSceneFixture()
{
    static SceneFixture fixture;
    return fixture;
}

// Scene culling over 10,000 renderers (layer and LOD tests, four-plane box tests, layer
// distances), with the given number of job workers.
void BM_CullScene(benchmark::State& state)
{
    UseWorkers(int(state.range(0)));
    SceneFixture& fixture = GetSceneFixture();
    size_t visible = 0;
    for (auto _ : state)
    {
        CullResults results;
        // Lends the fixture's buffer to the result, so no index storage is allocated inside the
        // timed loop.
        IndexList& list = results.visibleIndexLists.visible[kCullingListDynamic];
        list.indices = fixture.indices.data();
        list.reservedSize = int32_t(fixture.indices.size());
        CullScene(fixture.parameters, results);
        // The jobs may still be writing the list until this returns; its size is read only
        // afterwards.
        WaitForJobWaitHandle(results.cullingJobs);
        visible = size_t(list.size);
        // Must happen before results is destroyed at the end of the iteration, so that its
        // destructor finds no pointer to memory the vector owns.
        list.indices = nullptr;  // the fixture's storage
    }
    state.counters["visible"] = double(visible);
    state.SetItemsProcessed(state.iterations() * kRendererCount);
    DestroyGlobalJobScheduler();
}
// Wall time is used because CPU time of the main thread would leave out the work done on job
// threads.
BENCHMARK(BM_CullScene)->Arg(0)->Arg(4)->UseRealTime();

// The reference: one sphere-frustum test per renderer in a plain loop, writing the same index list.
void BM_PlainSphereFrustumLoop(benchmark::State& state)
{
    SceneFixture& fixture = GetSceneFixture();
    const Plane* planes = fixture.parameters.cullingPlanes;
    size_t visible = 0;
    for (auto _ : state)
    {
        int32_t count = 0;
        for (size_t i = 0; i < fixture.bounds.size(); ++i)
        {
            const AABB& box = fixture.bounds[i];
            // The radius of the sphere around the box: extents (1, 2, 2) give 3. A centre 2.5
            // behind a plane is then kept and one 3.5 behind is rejected. The sphere holds the
            // whole box, so this test can keep boxes that a box test rejects.
            const float radius = Magnitude(box.m_Extent);
            bool inside = true;
            for (int p = 0; p < 6 && inside; ++p)
                inside = planes[p].GetDistanceToPoint(box.m_Center) >= -radius;
            if (inside)
                fixture.indices[size_t(count++)] = int32_t(i);
        }
        // Keeps the compiler from treating the index writes as unused and dropping them.
        benchmark::DoNotOptimize(fixture.indices.data());
        visible = size_t(count);
    }
    state.counters["visible"] = double(visible);
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_PlainSphereFrustumLoop)->UseRealTime();

// The whole camera culling entry over the same renderers in the renderer scene, with 8 point and
// spot lights and a directional light gathered, light lists and visible-node records made.
struct CameraFixture
{
    CameraFixture()
    {
        // Classes are registered before they are initialized, and the handler tables are built
        // once the class initializers have run. Objects are created only after all of that.
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterCameraRenderingClasses();
        RegisterLightingClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        InitializeRendererScene();
        GetScreenManagerIPhone().Reset();
        // 200 by 100 gives the aspect of 2 that MakeRenderers spreads its boxes for.
        GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);

        GameObject* cameraObject = CreateGameObjectWithHideFlags("Camera", true, 0, {"Transform"});
        camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, nullptr));
        renderers = MakeRenderers();
        for (auto& renderer : renderers)
            renderer->handle = GetRendererScene().AddRenderer(*renderer);
        std::mt19937 random(8);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f), depth(5.0f, 120.0f);
        for (int i = 0; i < 9; ++i)
        {
            GameObject* lightObject = CreateGameObjectWithHideFlags("Light", true, 0, {"Transform"});
            Light* light = static_cast<Light*>(AddComponent(*lightObject, Light::kClassID, nullptr));
            static_cast<Transform*>(lightObject->GetTransform())->SetPosition(Vector3f(across(random), across(random), depth(random)));
            SharedLightData& data = light->GetWritableLightData();
            // Light 0 is directional, 1, 3, 5 and 7 are point lights, and 2, 4, 6 and 8 are spot
            // lights: nine in all.
            data.m_Type = i == 0 ? kLightDirectional : (i % 2 == 0 ? kLightSpot : kLightPoint);
            data.m_Intensity = 1.0f;
            data.m_Color = ColorRGBA(1, 1, 1, 1);
            data.m_Range = 25.0f;
            data.m_SpotAngle = 60.0f;
            // The fields above were written directly into the shared data, so values computed from
            // them must be brought up to date here.
            light->RefreshDerivedData();
        }
    }
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
};

void BM_CameraCullWith8Lights(benchmark::State& state)
{
    UseWorkers(int(state.range(0)));
    static CameraFixture fixture;
    size_t visible = 0, lights = 0, entries = 0;
    for (auto _ : state)
    {
        CullResults results;
        fixture.camera->CullForRenderManager(results);
        // Visible nodes and light entries are counted only after the jobs that fill them are done.
        results.WaitForJobs();
        visible = results.visibleNodes.size();
        lights = results.activeLights.lights.size();
        entries = results.lightEntries.size();
    }
    state.counters["visible"] = double(visible);
    state.counters["lights"] = double(lights);
    state.counters["lightEntries"] = double(entries);
    state.SetItemsProcessed(state.iterations() * kRendererCount);
    DestroyGlobalJobScheduler();
}
BENCHMARK(BM_CameraCullWith8Lights)->Arg(0)->Arg(4)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
