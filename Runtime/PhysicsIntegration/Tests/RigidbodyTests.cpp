/*
 * Checks how a rigidbody moves, which values it accepts and how its pose travels between the
 * simulation and the transform. Most tests make a body with a sphere, set its state, run some
 * steps and compare with a result computed by hand. The interpolation tests also set the clocks
 * themselves and call Interpolate directly, since the pose shown depends on the gap between the
 * active and the fixed clock. The last test replaces the job scheduler shared by the whole program
 * and has to put the default one back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

using namespace physx;

namespace
{
using RigidbodyTest = PhysicsTest;

// Writes the data of a version 1 body, a single bool in place of the constraint bits, so that the
// upgrade can be tested without a stored file.
struct StoredFreezeRotation
{
    bool freeze = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(freeze, "m_FreezeRotation", kMetaFlagAlignBytes);
    }
};
}  // namespace

TEST_F(RigidbodyTest, ASphereFallsBySemiImplicitEulerThenRestsOnTheBox)
{
    AddStaticBox("Floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(10.0f, 1.0f, 10.0f));
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 3.0f, 0.0f), 0.5f);
    const float dt = 0.02f;
    float v = 0.0f;
    float y = 3.0f;
    // Computed here, independently of the engine: v += g dt, then y += v dt.
    while (true)
    {
        // The speed is updated first and the new speed moves the body. After one step v is -0.1962
        // and y is 2.996076; using the old speed would leave y at 3.
        v += -9.81f * dt;
        y += v * dt;
        // The comparison ends 0.05 above the resting height, before contact with the floor can
        // disturb the free fall. Leaving before Step means the engine has not yet made this last
        // move.
        if (y < 0.5f + 0.05f)
            break;
        Step();
        EXPECT_NEAR(TransformOf(*body.GetGameObject()).GetPosition().y, y, 1e-4f);
    }
    Step(150);
    // The floor's top is at y = 0, so the sphere rests with its centre one radius above it. The
    // tolerance leaves room for a small gap or overlap at the contact.
    EXPECT_NEAR(TransformOf(*body.GetGameObject()).GetPosition().y, 0.5f, 0.01f + 0.005f);
}

TEST_F(RigidbodyTest, MassIsClampedAndNaNTakesTheLowerBound)
{
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    struct Case { float mass; float expected; };
    // The accepted range is 1e-7 to 1e9. NaN compares false with any bound, so where it ends up
    // depends on how the clamp is written; the last but one case holds it to the lower bound.
    for (const Case& c : {Case{0.0f, 1e-7f}, Case{2e9f, 1e9f}, Case{std::numeric_limits<float>::quiet_NaN(), 1e-7f},
                          Case{3.0f, 3.0f}})
    {
        body.SetMass(c.mass);
        EXPECT_FLOAT_EQ(body.GetMass(), c.expected) << c.mass;
    }
}

TEST_F(RigidbodyTest, VelocityChangeModeChangesTheVelocityByTheVector)
{
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 10.0f, 0.0f), 0.5f);
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // Mode 2 ignores the mass. With a mass of 2, an impulse would give half the vector, (0.5, 1,
    // 1.5). The velocity is read without a step, so the change has to take effect at once.
    body.AddForce(Vector3f(1.0f, 2.0f, 3.0f), 2);
    const Vector3f velocity = body.GetVelocity();
    EXPECT_FLOAT_EQ(velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(velocity.y, 2.0f);
    EXPECT_FLOAT_EQ(velocity.z, 3.0f);
}

TEST_F(RigidbodyTest, FreezingPositionYHoldsTheHeightAndTheVerticalSpeed)
{
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 4.0f, 0.0f), 0.5f);
    // The constraint is set before the velocity, so the vertical 5 is dropped as it is assigned.
    // Gravity stays on, so the steps below also show that it cannot build up speed on the frozen
    // axis.
    body.SetConstraints(0x4);
    body.SetVelocity(Vector3f(1.0f, 5.0f, 0.0f));
    EXPECT_EQ(body.GetVelocity().y, 0.0f);
    for (int i = 0; i < 10; ++i)
    {
        Step();
        EXPECT_FLOAT_EQ(TransformOf(*body.GetGameObject()).GetPosition().y, 4.0f);
        EXPECT_EQ(body.GetVelocity().y, 0.0f);
    }
    // Ten steps at speed 1 cover about 0.2, so the frozen axis has not stopped the free one.
    EXPECT_GT(TransformOf(*body.GetGameObject()).GetPosition().x, 0.1f);
}

TEST_F(RigidbodyTest, ReleasingAFreezeWakesTheBodyAndSettingOneDoesNot)
{
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 4.0f, 0.0f), 0.5f);
    body.GetActor()->putToSleep();
    body.SetConstraints(0x10);
    EXPECT_TRUE(body.IsSleeping());
    // A body that has been freed may have to move again, for example fall, and it would stay where
    // it is if it were left asleep.
    body.SetConstraints(0);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, VersionOneFreezeRotationBecomesTheThreeRotationBits)
{
    GameObject& gameObject = NewGameObject("Old body");
    Rigidbody& body = Add<Rigidbody>(gameObject);
    StoredFreezeRotation stored;
    CheckedReadTransferBytes(stored, body, 0, "Rigidbody");
    // The stored true turns into 0x10, 0x20 and 0x40 together, which is 0x70.
    EXPECT_EQ(body.GetConstraints(), 0x70);
}

TEST_F(RigidbodyTest, BadRotationsAndInertiaAreRefusedWithTheBodysInstanceID)
{
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    const Quaternionf before = body.GetRotation();
    // One value has length 2 and the other holds a NaN, which a careless length comparison could
    // let through.
    for (const Quaternionf& bad : {Quaternionf(0.0f, 0.0f, 0.0f, 2.0f),
                                   Quaternionf(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f)})
    {
        LogCapture log;
        body.SetRotation(bad);
        body.MoveRotation(bad);
        // SetRotation and MoveRotation each report the error once. The capture is made anew for
        // each value, so the count is 2 and not a running total.
        EXPECT_EQ(log.CountOf("Rotation quaternions must be unit length."), 2u);
        EXPECT_EQ(body.GetRotation(), before);
    }
    LogCapture log;
    // A single zero component is enough for the whole tensor to be refused, and the actor keeps a
    // positive value on that axis.
    body.SetInertiaTensor(Vector3f(1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log.Contains("Inertia tensor must be larger then zero in all coordinates.", kLogTypeError));
    EXPECT_GT(body.GetActor()->getMassSpaceInertiaTensor().y, 0.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByScriptFollowsItsTargetAndIsNotWrittenBack)
{
    Rigidbody& body = AddBodyWithSphere("Mover", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    body.SetIsKinematic(true);
    Transform& transform = TransformOf(*body.GetGameObject());
    // For a kinematic body, moving the transform gives the kit a target to move to, and the flag
    // records that this happened. The next step carries the body there.
    transform.SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    PxTransform target;
    ASSERT_TRUE(body.GetActor()->getKinematicTarget(target));
    EXPECT_EQ(target.p.x, 2.0f);
    EXPECT_NE(body.GetRuntimeFlags() & Rigidbody::kMovedKinematically, 0u);
    Step();
    EXPECT_EQ(transform.GetPosition().x, 2.0f);
    EXPECT_EQ(body.GetPosition().x, 2.0f);
}

TEST_F(RigidbodyTest, InterpolationClampsItsFactorAndExtrapolationUsesTheElapsedTime)
{
    Rigidbody& interpolated = AddBodyWithSphere("Interpolated", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    Rigidbody& extrapolated = AddBodyWithSphere("Extrapolated", Vector3f(10.0f, 0.0f, 0.0f), 0.5f);
    for (Rigidbody* body : {&interpolated, &extrapolated})
    {
        body->SetUseGravity(false);
        body->SetInterpolation(body == &interpolated ? 1 : 2);
        body->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    }
    Step();
    // The body moved 0.02 in the step; the clock sits 0.05 past the fixed step (t = 2.5, clamped).
    time->SetFixedDeltaTime(0.02f);
    TimeRecord& fixed = const_cast<TimeRecord&>(time->GetFixedClock());
    fixed.currentTime = 1.0;
    const_cast<TimeRecord&>(time->GetActiveClock()).currentTime = 1.05;
    manager->Interpolate();
    // With t clamped to 1 the interpolated body shows its pose at the end of the step, 0.02. The
    // extrapolated one goes on at speed 1 for the 0.05 that has passed, from 10.02 to 10.07.
    EXPECT_NEAR(TransformOf(*interpolated.GetGameObject()).GetPosition().x, 0.02f, 1e-5f);
    EXPECT_NEAR(TransformOf(*extrapolated.GetGameObject()).GetPosition().x, 10.02f + 0.05f, 1e-4f);
    // Before the fixed step: t below 0 is 0, the position saved before the step.
    const_cast<TimeRecord&>(time->GetActiveClock()).currentTime = 0.9;
    // Here t is (0.9 - 1.0) / 0.02 = -5 before clamping.
    manager->Interpolate();
    EXPECT_NEAR(TransformOf(*interpolated.GetGameObject()).GetPosition().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ATeleportedBodyIsNotInterpolatedInThatFrameAndSleepersAreLeftAlone)
{
    Rigidbody& body = AddBodyWithSphere("Teleported", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    body.SetUseGravity(false);
    body.SetInterpolation(1);
    Step();
    Transform& transform = TransformOf(*body.GetGameObject());
    transform.SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    // An active clock one second behind the fixed one gives t = 0, so interpolation would pull the
    // transform back to its place before the step. Staying at 5 shows that the teleported body was
    // passed over.
    const_cast<TimeRecord&>(time->GetActiveClock()).currentTime = time->GetFixedClock().currentTime - 1.0;
    manager->Interpolate();
    EXPECT_EQ(transform.GetPosition().x, 5.0f);
    Step();
    body.GetActor()->putToSleep();
    // The transform is moved without telling the body, which stays near 5. If Interpolate wrote
    // the pose of a sleeping body, the 7 would be lost.
    transform.SetPositionAndRotationSilently(Vector3f(7.0f, 0.0f, 0.0f), Quaternionf());
    manager->Interpolate();
    EXPECT_EQ(transform.GetPosition().x, 7.0f);
}

TEST_F(RigidbodyTest, ParentsAreWrittenBeforeChildrenAndTooDeepBodiesAreReported)
{
    Rigidbody& parent = AddBodyWithSphere("Parent", Vector3f(0.0f, 10.0f, 0.0f), 0.5f);
    GameObject& childObject = NewGameObject("Child", Vector3f(3.0f, 10.0f, 0.0f), &TransformOf(*parent.GetGameObject()));
    Rigidbody& child = Add<Rigidbody>(childObject);
    Add<SphereCollider>(childObject);
    Step(5);
    // Both fall freely: the child's own pose wins over the one its parent's write-back gave it.
    EXPECT_NEAR(TransformOf(childObject).GetPosition().y, TransformOf(*parent.GetGameObject()).GetPosition().y, 1e-4f);
    EXPECT_NEAR(TransformOf(childObject).GetPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(child.GetPosition().y, TransformOf(childObject).GetPosition().y, 1e-5f);

    Transform* deepest = nullptr;
    // This makes a chain of 64 objects, each the child of the one before, so the last has 63
    // ancestors. The error is expected as soon as a rigidbody is added there.
    for (int depth = 0; depth <= 63; ++depth)
        deepest = &TransformOf(NewGameObject("Link", Vector3f(0.0f, 0.0f, 0.0f), deepest));
    LogCapture log;
    Add<Rigidbody>(*deepest->GetGameObject());
    EXPECT_TRUE(log.Contains("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange",
                             kLogTypeError));
}

TEST_F(RigidbodyTest, DeactivationKeepsTheVelocityForTheNextActivation)
{
    Rigidbody& body = AddBodyWithSphere("Ball", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    body.SetUseGravity(false);
    body.SetVelocity(Vector3f(0.0f, 0.0f, 3.0f));
    body.GetGameObject()->SetActive(false);
    EXPECT_FALSE(body.IsInScene());
    body.GetGameObject()->SetActive(true);
    EXPECT_TRUE(body.IsInScene());
    // The body leaves the scene while inactive, so its velocity has to be saved and given back on
    // return; otherwise it would start again at rest.
    EXPECT_FLOAT_EQ(body.GetVelocity().z, 3.0f);
}

TEST_F(RigidbodyTest, TheSameSceneGivesTheSamePosesWithAnyNumberOfWorkers)
{
    std::vector<float> first;
    for (int processors : {1, 2, 8})
    {
        // The rounds run with 0, 1 and 7 workers. The scheduler has to be destroyed before another
        // can take its place, and no step is running at this point.
        DestroyGlobalJobScheduler();
        CreateGlobalJobSchedulerWithWorkers(uint32_t(processors - 1));
        EXPECT_EQ(GetJobWorkerCount(), uint32_t(processors - 1));
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject, true);
        // The list is emptied after its objects are destroyed, so that neither the next round nor
        // the fixture's destructor goes over them again.
        gameObjects.clear();
        AddStaticBox("Floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(10.0f, 1.0f, 10.0f));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 4; ++i)
            bodies.push_back(&AddBodyWithSphere("Ball", Vector3f(0.3f * float(i), 1.0f + 1.1f * float(i), 0.0f), 0.5f));
        Step(60);
        std::vector<float> poses;
        for (Rigidbody* body : bodies)
            for (float value : {body->GetPosition().x, body->GetPosition().y, body->GetPosition().z})
                poses.push_back(value);
        // The first round, without workers, sets the reference. The others have to match it
        // exactly, with no tolerance, since even a tiny difference would grow over further steps.
        if (first.empty())
            first = poses;
        else
            EXPECT_EQ(poses, first) << processors;
    }
    // Later tests in the same program use the shared scheduler, so the default one is restored.
    DestroyGlobalJobScheduler();
    CreateDefaultJobScheduler();
}
