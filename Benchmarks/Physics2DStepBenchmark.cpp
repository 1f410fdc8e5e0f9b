// 2D physics: 1,000 dynamic 0.5-unit boxes fall onto a static ground box, and 300 fixed steps of
// 0.02 s are timed after 30 untimed ones. The engine's step (StepWorld2D: the library step, pose
// write-back to the transforms and the contact report, with 100 bodies handling
// "OnCollisionEnter2D") runs against the same world stepped by the library directly with a
// listener that only counts. Target: within 1.3x. Queries: 10,000 one-hit ray casts through the
// engine (layer and depth filtering, sorting) against the library's closest-hit ray cast into
// the same world: how many fixtures a ray tests depends on the layout of the world's tree, so
// both sides cast into the one the engine built. Target: within 2x. Every iteration checks
// that it did its work, and the two sides' hits are checked against each other.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// 1,000 boxes in 50 columns make 20 rows. Boxes of 0.5 at a spacing of 0.6 start with gaps of 0.1,
// so no two touch at first.
constexpr int kBoxCount = 1000;
constexpr int kHandlerCount = 100;
constexpr int kColumns = 50;
constexpr float kBoxSize = 0.5f;
constexpr float kSpacing = 0.6f;
// Reaches the library's world alone, since StepWorld2D takes no time argument. The comparison
// needs the engine's fixed step to have the same length.
constexpr float kStep = 0.02f;
constexpr int kWarmSteps = 30;
constexpr int kTimedSteps = 300;
constexpr int kRayCount = 10000;

// Raised by the message callback and set to zero for each scene, so it counts the enter messages
// of one scene, warm steps included.
int gEnterMessages = 0;

// Stands in for a script with an "OnCollisionEnter2D" handler (bound to the "MeshFilter" row).
class EnterCounter : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(EnterCounter, Component, 33)
public:
    EnterCounter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    static void InitializeClass()
    {
        // The callback has no captures and just raises the global counter, so the cost measured is
        // mostly that of delivery.
        RegisterMessageCallback(kClassID, kOnCollisionEnter2D, [](Object*, int, MessageData&) { ++gEnterMessages; },
                                kOnCollisionEnter2D.parameterClassID);
    }
};
}  // namespace

// The macro is used at global scope, which is why the unnamed namespace is closed before it and
// opened again after it.
ORVEX_IMPLEMENT_OBJECT_CLASS(EnterCounter)

namespace
{
// Both scenes take their layout from here, so they start alike. Index 0 is at (-15, 1), and index
// 999, in column 49 of row 19, is at (14.4, 12.4).
Vector2f BoxPlace(int index)
{
    return Vector2f((float(index % kColumns) - kColumns * 0.5f) * kSpacing, 1.0f + float(index / kColumns) * kSpacing);
}

struct EngineStart
{
    // The order matters: classes are registered before they are initialized, and the message
    // handler exists before its tables are built. The tables come last, after the class
    // initializers have been called.
    EngineStart()
    {
        RuntimeInitialize();
        RegisterTransformClasses();
        RegisterPhysics2DClasses();
        RegisterNativeClass<EnterCounter>(&EnterCounter::InitializeClass, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        CreatePhysics2DModule();
        Object::CallInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
};

Physics2DManager& Manager()
{
    static EngineStart* start = new EngineStart;  // lives until the process ends
    (void)start;
    // The cast relies on CreatePhysics2DModule having run in EngineStart, so the static above must
    // come first.
    return *static_cast<Physics2DManager*>(GetPhysics2DInterface());
}

struct EngineScene
{
    // The ground is at index 0 and box i at i + 1, so back() is the last box of the top row.
    std::vector<GameObject*> gameObjects;
    std::vector<Rigidbody2D*> bodies;

    EngineScene()
    {
        GameObject* ground = CreateGameObjectWithTransform("Ground");
        // A centre at -0.5 and a height of 1 put the top of the ground at y = 0, as in
        // LibraryScene.
        static_cast<Transform*>(ground->GetTransform())->SetPosition(Vector3f(0.0f, -0.5f, 0.0f));
        static_cast<BoxCollider2D*>(AddComponent(*ground, BoxCollider2D::kClassID, nullptr))->SetSize(Vector2f(40.0f, 1.0f));
        gameObjects.push_back(ground);
        for (int i = 0; i < kBoxCount; ++i)
        {
            GameObject* box = CreateGameObjectWithTransform("Box");
            const Vector2f place = BoxPlace(i);
            static_cast<Transform*>(box->GetTransform())->SetPosition(Vector3f(place.x, place.y, 0.0f));
            // The body is added before the collider, so it is already there when the box gets its
            // shape.
            bodies.push_back(static_cast<Rigidbody2D*>(AddComponent(*box, Rigidbody2D::kClassID, nullptr)));
            static_cast<BoxCollider2D*>(AddComponent(*box, BoxCollider2D::kClassID, nullptr))
                ->SetSize(Vector2f(kBoxSize, kBoxSize));
            // The first 100 boxes are the two lowest rows, among them the row that reaches the
            // ground first.
            if (i < kHandlerCount)
                AddComponent(*box, EnterCounter::kClassID, nullptr);
            gameObjects.push_back(box);
        }
    }
    ~EngineScene()
    {
        // The engine's world outlives the scene, so the objects are destroyed here; otherwise the
        // next scene would fall onto this one's boxes.
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject, true);
    }
};

class CountingListener : public b2ContactListener
{
public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    int begins = 0;
    int ends = 0;
};

struct LibraryScene
{
    b2World world{b2Vec2(0.0f, -9.81f)};
    CountingListener listener;
    std::vector<b2Body*> bodies;

    LibraryScene()
    {
        // The world keeps a pointer to a member of this scene, so the scene must stay at its
        // address while the world steps.
        world.SetContactListener(&listener);
        b2BodyDef groundDefinition;
        b2Body* ground = world.CreateBody(&groundDefinition);
        b2PolygonShape groundShape;
        // SetAsBox takes half extents: 20 and 0.5 make the same 40 x 1 ground as in EngineScene.
        // The body needs no type because a Box2D definition is static by default.
        groundShape.SetAsBox(20.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
        groundShape.m_radius = 0.01f;
        ground->CreateFixture(&groundShape, 0.0f);
        for (int i = 0; i < kBoxCount; ++i)
        {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            const Vector2f place = BoxPlace(i);
            definition.position.Set(place.x, place.y);
            // Damping, friction, density and radius affect how the pile settles, so they have to
            // agree with the engine's bodies for the two times to be comparable.
            definition.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&definition);
            b2PolygonShape shape;
            shape.SetAsBox(kBoxSize * 0.5f, kBoxSize * 0.5f);
            shape.m_radius = 0.01f;
            b2FixtureDef fixture;
            // CreateFixture clones the shape, so a local one is enough. Density 1 over 0.5 x 0.5
            // gives a mass of 0.25.
            fixture.shape = &shape;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            bodies.push_back(body);
        }
    }
};

void BM_EngineStep(benchmark::State& state)
{
    Physics2DManager& manager = Manager();
    for (auto _ : state)
    {
        state.PauseTiming();
        gEnterMessages = 0;
        // Allocated on the heap so that it can be deleted while timing is paused; a local would be
        // destroyed after ResumeTiming, inside the measurement.
        auto* scene = new EngineScene;
        for (int i = 0; i < kWarmSteps; ++i)
            manager.StepWorld2D();
        // The height at creation, 12.4, not the height after the warm steps. The last box must end
        // below 11.4.
        const float startY = BoxPlace(kBoxCount - 1).y;
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i)
            manager.StepWorld2D();
        state.PauseTiming();
        const Transform* top = static_cast<Transform*>(scene->gameObjects.back()->GetTransform());
        // Evaluated before the delete, because it reads the scene's transform. The error is raised
        // after timing has resumed, which keeps pause and resume paired.
        const bool worked = gEnterMessages > 0 && top->GetPosition().y < startY - 1.0f;
        delete scene;
        state.ResumeTiming();
        if (!worked)
        {
            state.SkipWithError("the engine's step delivered no enter message or moved nothing");
            break;
        }
    }
    state.counters["enters"] = gEnterMessages;
}

void BM_LibraryStep(benchmark::State& state)
{
    int begins = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* scene = new LibraryScene;
        // 8 velocity and 3 position iterations per step; the solver's cost grows with them, so the
        // engine's settings must be the same for a fair ratio.
        for (int i = 0; i < kWarmSteps; ++i)
            scene->world.Step(kStep, 8, 3);
        const float startY = BoxPlace(kBoxCount - 1).y;
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i)
            scene->world.Step(kStep, 8, 3);
        state.PauseTiming();
        // Copied out because the listener dies with the scene. The counter reported at the end is
        // that of the last iteration.
        begins = scene->listener.begins;
        const bool worked = begins > 0 && scene->bodies.back()->GetPosition().y < startY - 1.0f;
        delete scene;
        state.ResumeTiming();
        if (!worked)
        {
            state.SkipWithError("the library's step began no contact or moved nothing");
            break;
        }
    }
    state.counters["begins"] = begins;
}

// Rays straight down onto the settled boxes, spread across the pile.
Vector2f RayOrigin(int index)
{
    // Gives 1,000 places 0.028 apart from -14 to 13.972, each used ten times in 10,000 rays.
    // Height 30 is well above the top row's start at 12.4.
    return Vector2f(-14.0f + 28.0f * float(index % 1000) / 1000.0f, 30.0f);
}

void BM_EngineRaycast(benchmark::State& state)
{
    Physics2DManager& manager = Manager();
    EngineScene scene;
    // 100 steps let the boxes fall before the casts. The timed loop does not step, so its passes
    // all query the same world.
    for (int i = 0; i < 100; ++i)
        manager.StepWorld2D();
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            RaycastHit2D hit;
            // The full mask and infinite depth range reject nothing, and room for one hit limits
            // the count to 1 a ray. From y = 30 a length of 50 reaches -20, so a ray that slips
            // between boxes still meets the ground.
            hits += Raycast2D(RayOrigin(i), Vector2f(0.0f, -1.0f), 0xFFFFFFFFu, false, &hit, 1, 50.0f, -INFINITY, INFINITY);
        }
        if (hits != kRayCount)
            state.SkipWithError("an engine ray missed the pile");
        benchmark::DoNotOptimize(hits);
    }
}

class ClosestHit : public b2RayCastCallback
{
public:
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override
    {
        // Returning the fraction makes Box2D cut the ray there, so later reports can only be
        // nearer and the last one is the closest. After a report at 0.6, a fixture at 0.8 is no
        // longer reported.
        closest = fraction;
        return fraction;
    }
    // Hits lie between 0 and 1, so a value still at 2 means a miss.
    float closest = 2.0f;
};

void BM_LibraryRaycast(benchmark::State& state)
{
    Physics2DManager& manager = Manager();
    EngineScene scene;
    for (int i = 0; i < 100; ++i)
        manager.StepWorld2D();
    // The world the engine has just filled and stepped, not a LibraryScene.
    b2World& world = *GetWorld2D();
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kRayCount; ++i)
        {
            ClosestHit callback;
            const Vector2f origin = RayOrigin(i);
            // Ends 50 units below the origin, the same ray as the engine's direction and length,
            // so the fractions can be compared: a hit at y = 5 is 25 / 50 = 0.5 on both sides.
            world.RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(origin.x, origin.y - 50.0f));
            hits += callback.closest <= 1.0f ? 1 : 0;
        }
        if (hits != kRayCount)
            state.SkipWithError("a library ray missed the pile");
        benchmark::DoNotOptimize(hits);
    }
    // Both sides must find the same nearest hits in this world.
    for (int i = 0; i < kRayCount; i += 97)
    {
        // A stride of 97 checks 104 rays, outside the timed loop. It shares no factor with 1,000,
        // so these rays all start at different places.
        ClosestHit callback;
        const Vector2f origin = RayOrigin(i);
        world.RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(origin.x, origin.y - 50.0f));
        RaycastHit2D hit{};
        const int found = Raycast2D(origin, Vector2f(0.0f, -1.0f), 0xFFFFFFFFu, false, &hit, 1, 50.0f, -INFINITY, INFINITY);
        // A difference of 1e-5 in the fraction is 0.0005 units along the 50-unit ray.
        if (found != 1 || std::fabs(hit.fraction - callback.closest) > 1e-5f)
        {
            state.SkipWithError("the engine and the library found different nearest hits");
            break;
        }
    }
}
}  // namespace

// The count is fixed at three because an iteration is a whole run of 300 steps plus an untimed
// rebuild. The ray benchmarks leave the count to the library.
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibraryStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineRaycast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryRaycast)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
