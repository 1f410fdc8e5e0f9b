// Physics from scripts against the same work done natively, in one run:
// - 10,000 Physics.Raycast(origin, direction, out hit, 100) calls per frame against 1,000 static
//   boxes, against PhysicsManager::Raycast with the same rays. Target: within 1.3x.
// - 10,000 Physics2D.Raycast calls against 1,000 static 2D boxes, against the engine's native 2D
//   ray cast with the same arguments. Target: within 1.3x.
// - 1,000 Rigidbody2D.velocity reads and writes per fixed step, against the native getter and
//   setter. Target: within 1.3x, with no managed allocation per step.
// Every timed iteration checks that each ray hit its box and that every body took its new
// velocity; the baselines check the same.
#include <cmath>
#include <string>
#include <vector>

#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
constexpr int kBoxCount = 1000;
constexpr int kColumns = 40;
constexpr float kSpacing = 2.0f;
constexpr int kRayCount = 10000;
constexpr float kRayLength = 100.0f;
constexpr int kBodyCount = 1000;
constexpr int32_t kEveryLayer = -1;

Vector3f BoxCentre(int index)
{
    return Vector3f(float(index % kColumns) * kSpacing, 0.0f, float(index / kColumns) * kSpacing);
}

// Each ray starts above a box, a little off its centre, and points straight down onto it.
Vector3f RayOrigin(int ray)
{
    const Vector3f centre = BoxCentre(ray % kBoxCount);
    const float offset = float(ray / kBoxCount) * 0.04f - 0.2f;
    return Vector3f(centre.x + offset, 10.0f, centre.z - offset);
}

// Each 2D box has a row of its own, so that a ray along +x from just left of it meets only it.
Vector2f BoxCentre2D(int index) { return Vector2f(float(index % kColumns) * kSpacing, 500.0f + float(index) * kSpacing); }
Vector2f RayOrigin2D(int ray) { return BoxCentre2D(ray % kBoxCount) - Vector2f(0.9f, float(ray / kBoxCount) * 0.04f - 0.2f); }

GameObject* MakeObject(const char* name, const Vector3f& position, std::vector<std::string> components)
{
    components.insert(components.begin(), "Transform");
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, components);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
    return gameObject;
}

// The engine as the player starts it for scripts: classes, the bindings' tables, the runtime
// with the engine assembly, a scripting manager that maps native classes to managed ones, the
// 3D physics manager and the 2D module; then the boxes and bodies of the three runs.
struct PhysicsScene
{
    PhysicsScene()
    {
        RuntimeInitialize();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterMonoClasses();
        RegisterPhysicsClasses();
        RegisterPhysics2DClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        CreatePhysics2DModule();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        RegisterEngineBindings();
        const char* arguments[] = {"PhysicsScriptingBenchmark"};
        StartScriptingRuntime("", "", 1, arguments);
        RegisterOrvexEngineAssembly();
        InstallManagedWrapperBridge();
        auto* scripting = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kMonoManager, scripting);
        scripting->GetAssemblyNames() = {"OrvexEngine.dll"};
        scripting->AfterLoad(0);
        FillCoreScriptingClasses();
        physics = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, physics);
        physics->Reset();
        physics->AfterLoad(0);

        for (int i = 0; i < kBoxCount; ++i)
        {
            GameObject* box = MakeObject("Box", BoxCentre(i), {"BoxCollider"});
            static_cast<BoxCollider*>(box->GetComponentAtIndex(1))->Recreate();
            GameObject* box2D = MakeObject("Box2D", Vector3f(BoxCentre2D(i).x, BoxCentre2D(i).y, 0.0f), {"BoxCollider2D"});
            (void)box2D;
        }
        bodies = System::SZArray<OrvexEngine::Rigidbody2D*>::New(kBodyCount);
        for (int i = 0; i < kBodyCount; ++i)
        {
            GameObject* body = MakeObject("Body", Vector3f(float(i) * kSpacing, -500.0f, 0.0f), {"Rigidbody2D", "BoxCollider2D"});
            auto* native = static_cast<Rigidbody2D*>(body->GetComponentAtIndex(1));
            nativeBodies.push_back(native);
            bodies->Set(i, reinterpret_cast<OrvexEngine::Rigidbody2D*>(GetOrCreateManagedWrapper(native)));
        }
    }

    PhysicsManager* physics = nullptr;
    std::vector<Rigidbody2D*> nativeBodies;
    // Held by static storage, which the collector scans.
    static inline System::SZArray<OrvexEngine::Rigidbody2D*>* bodies = nullptr;
};

PhysicsScene& Scene()
{
    static PhysicsScene* scene = new PhysicsScene;  // lives until the process ends
    return *scene;
}

void BM_NativeRaycasts(benchmark::State& state)
{
    PhysicsManager& physics = *Scene().physics;
    const Vector3f down(0.0f, -1.0f, 0.0f);
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            RaycastHit hit;
            hits += physics.Raycast(::Ray(RayOrigin(i), down), hit, uint32_t(kEveryLayer), 0, kRayLength) ? 1 : 0;
        }
        if (hits != kRayCount)
        {
            state.SkipWithError(("only " + std::to_string(hits) + " of the native rays hit").c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_NativeRaycasts)->Unit(benchmark::kMillisecond);

void BM_ScriptRaycasts(benchmark::State& state)
{
    Scene();
    const OrvexEngine::Vector3 down{0.0f, -1.0f, 0.0f};
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            const Vector3f origin = RayOrigin(i);
            OrvexEngine::RaycastHit hit;
            if (OrvexEngine::Physics::Raycast(OrvexEngine::Vector3{origin.x, origin.y, origin.z}, down, &hit, kRayLength) &&
                hit.get_collider() != nullptr)
                ++hits;
        }
        if (hits != kRayCount)
        {
            state.SkipWithError(("only " + std::to_string(hits) + " of the scripts' rays hit").c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_ScriptRaycasts)->Unit(benchmark::kMillisecond);

void BM_NativeRaycasts2D(benchmark::State& state)
{
    Scene();
    const Vector2f right(1.0f, 0.0f);
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            RaycastHit2D hit{};
            if (Raycast2D(RayOrigin2D(i), right, uint32_t(OrvexEngine::Physics2D::kDefaultRaycastLayers), false, &hit, 1,
                          INFINITY, -INFINITY, INFINITY) == 1 &&
                hit.collider != nullptr)
                ++hits;
        }
        if (hits != kRayCount)
        {
            state.SkipWithError(("only " + std::to_string(hits) + " of the native 2D rays hit").c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_NativeRaycasts2D)->Unit(benchmark::kMillisecond);

void BM_ScriptRaycasts2D(benchmark::State& state)
{
    Scene();
    const OrvexEngine::Vector2 right{1.0f, 0.0f};
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            const Vector2f origin = RayOrigin2D(i);
            OrvexEngine::RaycastHit2D hit = OrvexEngine::Physics2D::Raycast(OrvexEngine::Vector2{origin.x, origin.y}, right);
            if (hit.get_collider() != nullptr)
                ++hits;
        }
        if (hits != kRayCount)
        {
            state.SkipWithError(("only " + std::to_string(hits) + " of the scripts' 2D rays hit").c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_ScriptRaycasts2D)->Unit(benchmark::kMillisecond);

// A fixed step's velocity pass: each body's velocity is read and written back nudged by the
// step number, so that every write changes it; afterwards every body must hold the new value.
bool EveryBodyTook(const std::vector<Rigidbody2D*>& bodies, float expectedX)
{
    for (Rigidbody2D* body : bodies)
        if (body->GetVelocity().x != expectedX)
            return false;
    return true;
}

void BM_NativeVelocityPass(benchmark::State& state)
{
    const std::vector<Rigidbody2D*>& bodies = Scene().nativeBodies;
    for (Rigidbody2D* body : bodies)
        body->SetVelocity(Vector2f(0.0f, 1.0f));
    float step = 0.0f;
    for (auto _ : state)
    {
        step += 1.0f;
        for (Rigidbody2D* body : bodies)
        {
            const Vector2f velocity = body->GetVelocity();
            body->SetVelocity(Vector2f(step, velocity.y));
        }
        if (!EveryBodyTook(bodies, step))
        {
            state.SkipWithError("a body kept its old velocity natively");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBodyCount);
}
BENCHMARK(BM_NativeVelocityPass)->Unit(benchmark::kMicrosecond);

void BM_ScriptVelocityPass(benchmark::State& state)
{
    PhysicsScene& scene = Scene();
    for (Rigidbody2D* body : scene.nativeBodies)
        body->SetVelocity(Vector2f(0.0f, 1.0f));
    float step = 0.0f;
    for (auto _ : state)
    {
        step += 1.0f;
        const size_t heapBefore = GC_get_total_bytes();
        System::SZArray<OrvexEngine::Rigidbody2D*>* bodies = PhysicsScene::bodies;
        for (int32_t i = 0; i < bodies->Length(); ++i)
        {
            OrvexEngine::Rigidbody2D* body = bodies->Get(i);
            const OrvexEngine::Vector2 velocity = body->get_velocity();
            body->set_velocity(OrvexEngine::Vector2{step, velocity.y});
        }
        if (GC_get_total_bytes() != heapBefore)
        {
            state.SkipWithError("the scripts' velocity pass allocated managed memory");
            break;
        }
        if (!EveryBodyTook(scene.nativeBodies, step))
        {
            state.SkipWithError("a body kept its old velocity through the script");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBodyCount);
}
BENCHMARK(BM_ScriptVelocityPass)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
