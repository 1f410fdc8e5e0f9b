// A script's per-frame loop over 10,000 transforms: read each world position, convert it with
// the camera's WorldToViewportPoint and write a rect transform's anchoredPosition; against the
// same three operations called natively in the same run. Target: the script loop within 1.5x of
// the native one.
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
constexpr int32_t kTransformCount = 10000;

template <class Managed>
Managed* BoundWrapper(Object* native)
{
    // No scripting manager maps class IDs to managed classes here, so wrappers are bound by hand.
    return reinterpret_cast<Managed*>(BindManagedWrapper(xelcor::NewObject(Managed::Class()), native));
}

// 10,000 scattered transforms in front of one camera, and as many rect transforms for the
// markers; the managed wrappers live in managed arrays held by static storage.
struct MarkerScene
{
    MarkerScene()
    {
        GetScreenManagerIPhone().UpdateScreenSize(1280, 720, 3);
        GameObject* eye = CreateGameObjectWithHideFlags("Eye", true, 0, {"Transform", "Camera"});
        camera = static_cast<Camera*>(eye->GetComponentAtIndex(1));
        managedCamera = BoundWrapper<OrvexEngine::Camera>(camera);
        managedTransforms = System::SZArray<OrvexEngine::Transform*>::New(kTransformCount);
        managedMarkers = System::SZArray<OrvexEngine::RectTransform*>::New(kTransformCount);
        for (int32_t i = 0; i < kTransformCount; ++i)
        {
            GameObject* thing = CreateGameObjectWithHideFlags("Thing", true, 0, {"Transform"});
            auto* transform = static_cast<Transform*>(thing->GetComponentAtIndex(0));
            transform->SetPosition(Vector3f(float(i % 100) - 50.0f, float(i / 100) - 50.0f, 20.0f + float(i % 7)));
            transforms.push_back(transform);
            managedTransforms->Set(i, BoundWrapper<OrvexEngine::Transform>(transform));
            GameObject* marker = CreateGameObjectWithHideFlags("Marker", true, 0, {"RectTransform"});
            auto* rect = static_cast<RectTransform*>(marker->GetComponentAtIndex(0));
            markers.push_back(rect);
            managedMarkers->Set(i, BoundWrapper<OrvexEngine::RectTransform>(rect));
        }
    }

    Camera* camera = nullptr;
    std::vector<Transform*> transforms;
    std::vector<RectTransform*> markers;
    static inline OrvexEngine::Camera* managedCamera = nullptr;
    static inline System::SZArray<OrvexEngine::Transform*>* managedTransforms = nullptr;
    static inline System::SZArray<OrvexEngine::RectTransform*>* managedMarkers = nullptr;
};

MarkerScene& Scene()
{
    static MarkerScene* scene = new MarkerScene;
    return *scene;
}

// The frame alternates between two screen scales so that every write changes the value and the
// rect transform re-evaluates, in both loops alike.
float ScaleOf(int64_t frame) { return (frame & 1) != 0 ? 1280.0f : 1279.0f; }

void BM_NativeMarkerLoop(benchmark::State& state)
{
    MarkerScene& scene = Scene();
    int64_t frame = 0;
    for (auto _ : state)
    {
        const float scale = ScaleOf(frame++);
        for (int32_t i = 0; i < kTransformCount; ++i)
        {
            const Vector3f viewport = scene.camera->WorldToViewportPoint(scene.transforms[size_t(i)]->GetPosition());
            scene.markers[size_t(i)]->SetAnchoredPosition(Vector2f(viewport.x * scale, viewport.y * 720.0f));
        }
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_NativeMarkerLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptMarkerLoop(benchmark::State& state)
{
    Scene();
    int64_t frame = 0;
    for (auto _ : state)
    {
        const float scale = ScaleOf(frame++);
        OrvexEngine::Camera* camera = MarkerScene::managedCamera;
        System::SZArray<OrvexEngine::Transform*>* transforms = MarkerScene::managedTransforms;
        System::SZArray<OrvexEngine::RectTransform*>* markers = MarkerScene::managedMarkers;
        for (int32_t i = 0; i < transforms->Length(); ++i)
        {
            const OrvexEngine::Vector3 viewport = camera->WorldToViewportPoint(transforms->Get(i)->get_position());
            markers->Get(i)->set_anchoredPosition(OrvexEngine::Vector2{viewport.x * scale, viewport.y * 720.0f});
        }
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_ScriptMarkerLoop)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    RegisterRenderingClasses();
    RegisterMonoClasses();
    InitializeRegisteredClasses();
    RegisterEngineBindings();
    const char* arguments[] = {"CameraScriptBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
