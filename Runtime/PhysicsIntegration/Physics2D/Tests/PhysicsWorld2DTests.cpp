/*
 * Checks how the 2D manager steps the Box2D world and carries poses between bodies and transforms.
 * Tests build a small scene through the fixture, step it, then compare the transforms with the
 * bodies or with positions worked out by hand. They cover write-back order and depth lists,
 * sleeping and runaway bodies, pairs that must not collide, replacing the world after a scene
 * unload, and the poses shown between steps. Several change global state, such as the clock, the
 * settings or the destroy flag, which the test itself or the fixture puts back.
 */
#include <cmath>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTime.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
using PhysicsWorld2DTest = Physics2DTest;

// The angle is in radians, so it compares directly with b2Body::GetAngle.
float ZAngleOf(Transform& transform)
{
    return ZAngleOfRotation2D(transform.GetRotation());
}

TEST_F(PhysicsWorld2DTest, ABoxFallsOntoAStaticGroundAndComesToRest)
{
    // The two objects sit at different depths, 3 and 7. They still collide, because the simulation
    // ignores z, and the crate's z must survive the write-back.
    GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -1.0f, 3.0f));
    AddBox(ground, Vector2f(10.0f, 1.0f));
    GameObject& crate = MakeGameObject("Crate", Vector3f(0.0f, 2.0f, 7.0f));
    AddRigidbody(crate);
    AddBox(crate);
    // 200 steps of 0.02 s are 4 s, ample for a drop of 2 units and for settling. The crate is 1
    // unit high, so its centre rests 0.5 above the ground's top, at y = 0.
    Step(200);
    const Vector3f position = TransformOf(crate).GetPosition();
    // Resting on the ground's top (y = -0.5) with the polygon skins of both boxes between.
    EXPECT_NEAR(position.y, 0.0f, 0.03f);
    EXPECT_FLOAT_EQ(position.z, 7.0f);
    EXPECT_FLOAT_EQ(TransformOf(ground).GetPosition().y, -1.0f);
}

TEST_F(PhysicsWorld2DTest, WriteBackKeepsTheTiltAboutXAndFollowsTheBodyAboutZ)
{
    GameObject& body = MakeGameObject("Tilted");
    TransformOf(body).SetRotation(AxisAngleDegreesToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), 30.0f));
    Rigidbody2D& rigidbody = AddRigidbody(body);
    AddBox(body);
    rigidbody.SetAngularVelocity(90.0f);
    Step(5);
    Transform& transform = TransformOf(body);
    const float angle = rigidbody.GetBody()->GetAngle();
    EXPECT_NEAR(ZAngleOf(transform), angle, 1e-4f);
    // The tilt is kept: the transformed Z axis keeps its 30° from the world Z axis.
    const Vector3f z = RotateVectorByQuaternion(transform.GetRotation(), Vector3f(0.0f, 0.0f, 1.0f));
    // Turning about the world Z axis cannot change this component, so it measures the tilt alone:
    // cos 30° is about 0.866 however far the body has spun.
    EXPECT_NEAR(z.z, std::cos(30.0f * kDegreesToRadians2D), 1e-4f);
}

TEST_F(PhysicsWorld2DTest, ParentsAreWrittenBeforeChildrenAndDeepTransformsUseTheLastList)
{
    GameObject* parent = &MakeGameObject("Depth0");
    Rigidbody2D& root = AddRigidbody(*parent);
    EXPECT_EQ(manager.GetDepthListOf(root), 0);
    for (int depth = 1; depth <= 64; ++depth)
        parent = &MakeGameObject(("Depth" + std::to_string(depth)).c_str(), Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(*parent));
    Rigidbody2D& deep = AddRigidbody(*parent);
    EXPECT_EQ(TransformOf(*parent).GetDepth(), 64);
    // The lists are indexed by transform depth up to 63, and deeper transforms share the last one.
    // Depth 64 therefore lands in list 63, which holds one entry because the objects between carry
    // no rigidbody.
    EXPECT_EQ(manager.GetDepthListOf(deep), 63);
    EXPECT_EQ(manager.GetDepthList(63).Count(), 1);
    // Both fall freely: the child's written pose is its own body's, not the parent's move
    // applied on top.
    Step(10);
    EXPECT_NEAR(TransformOf(*parent).GetPosition().y, deep.GetBody()->GetPosition().y, 1e-5f);
    EXPECT_NEAR(TransformOf(*gameObjects.front()).GetPosition().y, root.GetBody()->GetPosition().y, 1e-5f);
}

TEST_F(PhysicsWorld2DTest, ASleepingBodyIsLeftUntouched)
{
    GameObject& body = MakeGameObject("Sleeper", Vector3f(1.0f, 2.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(body);
    AddBox(body);
    // The body stays asleep at (1, 2) while its transform is moved to (5, 5). If the step wrote
    // sleeping bodies back, x would return to 1.
    rigidbody.SetSleeping(true);
    // Moved behind the body's back, without the transform reactions.
    TransformOf(body).SetPositionAndRotationSilently(Vector3f(5.0f, 5.0f, 0.0f), Quaternionf(0, 0, 0, 1));
    Step(3);
    EXPECT_TRUE(rigidbody.IsSleeping());
    EXPECT_FLOAT_EQ(TransformOf(body).GetPosition().x, 5.0f);
}

TEST_F(PhysicsWorld2DTest, ABodyDrivenToInfinitySnapsToTheOriginAtRest)
{
    GameObject& body = MakeGameObject("Runaway", Vector3f(1.0f, 1.0f, 2.0f));
    Rigidbody2D& rigidbody = AddRigidbody(body);
    AddBox(body);
    rigidbody.SetConstraints(kFreezePositionX);
    // Set on the Box2D body directly, past the component, so that the following step is what has
    // to deal with the infinite position. The frozen X axis adds a joint to the ground body, which
    // could carry the bad value there too.
    rigidbody.GetBody()->SetTransform(b2Vec2(INFINITY, 0.0f), 0.0f);
    Step();
    const b2Body* b = rigidbody.GetBody();
    EXPECT_EQ(b->GetPosition().x, 0.0f);
    EXPECT_EQ(b->GetPosition().y, 0.0f);
    EXPECT_EQ(b->GetAngle(), 0.0f);
    EXPECT_EQ(b->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(b->GetLinearVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(TransformOf(body).GetPosition().x, 0.0f);
    // Only the simulated axes are reset. The depth is not part of the body's pose, so it keeps its
    // 2.
    EXPECT_FLOAT_EQ(TransformOf(body).GetPosition().z, 2.0f);
    // The constraint joint is made again at the new place, and the ground body it pulled
    // along is back at the origin.
    ASSERT_NE(rigidbody.GetConstraintJointX(), nullptr);
    EXPECT_NEAR(rigidbody.GetConstraintJointX()->GetAnchorA().x, 0.0f, 1e-6f);
    EXPECT_EQ(GetGroundBody2D()->GetPosition().x, 0.0f);
    EXPECT_EQ(GetGroundBody2D()->GetAngle(), 0.0f);
}

TEST_F(PhysicsWorld2DTest, TwoNonSensorFixturesOfNonDynamicBodiesNeverCollide)
{
    GameObject& wall = MakeGameObject("Wall");
    AddBox(wall, Vector2f(2.0f, 2.0f));
    AddRecorder(wall);
    GameObject& mover = MakeGameObject("Mover", Vector3f(3.0f, 0.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(mover);
    rigidbody.SetIsKinematic(true);
    AddBox(mover);
    AddRecorder(mover);
    rigidbody.SetVelocity(Vector2f(-5.0f, 0.0f));
    // 60 steps of 0.02 s at speed 5 cover 6 units, from x = 3 to about -3. The wall spans -1 to 1,
    // so ending below -2 means the mover went right through it, and the empty list shows that no
    // contact was reported on the way.
    Step(60);
    EXPECT_LT(TransformOf(mover).GetPosition().x, -2.0f);
    EXPECT_TRUE(RecordedMessages2D().empty());
}

TEST_F(PhysicsWorld2DTest, TheImmediateDestroyFlagHasItsPreviousValueAfterTheStep)
{
    // Both values are tried, since a step that merely cleared the flag would pass with false
    // alone.
    for (bool before : {false, true})
    {
        SetImmediateDestroyForbidden(before);
        Step();
        EXPECT_EQ(IsImmediateDestroyForbidden(), before);
    }
    // The flag is global and the fixture does not reset it, so it must be left cleared for later
    // tests.
    SetImmediateDestroyForbidden(false);
}

TEST_F(PhysicsWorld2DTest, AnEmptyWorldIsReplacedAfterASceneLoadAndAWorldInUseIsKept)
{
    // Written to the field without applying it to the current world. Finding -20 later shows that
    // a new world was built from the settings, which comparing addresses could not prove, as
    // memory may be reused.
    settings.m_Gravity = Vector2f(0.0f, -20.0f);
    b2World* before = GetWorld2D();
    {
        GameObject& floor = MakeGameObject("Floor");
        AddBox(floor);
        GetGlobalCallbacks().previousScenesUnloaded.Invoke();
        EXPECT_EQ(GetWorld2D(), before);
    }
    DestroyObjectImmediate(gameObjects.back(), true);
    // Removed from the list because the fixture's destructor would otherwise destroy the object a
    // second time.
    gameObjects.pop_back();
    GetGlobalCallbacks().previousScenesUnloaded.Invoke();
    // The fixture's world reference was bound before the replacement, so the new world has to be
    // fetched through GetWorld2D.
    ASSERT_NE(GetWorld2D(), nullptr);
    EXPECT_EQ(GetWorld2D()->GetGravity().y, -20.0f);
    // The one body is the ground body, made again with the new world.
    EXPECT_EQ(GetWorld2D()->GetBodyCount(), 1);
    EXPECT_NE(GetGroundBody2D(), nullptr);
}

TEST_F(PhysicsWorld2DTest, InterpolationClampsItsFractionWhileExtrapolationDoesNot)
{
    GameObject& smooth = MakeGameObject("Smooth");
    Rigidbody2D& interpolated = AddRigidbody(smooth);
    interpolated.SetInterpolate(1);
    interpolated.m_GravityScale = 0.0f;
    GameObject& ahead = MakeGameObject("Ahead");
    Rigidbody2D& extrapolated = AddRigidbody(ahead);
    extrapolated.SetInterpolate(2);
    for (Rigidbody2D* rigidbody : {&interpolated, &extrapolated})
    {
        rigidbody->SetGravityScale(0.0f);
        rigidbody->SetVelocity(Vector2f(10.0f, 0.0f));
    }
    Step(2);  // the first step rebuilds the interpolation list; the second has a previous pose
    const float previousX = interpolated.m_PreviousStepPose.position.x;
    const float stepX = interpolated.m_StepPose.position.x;
    ASSERT_GT(stepX, previousX);
    struct ClockCase
    {
        float elapsed;
        float interpolatedX;
        float extrapolatedX;
    };
    const float extrapolatedStepX = extrapolated.m_StepPose.position.x;
    // With a step of 0.02 s the interpolation fraction is elapsed / 0.02: -0.01 gives -0.5,
    // clamped to 0 (the previous pose); 0.01 gives 0.5, halfway; 0.05 gives 2.5, clamped to 1 (the
    // step pose). Extrapolation adds velocity times elapsed with no clamp: 10 × -0.01 = -0.1, 10 ×
    // 0.01 = 0.1 and 10 × 0.05 = 0.5.
    const ClockCase cases[] = {
        {-0.01f, previousX, extrapolatedStepX - 0.1f},
        {0.01f, 0.5f * (previousX + stepX), extrapolatedStepX + 0.1f},
        {0.05f, stepX, extrapolatedStepX + 0.5f},
    };
    for (const ClockCase& c : cases)
    {
        const Physics2DClock clock{0.02f, c.elapsed, 50.0f};
        SetPhysics2DClockOverride(&clock);
        manager.InterpolatePoses2D();
        EXPECT_NEAR(TransformOf(smooth).GetPosition().x, c.interpolatedX, 1e-4f) << c.elapsed;
        EXPECT_NEAR(TransformOf(ahead).GetPosition().x, c.extrapolatedX, 1e-4f) << c.elapsed;
    }
}

TEST_F(PhysicsWorld2DTest, SwitchingInterpolationWaitsForTheNextAddOrRemove)
{
    GameObject& body = MakeGameObject("Late");
    Rigidbody2D& rigidbody = AddRigidbody(body);
    Step();
    EXPECT_TRUE(manager.GetInterpolationList().IsEmpty());
    rigidbody.SetInterpolate(1);
    Step();
    EXPECT_TRUE(manager.GetInterpolationList().IsEmpty());
    // Adding a rigidbody is what makes the next step rebuild the list. The new one does not
    // interpolate, so the count of 1 is the body that was switched earlier.
    AddRigidbody(MakeGameObject("Other"));
    Step();
    EXPECT_EQ(manager.GetInterpolationList().Count(), 1);
}
}  // namespace

namespace
{
TEST_F(PhysicsWorld2DTest, AnIgnoredPairNeverCollidesAndIsForgottenWithItsCollider)
{
    GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -0.5f, 0.0f));
    BoxCollider2D& floor = AddBox(ground, Vector2f(10.0f, 1.0f));
    GameObject& crate = MakeGameObject("Crate", Vector3f(0.0f, 0.6f, 0.0f));
    AddRigidbody(crate);
    BoxCollider2D& box = AddBox(crate);
    // Ignored as (box, floor) but asked as (floor, box): the order of the two does not matter.
    manager.IgnorePair(&box, &floor);
    EXPECT_TRUE(manager.IsPairIgnored(&floor, &box));
    EXPECT_FALSE(manager.IsPairIgnored(&box, &box));
    EXPECT_FALSE(manager.IsPairIgnored(&box, nullptr));
    // The floor spans y = -1 to 0 and the crate starts 0.1 above it. After 0.8 s of falling its
    // centre is below the floor's underside, so it passed through instead of resting at 0.5.
    Step(40);
    EXPECT_LT(TransformOf(crate).GetPosition().y, -1.0f);
    // Deactivating the game object takes its collider out of the simulation, and the ignored pair
    // is dropped with it.
    crate.SetActive(false);
    EXPECT_FALSE(manager.IsPairIgnored(&floor, &box));
}
}  // namespace
