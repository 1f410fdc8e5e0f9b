/*
 * Tests how an Animator moves through frames: its update modes, its culling modes, and its binding
 * when controllers, clips, renderers or the animator itself change. Most cases build a
 * OneStateAnimatorScene, load it, drive it with AnimatorFrameLoop and compare the child's x with
 * the value the clip has at that time. The frame loop belongs to the fixture and the scene to the
 * test body, so the loop is built first and outlives the scene. Several cases first move the child
 * to x = 5, a value the clip cannot produce, to tell whether the animator wrote the transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Module/KinetraAnimation.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/RendererAnimationBinding.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra::animation;

namespace
{
constexpr float kTolerance = 1e-5f;

// The clip moves x from 0 to 1 over its looping second.
float ClipX(double time) { return float(time - std::floor(time)); }

// Distance on the loop: at the loop's end 1 and 0 are the same pose.
::testing::AssertionResult OnLoopNear(float actual, float expected)
{
    // Meant for values from 0 to 1. With 0.999999 against 0 the distance is 0.999999, but the way
    // round the loop is 0.000001, which passes. Frame 10 of a 0.1 s run needs this, as ten
    // additions of 0.1 end just below 1 while the animator's own time may already have wrapped to
    // 0.
    const float distance = std::fabs(actual - expected);
    if (std::min(distance, 1.0f - distance) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "x " << actual << " where the clip gives " << expected;
}

// The parameter goes straight to the frame loop, so each test of this fixture runs once for each
// value listed in the instantiation, and its expectations must hold for all of them.
class AnimatorRoadTest : public ::testing::TestWithParam<int>
{
protected:
    AnimatorFrameLoop m_Loop{GetParam()};
};

TEST_P(AnimatorRoadTest, NormalUpdatesFollowTheClipAtTheAccumulatedTime)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal);
    scene.Load();
    ASSERT_TRUE(scene.animator->IsBound());
    double time = 0.0;
    // Fourteen frames of 0.1 s carry the clip past its loop end at 1 s, so the last frame expects
    // x near 0.4 in the second round.
    for (int frame = 1; frame <= 14; ++frame)
    {
        m_Loop.Frame(0.1);
        time += 0.1;
        ASSERT_TRUE(OnLoopNear(scene.ChildX(), ClipX(time))) << "frame " << frame;
    }
}

TEST_P(AnimatorRoadTest, PhysicsUpdatesFollowTheFixedSteps)
{
    m_Loop.Time().SetFixedDeltaTime(0.02f);
    OneStateAnimatorScene scene(kAnimatorUpdateAnimatePhysics);
    scene.Load();
    for (int frame = 1; frame <= 12; ++frame)
    {
        m_Loop.Frame(0.1);
        // The pose is compared at the animator's own time, and that time is then checked against
        // the frame count. The first check alone would also pass for an animator that ran too few
        // steps.
        ASSERT_TRUE(OnLoopNear(scene.ChildX(), ClipX(scene.animator->GetTime()))) << "frame " << frame;
        // A frame of 0.1 s holds 0.1 / 0.02 = 5 steps. The 1e-4 margin is far smaller than one
        // step, so a missing or extra step fails.
        ASSERT_NEAR(scene.animator->GetTime(), 0.1 * frame, 1e-4) << "five fixed steps a frame";
    }
}

TEST_P(AnimatorRoadTest, UnscaledUpdatesAdvanceWhileTimeStandsStill)
{
    // With the scale at 0, scaled time gives the animator nothing to advance by, so the x of about
    // 0.6 expected at frame 6 can come only from unscaled time.
    m_Loop.Time().SetTimeScale(0.0f);
    OneStateAnimatorScene scene(kAnimatorUpdateUnscaledTime);
    scene.Load();
    double time = 0.0;
    for (int frame = 1; frame <= 6; ++frame)
    {
        m_Loop.Frame(0.1);
        time += 0.1;
        ASSERT_TRUE(OnLoopNear(scene.ChildX(), ClipX(time))) << "frame " << frame;
    }
    m_Loop.Time().SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Workers, AnimatorRoadTest, ::testing::Values(0, 1, 7));

class AnimatorCullingTest : public ::testing::Test
{
protected:
    CullingTestRenderer* AddRenderer(GameObject& gameObject)
    {
        std::string error;
        return static_cast<CullingTestRenderer*>(AddComponent(gameObject, CullingTestRenderer::kClassID, &error));
    }
    AnimatorControllerPlayable& Controller(OneStateAnimatorScene& scene)
    {
        return *scene.animator->GetControllerPlayable();
    }
    // Reads layer 0. The check is an EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value. The clip lasts one second, so normalized time equals seconds played.
    float StateTime(OneStateAnimatorScene& scene)
    {
        AnimatorStateInfo info;
        EXPECT_TRUE(Controller(scene).GetStateInfo(0, kCurrentAnimatorState, info));
        return info.m_NormalizedTime;
    }

    AnimatorFrameLoop m_Loop{1};
};

TEST_F(AnimatorCullingTest, WithoutRenderersACullingAnimatorIsInvisibleFromTheStart)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal, kAnimatorCullCompletely);
    scene.Load();
    EXPECT_FALSE(scene.animator->IsVisible());
    // The second scene differs only in its culling mode, so the mode and not the lack of renderers
    // decides the result.
    OneStateAnimatorScene always(kAnimatorUpdateNormal, kAnimatorCullAlwaysAnimate);
    always.Load();
    EXPECT_TRUE(always.animator->IsVisible());
}

TEST_F(AnimatorCullingTest, CompleteCullingRunsNothingUntilTheRendererIsSeenAndThenCatchesUpAtOnce)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal, kAnimatorCullCompletely);
    // The renderer is added before Load, so the animator has to find it while loading;
    // AddingARendererWatchesIt covers one that comes later.
    CullingTestRenderer* renderer = AddRenderer(*scene.child->GetGameObject());
    scene.child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    scene.Load();
    ASSERT_EQ(scene.animator->GetWatchedRenderers().size(), 1u);
    for (int frame = 0; frame < 3; ++frame)
        m_Loop.Frame(0.1);
    // Exact equality is right here: the value must be the very one set above, not one close to it.
    EXPECT_EQ(scene.ChildX(), 5.0f) << "neither batch ran";

    // No frame runs between this call and the checks below, so the evaluation and the write must
    // happen inside the visibility change itself.
    renderer->SetSeen(true);
    EXPECT_TRUE(scene.animator->IsVisible());
    EXPECT_NEAR(scene.ChildX(), ClipX(scene.animator->GetTime()), kTolerance) << "evaluated and written at once";
    // Rules out the 5 set at the start, which shows that the transform really was written.
    EXPECT_LT(scene.ChildX(), 1.0f);
    m_Loop.Frame(0.1);
    EXPECT_NEAR(scene.ChildX(), ClipX(scene.animator->GetTime()), kTolerance);
}

TEST_F(AnimatorCullingTest, TransformCullingKeepsTheStateMachineGoingButWritesNothing)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal, kAnimatorCullUpdateTransforms);
    AddRenderer(*scene.child->GetGameObject());
    scene.child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    scene.Load();
    for (int frame = 0; frame < 3; ++frame)
        m_Loop.Frame(0.1);
    EXPECT_EQ(scene.ChildX(), 5.0f);
    // Three frames of 0.1 s bring the state to about 0.3. The bound of 0.2 leaves room for
    // rounding and still fails if the state machine stood still.
    EXPECT_GT(StateTime(scene), 0.2f);
}

TEST_F(AnimatorCullingTest, ADeletedWatchedRendererLeavesTheListAndTheAnimatorTurnsInvisible)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal, kAnimatorCullCompletely);
    CullingTestRenderer* renderer = AddRenderer(*scene.child->GetGameObject());
    scene.Load();
    m_Loop.Frame(0.1);
    renderer->SetSeen(true);
    // Visibility is asserted first, so that the invisible result below can come only from deleting
    // the renderer.
    ASSERT_TRUE(scene.animator->IsVisible());
    DestroyObjectImmediate(renderer, true);
    EXPECT_TRUE(scene.animator->GetWatchedRenderers().empty());
    EXPECT_FALSE(scene.animator->IsVisible());
}

TEST_F(AnimatorCullingTest, AddingARendererWatchesIt)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal, kAnimatorCullCompletely);
    scene.Load();
    EXPECT_TRUE(scene.animator->GetWatchedRenderers().empty());
    // Added after Load, and on the root instead of the child, so the list has to be updated by the
    // arrival of the component.
    CullingTestRenderer* renderer = AddRenderer(*scene.root);
    ASSERT_EQ(scene.animator->GetWatchedRenderers().size(), 1u);
    EXPECT_EQ(scene.animator->GetWatchedRenderers()[0], renderer->GetInstanceID());
}

// Shared by the tests of binding, disabling, triggers and root motion below, and the base of the
// material property fixture.
class AnimatorLifecycleTest : public ::testing::Test
{
protected:
    AnimatorFrameLoop m_Loop{1};
};

TEST_F(AnimatorLifecycleTest, AChangedControllerUnbindsAndTheNextUpdateRebindsBeforeEvaluating)
{
    OneStateAnimatorScene scene;
    scene.Load();
    m_Loop.Frame(0.1);
    MessageData none;
    scene.root->SendMessageToComponents(kOnDidModifyAnimatorController, none);
    EXPECT_FALSE(scene.animator->IsBound());
    // Set while the animator is unbound. One frame later x must be below 1, so rebinding,
    // evaluating and writing all have to happen within that frame.
    scene.child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    m_Loop.Frame(0.1);
    EXPECT_TRUE(scene.animator->IsBound());
    EXPECT_LT(scene.ChildX(), 1.0f) << "written after the rebind";
}

TEST_F(AnimatorLifecycleTest, ADisabledAnimatorIsNotUpdated)
{
    OneStateAnimatorScene scene;
    scene.Load();
    // One frame runs while the animator is enabled, so the checks below see an animator that was
    // stopped, not one that never started.
    m_Loop.Frame(0.1);
    scene.animator->SetEnabled(false);
    scene.child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    for (int frame = 0; frame < 3; ++frame)
        m_Loop.Frame(0.1);
    EXPECT_EQ(scene.ChildX(), 5.0f);
    EXPECT_EQ(scene.animator->GetRecord(), nullptr) << "disabling stops the player record";
}

}  // namespace

namespace
{
// An inner animator on the child drives the same transform the outer one does (its own).
TEST_F(AnimatorLifecycleTest, NestedAnimatorsThatShareATransformAreWrittenOneAfterAnother)
{
    OneStateAnimatorScene outer;
    std::string error;
    auto* inner = static_cast<Animator*>(AddComponent(*outer.child->GetGameObject(), Animator::kClassID, &error));
    // The empty path means the inner animator's own transform, which is the same child that the
    // outer clip moves.
    const GenericBinding own = PositionBinding("");
    AnimationClip* clip = NewDenseClip({{own, {0.0f, 2.0f}}, {own, {0.0f, 0.0f}}, {own, {0.0f, 0.0f}}}, 1.0f, true);
    TestControllerBuilder builder;
    builder.AddClip(clip);
    builder.AddState(1, 0, true);
    AnimatorController* controller = builder.Finish();
    inner->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
    inner->AfterLoad(kAfterLoadFromFile);
    // Both animators must be loaded before sharing is checked, since it takes two bindings to the
    // same transform.
    outer.Load();
    ASSERT_TRUE(inner->IsBound());
    EXPECT_TRUE(outer.animator->SharesTransforms());
    EXPECT_TRUE(inner->SharesTransforms());
    m_Loop.Frame(0.1);
    const float x = outer.ChildX();
    // After 0.1 s the outer clip gives x = 0.1 and the inner one, at twice the speed, 0.2. Either
    // may write last, so both results pass, but a mixture of the two does not.
    EXPECT_TRUE(std::fabs(x - 0.1f) < kTolerance || std::fabs(x - 0.2f) < kTolerance) << x;
    // The inner animator goes before the controller and clip it plays.
    DestroyObjectImmediate(inner, true);
    DestroyTestObject(controller);
    DestroyTestObject(clip);
}
}  // namespace

namespace
{
// As the managed trigger calls report them: the status through the parameter messages.
int32_t SetTriggerFromScript(Animator& animator, const char* name)
{
    // Status 1 means the trigger was set; any other status is passed on to the reporting call,
    // which decides whether there is something to log.
    const int32_t status = animator.SetTrigger(Animator::StringToHash(name));
    if (status != 1)
        Animator::ReportParameterError(status, name);
    return status;
}

TEST_F(AnimatorLifecycleTest, TriggerMessagesNameTheParameter)
{
    OneStateAnimatorScene scene(kAnimatorUpdateNormal, kAnimatorCullAlwaysAnimate, true);
    scene.Load();
    struct Case
    {
        const char* name;
        int32_t status;
        const char* message;
    };
    const Case cases[] = {
        {"Jump", 1, nullptr},
        {"x", 4, "Parameter 'x' does not exist."},
        {"Curve", 16, "Parameter 'Curve' is controlled by a curve."},
        {"Speed", 2, "Parameter type 'Speed' does not match."},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the messages of one name from counting for the next.
        LogCapture log;
        EXPECT_EQ(SetTriggerFromScript(*scene.animator, c.name), c.status) << c.name;
        if (c.message == nullptr)
            EXPECT_EQ(log.Count(), 0u) << c.name;
        else
            EXPECT_TRUE(log.Contains(c.message, kLogTypeWarning)) << c.name;
    }
    // Starts at -1 so that the 0 expected below must have been written by GetFloat.
    float speed = -1.0f;
    EXPECT_EQ(scene.animator->GetControllerPlayable()->GetFloat(uint32_t(Animator::StringToHash("Speed")), speed), 1);
    EXPECT_EQ(speed, 0.0f) << "a refused trigger changes nothing";

    // Capturing starts before the scene is built, so a message logged while loading without a
    // controller would fail the test too.
    LogCapture quiet;
    OneStateAnimatorScene empty;
    empty.animator->SetControllerReference(PPtr<RuntimeAnimatorController>());
    empty.Load();
    // Status 64 is not 1, so the helper does call the reporting function, which must stay silent
    // for it.
    EXPECT_EQ(SetTriggerFromScript(*empty.animator, "Jump"), 64);
    EXPECT_EQ(quiet.Count(), 0u) << "an animator without a controller reports nothing";
}
}  // namespace

namespace
{
TEST_F(AnimatorLifecycleTest, MovingTheAnimatedRootUpdatesTheAnimatorsRoot)
{
    OneStateAnimatorScene scene;
    scene.Load();
    Transform& root = *GetTransformOf(*scene.root);
    root.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    root.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    // Delivers the pending transform changes. No frame runs in this test, so the root state must
    // be updated by the change notification alone.
    Transform::FlushPendingChanges(root);
    const AnimatorRootState& state = scene.animator->GetRootState();
    EXPECT_EQ(state.position.x, 1.0f);
    EXPECT_EQ(state.position.z, 3.0f);
    EXPECT_EQ(state.scale.y, 2.0f);
}
}  // namespace

namespace
{
// A clip on the animator's own transform: position x 2t and scale 1 + t over a looping second.
// The assets outlive the scene that plays them.
class AnimatedRootScene
{
public:
    // Replaces the scene's controller and sets root motion before Load, so the first binding is
    // already made with both in place.
    explicit AnimatedRootScene(bool applyRootMotion)
    {
        const GenericBinding position = PositionBinding("");
        const GenericBinding scale = ScaleBinding("");
        m_Assets.clip = NewDenseClip({{position, {0.0f, 2.0f}},
                                      {position, {0.0f, 0.0f}},
                                      {position, {0.0f, 0.0f}},
                                      {scale, {1.0f, 2.0f}},
                                      {scale, {1.0f, 2.0f}},
                                      {scale, {1.0f, 2.0f}}},
                                     1.0f, true);
        TestControllerBuilder builder;
        builder.AddClip(m_Assets.clip);
        builder.AddState(1, 0, true);
        m_Assets.controller = builder.Finish();
        scene.animator->SetControllerReference(PPtr<RuntimeAnimatorController>(m_Assets.controller));
        scene.animator->SetApplyRootMotion(applyRootMotion);
        scene.Load();
    }

    Transform& Root() const { return *GetTransformOf(*scene.root); }

private:
    // Frees the assets from a member's destructor. Done in the destructor of AnimatedRootScene,
    // the cleanup would run before the scene member is destroyed and take the clip away from an
    // animator still using it.
    struct Assets
    {
        AnimationClip* clip = nullptr;
        AnimatorController* controller = nullptr;
        ~Assets()
        {
            DestroyTestObject(controller);
            DestroyTestObject(clip);
        }
    };
    // Declared before scene because members are destroyed in reverse order: the scene goes first,
    // then the assets.
    Assets m_Assets;

public:
    OneStateAnimatorScene scene;
};

TEST_F(AnimatorLifecycleTest, WithoutRootMotionTheAnimatorsOwnTransformTakesItsCurves)
{
    AnimatedRootScene animated(false);
    ASSERT_TRUE(animated.scene.animator->IsBound());
    // A quarter of the second gives position x = 2 * 0.25 = 0.5 and scale 1 + 0.25 = 1.25.
    m_Loop.Frame(0.25);
    EXPECT_NEAR(animated.Root().GetLocalPosition().x, 0.5f, kTolerance);
    EXPECT_NEAR(animated.Root().GetLocalScale().y, 1.25f, kTolerance);
    EXPECT_NEAR(animated.scene.animator->GetRootState().position.x, 0.5f, kTolerance)
        << "the root is read back after it is written";
}

TEST_F(AnimatorLifecycleTest, WithRootMotionOnlyTheRootScaleIsWrittenFromCurves)
{
    AnimatedRootScene animated(true);
    // The clip would put x at 0.5 after this frame, so a position still at 7 shows that the curve
    // was not applied.
    animated.Root().SetLocalPosition(Vector3f(7.0f, 0.0f, 0.0f));
    Transform::FlushPendingChanges(animated.Root());
    m_Loop.Frame(0.25);
    EXPECT_NEAR(animated.Root().GetLocalPosition().x, 7.0f, kTolerance) << "root motion owns the position";
    EXPECT_NEAR(animated.Root().GetLocalScale().x, 1.25f, kTolerance);
}
}  // namespace

namespace
{
TEST_F(AnimatorLifecycleTest, AChangedOrDestroyedControllerReachesItsAnimators)
{
    OneStateAnimatorScene scene;
    scene.Load();
    m_Loop.Frame(0.1);
    // Sends the change through the controller itself, where the earlier rebind test sends the
    // message to the animator's game object.
    scene.controller->NotifyUsers();
    EXPECT_FALSE(scene.animator->IsBound()) << "the controller's change message unbinds";
    m_Loop.Frame(0.1);
    ASSERT_TRUE(scene.animator->IsBound());

    DestroyTestObject(scene.controller);
    // Cleared so that the scene does not keep a pointer to the destroyed controller.
    scene.controller = nullptr;
    EXPECT_FALSE(scene.animator->IsBound()) << "nothing of the destroyed controller is kept";
    scene.child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    // Two frames give the animator more than one chance to rebind. It must stay unbound and leave
    // the child at 5.
    m_Loop.Frame(0.1);
    m_Loop.Frame(0.1);
    EXPECT_FALSE(scene.animator->IsBound());
    EXPECT_EQ(scene.ChildX(), 5.0f);
}
}  // namespace

namespace
{
// Passes by reaching its end: a read of the destroyed clip would show up as a crash or in a memory
// checker, not as a wrong value.
TEST_F(AnimatorLifecycleTest, ADestroyedClipLeavesNothingToReadBehind)
{
    OneStateAnimatorScene scene;
    scene.Load();
    m_Loop.Frame(0.1);
    DestroyTestObject(scene.clip);
    scene.clip = nullptr;
    for (int frame = 0; frame < 3; ++frame)
        m_Loop.Frame(0.1);
    SUCCEED() << "frames after the clip went ran without reading it";
}
}  // namespace

namespace
{
// Material-property curves on a renderer of the child, through the renderers' custom binding
// as the module registers it at start-up.
class AnimatorMaterialPropertyTest : public AnimatorLifecycleTest
{
protected:
    AnimatorMaterialPropertyTest()
    {
        // The interface points at a member of the fixture, so the destructor must reset it to null
        // before m_Module is destroyed.
        SetAnimationInterface(&m_Module);
        RegisterRendererAnimationBindings();
    }
    ~AnimatorMaterialPropertyTest() override
    {
        // Undoes the setup in reverse order: the two custom bindings are unregistered first, then
        // the renderer bindings are cleaned up, and the interface goes last.
        GetAnimationBindingCache()->RegisterCustomBinding(Renderer::kClassID, kRendererMaterialSlotBindingType, nullptr);
        GetAnimationBindingCache()->RegisterCustomBinding(Renderer::kClassID, kRendererMaterialPropertyBindingType,
                                                          nullptr);
        CleanupRendererAnimationBindings();
        SetAnimationInterface(nullptr);
    }

    KinetraAnimation m_Module;
};

TEST_F(AnimatorMaterialPropertyTest, ADeactivatedAnimatorClearsThePropertiesItAnimatedOnRenderers)
{
    OneStateAnimatorScene scene;
    std::string error;
    auto* renderer = static_cast<CullingTestRenderer*>(
        AddComponent(*scene.child->GetGameObject(), CullingTestRenderer::kClassID, &error));
    // Borrows the path hash of "Child" from the position helper. The class and custom type are
    // then replaced, and MakeBindingFromName completes the binding from the property name.
    GenericBinding glossiness = PositionBinding("Child");
    glossiness.classID = Renderer::kClassID;
    glossiness.customType = uint8_t(kRendererMaterialPropertyBindingType);
    ASSERT_TRUE(RendererMaterialAnimationBinding().MakeBindingFromName("material._Glossiness", false, glossiness));
    AnimationClip* clip = NewDenseClip({{glossiness, {0.0f, 1.0f}}}, 1.0f, true);
    TestControllerBuilder builder;
    builder.AddClip(clip);
    builder.AddState(1, 0, true);
    AnimatorController* controller = builder.Finish();
    scene.animator->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
    scene.Load();
    m_Loop.Frame(0.1);
    const FastPropertyName name("_Glossiness");
    // FindFloat gives a negative result for a property the sheet does not hold, so this check and
    // the one after deactivation test its presence, not its value.
    EXPECT_GE(renderer->GetOrCreatePropertySheet().FindFloat(name), 0) << "the curve wrote the property";

    scene.root->SetActive(false);
    EXPECT_LT(renderer->GetOrCreatePropertySheet().FindFloat(name), 0) << "deactivation cleared it";
    // Both assets were made by this test, so it destroys them itself, the controller before the
    // clip it refers to.
    DestroyTestObject(controller);
    DestroyTestObject(clip);
}
}  // namespace
