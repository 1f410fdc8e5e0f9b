/*
 * Checks an animation clip as an object: its answers before and after it has a baked clip, the
 * messages it sends to linked users, its test for human motion, and the warning raised by curve
 * compression. Clips and users come from test helpers and are destroyed by the fixture, apart from
 * the clip whose destruction is under test. Users record the messages they hear, and log output is
 * caught both by a capture object and by a final hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Tests/Support/LogCapture.h"

using kinetra::animation::ClipMuscleConstant;

namespace
{

FloatCurve AnimatorCurve(const char* attribute)
{
    FloatCurve curve;
    curve.attribute = attribute;
    curve.classID = 95;
    return curve;
}

// Gives two keys one second apart, so a start of -2 yields keys at -2 and -1, and a start of 0
// yields keys at 0 and 1.
QuaternionCurve RotationCurveFrom(float firstTime)
{
    QuaternionCurve rotation;
    for (float time : {firstTime, firstTime + 1.0f})
    {
        QuaternionKeyframe key;
        key.time = time;
        rotation.curve.m_Curve.push_back(key);
    }
    return rotation;
}

struct FinalLogEntry
{
    std::string text;
    LogMode mode;
    int instanceID;
};
// The hook is a plain function pointer without a context argument, so its entries have to be
// collected in a global.
std::vector<FinalLogEntry> gFinalEntries;
void RecordFinalEntry(const char* text, int, const char*, int, LogMode mode, int instanceID, int, int64_t)
{
    gFinalEntries.push_back({text, mode, instanceID});
}
}  // namespace

class AnimationClipObjectTest : public testing::Test
{
protected:
    ~AnimationClipObjectTest() override
    {
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }
    AnimationClip* Clip()
    {
        AnimationClip* clip = NewTestClip();
        m_Objects.push_back(clip);
        return clip;
    }
    MotionUserStandIn* User()
    {
        MotionUserStandIn* user = NewMotionUser();
        m_Objects.push_back(user);
        return user;
    }
    std::vector<Object*> m_Objects;
};

TEST_F(AnimationClipObjectTest, ANewClipAnswersWithoutABakedClip)
{
    // Without a baked clip, length, speeds and looping fall back to zero or false instead of
    // needing a null check by the caller.
    AnimationClip* clip = Clip();
    EXPECT_EQ(clip->GetLength(), 0.0f);
    const Vector3f speed = clip->GetAverageSpeed();
    EXPECT_EQ(speed.x, 0.0f);
    EXPECT_EQ(speed.y, 0.0f);
    EXPECT_EQ(speed.z, 0.0f);
    EXPECT_EQ(clip->GetApparentSpeed(), 0.0f);
    EXPECT_FALSE(clip->IsLooping());
    EXPECT_FALSE(clip->IsLegacy());
    EXPECT_FALSE(clip->IsHumanMotion());
    EXPECT_EQ(clip->GetSampleRate(), 60.0f);
    EXPECT_EQ(clip->GetWrapMode(), 0);
    EXPECT_TRUE(clip->GetUseHighQualityCurve());
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    // Asked for its clips, a single clip answers with a list holding just itself.
    ASSERT_EQ(clip->GetAnimationClips().size(), 1u);
    EXPECT_EQ(clip->GetAnimationClips()[0].GetInstanceID(), clip->GetInstanceID());
}

TEST_F(AnimationClipObjectTest, RenamingTellsTheUsersOnlyWhenTheNameChanges)
{
    AnimationClip* clip = Clip();
    // Named before the user is linked, so the first rename is not heard and the next call repeats
    // an unchanged name.
    clip->SetName("Walk");
    MotionUserStandIn* user = User();
    clip->LinkUser(user->links);
    clip->SetName("Walk");
    EXPECT_TRUE(user->heard.empty());
    clip->SetName("Run");
    EXPECT_EQ(user->heard, std::vector<std::string>{"OnDidModifyMotion"});
    EXPECT_STREQ(clip->GetName(), "Run");
}

TEST_F(AnimationClipObjectTest, DestroyingAClipTellsEveryUserLastLinkedFirstAndUnlinksThem)
{
    // Created directly and not through the fixture's Clip(), because the test destroys it and the
    // fixture would otherwise destroy it a second time.
    AnimationClip* clip = NewTestClip();
    MotionUserStandIn* first = User();
    MotionUserStandIn* second = User();
    clip->LinkUser(first->links);
    clip->LinkUser(second->links);
    AnimationClipAttachedNode node;
    clip->AttachNode(node);
    // The hearing order is shared by all users, so entries from earlier tests have to be dropped
    // first.
    MotionUserStandIn::HearingOrder().clear();

    DestroyTestObject(clip);

    EXPECT_EQ(MotionUserStandIn::HearingOrder(), (std::vector<MotionUserStandIn*>{second, first}));
    EXPECT_EQ(first->heard, std::vector<std::string>{"OnDidDeleteMotion"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"OnDidDeleteMotion"});
    EXPECT_EQ(first->links.Count(), 0u);
    EXPECT_EQ(second->links.Count(), 0u);
    // An attached node is not a user and hears nothing, but it must be unhooked too, or its
    // neighbours would point into the destroyed clip.
    EXPECT_EQ(node.next, nullptr);
    EXPECT_EQ(node.previous, nullptr);
}

TEST_F(AnimationClipObjectTest, AfterLoadTellsTheUsersTheMotionChanged)
{
    AnimationClip* clip = Clip();
    MotionUserStandIn* user = User();
    clip->LinkUser(user->links);
    clip->AfterLoad(0);
    EXPECT_EQ(user->heard, std::vector<std::string>{"OnDidModifyMotion"});
}

TEST_F(AnimationClipObjectTest, OnlyHumanoidCurvesBeyondTheRootOrAnimatorBindingsMakeAHumanMotion)
{
    struct Case
    {
        std::vector<const char*> animatorCurves;
        bool animatorBinding;
        bool human;
    };
    // Root curves such as RootT.x and MotionQ.w do not make a clip human, not even together. One
    // body or finger muscle does, while m_Weight is no humanoid name. The last case has no curves
    // and relies on a class 95 binding alone.
    const Case cases[] = {
        {{"RootT.x"}, false, false},
        {{"MotionQ.w", "RootQ.y"}, false, false},
        {{"Spine Front-Back"}, false, true},
        {{"LeftHand.Thumb.1 Stretched"}, false, true},
        {{"m_Weight"}, false, false},
        {{}, true, true},
    };
    for (const Case& c : cases)
    {
        AnimationClip* clip = Clip();
        for (const char* attribute : c.animatorCurves)
            clip->GetFloatCurves().push_back(AnimatorCurve(attribute));
        if (c.animatorBinding)
        {
            // The binding case also gets a baked clip, so the answer is drawn from a clip that has
            // both.
            clip->GetOrCreateMuscleClip();
            GenericBinding binding;
            binding.classID = 95;
            clip->GetGenericBindings().push_back(binding);
        }
        // The case without curves has no first name to print, so the message must not index into
        // the empty list.
        EXPECT_EQ(clip->IsHumanMotion(), c.human) << (c.animatorCurves.empty() ? "binding" : c.animatorCurves[0]);
    }
    // A muscle name on another component's curve is a plain property.
    AnimationClip* clip = Clip();
    FloatCurve other = AnimatorCurve("Spine Front-Back");
    other.classID = 114;
    clip->GetFloatCurves().push_back(other);
    EXPECT_FALSE(clip->IsHumanMotion());
}

TEST_F(AnimationClipObjectTest, ABakedClipOfStoredSizeZeroIsNotHandedOutButStillAnswersItsLength)
{
    AnimationClip* clip = Clip();
    ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
    ASSERT_NE(constant, nullptr);
    // The length is stop minus start, 2.5 - 0.5 = 2.0, and not the stop time itself.
    constant->m_StartTime = 0.5f;
    constant->m_StopTime = 2.5f;
    constant->m_LoopTime = true;
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    EXPECT_EQ(clip->GetLength(), 2.0f);
    EXPECT_TRUE(clip->IsLooping());
    // The same constant is set again with a size that is not zero, so the size alone makes the
    // clip hand it out.
    clip->SetMuscleClip(constant, 64);
    EXPECT_EQ(clip->GetMuscleClip(), constant);
}

TEST_F(AnimationClipObjectTest, TheApparentSpeedGrowsWithTheTurningSpeed)
{
    AnimationClip* clip = Clip();
    ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
    // The vector (3, 4, 0) has length 5, and times the turning speed of 2 that gives the expected
    // 10. The fourth component is set to 9 so that the result would differ if it were counted.
    constant->m_AverageSpeed = kinetra::math::float4(3.0f, 4.0f, 0.0f, 9.0f);
    constant->m_AverageAngularSpeed = 2.0f;
    EXPECT_EQ(clip->GetApparentSpeed(), 10.0f);
    EXPECT_EQ(clip->GetAverageAngularSpeed(), 2.0f);
    EXPECT_EQ(clip->GetAverageSpeed().y, 4.0f);
}

TEST_F(AnimationClipObjectTest, CompressingCurvesWithNegativeFirstKeysWarnsOnceWithTheClipAsContext)
{
    AnimationClip* clip = Clip();
    clip->SetName("Jump");
    // Two of the three curves start before zero, so a warning per curve would be counted twice
    // below.
    for (float first : {-1.0f, -2.0f, 0.0f})
        clip->GetRotationCurves().push_back(RotationCurveFrom(first));

    LogCapture capture;
    gFinalEntries.clear();
    SetLogFinalHook(&RecordFinalEntry);
    CompressedRotationCurves compressed;
    clip->CompressRotationCurves(compressed);
    // The hook is removed before the checks, because a failing ASSERT returns at once and would
    // leave it installed for later tests.
    SetLogFinalHook(nullptr);

    const std::string expected =
        "Animation Clip Jump contains negative time keys. This may cause your animation to look wrong, as negative "
        "time keys are not supported in compressed animation clips!";
    EXPECT_EQ(capture.CountOf(expected), 1u);
    EXPECT_TRUE(capture.Contains(expected, kLogTypeLog));
    // Has to hold before the entry is indexed, hence ASSERT and not EXPECT.
    ASSERT_EQ(gFinalEntries.size(), 1u);
    EXPECT_EQ(gFinalEntries[0].instanceID, clip->GetInstanceID());
    EXPECT_EQ(gFinalEntries[0].mode, kLogModeLog);
    ASSERT_EQ(compressed.size(), 3u);
    // The curve that starts at zero keeps both of its keys.
    EXPECT_EQ(compressed[2].curve.m_Times.m_NumItems, 2u);
}

TEST_F(AnimationClipObjectTest, TheRuntimeReachesAClipsUsersBakedClipAndLengthThroughItsServices)
{
    kinetra::animation::AnimationRuntimeServices* services = kinetra::animation::GetAnimationRuntimeServices();
    ASSERT_NE(services, nullptr);
    AnimationClip* clip = Clip();
    EXPECT_EQ(services->GetClipUserList(*clip), &clip->GetUsers());
    // The services follow the clip's own rule and give null until a baked clip with a stored size
    // is set.
    EXPECT_EQ(services->GetClipMuscleConstant(*clip), nullptr);
    EXPECT_EQ(services->GetClipLength(*clip), 0.0f);

    ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
    // Only the stop time is set, so the expected length of 3 also relies on a start time of 0.
    constant->m_StopTime = 3.0f;
    clip->SetMuscleClip(constant, 128);
    EXPECT_EQ(services->GetClipMuscleConstant(*clip), constant);
    EXPECT_EQ(services->GetClipLength(*clip), 3.0f);
    EXPECT_EQ(kinetra::animation::AsAnimationClip(clip), clip);

    // The services accept objects that are not clips and answer null or 0 for them, so callers
    // need not check the type first.
    MotionUserStandIn* notAClip = User();
    EXPECT_EQ(services->GetClipUserList(*notAClip), nullptr);
    EXPECT_EQ(services->GetClipLength(*notAClip), 0.0f);
}
