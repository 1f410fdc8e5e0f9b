// The 3D physics step and ray queries against Bullet called directly.
//  - Step: 1,000 dynamic 1 m boxes fall from a 20 m column onto a floor of 100 static boxes;
//    300 fixed steps of 0.02 are timed after 30. The engine's side runs PhysicsManager::Simulate
//    with write-back and event delivery (100 bodies handle "OnCollisionStay"), with 0 and 4
//    workers; the baseline steps the same bodies with btDiscreteDynamicsWorld::stepSimulation.
//    Target: within 1.3x of the baseline per step.
//  - Raycast: 10,000 PhysicsManager::Raycast calls against 1,000 static boxes, against
//    btCollisionWorld::rayTest of the same rays. Target: within 1.5x.
// Every timed iteration checks that the bodies fell (or how many rays hit), and the baseline
// is checked the same way. Each fall starts from a fresh world on both sides.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>


#include "Platform/Host/SystemControl.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
constexpr float kStep = 0.02f;
// Under 9.81 gravity the lowest boxes, whose undersides start 1.5 m above the floor, land after
// about 0.55 s. Thirty steps of 0.02 make 0.6 s, so timing starts with contacts already forming.
constexpr int kWarmSteps = 30;
constexpr int kTimedSteps = 300;
constexpr int kFloorSide = 10;
constexpr int kBodyCount = 1000;
constexpr int kStayListeners = 100;
constexpr int kRayCount = 10000;

// Hears "OnCollisionStay" and counts it.
class StayCounter : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(StayCounter, Component, 12)
public:
    StayCounter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // The counter has no fields of its own, so only the base class's data is transferred.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    uint32_t GetSupportedMessages() override { return kSupportsOnCollisionStay; }
    // One count for all listeners. BM_EngineStep clears it after the warm steps, so it covers the
    // timed steps only.
    static size_t heard;
    static void InitializeClass()
    {
        RegisterMessageCallback(kClassID, kOnCollisionStay, [](Object*, int, MessageData&) { ++heard; }, 0);
    }
};
size_t StayCounter::heard = 0;
}  // namespace

// The macro stands at global scope, so the unnamed namespace is closed before it and reopened
// after it. StayCounter stays visible because both parts belong to the same namespace.
ORVEX_IMPLEMENT_OBJECT_CLASS(StayCounter)

namespace
{
// The order matters: the old scheduler goes first, and the processor count is set before the new
// one is created. The count is one above the workers asked for: 0 workers set 1 processor, 4 set
// 5.
void UseWorkers(int workers)
{
    DestroyGlobalJobScheduler();
    HostSetProcessorCount(workers + 1);
    ForgetShellDeviceIdentity();
    CreateDefaultJobScheduler();
}

// Brings the engine up in a fixed order. StayCounter is registered before the classes are
// initialised, the message handler exists before the class initialisers run, and the handler
// tables are built after them, when StayCounter's callback can be included.
struct EngineStart
{
    EngineStart()
    {
        RuntimeInitialize();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterPhysicsClasses();
        RegisterNativeClass<StayCounter>(&StayCounter::InitializeClass, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        // Simulate takes no step length, so the fixed step is set on the time manager, which is in
        // the context before the physics manager is produced.
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->SetFixedDeltaTime(kStep);
        SetManagerInContext(kTimeManager, time);
        manager = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, manager);
        manager->Reset();
        manager->AfterLoad(0);
    }
    TimeManager* time;
    PhysicsManager* manager;
};

// Built on the first call and shared by the engine benchmarks after that. Their boxes go into the
// same world, so each benchmark has to destroy what it made.
EngineStart& Engine()
{
    static EngineStart start;
    return start;
}

// Tiles of 2 m laid edge to edge cover -10 to 10 in x and z, with their top face at y = 0. Tile 37
// is centred at x = 7 * 2 - 9 = 5 and z = 3 * 2 - 9 = -3.
Vector3f FloorPosition(int i) { return Vector3f(float(i % kFloorSide) * 2.0f - 9.0f, -0.5f, float(i / kFloorSide) * 2.0f - 9.0f); }
Vector3f BodyPosition(int i)
{
    // A 10 x 10 footprint, ten layers up to 20 m.
    const int layer = i / 100;
    const int cell = i % 100;
    // Body 237 is in layer 2, cell 37: x = 7 * 1.5 - 7 = 3.5, y = 6, z = 3 * 1.5 - 7 = -2.5. The
    // last body, 999, starts at y = 20, the height both fall checks measure from.
    return Vector3f(float(cell % 10) * 1.5f - 7.0f, 2.0f + float(layer) * 2.0f, float(cell / 10) * 1.5f - 7.0f);
}

// The object is moved into place before it gets its components. Dynamic boxes keep the collider's
// default size; static ones become 2 x 1 x 2, matching the baseline's half extents of 1, 0.5 and
// 1.
GameObject* NewBox(const Vector3f& position, bool dynamic, bool listens)
{
    GameObject* gameObject = CreateGameObjectWithTransform("Box");
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
    if (dynamic)
        AddComponent(*gameObject, Rigidbody::kClassID, nullptr);
    auto* box = static_cast<BoxCollider*>(AddComponent(*gameObject, BoxCollider::kClassID, nullptr));
    if (!dynamic)
        box->SetSize(Vector3f(2.0f, 1.0f, 2.0f));
    if (listens)
        AddComponent(*gameObject, StayCounter::kClassID, nullptr);
    return gameObject;
}

void BM_EngineStep(benchmark::State& state)
{
    EngineStart& engine = Engine();
    UseWorkers(int(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<GameObject*> objects;
        for (int i = 0; i < kFloorSide * kFloorSide; ++i)
            objects.push_back(NewBox(FloorPosition(i), false, false));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < kBodyCount; ++i)
        {
            // The first 100 bodies fill layer 0, so the listeners are the boxes that reach the
            // floor first.
            objects.push_back(NewBox(BodyPosition(i), true, i < kStayListeners));
            bodies.push_back(static_cast<Rigidbody*>(objects.back()->FindComponentByExactClassID(Rigidbody::kClassID)));
        }
        for (int i = 0; i < kWarmSteps; ++i)
            engine.manager->Simulate();
        // Contacts heard while warming up must not satisfy the check below.
        StayCounter::heard = 0;
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i)
            engine.manager->Simulate();
        state.PauseTiming();
        // The top layer must have come down, and the listeners must have heard their contacts.
        const float top = static_cast<Transform*>(bodies.back()->GetGameObject()->GetTransform())->GetPosition().y;
        state.counters["stays"] = double(StayCounter::heard);
        state.counters["top"] = double(top);
        // The height was copied out above, because the pointers in bodies are of no use after
        // this. Destroying comes before the check, so a failed fall also leaves no boxes in the
        // shared world.
        for (GameObject* object : objects)
            DestroyObjectImmediate(object, true);
        // An emptied world is rebuilt, as after a level's unload, so that every fall starts from a
        // fresh world like the baseline's: a world kept between falls orders its pairs by its
        // history, and each fall would then play out, and cost, differently.
        GetGlobalCallbacks().previousScenesUnloaded.Invoke();
        // The last body must have dropped from 20 to below 15. Written as a negated comparison,
        // the test also fails when the height is NaN.
        if (!(top < BodyPosition(kBodyCount - 1).y - 5.0f) || StayCounter::heard == 0)
        {
            state.SkipWithError("the bodies did not fall or no stay was delivered");
            break;
        }
        // The next pass opens with PauseTiming, which needs a running timer.
        state.ResumeTiming();
    }
    // An item is one step, so the reported rate is steps per second.
    state.SetItemsProcessed(state.iterations() * kTimedSteps);
}
// One iteration is a whole fall of 300 steps; the median of several runs is the figure, since a
// single run moves with what else the machine does.
BENCHMARK(BM_EngineStep)->Arg(0)->Arg(4)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

struct BulletWorld
{
    BulletWorld()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), floorShape(btVector3(1, 0.5f, 1)),
          boxShape(btVector3(0.5f, 0.5f, 0.5f))
    {
        // Bullet's own default is -10, so the value is set explicitly.
        world.setGravity(btVector3(0, -9.81f, 0));
    }
    // The world holds plain pointers to the bodies. As the last member, the vector would free them
    // while the world still listed them, so they are taken out first.
    ~BulletWorld()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
    // A mass of 0 makes a body static in Bullet, and its inertia stays zero. With no motion state,
    // the start pose comes from the construction info and later poses are read from the body
    // itself.
    btRigidBody* Add(btCollisionShape& shape, const Vector3f& position, float mass)
    {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // The vector may move its unique_ptrs as it grows, but the bodies stay where they are, so
        // the world's pointers remain valid.
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    // The declaration order matters: the world is built from pointers to the four members above
    // it, and reverse destruction ends the world before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape floorShape;
    btBoxShape boxShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

void BM_BulletStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto bullet = std::make_unique<BulletWorld>();
        for (int i = 0; i < kFloorSide * kFloorSide; ++i)
            bullet->Add(bullet->floorShape, FloorPosition(i), 0.0f);
        btRigidBody* last = nullptr;
        for (int i = 0; i < kBodyCount; ++i)
            last = bullet->Add(bullet->boxShape, BodyPosition(i), 1.0f);
        // With a maximum of 0 substeps, Bullet advances by exactly the time given, without
        // accumulating or interpolating. One call is therefore one step, as with Simulate.
        for (int i = 0; i < kWarmSteps; ++i)
            bullet->world.stepSimulation(kStep, 0, kStep);
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i)
            bullet->world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        // Read before the reset, which frees the body that last points to.
        const bool fell = last->getWorldTransform().getOrigin().y() < BodyPosition(kBodyCount - 1).y - 5.0f;
        bullet.reset();
        if (!fell)
        {
            state.SkipWithError("the bodies did not fall");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTimedSteps);
}
// Iterations, repetitions and clock match the engine's side, so the medians can be compared
// directly.
BENCHMARK(BM_BulletStep)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The constant seed gives the same targets on every call, so both ray benchmarks cast the same
// rays.
std::vector<Vector3f> RayTargets()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-30.0f, 30.0f);
    std::vector<Vector3f> targets;
    for (int i = 0; i < kRayCount; ++i)
        targets.emplace_back(across(random), 0.0f, across(random));
    return targets;
}

// Box 100 is at x = 4 * 2 - 31 = -23, y = 0, z = 3 * 2 - 31 = -25. The last row holds only 8 boxes
// but covers z from 30 to 32, beyond the targets' range of 30.
Vector3f StaticBoxPosition(int i) { return Vector3f(float(i % 32) * 2.0f - 31.0f, float(i % 5), float(i / 32) * 2.0f - 31.0f); }

void BM_EngineRaycast(benchmark::State& state)
{
    EngineStart& engine = Engine();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(NewBox(StaticBoxPosition(i), false, false));
    const std::vector<Vector3f> targets = RayTargets();
    size_t hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const Vector3f& target : targets)
        {
            const Vector3f origin(target.x, 50.0f, target.z);
            RaycastHit hit;
            // From y = 50, a length of 100 ends at y = -50, the same segment the baseline tests.
            if (engine.manager->Raycast(Ray(origin, Vector3f(0.0f, -1.0f, 0.0f)), hit, 0xFFFFFFFFu, 0, 100.0f))
                ++hits;
        }
        if (hits == 0)
        {
            state.SkipWithError("no ray hit");
            break;
        }
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
    // The engine outlives this benchmark, and boxes left behind would stand in the way of later
    // runs.
    for (GameObject* object : objects)
        DestroyObjectImmediate(object, true);
}
BENCHMARK(BM_EngineRaycast)->Unit(benchmark::kMillisecond);

void BM_BulletRaycast(benchmark::State& state)
{
    BulletWorld bullet;
    btBoxShape shape(btVector3(1.0f, 0.5f, 1.0f));
    for (int i = 0; i < 1000; ++i)
        bullet.Add(shape, StaticBoxPosition(i), 0.0f);
    // No step is run here, so the bounding boxes are refreshed by hand before the first ray.
    bullet.world.updateAabbs();
    const std::vector<Vector3f> targets = RayTargets();
    size_t hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const Vector3f& target : targets)
        {
            const btVector3 from(target.x, 50.0f, target.z);
            const btVector3 to(target.x, -50.0f, target.z);
            // The callback keeps the closest hit found so far and narrows the search to it, so
            // every ray needs a new one.
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            bullet.world.rayTest(from, to, result);
            if (result.hasHit())
                ++hits;
        }
        if (hits == 0)
        {
            state.SkipWithError("no ray hit");
            break;
        }
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_BulletRaycast)->Unit(benchmark::kMillisecond);
}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
