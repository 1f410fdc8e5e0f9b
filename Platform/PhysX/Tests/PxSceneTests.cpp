/*
 * Drives the physics layer from creation to reported events and checks the results against values
 * worked out by hand. The main fixture builds a foundation, a physics object and a scene whose
 * dispatcher runs tasks inline and whose callback records what is reported, so a step has finished
 * when Step returns. Tests add actors through the helpers, step, then read poses and recorded
 * events. A second fixture swaps the scene for one that captures the first touch of a pair, and
 * adds cooked hulls and meshes. The last two tests need no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxExtensions.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxGlueObjects.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/PxSimulationEvents.h"

using namespace physx;

namespace
{
class HeapAllocator : public PxAllocatorCallback
{
public:
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 20 becomes (20 + 15) / 16 * 16 = 32.
    void* allocate(size_t size, const char*, const char*, int) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void deallocate(void* pointer) override { std::free(pointer); }
};

// Keeps just the codes, in the order they arrive, so a test can compare the whole list at once.
class RecordingErrors : public PxErrorCallback
{
public:
    void reportError(PxErrorCode::Enum code, const char*, const char*, int) override { codes.push_back(code); }
    std::vector<PxErrorCode::Enum> codes;
};

// Runs every task at once on the submitting thread.
class InlineDispatcher : public PxCpuDispatcher
{
public:
    void submitTask(PxBaseTask& task) override
    {
        ++submitted;
        task.run();
        // For a PxLightCpuTask, release takes a reference from its continuation. If that was the
        // last one, the continuation is submitted from inside this call, so a chain of tasks
        // unwinds before the first submitTask returns.
        task.release();
    }
    // There are no workers: the submitting thread does the work.
    PxU32 getWorkerCount() const override { return 0; }
    int submitted = 0;
};

// Serves as the end of a step's task chain; done shows that its last reference went and the
// dispatcher ran it.
class Completion : public PxLightCpuTask
{
public:
    void run() override { done = true; }
    const char* getName() const override { return "Completion"; }
    bool done = false;
};

// Solid pairs are solved and report everything; trigger pairs report found and lost.
PxFilterFlags ReportingShader(PxFilterObjectAttributes a0, PxFilterData, PxFilterObjectAttributes a1, PxFilterData,
                              PxPairFlags& flags, const void*, PxU32)
{
    // The attributes are joined, so one trigger in the pair is enough. Such a pair gets no
    // eSOLVE_CONTACT and therefore no response.
    if (((a0 | a1) & PxFilterObjectFlag::eTRIGGER) != 0)
        flags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
    else
        flags = PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eDETECT_DISCRETE_CONTACT | PxPairFlag::eNOTIFY_TOUCH_FOUND |
                PxPairFlag::eNOTIFY_TOUCH_PERSISTS | PxPairFlag::eNOTIFY_TOUCH_LOST | PxPairFlag::eNOTIFY_CONTACT_POINTS;
    return PxFilterFlag::eDEFAULT;
}

// Bytes written by cooking and read back by the physics, in one buffer.
struct CookedBytes : PxOutputStream, PxInputStream
{
    PxU32 write(const void* source, PxU32 count) override
    {
        data.insert(data.end(), static_cast<const PxU8*>(source), static_cast<const PxU8*>(source) + count);
        return count;
    }
    PxU32 read(void* destination, PxU32 count) override
    {
        // Cut to what is left: with 10 bytes held and position 8, a request for 4 copies 2 and
        // answers 2.
        count = std::min<PxU32>(count, PxU32(data.size() - position));
        std::memcpy(destination, data.data() + position, count);
        position += count;
        return count;
    }
    std::vector<PxU8> data;
    // Moves with reads only. Reading the same bytes a second time needs it set back to 0.
    size_t position = 0;
};

// Keeps the events of a step as plain lists that outlive the callback, whose pair arrays are only
// borrowed. Contact entries go into contactEvents and contactCounts at the same index.
class RecordingEvents : public PxSimulationEventCallback
{
public:
    void onConstraintBreak(PxConstraintInfo* constraints, PxU32 count) override
    {
        for (PxU32 i = 0; i < count; ++i)
            breaks.push_back(constraints[i].externalReference);
    }
    void onWake(PxActor**, PxU32) override {}
    void onSleep(PxActor**, PxU32) override {}
    void onContact(const PxContactPairHeader& header, const PxContactPair* pairs, PxU32 count) override
    {
        for (PxU32 i = 0; i < count; ++i)
        {
            // Recorded before the deleted-shape test below, so a pair lost with its shape still
            // counts as an event.
            contactEvents.push_back(pairs[i].events);
            contactCounts.push_back(pairs[i].contactCount);
            // The shapes of a pair lost with its shape are gone.
            if ((pairs[i].flags & (PxContactPairFlag::eDELETED_SHAPE_0 | PxContactPairFlag::eDELETED_SHAPE_1)) != 0)
                continue;
            // shapes[0] must belong to actors[0] of the header and shapes[1] to actors[1]. A
            // mismatch is counted instead of asserted, so the test can check the total at the end.
            for (int side = 0; side < 2; ++side)
                if (pairs[i].shapes[side]->getActor() != header.actors[side])
                    ++pairsWithAnotherActorsShapes;
            // Skipped for pairs with a deleted shape, so this list can be shorter than
            // contactEvents and their indices need not match.
            secondShapes.push_back(pairs[i].shapes[1]);
        }
    }
    void onTrigger(PxTriggerPair* pairs, PxU32 count) override
    {
        for (PxU32 i = 0; i < count; ++i)
            triggerStatuses.push_back(pairs[i].status);
    }
    std::vector<PxPairFlags> contactEvents;
    std::vector<PxU16> contactCounts;
    std::vector<PxPairFlag::Enum> triggerStatuses;
    std::vector<void*> breaks;
    int pairsWithAnotherActorsShapes = 0;
    std::vector<PxShape*> secondShapes;  // of the pairs whose shapes are still there, in report order
};

// Owns everything a scene test needs. Actors made by the helpers go into the actors list, and the
// destructor releases what is there, so a test that releases an actor itself must also take it out
// of the list.
class PxSceneTest : public testing::Test
{
protected:
    PxSceneTest()
    {
        // The foundation comes first because the physics is created from it, and the scene from
        // the physics.
        foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
        physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale());
        PxSceneDesc desc(physics->getTolerancesScale());
        desc.gravity = PxVec3(0.0f, -9.81f, 0.0f);
        desc.filterShader = &ReportingShader;
        desc.cpuDispatcher = &dispatcher;
        desc.simulationEventCallback = &events;
        scene = physics->createScene(desc);
        // Borrows a material the physics already has; the fixture does not create one and does not
        // release it.
        physics->getMaterials(&material, 1);
    }
    ~PxSceneTest() override
    {
        // Teardown runs against the order of creation: actors, scene, physics, foundation. The
        // allocator, error and event objects are members, so they are still alive while this body
        // runs.
        for (PxRigidActor* actor : actors)
            actor->release();
        scene->release();
        physics->release();
        foundation->release();
    }
    PxRigidStatic* AddStaticBox(const PxVec3& position, const PxVec3& halfExtents, bool trigger = false)
    {
        PxRigidStatic* actor = physics->createRigidStatic(PxTransform(position));
        PxShape* shape = actor->createShape(PxBoxGeometry(halfExtents), *material);
        // Set before the actor joins the scene, so the scene first meets the box as a trigger. The
        // simulation flag is left out, so the box is not solid.
        if (trigger)
            shape->setFlags(PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eTRIGGER_SHAPE);
        scene->addActor(*actor);
        actors.push_back(actor);
        return actor;
    }
    PxRigidDynamic* AddSphere(const PxVec3& position, float radius)
    {
        PxRigidDynamic* actor = physics->createRigidDynamic(PxTransform(position));
        actor->createShape(PxSphereGeometry(radius), *material);
        scene->addActor(*actor);
        actors.push_back(actor);
        return actor;
    }
    // Runs one whole step and hands its results over. The default is a fiftieth of a second.
    void Step(float dt = 0.02f)
    {
        Completion completion;
        // Gives the completion one reference, held by this function, and no continuation of its
        // own.
        completion.setContinuation(*scene->getTaskManager(), nullptr);
        ASSERT_TRUE(scene->simulate(dt, &completion));
        // Drops the reference held here. While it is held the completion cannot run, even if the
        // step has already finished inside simulate.
        completion.removeReference();
        // The completion lives on this stack frame, so it must have run before the function
        // returns.
        ASSERT_TRUE(completion.done);
        ASSERT_TRUE(scene->fetchResults(true));
    }

    HeapAllocator allocator;
    RecordingErrors errors;
    InlineDispatcher dispatcher;
    RecordingEvents events;
    PxFoundation* foundation = nullptr;
    PxPhysics* physics = nullptr;
    PxScene* scene = nullptr;
    PxMaterial* material = nullptr;
    // Holds the actors to release at teardown. Code that releases them earlier clears the list, or
    // they would be released twice.
    std::vector<PxRigidActor*> actors;
};
}  // namespace

TEST_F(PxSceneTest, OnlyOneFoundationAndOnePhysicsExistAtATime)
{
    // The fixture already holds one of each, so a second request is expected to give null.
    EXPECT_EQ(PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors), nullptr);
    EXPECT_EQ(PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale()), nullptr);
}

TEST_F(PxSceneTest, ErrorMaskDropsMaskedCodes)
{
    // All bits are set except 0x02 and 0x80. The two warnings are expected to be dropped and the
    // invalid operation to pass.
    foundation->setErrorLevel(0xFFFFFF7D);
    PxReportError(PxErrorCode::eDEBUG_WARNING, "dropped", __FILE__, __LINE__);
    PxReportError(PxErrorCode::ePERF_WARNING, "dropped", __FILE__, __LINE__);
    PxReportError(PxErrorCode::eINVALID_OPERATION, "kept", __FILE__, __LINE__);
    EXPECT_EQ(errors.codes, std::vector<PxErrorCode::Enum>{PxErrorCode::eINVALID_OPERATION});
}

TEST_F(PxSceneTest, StepRunsBothTasksThroughTheDispatcherThenTheCompletion)
{
    // The scene has no actors here, so the count below comes from the step's own tasks.
    Step();
    // The step, the reports and the completion.
    EXPECT_EQ(dispatcher.submitted, 3);
}

TEST_F(PxSceneTest, SphereFallsWithSemiImplicitEulerThenRestsOnTheBox)
{
    // Centre -0.5 plus half height 0.5 puts the top face at y = 0, so a sphere of radius 0.5 rests
    // with its centre at 0.5.
    AddStaticBox(PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    PxRigidDynamic* sphere = AddSphere(PxVec3(0.0f, 2.0f, 0.0f), 0.5f);
    float y = 2.0f;
    float v = 0.0f;
    // Each step n adds n * 0.003924 to the drop, so 20 steps give 210 * 0.003924 = 0.824 and y is
    // about 1.18. The sphere is still clear of the floor, and free fall alone decides the poses
    // compared.
    for (int i = 0; i < 20; ++i)
    {
        // The velocity is updated first and the position uses the new value. The first step gives
        // v = -0.1962 and y = 1.996076; using the old velocity would leave y at 2 and miss the
        // tolerance.
        v += -9.81f * 0.02f;
        y += v * 0.02f;
        Step();
        if (y < 0.6f)
            break;
        EXPECT_NEAR(sphere->getGlobalPose().p.y, y, 1e-4f) << i;
    }
    // Two more seconds let it land and settle.
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_NEAR(sphere->getGlobalPose().p.y, 0.5f, 0.02f);
    ASSERT_FALSE(events.contactEvents.empty());
    // An exact comparison: the first report carries the found bit and no other event bit.
    EXPECT_EQ(events.contactEvents.front(), PxPairFlag::eNOTIFY_TOUCH_FOUND);
    EXPECT_GT(events.contactCounts.front(), 0);
}

TEST_F(PxSceneTest, KinematicSphereEntersAndLeavesAStaticTrigger)
{
    // The trigger spans -1 to 1 on x, so a sphere of radius 0.25 overlaps it while its centre is
    // nearer than 1.25.
    AddStaticBox(PxVec3(0.0f, 0.0f, 0.0f), PxVec3(1.0f, 1.0f, 1.0f), true);
    PxRigidDynamic* mover = AddSphere(PxVec3(-3.0f, 0.0f, 0.0f), 0.25f);
    mover->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, true);
    // The targets run from x = -3 to 3 in steps of 0.5. The sphere first overlaps at i = 4 (x =
    // -1) and is clear again at i = 9 (x = 1.5).
    for (int i = 0; i <= 12; ++i)
    {
        mover->setKinematicTarget(PxTransform(PxVec3(-3.0f + 0.5f * float(i), 0.0f, 0.0f)));
        Step();
    }
    // One entry and one exit; the steps spent inside must add nothing.
    ASSERT_EQ(events.triggerStatuses.size(), 2u);
    EXPECT_EQ(events.triggerStatuses[0], PxPairFlag::eNOTIFY_TOUCH_FOUND);
    EXPECT_EQ(events.triggerStatuses[1], PxPairFlag::eNOTIFY_TOUCH_LOST);
    EXPECT_TRUE(events.contactEvents.empty());   // triggers never respond
}

// A pair that goes while its bodies still overlap leaves its place to the next new pair; when
// it comes back it must get a place of its own, not the newcomer's.
TEST_F(PxSceneTest, APairThatLeavesAndComesBackKeepsItsOwnActors)
{
    AddStaticBox(PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    // Starts exactly touching the floor, so the pair exists after the settling steps.
    PxRigidDynamic* held = AddSphere(PxVec3(-2.0f, 0.5f, 0.0f), 0.5f);
    for (int i = 0; i < 10; ++i)
        Step();
    // Without the floor pair nothing would hold the sphere up. Gravity off and zero velocity keep
    // it in place, so its body goes on overlapping the floor while the pair is gone.
    held->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, true);
    held->setLinearVelocity(PxVec3(0.0f, 0.0f, 0.0f));
    PxShape* heldShape = nullptr;
    held->getShapes(&heldShape, 1);
    // Leaves out the simulation flag, which ends the pair though nothing has moved.
    heldShape->setFlags(PxShapeFlag::eSCENE_QUERY_SHAPE);
    Step();
    // Cleared after the step that follows the flag change, so the count further down covers only
    // touches found from here on.
    events.contactEvents.clear();
    // Four units from the held sphere, so it can touch only the floor. Its pair is the newcomer
    // that may take the vacated place.
    AddSphere(PxVec3(2.0f, 0.5f, 0.0f), 0.5f);
    for (int i = 0; i < 5; ++i)
        Step();
    heldShape->setFlags(PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eSIMULATION_SHAPE);
    // The sphere has been motionless, so it is woken to make sure the following steps treat it as
    // active.
    held->wakeUp();
    for (int i = 0; i < 5; ++i)
        Step();
    const auto found = std::count_if(events.contactEvents.begin(), events.contactEvents.end(),
                                     [](PxPairFlags e) { return (e & PxPairFlag::eNOTIFY_TOUCH_FOUND) != 0; });
    EXPECT_EQ(found, 2);  // the newcomer's touch, then the held sphere's again
    // Would rise if the returning pair were reported with the newcomer's shapes.
    EXPECT_EQ(events.pairsWithAnotherActorsShapes, 0);
    EXPECT_NEAR(held->getGlobalPose().p.y, 0.5f, 0.02f);
}

// A body with two shapes on the floor makes one actor pair of two shape pairs. Whichever shape
// leaves, its pair alone is lost, and the other goes on persisting with its own shape.
TEST_F(PxSceneTest, AShapeThatLeavesATwoShapeBodyEndsOnlyItsOwnPair)
{
    // Each round builds its own floor and body and removes them at the end, so both shapes get a
    // turn at leaving under the same conditions.
    for (int leaving = 0; leaving < 2; ++leaving)
    {
        SCOPED_TRACE(leaving);
        AddStaticBox(PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
        PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f, 0.5f, 0.0f)));
        PxShape* shapes[2] = {body->createShape(PxSphereGeometry(0.5f), *material),
                              body->createShape(PxSphereGeometry(0.5f), *material)};
        // The centres end up at x = -1 and 1 and y = 0.5, so both spheres touch the floor and are
        // 1 apart from each other.
        shapes[0]->setLocalPose(PxTransform(PxVec3(-1.0f, 0.0f, 0.0f)));
        shapes[1]->setLocalPose(PxTransform(PxVec3(1.0f, 0.0f, 0.0f)));
        scene->addActor(*body);
        actors.push_back(body);
        for (int i = 0; i < 10; ++i)
            Step();
        // Assigned in place because the scene holds a pointer to this object; only its contents
        // are reset, here to drop the reports from settling.
        events = RecordingEvents();
        Step();
        ASSERT_EQ(events.contactEvents.size(), 2u);
        // Expects the body's shape in the second slot of each pair, with the pairs in the order
        // the shapes were created.
        EXPECT_EQ(events.secondShapes, (std::vector<PxShape*>{shapes[0], shapes[1]}));
        EXPECT_EQ(events.contactEvents[0], PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_PERSISTS));
        EXPECT_EQ(events.contactEvents[1], PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_PERSISTS));

        // With leaving 0 this is shapes[1], and with leaving 1 it is shapes[0].
        PxShape* staying = shapes[1 - leaving];
        body->detachShape(*shapes[leaving]);
        // Reset after the detach, yet the loss is expected below: it has to be reported by the
        // next step.
        events = RecordingEvents();
        Step();
        Step();
        // One loss, plus one persisting report for the staying shape in each of the two steps.
        ASSERT_EQ(events.contactEvents.size(), 3u);
        EXPECT_EQ(events.contactEvents[0], PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_LOST));
        EXPECT_EQ(events.contactEvents[1], PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_PERSISTS));
        EXPECT_EQ(events.contactEvents[2], PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_PERSISTS));
        // The lost pair is marked as having a deleted shape, so it adds no entry and only the
        // staying shape appears, once per step.
        EXPECT_EQ(events.secondShapes, (std::vector<PxShape*>{staying, staying}));
        EXPECT_EQ(events.pairsWithAnotherActorsShapes, 0);

        for (PxRigidActor* actor : actors)
            actor->release();
        // Emptied so that neither the next round nor the fixture's destructor releases these
        // actors again.
        actors.clear();
    }
}

TEST_F(PxSceneTest, RaycastHitsPrimitivesAtTheirExactDistances)
{
    // Each expected distance is 10 minus the shape's reach along x: 10 - 2 for the sphere, 10 -
    // 1.5 for the box, and 10 - (1 + 0.5) for the capsule, whose half height lies along x and is
    // added to its radius.
    struct Case { PxGeometryHolder geometry; float expected; };
    // A ray along +x from the origin to shapes centred at x = 10.
    const Case cases[] = {
        {PxGeometryHolder(PxSphereGeometry(2.0f)), 8.0f},
        {PxGeometryHolder(PxBoxGeometry(PxVec3(1.5f, 1.0f, 1.0f))), 8.5f},
        {PxGeometryHolder(PxCapsuleGeometry(0.5f, 1.0f)), 8.5f},
    };
    for (const Case& c : cases)
    {
        PxRaycastHit hits[1];
        // Queries the geometry directly, without an actor or a scene. One hit is asked for, and
        // the return value is the number of hits written.
        ASSERT_EQ(PxGeometryQuery::raycast(PxVec3(0.0f, 0.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f), c.geometry.any(),
                                           PxTransform(PxVec3(10.0f, 0.0f, 0.0f)), 100.0f, PxHitFlag::eDEFAULT, 1, hits), 1u);
        EXPECT_NEAR(hits[0].distance, c.expected, 1e-4f);
        // Primitives are expected to report this value in place of a face index.
        EXPECT_EQ(hits[0].faceIndex, 0xFFFFFFFFu);
    }
}

TEST_F(PxSceneTest, SceneRaycastAndOverlapFindTheBox)
{
    // Spans z = 4 to 6, so a ray from the origin along z meets it at distance 4.
    PxRigidStatic* box = AddStaticBox(PxVec3(0.0f, 0.0f, 5.0f), PxVec3(1.0f, 1.0f, 1.0f));
    PxRaycastBuffer hit;
    ASSERT_TRUE(scene->raycast(PxVec3(0.0f, 0.0f, 0.0f), PxVec3(0.0f, 0.0f, 1.0f), PX_MAX_F32, hit));
    EXPECT_EQ(hit.block.actor, box);
    EXPECT_NEAR(hit.block.distance, 4.0f, 1e-5f);
    PxOverlapHit touches[4];
    PxOverlapBuffer overlap(touches, 4);
    // Without a filter every hit blocks.
    EXPECT_TRUE(scene->overlap(PxSphereGeometry(0.5f), PxTransform(PxVec3(0.0f, 0.0f, 3.6f)), overlap));
    EXPECT_TRUE(overlap.hasBlock);
    // At z = 3.6 the sphere of radius 0.5 reaches 4.1, past the face at 4; at 3.4 it reaches only
    // 3.9, so this query must find nothing.
    PxOverlapBuffer miss(touches, 4);
    EXPECT_FALSE(scene->overlap(PxSphereGeometry(0.5f), PxTransform(PxVec3(0.0f, 0.0f, 3.4f)), miss));
}

TEST_F(PxSceneTest, CookedMeshesRoundTripAndOtherBytesAreRefused)
{
    PxCooking* cooking = PxCreateCooking(PX_PHYSICS_VERSION, *foundation, PxCookingParams(PxTolerancesScale()));
    // The eight points are all corners of the cube, so the hull must keep every one of them.
    const PxVec3 cube[8] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
    CookedBytes stream;
    PxConvexMeshDesc desc;
    desc.points = PxBoundedData{cube, sizeof(PxVec3), 8};
    desc.flags = PxConvexFlag::eCOMPUTE_CONVEX;
    ASSERT_TRUE(cooking->cookConvexMesh(desc, stream));
    PxConvexMesh* hull = physics->createConvexMesh(stream);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getNbVertices(), 8u);
    hull->release();
    // Creating the first hull moved the read position. Without the rewind the second attempt could
    // fail for lack of data, not for the changed byte.
    stream.position = 0;
    // Flips the first byte and leaves the rest as cooked, so a refusal comes from that byte alone.
    stream.data[0] ^= 0xFF;
    EXPECT_EQ(physics->createConvexMesh(stream), nullptr);
    cooking->release();
}

namespace
{
// What the first touch of a pair reported: its points' count, their normals and the impulse.
struct FirstTouch
{
    bool found = false;
    PxU16 points = 0;
    // Starts above anything |n.y| can be for a unit normal, so the first point replaces it. With
    // no points it stays at 2 and would pass a lower limit, which is why the point count is
    // checked too.
    float smallestNormalY = 2.0f;  // |n.y| of the least upright normal
    float impulse = 0.0f;
};

// Adds to the recorder a capture of the first found pair. The stream and impulses are read inside
// the callback and reduced to plain numbers. Later touches are ignored until a test resets touch.
class FirstTouchEvents : public RecordingEvents
{
public:
    void onContact(const PxContactPairHeader& header, const PxContactPair* pairs, PxU32 count) override
    {
        RecordingEvents::onContact(header, pairs, count);
        for (PxU32 i = 0; i < count && !touch.found; ++i)
        {
            if ((pairs[i].events & PxPairFlag::eNOTIFY_TOUCH_FOUND) == 0)
                continue;
            touch.found = true;
            touch.points = pairs[i].contactCount;
            PxContactStreamIterator points(pairs[i].contactStream, pairs[i].contactStreamSize);
            while (points.hasNextPatch())
            {
                points.nextPatch();
                // The inner loop must use up a patch's points, as hasNextPatch answers false while
                // some are left.
                while (points.hasNextContact())
                {
                    points.nextContact();
                    // The sign of the normal depends on which actor comes first in the pair, so
                    // only its size is compared.
                    touch.smallestNormalY = std::min(touch.smallestNormalY, std::fabs(points.getContactNormal().y));
                }
            }
            // With no impulses reported the sum stays 0, and the test's check for a positive
            // impulse fails.
            for (PxU16 p = 0; p < pairs[i].contactCount && pairs[i].contactImpulses != nullptr; ++p)
                touch.impulse += pairs[i].contactImpulses[p];
        }
    }
    FirstTouch touch;
};

enum class Shape { Box, Sphere, Capsule, Hull, TriangleMesh };

const char* NameOf(Shape shape)
{
    switch (shape)
    {
    case Shape::Box: return "box";
    case Shape::Sphere: return "sphere";
    case Shape::Capsule: return "capsule";
    case Shape::Hull: return "hull";
    case Shape::TriangleMesh: return "triangle mesh";
    }
    return "";
}

// Runs the same scene setup with a callback that captures the first touch, and owns the cooked
// hulls and meshes that the shapes refer to.
class PxContactPairTest : public PxSceneTest
{
protected:
    PxContactPairTest()
    {
        // The base fixture's scene reports to another callback, so it is replaced while it is
        // still empty. The new one goes into the same member, and the base destructor releases it.
        scene->release();
        PxSceneDesc desc(physics->getTolerancesScale());
        desc.gravity = PxVec3(0.0f, -9.81f, 0.0f);
        desc.filterShader = &ReportingShader;
        desc.cpuDispatcher = &dispatcher;
        desc.simulationEventCallback = &touches;
        scene = physics->createScene(desc);
        cooking = PxCreateCooking(PX_PHYSICS_VERSION, *foundation, PxCookingParams(PxTolerancesScale()));
    }
    ~PxContactPairTest() override
    {
        // Actors go before the hulls and meshes their shapes use. The list is then cleared because
        // the base destructor walks it as well.
        for (PxRigidActor* actor : actors)
            actor->release();
        actors.clear();
        for (PxConvexMesh* hull : hulls)
            hull->release();
        for (PxTriangleMesh* mesh : meshes)
            mesh->release();
        cooking->release();
    }
    // A cube hull of half extent h.
    PxConvexMesh* CubeHull(float h)
    {
        const PxVec3 cube[8] = {{-h, -h, -h}, {h, -h, -h}, {-h, h, -h}, {h, h, -h},
                                {-h, -h, h},  {h, -h, h},  {-h, h, h},  {h, h, h}};
        PxConvexMeshDesc desc;
        desc.points = PxBoundedData{cube, sizeof(PxVec3), 8};
        desc.flags = PxConvexFlag::eCOMPUTE_CONVEX;
        CookedBytes bytes;
        EXPECT_TRUE(cooking->cookConvexMesh(desc, bytes));
        // Kept in the list so that the destructor releases the hull after the actors; callers only
        // borrow the pointer.
        hulls.push_back(physics->createConvexMesh(bytes));
        return hulls.back();
    }
    // A flat square of two triangles at y = 0, facing up.
    PxTriangleMesh* FloorMesh(float half)
    {
        const PxVec3 corners[4] = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
        // The winding decides the facing. For 0, 2, 1 the edges (2h, 0, 2h) and (2h, 0, 0) have a
        // cross product along +y, so the triangle faces up, and 0, 3, 2 turns the same way.
        const PxU32 triangles[6] = {0, 2, 1, 0, 3, 2};
        PxTriangleMeshDesc desc;
        desc.points = PxBoundedData{corners, sizeof(PxVec3), 4};
        // One element is a whole triangle: the stride covers three indices and the count is 2, not
        // 6.
        desc.triangles = PxBoundedData{triangles, 3 * sizeof(PxU32), 2};
        CookedBytes bytes;
        EXPECT_TRUE(cooking->cookTriangleMesh(desc, bytes));
        meshes.push_back(physics->createTriangleMesh(bytes));
        return meshes.back();
    }
    // A floor whose top face lies at y = 0.
    void AddFloor(Shape shape)
    {
        // Suits the floors that are 0.5 high on each side of their centre: their top lies at -0.5
        // + 0.5 = 0.
        PxRigidStatic* floor = physics->createRigidStatic(PxTransform(PxVec3(0.0f, -0.5f, 0.0f)));
        switch (shape)
        {
        case Shape::TriangleMesh:
            // The mesh has no thickness and already lies at y = 0, so the actor moves to the
            // origin.
            floor->setGlobalPose(PxTransform(PxVec3(0.0f, 0.0f, 0.0f)));
            floor->createShape(PxTriangleMeshGeometry(FloorMesh(5.0f)), *material);
            break;
        case Shape::Hull:
            // The scale stretches the cube of half extent 0.5 to 5 by 0.5 by 5, the same size as
            // the box floor.
            floor->createShape(PxConvexMeshGeometry(CubeHull(0.5f), PxMeshScale{PxVec3(10.0f, 1.0f, 10.0f)}), *material);
            break;
        default:
            floor->createShape(PxBoxGeometry(PxVec3(5.0f, 0.5f, 5.0f)), *material);
            break;
        }
        scene->addActor(*floor);
        actors.push_back(floor);
    }
    // A body of half height 0.5 dropped from 0.3 above the floor.
    void DropBody(Shape shape)
    {
        // The centre at 0.8 less the half height 0.5 leaves the gap of 0.3.
        PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f, 0.8f, 0.0f)));
        switch (shape)
        {
        case Shape::Sphere: body->createShape(PxSphereGeometry(0.5f), *material); break;
        // Lying along x, as the kit's capsules do.
        case Shape::Capsule: body->createShape(PxCapsuleGeometry(0.5f, 0.5f), *material); break;
        case Shape::Hull: body->createShape(PxConvexMeshGeometry(CubeHull(0.5f)), *material); break;
        default: body->createShape(PxBoxGeometry(PxVec3(0.5f, 0.5f, 0.5f)), *material); break;
        }
        scene->addActor(*body);
        actors.push_back(body);
        bodies.push_back(body);
    }

    FirstTouchEvents touches;
    PxCooking* cooking = nullptr;
    std::vector<PxConvexMesh*> hulls;
    std::vector<PxTriangleMesh*> meshes;
    // Points to actors that are also in the actors list, which is where they are released from.
    std::vector<PxRigidDynamic*> bodies;
};
}  // namespace

// Every pair of the shapes the kit offers reports its first touch with points, upright normals
// and the impulse the solver applied, whichever of Bullet's algorithms decided the touch.
TEST_F(PxContactPairTest, EveryShapePairReportsItsPointsNormalsAndImpulse)
{
    // Three floors with four bodies make twelve rounds, each with a single floor and a single body
    // in the scene.
    for (Shape floor : {Shape::Box, Shape::Hull, Shape::TriangleMesh})
        for (Shape body : {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Hull})
        {
            SCOPED_TRACE(std::string(NameOf(body)) + " on a " + NameOf(floor));
            // The last round's actors leave first. The hulls and meshes stay until teardown, so
            // nothing in use is released here.
            for (PxRigidActor* actor : actors)
                actor->release();
            actors.clear();
            bodies.clear();
            // Reset so that this round's first touch is captured; the found flag left from the
            // last round would block it.
            touches.touch = FirstTouch();
            AddFloor(floor);
            DropBody(body);
            // A fall of 0.3 takes about 12 steps of 0.02, so 60 leave ample room, and the loop
            // ends as soon as a touch is found.
            for (int i = 0; i < 60 && !touches.touch.found; ++i)
                Step();
            ASSERT_TRUE(touches.touch.found);
            EXPECT_GT(touches.touch.points, 0);
            EXPECT_LE(touches.touch.points, 64);
            // Holds for the least upright normal and so for every point: 0.99 allows a tilt of
            // about 8 degrees.
            EXPECT_GT(touches.touch.smallestNormalY, 0.99f) << "the floor pushes straight up";
            EXPECT_GT(touches.touch.impulse, 0.0f) << "the solver stopped the fall";
            // Another second, to show that the body stays on the floor after the touch instead of
            // sinking through.
            for (int i = 0; i < 50; ++i)
                Step();
            // Hulls keep Bullet's collision margin around them.
            EXPECT_NEAR(bodies[0]->getGlobalPose().p.y, 0.5f, 0.1f) << "it rests on the floor";
        }
}

TEST(PxContactStream, APairWithoutPointsHasNoPatchToWalk)
{
    // Start and end are both null, so the bytes left come to 0 and nothing is read.
    PxContactStreamIterator none(nullptr, 0);
    EXPECT_FALSE(none.hasNextPatch());
    EXPECT_FALSE(none.hasNextContact());
    // One byte less than a patch header: the iterator has to refuse a partial header, not only an
    // empty stream.
    const PxU8 shortOfAPatch[sizeof(PxContactPatchHeader) - 1] = {};
    EXPECT_FALSE(PxContactStreamIterator(shortOfAPatch, sizeof(shortOfAPatch)).hasNextPatch());
}

TEST(PxVehicleSprungMasses, FollowTheLeverRuleAndGoNegativeOutsideTheWheels)
{
    const PxVec3 offsets[2] = {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}};
    PxReal masses[2];
    // The centre of mass lies 1.5 from the wheel at -1 and 0.5 from the wheel at 1, and each wheel
    // carries the share of the opposite distance: 100 * 0.5 / 2 = 25 and 100 * 1.5 / 2 = 75.
    PxVehicleComputeSprungMasses(2, offsets, PxVec3(0.0f, 0.0f, 0.5f), 100.0f, 1, masses);
    EXPECT_FLOAT_EQ(masses[0], 25.0f);
    EXPECT_FLOAT_EQ(masses[1], 75.0f);
    // Now the centre lies beyond the wheel at 1. The same rule gives 100 * (1 - 2) / 2 = -50 for
    // the first wheel and 150 for the second, so the total is still 100.
    PxVehicleComputeSprungMasses(2, offsets, PxVec3(0.0f, 0.0f, 2.0f), 100.0f, 1, masses);
    EXPECT_LT(masses[0], 0.0f);
}
