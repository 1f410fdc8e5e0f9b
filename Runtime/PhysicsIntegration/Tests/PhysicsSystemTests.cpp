/*
 * Checks the physics system as a whole: start-up values of the kit and scene, error reporting,
 * scene replacement after an unload, pair filtering, and behaviour when the kit cannot start. The
 * fixture has the system running, so a test that tears down the scene or the system builds it
 * again and sets the manager as event callback before it ends. The filter shader is also called
 * directly, as a plain function.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/PhysicsIntegration/PhysicsFilterShader.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

using namespace physx;

using PhysicsSystemTest = PhysicsTest;

namespace
{
struct StoredMatrix
{
    std::vector<uint32_t> words;
    template <class T>
    void Transfer(T& transfer) { transfer.Transfer(words, "m_LayerCollisionMatrix"); }
};
}  // namespace

TEST_F(PhysicsSystemTest, StartUpBuildsTheKitWithItsVersionTolerancesAndCookingParameters)
{
    ASSERT_NE(GetPxFoundation(), nullptr);
    EXPECT_EQ(GetPxFoundation()->getVersion(), 0x03030100u);
    EXPECT_EQ(GetPxFoundation()->getErrorLevel(), 0xFFFFFF7Du);
    const PxTolerancesScale& scale = GetPxPhysics()->getTolerancesScale();
    EXPECT_EQ(scale.length, 1.0f);
    EXPECT_EQ(scale.mass, 1000.0f);
    EXPECT_EQ(scale.speed, 10.0f);
    const PxCookingParams& cooking = GetPxCooking()->getParams();
    EXPECT_EQ(cooking.targetPlatform, 3u);
    EXPECT_FLOAT_EQ(cooking.skinWidth, 0.025f);
    EXPECT_FLOAT_EQ(cooking.areaTestEpsilon, 0.06f);
    EXPECT_FLOAT_EQ(cooking.meshSizePerformanceTradeOff, 0.55f);
}

TEST_F(PhysicsSystemTest, TheMainSceneCarriesTheDescriptionValues)
{
    const PxSceneDesc& desc = GetPhysicsScene()->getSceneDesc();
    EXPECT_EQ(desc.flags, 4u);
    EXPECT_EQ(desc.contactReportStreamBufferSize, 8192u);
    uint32_t wakeBits;
    std::memcpy(&wakeBits, &desc.wakeCounterResetValue, sizeof(wakeBits));
    // One step below 0.4f, whose bits are 0x3ECCCCCD. The bits are compared because
    // EXPECT_FLOAT_EQ allows 4 steps and would accept either value.
    EXPECT_EQ(wakeBits, 0x3ECCCCCCu);
    EXPECT_FLOAT_EQ(desc.bounceThresholdVelocity, 2.0f);
    EXPECT_EQ(desc.maxNbContactDataBlocks, 65536u);
    EXPECT_EQ(desc.filterShader, &PhysicsFilterShader);
    // Adaptive force adds 16.
    ReleasePhysicsScene();
    CreatePhysicsScene(true);
    EXPECT_EQ(GetPhysicsScene()->getSceneDesc().flags, 20u);
    ReleasePhysicsScene();
    // Puts back a scene without adaptive force for the rest of the fixture. The callback was set
    // on a scene that is now released, so the new one needs it set again.
    CreatePhysicsScene(false);
    GetPhysicsScene()->setSimulationEventCallback(manager);
}

TEST_F(PhysicsSystemTest, ErrorStreamLogsInfoPlainlyDropsWarningsAndReportsErrorsWithFileAndLine)
{
    struct Case
    {
        PxErrorCode::Enum code;
        size_t entries;
        LogType type;
    };
    const Case cases[] = {
        {PxErrorCode::eDEBUG_INFO, 1, kLogTypeLog},
        {PxErrorCode::eDEBUG_WARNING, 0, kLogTypeLog},
        {PxErrorCode::ePERF_WARNING, 0, kLogTypeLog},
        {PxErrorCode::eINVALID_OPERATION, 1, kLogTypeError},
    };
    ErrorStream stream;
    for (const Case& c : cases)
    {
        LogCapture log;
        stream.reportError(c.code, "kit message", "KitFile.cpp", 42);
        ASSERT_EQ(log.Count(), c.entries) << c.code;
        if (c.entries == 1)
            EXPECT_TRUE(log.Contains("kit message", c.type)) << c.code;
    }
    LogCapture log;
    stream.reportError(PxErrorCode::eINVALID_OPERATION, "kit error", "KitFile.cpp", 42);
    EXPECT_NE(log.ConsoleText().find("KitFile.cpp"), std::string::npos);
    // A new capture, because the first one's text already contains the file name.
    LogCapture infoLog;
    stream.reportError(PxErrorCode::eDEBUG_INFO, "kit info", "KitFile.cpp", 42);
    EXPECT_EQ(infoLog.ConsoleText().find("KitFile.cpp"), std::string::npos);
}

TEST_F(PhysicsSystemTest, TheRaycastInterfaceIsPublishedWhileTheSystemRuns)
{
    EXPECT_NE(GetRaycastInterface(), nullptr);
}

TEST_F(PhysicsSystemTest, AnUnloadKeepsASceneWithActorsAndReplacesAnEmptyOne)
{
    AddStaticBox("Floor", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    PxScene* before = GetPhysicsScene();
    ResetPhysicsSceneAfterUnload();
    EXPECT_EQ(GetPhysicsScene(), before);
    // The floor was added last, so it is at the back; popping it keeps a destroyed object out of
    // the fixture's list.
    DestroyObjectImmediate(gameObjects.back(), true);
    gameObjects.pop_back();
    ResetPhysicsSceneAfterUnload();
    ASSERT_NE(GetPhysicsScene(), nullptr);
    // The check is on content and not on the pointer, since a new scene may get the old one's
    // address.
    EXPECT_EQ(GetPhysicsScene()->getNbActors(PxActorTypeSelection::eRIGID_STATIC | PxActorTypeSelection::eRIGID_DYNAMIC), 0u);
    EXPECT_EQ(GetPhysicsScene()->getSimulationEventCallback(), manager);
}

TEST(PhysicsFilterShader, DecidesPairsFromTheFilterWords)
{
    struct Case
    {
        const char* what;
        PxFilterObjectAttributes attributes0;
        PxFilterData data0;
        PxFilterObjectAttributes attributes1;
        PxFilterData data1;
        PxFilterFlags expectedFilter;
        PxPairFlags expectedPairs;
    };
    const PxFilterObjectAttributes trigger = PxFilterObjectFlag::eTRIGGER;
    // The first word carries pair flags from bit 8 up, with the layer below them: 0x21400 >> 8 =
    // 0x214. In the third word 1 marks static, 2 dynamic, 4 continuous, 8 continuous dynamic and
    // 0x10 suppressed, so 14 = 8 + 4 + 2. Plain continuous adds 0x801 against static but not
    // against dynamic or continuous; with 8 set it is added against dynamic too, in either order.
    const Case cases[] = {
        {"suppressed first", 0, {0, 0, 0x12, 0}, 0, {0, 0, 1, 0}, 2, 0},
        {"suppressed second", 0, {0, 0, 2, 0}, 0, {0, 0, 0x11, 0}, 2, 0},
        {"trigger pair", trigger, {0x21400, 0, 1, 0}, 0, {0, 0, 2, 0}, 0, PxPairFlags(0x14 | 0x214)},
        {"two triggers", trigger, {0, 0, 1, 0}, trigger, {0, 0, 2, 0}, 0, PxPairFlags(0x14)},
        {"solid pair", 0, {0x21C00, 0, 2, 0}, 0, {0, 0, 1, 0}, 0, PxPairFlags(0x401 | 0x21C)},
        {"continuous against static", 0, {0, 0, 6, 0}, 0, {0, 0, 1, 0}, 0, PxPairFlags(0x401 | 0x801)},
        {"continuous against dynamic", 0, {0, 0, 6, 0}, 0, {0, 0, 2, 0}, 0, PxPairFlags(0x401)},
        {"continuous against continuous", 0, {0, 0, 6, 0}, 0, {0, 0, 6, 0}, 0, PxPairFlags(0x401)},
        {"continuous dynamic against dynamic", 0, {0, 0, 14, 0}, 0, {0, 0, 2, 0}, 0, PxPairFlags(0x401 | 0x801)},
        {"dynamic against continuous dynamic", 0, {0, 0, 2, 0}, 0, {0, 0, 14, 0}, 0, PxPairFlags(0x401 | 0x801)},
    };
    for (const Case& c : cases)
    {
        PxPairFlags pairs = 0;
        EXPECT_EQ(PhysicsFilterShader(c.attributes0, c.data0, c.attributes1, c.data1, pairs, nullptr, 0), c.expectedFilter)
            << c.what;
        if (c.expectedFilter == 0)
            EXPECT_EQ(pairs, c.expectedPairs) << c.what;
    }
}

TEST_F(PhysicsSystemTest, LayersTheMatrixIgnoresAreSuppressed)
{
    std::vector<uint32_t> matrix(32, 0xFFFFFFFFu);
    // Cleared in both words so that the matrix stays symmetric: word 3 loses bit 5 and word 5
    // loses bit 3.
    matrix[3] &= ~(1u << 5);
    matrix[5] &= ~(1u << 3);
    StoredMatrix stored{matrix};
    CheckedReadTransferBytes(stored, *manager, 0, "PhysicsManager");
    PxPairFlags pairs = 0;
    // The shader is given no constant block, so the ignored pair reaches it through what the read
    // has set. Layers 3 and 5 give 2, suppressed; 3 and 4 still give 0.
    EXPECT_EQ(PhysicsFilterShader(0, {3, 0, 1, 0}, 0, {5, 0, 2, 0}, pairs, nullptr, 0), 2);
    EXPECT_EQ(PhysicsFilterShader(0, {3, 0, 1, 0}, 0, {4, 0, 2, 0}, pairs, nullptr, 0), 0);
}

namespace
{
class PlainAllocator : public PxAllocatorCallback
{
public:
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 20 becomes 35 / 16 * 16 = 32. PhysX expects 16-byte aligned memory from its allocator.
    void* allocate(size_t size, const char*, const char*, int) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void deallocate(void* pointer) override { std::free(pointer); }
};

class SilentErrors : public PxErrorCallback
{
public:
    void reportError(PxErrorCode::Enum, const char*, const char*, int) override {}
};
}  // namespace

TEST_F(PhysicsSystemTest, WithoutAFoundationEveryEntryPointDoesNothing)
{
    CleanupPhysicsSystem();
    EXPECT_EQ(GetRaycastInterface(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().PhysicsStep, nullptr);
    // Another foundation holds the process's one place, so the kit cannot start.
    PlainAllocator allocator;
    SilentErrors errors;
    // Works only because the system's own foundation is gone; the allocator and callback above
    // must outlive this one.
    PxFoundation* other = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
    ASSERT_NE(other, nullptr);
    {
        LogCapture log;
        InitPhysicsSystem();
        EXPECT_TRUE(log.Contains("Couldn't load physics", kLogTypeError));
    }
    EXPECT_EQ(GetPxPhysics(), nullptr);
    EXPECT_EQ(GetPhysicsScene(), nullptr);
    // Objects can still be made; their shape and actor stay null, and the calls below must cope
    // with that.
    BoxCollider& box = AddStaticBox("Box", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 3.0f, 0.0f), 0.5f);
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_EQ(body.GetActor(), nullptr);
    Step(3);
    manager->Interpolate();
    manager->ResetInterpolations();
    RaycastHit hit;
    EXPECT_FALSE(manager->Raycast(Ray(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f)), hit, 0xFFFFFFFFu, 0, 100.0f));
    EXPECT_TRUE(manager->OverlapSphere(Vector3f(0.0f, 0.0f, 0.0f), 0xFFFFFFFFu, 0, 5.0f).empty());
    // Destroyed while the kit is still absent, so no object with a null shape or actor meets the
    // restarted system.
    for (GameObject* gameObject : gameObjects)
        DestroyObjectImmediate(gameObject, true);
    gameObjects.clear();
    // Clean-up also has to cope with a start that failed. The other foundation is released before
    // InitPhysicsSystem runs again, which would fail once more if the place were still taken.
    CleanupPhysicsSystem();
    other->release();
    // The kit again, for the fixture's clean-up.
    InitPhysicsSystem();
    EXPECT_NE(GetPlayerLoopHooks().PhysicsStep, nullptr);
    GetPhysicsScene()->setSimulationEventCallback(manager);
}
