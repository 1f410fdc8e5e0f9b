// The constraints: the turntable, the look-at and transform constraints with their missing-target
// modes and scripted target, and the smooth variants.
#include <cmath>

#include "Game/Kit/Constraints/LookAtConstraint.h"
#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"
#include "Game/Kit/Constraints/SmoothTransformConstraint.h"
#include "Game/Kit/Constraints/TransformConstraint.h"
#include "Game/Kit/Constraints/TurntableConstraint.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Quillomar::NoTargetMode;
using Quillomar::RotationInterpolation;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

// Puts constraints on objects, runs frames of chosen length and compares the resulting transforms
// with values worked out by hand. MakeConstraint settles the fields on an inactive object and then
// activates it, and a constraint applies once at that moment, so a target set in the callback
// gives one step more than the frames that follow, while one assigned afterwards does not.
// Rotations are mostly checked by turning an axis and seeing where it lands. ExpectNear compares
// vectors by component, within 0.001 unless a caller allows more.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ConstraintTest : public TargetingTest
{
protected:
    // A constraint on a new object at `position`, configured before it wakes.
    template <typename T>
    T* MakeConstraint(const char* name, Vector3 position, const std::function<void(T*)>& configure = {})
    {
        GameObject& object = MakeGameObject(name);
        // Activation applies the constraint at once, so with the object active the defaults would
        // act before configure could set the fields.
        object.SetActive(false);
        KitTest::ManagedTransform(object)->set_position(position);
        T* constraint = Add<T>(object);
        if (configure)
            configure(constraint);
        object.SetActive(true);
        return constraint;
    }
    OrvexEngine::Transform* MakePoint(const char* name, Vector3 position)
    {
        GameObject& object = MakeGameObject(name);
        KitTest::ManagedTransform(object)->set_position(position);
        return KitTest::ManagedTransform(object);
    }
};

// A constraint applies once as it is enabled, then once a frame.
TEST_F(ConstraintTest, ATurntableTurnsByFramesNotBySeconds)
{
    auto* turntable = MakeConstraint<Quillomar::TurntableConstraint>("Coin", Vector3{}, [](auto* t) { t->degreesPerFrame = 2.0f; });
    OrvexEngine::Transform* coin = turntable->get_transform();
    EXPECT_NEAR(coin->get_eulerAngles().y, 2.0f, 0.05f);
    // Uneven frame times, 3.39 s in all, leave the angle at 2 degrees for enabling plus 60 times
    // 2, which is 122. A turn measured in seconds would land elsewhere.
    for (int frame = 0; frame < 60; ++frame)
        RunFrame(frame % 2 == 0 ? 0.1 : 0.013);
    EXPECT_NEAR(coin->get_eulerAngles().y, 122.0f, 0.05f);
    // Enabled again, it still runs one loop.
    turntable->set_enabled(false);
    // Enabling adds a step and the frame another, so 122 becomes 126; a loop left over from before
    // would make it 128.
    turntable->set_enabled(true);
    RunFrame();
    EXPECT_NEAR(coin->get_eulerAngles().y, 126.0f, 0.05f);
}

TEST_F(ConstraintTest, ALookAtPointsItsPointAxisAndLeansItsUpAxisTowardUpTarget)
{
    OrvexEngine::Transform* target = MakePoint("Target", Vector3{0.0f, 0.0f, 5.0f});
    OrvexEngine::Transform* up = MakePoint("Up", Vector3{4.0f, 0.0f, 1.0f});
    auto* lookAt = MakeConstraint<Quillomar::LookAtConstraint>("Barrel", Vector3{}, [&](auto* c) {
        c->target = target;
        c->pointAxis = Vector3{1.0f, 0.0f, 0.0f};
    });
    RunFrame();
    const Quaternion r = lookAt->get_transform()->get_rotation();
    ExpectNear(Quaternion::op_Multiply(r, Vector3{1.0f, 0.0f, 0.0f}), Vector3{0.0f, 0.0f, 1.0f});
    ExpectNear(Quaternion::op_Multiply(r, Vector3{0.0f, 1.0f, 0.0f}), Vector3{0.0f, 1.0f, 0.0f});
    // Seen from the origin, up lies at (4, 0, 1). The z part runs along the pointing direction and
    // cannot be leaned into, which leaves x for the up axis.
    lookAt->upTarget = up;
    RunFrame();
    const Quaternion leaned = lookAt->get_transform()->get_rotation();
    ExpectNear(Quaternion::op_Multiply(leaned, Vector3{1.0f, 0.0f, 0.0f}), Vector3{0.0f, 0.0f, 1.0f});
    ExpectNear(Quaternion::op_Multiply(leaned, Vector3{0.0f, 1.0f, 0.0f}), Vector3{1.0f, 0.0f, 0.0f});
}

// The correction for the two axes follows every change of either; a pointing axis too short to
// look along says so every frame it is used.
TEST_F(ConstraintTest, TheAxisCorrectionFollowsEveryChangeOfEitherAxis)
{
    OrvexEngine::Transform* target = MakePoint("Target", Vector3{0.0f, 0.0f, 5.0f});
    auto* lookAt = MakeConstraint<Quillomar::LookAtConstraint>("Barrel", Vector3{}, [&](auto* c) { c->target = target; });
    struct Axes
    {
        Vector3 point;
        Vector3 up;
    };
    // One constraint takes the rows in turn, so each must replace the correction of the row
    // before. The third alters the up axis alone and would fail if the correction were renewed
    // just for a new pointing axis. The axes in a row are perpendicular, so both can be met
    // exactly.
    const Axes cases[] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},   // back to the defaults
        {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},   // the up axis alone
        {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (const Axes& axes : cases)
    {
        lookAt->pointAxis = axes.point;
        lookAt->upAxis = axes.up;
        RunFrame();
        const Quaternion r = lookAt->get_transform()->get_rotation();
        ExpectNear(Quaternion::op_Multiply(r, axes.point), Vector3{0.0f, 0.0f, 1.0f});
        ExpectNear(Quaternion::op_Multiply(r, axes.up), Vector3{0.0f, 1.0f, 0.0f});
    }

    LogCapture log;
    // A zero vector has no direction. Three frames must give exactly three messages, so the error
    // is neither logged just once nor twice a frame.
    lookAt->pointAxis = Vector3{};
    RunFrames(3);
    EXPECT_EQ(log.CountOf("Look rotation viewing vector is zero"), 3u) << log.ConsoleText();
}

TEST_F(ConstraintTest, ATransformConstraintMovesOnlyTheComponentsItOutputs)
{
    OrvexEngine::Transform* target = MakePoint("Target", Vector3{5.0f, 7.0f, 9.0f});
    auto* follower = MakeConstraint<Quillomar::TransformConstraint>("Follower", Vector3{1.0f, 2.0f, 3.0f}, [&](auto* c) {
        c->target = target;
        c->outputPositionX = false;
        c->outputPositionZ = false;
    });
    RunFrame();
    ExpectNear(follower->get_transform()->get_position(), Vector3{1.0f, 7.0f, 3.0f});
}

TEST_F(ConstraintTest, RotationAndScaleFollowTheTargetInTheParentsSpace)
{
    OrvexEngine::Transform* parent = MakePoint("Parent", Vector3{});
    parent->set_localScale(Vector3{2.0f, 2.0f, 2.0f});
    OrvexEngine::Transform* target = MakePoint("Target", Vector3{});
    target->set_localScale(Vector3{4.0f, 6.0f, 8.0f});
    target->set_rotation(Quaternion::Euler(10.0f, 40.0f, 0.0f));
    GameObject& object = MakeGameObject("Shield");
    object.SetActive(false);
    // Parented while inactive, so the first application already works in the parent's space.
    KitTest::ManagedTransform(object)->SetParent(parent, false);
    auto* shield = Add<Quillomar::TransformConstraint>(object);
    shield->target = target;
    shield->constrainScale = true;
    shield->constrainRotation = true;
    shield->rotationAxisMask = Quillomar::RotationAxisMask::WorldY;
    object.SetActive(true);
    RunFrame();
    // The parent's scale of 2 is divided out: 4, 6 and 8 become 2, 3 and 4. Of the target's
    // rotation the mask keeps the 40 degrees about y and drops the 10 about x.
    ExpectNear(shield->get_transform()->get_localScale(), Vector3{2.0f, 3.0f, 4.0f});
    ExpectNear(shield->get_transform()->get_eulerAngles(), Vector3{0.0f, 40.0f, 0.0f}, 0.05f);
    // The constraint has applied on enabling and again in the frame, and one probe object served
    // both.
    EXPECT_EQ(CountGameObjectsNamed("Quillomar_ConstraintScaleProbe"), 1);
}

TEST_F(ConstraintTest, ResetToDefaultPutsTheObjectBackOnceTheTargetIsGone)
{
    OrvexEngine::Transform* target = MakePoint("Target", Vector3{5.0f, 7.0f, 9.0f});
    target->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    target->set_localScale(Vector3{3.0f, 3.0f, 3.0f});
    auto* follower = MakeConstraint<Quillomar::TransformConstraint>("Follower", Vector3{}, [&](auto* c) {
        c->target = target;
        c->constrainRotation = true;
        c->constrainScale = true;
        c->noTargetMode = NoTargetMode::ResetToDefault;
    });
    RunFrame();
    ExpectNear(follower->get_transform()->get_position(), Vector3{5.0f, 7.0f, 9.0f});
    // DestroyImmediate takes the target away at once, so the next frame already finds none.
    OrvexEngine::Object::DestroyImmediate(target->get_gameObject());
    RunFrame();
    OrvexEngine::Transform* own = follower->get_transform();
    // The follower also began at the origin, so zero is both its start and its default position.
    ExpectNear(own->get_position(), Vector3{});
    EXPECT_TRUE(Quaternion::op_Equality(own->get_rotation(), Quaternion::get_identity()));
    ExpectNear(own->get_localScale(), Vector3{1.0f, 1.0f, 1.0f});
}

TEST_F(ConstraintTest, ReportErrorLogsEveryFrameAndApplyOnceAppliesOnce)
{
    LogCapture log;
    MakeConstraint<Quillomar::TransformConstraint>("Lost", Vector3{}, [](auto* c) { c->noTargetMode = NoTargetMode::ReportError; });
    RunFrames(2);
    EXPECT_TRUE(log.ContainsSubstring("TransformConstraint on 'Lost'")) << log.ConsoleText();

    OrvexEngine::Transform* target = MakePoint("Target", Vector3{1.0f, 0.0f, 0.0f});
    auto* once = MakeConstraint<Quillomar::TransformConstraint>("Once", Vector3{}, [&](auto* c) {
        c->target = target;
        c->updateMode = Quillomar::ConstraintUpdateMode::ApplyOnce;
    });
    ExpectNear(once->get_transform()->get_position(), Vector3{1.0f, 0.0f, 0.0f});
    target->set_position(Vector3{2.0f, 0.0f, 0.0f});
    RunFrames(2);
    ExpectNear(once->get_transform()->get_position(), Vector3{1.0f, 0.0f, 0.0f});
    // The setter must take a running constraint back to following: one frame later it has moved
    // from 1 to 2.
    once->set_UpdateMode(Quillomar::ConstraintUpdateMode::EveryFrame);
    RunFrame();
    ExpectNear(once->get_transform()->get_position(), Vector3{2.0f, 0.0f, 0.0f});
}

TEST_F(ConstraintTest, TheScriptedTargetIsMadeOnceAndDestroyedWithTheConstraint)
{
    auto* follower = MakeConstraint<Quillomar::TransformConstraint>("Follower", Vector3{1.0f, 1.0f, 1.0f},
                                                                     [](auto* c) { c->noTargetMode = NoTargetMode::UseScriptedTarget; });
    follower->set_scriptedPosition(Vector3{4.0f, 0.0f, 0.0f});
    // The second position moves the object that the first call made, so one exists and the
    // follower ends at 6.
    follower->set_scriptedPosition(Vector3{6.0f, 0.0f, 0.0f});
    EXPECT_EQ(CountGameObjectsNamed("Follower_ScriptedTarget"), 1);
    RunFrame();
    ExpectNear(follower->get_transform()->get_position(), Vector3{6.0f, 0.0f, 0.0f});
    // Removes the component and leaves its object; the frame lets the deferred destruction happen
    // before the count.
    OrvexEngine::Object::Destroy(follower);
    RunFrame();
    EXPECT_EQ(CountGameObjectsNamed("Follower_ScriptedTarget"), 0);

    // The look-at's starts one unit ahead along its pointing axis.
    auto* lookAt = MakeConstraint<Quillomar::LookAtConstraint>("Eye", Vector3{}, [](auto* c) { c->pointAxis = Vector3{1.0f, 0.0f, 0.0f}; });
    // No position was set, so the getter alone gives the start: the origin plus the pointing axis
    // (1, 0, 0).
    ExpectNear(lookAt->get_scriptedPosition(), Vector3{1.0f, 0.0f, 0.0f});
}

TEST_F(ConstraintTest, ASmoothLookAtAtItsOwnPositionKeepsItsRotation)
{
    auto* smooth = MakeConstraint<Quillomar::SmoothLookAtConstraint>("Barrel", Vector3{1.0f, 2.0f, 3.0f});
    smooth->get_transform()->set_rotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    // The target sits exactly on the constraint, so the look vector is zero and gives no direction
    // to turn to. It is assigned after the rotation, so no earlier step toward it could disturb
    // the 30 degrees.
    smooth->target = MakePoint("Target", Vector3{1.0f, 2.0f, 3.0f});
    RunFrames(3);
    EXPECT_NEAR(smooth->get_transform()->get_eulerAngles().y, 30.0f, 1e-3f);
}

// What an overriding GetLookVector gives is followed, not the target; the up target leans the
// object from its own position. A speed this high reaches the look rotation in one frame.
TEST_F(ConstraintTest, ASmoothLookAtFollowsAnOverridingLookVectorAndLeansTowardItsUpTarget)
{
    OrvexEngine::Transform* ahead = MakePoint("Ahead", Vector3{0.0f, 3.0f, 5.0f});
    // From the object at (0, 3, 0) this lies along (4, 0, 0), so the up axis should reach x.
    // Measured from the world origin it would be (4, 3, 0), and the lean would end near (0.8, 0.6,
    // 0) instead.
    OrvexEngine::Transform* up = MakePoint("Up", Vector3{4.0f, 3.0f, 0.0f});
    auto* fixed = MakeConstraint<KitTest::FixedLookAt>("Fixed", Vector3{0.0f, 3.0f, 0.0f}, [&](auto* c) {
        c->target = ahead;
        c->rotationSpeed = 100.0f;
    });
    auto* leaning = MakeConstraint<Quillomar::SmoothLookAtConstraint>("Leaning", Vector3{0.0f, 3.0f, 0.0f}, [&](auto* c) {
        c->target = ahead;
        c->upTarget = up;
        c->rotationSpeed = 100.0f;
    });
    RunFrame();
    const Quaternion f = fixed->get_transform()->get_rotation();
    // The target lies along z, so facing x shows that the overridden vector was used.
    ExpectNear(Quaternion::op_Multiply(f, Vector3{0.0f, 0.0f, 1.0f}), Vector3{1.0f, 0.0f, 0.0f});
    ExpectNear(Quaternion::op_Multiply(f, Vector3{0.0f, 1.0f, 0.0f}), Vector3{0.0f, 1.0f, 0.0f});
    const Quaternion l = leaning->get_transform()->get_rotation();
    ExpectNear(Quaternion::op_Multiply(l, Vector3{0.0f, 0.0f, 1.0f}), Vector3{0.0f, 0.0f, 1.0f});
    ExpectNear(Quaternion::op_Multiply(l, Vector3{0.0f, 1.0f, 0.0f}), Vector3{1.0f, 0.0f, 0.0f});
}

TEST_F(ConstraintTest, ConstantAngleTurnsAtMostItsSpeedInDegreesPerFrame)
{
    auto* smooth = MakeConstraint<Quillomar::SmoothLookAtConstraint>("Barrel", Vector3{}, [&](auto* c) {
        c->rotationInterpolation = RotationInterpolation::ConstantAngle;
        c->rotationSpeed = 90.0f;
    });
    // Assigned after waking, so enabling takes no step toward it. It is 180 degrees away: the 0.5
    // s frame turns 90 and the 0.01 s frame the other 90, whatever their length.
    smooth->target = MakePoint("Behind", Vector3{0.0f, 0.0f, -5.0f});
    RunFrame(0.5);
    EXPECT_NEAR(Quaternion::Angle(smooth->get_transform()->get_rotation(), Quaternion::get_identity()), 90.0f, 0.05f);
    RunFrame(0.01);
    EXPECT_NEAR(Quaternion::Angle(smooth->get_transform()->get_rotation(), Quaternion::get_identity()), 180.0f, 0.05f);
}

// Linear closes a fixed share a frame; the damped smoothing follows the time, not the frames.
TEST_F(ConstraintTest, LinearEasingCountsFramesWhileSmoothDampCountsTime)
{
    struct Case
    {
        Quillomar::PositionInterpolation interpolation;
        int frames;
        double seconds;
    };
    // Each runs 1.1 s: its first step as it is enabled, in a frame of the same length.
    const Case cases[] = {
        {Quillomar::PositionInterpolation::Linear, 10, 0.1},
        {Quillomar::PositionInterpolation::Linear, 21, 0.05},
        {Quillomar::PositionInterpolation::SmoothDamp, 10, 0.1},
        {Quillomar::PositionInterpolation::SmoothDamp, 21, 0.05},
    };
    float reached[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        // The step taken on enabling uses the time of the latest frame, so one of this case's
        // length comes first; otherwise it would carry the previous case's.
        RunFrame(cases[i].seconds);
        OrvexEngine::Transform* target = MakePoint("Target", Vector3{10.0f, 0.0f, 0.0f});
        auto* follower = MakeConstraint<Quillomar::SmoothTransformConstraint>("Follower", Vector3{}, [&](auto* c) {
            c->target = target;
            c->positionInterpolation = cases[i].interpolation;
            c->positionSpeed = cases[i].interpolation == Quillomar::PositionInterpolation::Linear ? 0.1f : 0.5f;
        });
        RunFrames(cases[i].frames, cases[i].seconds);
        reached[i] = follower->get_transform()->get_position().x;
        OrvexEngine::Object::DestroyImmediate(follower->get_gameObject());
        OrvexEngine::Object::DestroyImmediate(target->get_gameObject());
    }
    // Ten frames and the step on enabling make 11 steps, each leaving 0.9 of the distance: about
    // 6.86 of 10.
    EXPECT_NEAR(reached[0], 10.0f * (1.0f - std::pow(0.9f, 11.0f)), 1e-3f);
    // The same 1.1 s in 22 shorter steps reaches about 9.02, since Linear goes by steps.
    EXPECT_NEAR(reached[1], 10.0f * (1.0f - std::pow(0.9f, 22.0f)), 1e-3f);
    // The two runs match to 0.1, not exactly, as the damping is still worked out in steps.
    EXPECT_NEAR(reached[2], reached[3], 0.1f);
    // Keeps the comparison above from passing with two followers that hardly moved.
    EXPECT_GT(reached[2], 5.0f);
}
}
