/*
 * Checks how animation playables turn frame time into clip time and event windows, and how graphs
 * of them are built, changed and freed. The fixture owns the clips and playables made through its
 * two helpers and frees them after each test. Time set on a playable is mapped onto its clip and
 * from there into event windows, while weights multiply on the way down from a root. A playable
 * without a clip serves as the mixer. Tests that free playables themselves create them without the
 * helper, so that nothing is freed twice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Clips/ClipRuntimeServices.h"
#include "Runtime/AnimationClips/Playables/AnimationClipPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationPosePlayable.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"

using namespace kinetra::animation;

namespace
{
class AnimationClipPlayableTest : public ::testing::Test
{
protected:
    ~AnimationClipPlayableTest() override
    {
        // Playables go first because they are created with a pointer to their clip. DestroySelf is
        // called on each one, so playables connected to one another can all stand in the list.
        for (AnimationPlayable* playable : m_Playables)
            playable->DestroySelf(m_Allocator);
        for (AnimationClip* clip : m_Clips)
            DestroyTestObject(clip);
    }

    AnimationClip* Clip(float start, float stop, bool loop, bool withEvent = false)
    {
        AnimationClip* clip = NewTestClip();
        m_Clips.push_back(clip);
        ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
        constant->m_StartTime = start;
        constant->m_StopTime = stop;
        constant->m_LoopTime = loop;
        // The size must not be 0: a clip whose stored size is 0 returns null from GetMuscleClip,
        // even when the constant exists.
        clip->SetMuscleClip(constant, 1);
        if (withEvent)
            clip->GetEvents().push_back(AnimationEvent());
        return clip;
    }

    // Playables made here belong to the fixture, so a test must not destroy them itself. Passing
    // null gives a playable without a clip, which can still take inputs.
    AnimationClipPlayable* Play(AnimationClip* clip)
    {
        AnimationClipPlayable* playable = CreateAnimationClipPlayable(clip, m_Allocator);
        m_Playables.push_back(playable);
        return playable;
    }

    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    std::vector<AnimationClip*> m_Clips;
    std::vector<AnimationPlayable*> m_Playables;
};

TEST_F(AnimationClipPlayableTest, LocalTimeMapsOntoTheClip)
{
    struct Case
    {
        float start, stop;
        bool loop;
        double time;
        bool reverse;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, true, 2.5, false, 0.5f},    // whole cycles drop out
        {0.0f, 1.0f, false, 2.5, false, 1.0f},   // a clip that does not loop holds its end
        {0.0f, 1.0f, true, -0.25, false, 0.75f},  // negative times count back from the end
        {0.0f, 1.0f, true, -0.25, true, 0.25f},   // and backwards from the start when reversed
        {0.0f, 1.0f, false, -0.25, false, 0.0f},
        {2.0f, 2.0f, true, 3.0, false, 2.0f},    // a clip of length 0 stays at its start
        {1.0f, 3.0f, true, 3.0, false, 2.0f},    // normalised by the length, offset by the start
    };
    // In the last row the time 3.0 over a length of 2 is 1.5 cycles. The whole cycle drops out,
    // and the half that is left gives 1 + 0.5 * 2 = 2.
    for (const Case& c : cases)
    {
        AnimationClipPlayable* playable = Play(Clip(c.start, c.stop, c.loop));
        EXPECT_FLOAT_EQ(playable->MapToClipTime(c.time, c.reverse), c.expected)
            << "time " << c.time << " loop " << c.loop << " reverse " << c.reverse;
    }
}

TEST_F(AnimationClipPlayableTest, TheClipsOwnCycleOffsetAddsToThePlayables)
{
    AnimationClip* clip = Clip(0.0f, 1.0f, true);
    clip->GetMuscleClipConstant()->m_CycleOffset = 0.25f;
    AnimationClipPlayable* playable = Play(clip);
    playable->GetState().m_CycleOffset = 0.5f;
    EXPECT_FLOAT_EQ(playable->MapToClipTime(0.0, false), 0.75f);
    // Ignored by a clip that does not loop.
    clip->GetMuscleClipConstant()->m_LoopTime = false;
    // The same playable now gives another result, so the mapping must look at the clip's loop
    // setting on each call instead of keeping a copy.
    EXPECT_FLOAT_EQ(playable->MapToClipTime(0.0, false), 0.0f);
}

TEST_F(AnimationClipPlayableTest, TimeStepsOncePerFrameAndOnlyWhilePlaying)
{
    AnimationClipPlayable* playable = Play(Clip(0.0f, 1.0f, true));
    FrameData frame;
    frame.m_UpdateId = 1;
    frame.m_PreviousTime = 1.0;
    frame.m_Time = 1.25;
    playable->PrepareFrame(frame);
    playable->PrepareFrame(frame);  // reached a second time through another output
    EXPECT_DOUBLE_EQ(playable->GetTime(), 0.25);

    playable->SetTimeMultiplier(2.0f);
    // The times stay as they were, so the new id alone lets the playable step again: 0.25 + 0.25 *
    // 2 = 0.75. The old time moves into m_PreviousTime.
    frame.m_UpdateId = 2;
    playable->PrepareFrame(frame);
    EXPECT_DOUBLE_EQ(playable->GetTime(), 0.75);
    EXPECT_DOUBLE_EQ(playable->GetState().m_PreviousTime, 0.25);

    playable->SetPlayState(0);
    // A new id rules out the once-per-frame check, so it is the play state that holds the time at
    // 0.75.
    frame.m_UpdateId = 3;
    playable->PrepareFrame(frame);
    EXPECT_DOUBLE_EQ(playable->GetTime(), 0.75);
    playable->SetTime(0.1);
    EXPECT_FLOAT_EQ(float(playable->GetTime()), 0.1f);
    EXPECT_DOUBLE_EQ(playable->GetState().m_PreviousTime, 0.75);
}

TEST_F(AnimationClipPlayableTest, EventWindowsCoverThePreviousToTheCurrentClipTime)
{
    AnimationClip* clip = Clip(0.0f, 1.0f, true, true);
    AnimationClipPlayable* playable = Play(clip);
    playable->GetState().m_Speed = 2.0f;
    playable->GetState().m_SpeedMultiplier = 0.5f;
    // Two calls are needed to open a window: the second moves 0.2 into the previous time and makes
    // 0.5 the current one.
    playable->SetTime(0.2);
    playable->SetTime(0.5);
    AnimationEventWindowList windows;
    playable->CollectEventWindows(windows, 0.75f);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].clip, clip);
    EXPECT_FLOAT_EQ(windows[0].fromTime, 0.2f);
    EXPECT_FLOAT_EQ(windows[0].toTime, 0.5f);
    EXPECT_FLOAT_EQ(windows[0].weight, 0.75f);
    EXPECT_FLOAT_EQ(windows[0].speed, 1.0f);
    EXPECT_EQ(windows[0].clipInstanceID, clip->GetInstanceID());
    // The window points at the playable's own state rather than a copy, so it must be used while
    // that playable is alive.
    EXPECT_EQ(windows[0].stateInfo, &playable->GetState());
}

TEST_F(AnimationClipPlayableTest, EventWindowsNeedEventsAndWeightUnlessTheBoundaryFlagIsSet)
{
    // One playable lacks events but gets full weight, the other has an event but gets weight 0, so
    // each fails exactly one condition.
    AnimationClipPlayable* silent = Play(Clip(0.0f, 1.0f, true));
    AnimationClipPlayable* weightless = Play(Clip(0.0f, 1.0f, true, true));
    silent->GetState().m_MessageMask = 0;
    weightless->GetState().m_MessageMask = 0;
    AnimationEventWindowList windows;
    silent->CollectEventWindows(windows, 1.0f);
    weightless->CollectEventWindows(windows, 0.0f);
    EXPECT_TRUE(windows.empty());
    weightless->SetEventFlags(int32_t(kEventFlagBoundaryAdjustment));
    weightless->CollectEventWindows(windows, 0.0f);
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(AnimationClipPlayableTest, TheBoundaryFlagWidensWindowsThatTouchTheClipsEnds)
{
    struct Case
    {
        double previous, current;
        float expectedFrom, expectedTo;
    };
    const Case cases[] = {
        {0.0, 0.5, -0.000001f, 0.5f},   // starting exactly at 0 reaches the event at 0
        {0.5, 1.0, 1.000001f, 1.0f},   // a clip that does not loop ends exactly at 1
        {0.2, 0.5, 0.2f, 0.5f},        // inside the clip nothing moves
    };
    for (const Case& c : cases)
    {
        AnimationClipPlayable* playable = Play(Clip(0.0f, 1.0f, false, true));
        playable->SetEventFlags(int32_t(kEventFlagBoundaryAdjustment));
        playable->SetTime(c.previous);
        playable->SetTime(c.current);
        AnimationEventWindowList windows;
        playable->CollectEventWindows(windows, 1.0f);
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_FLOAT_EQ(windows[0].fromTime, c.expectedFrom) << c.previous << " -> " << c.current;
        EXPECT_FLOAT_EQ(windows[0].toTime, c.expectedTo) << c.previous << " -> " << c.current;
    }
}

TEST_F(AnimationClipPlayableTest, MixersPassTheirInputWeightsToTheWindowsAndClipLists)
{
    AnimationClip* first = Clip(0.0f, 1.0f, true, true);
    AnimationClip* second = Clip(0.0f, 1.0f, true, true);
    AnimationClipPlayable* root = Play(nullptr);
    AnimationClipPlayable* a = Play(first);
    AnimationClipPlayable* b = Play(second);
    // Port -1 appends, so the two inputs land on ports 0 and 1 in the order they are connected.
    ASSERT_TRUE(ConnectAnimationPlayables(a, root, 0, -1));
    ASSERT_TRUE(ConnectAnimationPlayables(b, root, 0, -1));
    root->SetInputWeight(0, 0.5f);
    root->SetInputWeight(1, 0.25f);
    EXPECT_FALSE(root->HasTopologyChanged());

    AnimationEventWindowList windows;
    // The weight passed in is multiplied by that of each input: 0.5 * 0.5 = 0.25 and 0.5 * 0.25 =
    // 0.125.
    root->CollectEventWindows(windows, 0.5f);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_FLOAT_EQ(windows[0].weight, 0.25f);
    EXPECT_FLOAT_EQ(windows[1].weight, 0.125f);

    AnimationClipList clips;
    root->CollectClips(clips);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0], first);
    EXPECT_EQ(clips[1], second);
}

TEST_F(AnimationClipPlayableTest, ConnectingOutsideTheRuntimeMarksTheTopologyUpToTheRoot)
{
    AnimationClipPlayable* root = Play(nullptr);
    AnimationClipPlayable* middle = Play(nullptr);
    AnimationClipPlayable* leaf = Play(nullptr);
    ASSERT_TRUE(ConnectAnimationPlayables(middle, root, 0, -1));
    // ConnectPlayables marks the change, which ConnectAnimationPlayables does not do. The link is
    // made one level down, so the mark has to be visible from middle up to root.
    ASSERT_TRUE(ConnectPlayables(leaf, middle, 0, -1));
    EXPECT_TRUE(root->HasTopologyChanged());
    DisconnectAnimationInput(middle, 0);
    EXPECT_FALSE(root->HasTopologyChanged());
}

TEST_F(AnimationClipPlayableTest, DestroyTreeFreesEveryInputThroughTheAllocator)
{
    // None of these go through Play, since DestroyTree frees them and the fixture would free them
    // again. Only the clip is left to the fixture.
    AnimationClipPlayable* root = CreateAnimationClipPlayable(nullptr, m_Allocator);
    AnimationClipPlayable* a = CreateAnimationClipPlayable(Clip(0.0f, 1.0f, true), m_Allocator);
    AnimationClipPlayable* b = CreateAnimationClipPlayable(nullptr, m_Allocator);
    AnimationClipPlayable* c = CreateAnimationClipPlayable(nullptr, m_Allocator);
    ASSERT_TRUE(ConnectAnimationPlayables(a, root, 0, -1));
    ASSERT_TRUE(ConnectAnimationPlayables(b, root, 0, -1));
    ASSERT_TRUE(ConnectAnimationPlayables(c, b, 0, -1));
    DisconnectAnimationInput(root, 0);  // an empty port is passed over
    // Once disconnected, this playable is out of reach of the root's DestroyTree and has to be
    // freed on its own.
    a->DestroySelf(m_Allocator);
    root->DestroyTree(m_Allocator);  // AddressSanitizer reports anything left or freed twice
}

TEST_F(AnimationClipPlayableTest, MemoryIsPreparedOnceAndReleasedWithTheTree)
{
    AnimationClipPlayable* root = Play(nullptr);
    AnimationClipPlayable* leaf = Play(Clip(0.0f, 1.0f, true));
    ASSERT_TRUE(ConnectAnimationPlayables(leaf, root, 0, -1));
    AnimationPlayableBindContext context;  // no set: the clip finds no record and stays unbound
    PrepareAnimationMemoryTree(root, context);
    EXPECT_TRUE(root->IsMemoryPrepared());
    EXPECT_TRUE(leaf->IsMemoryPrepared());
    EXPECT_EQ(leaf->GetMemory().constant, nullptr);
    ReleaseAnimationMemoryTree(root);
    EXPECT_FALSE(root->IsMemoryPrepared());
    EXPECT_FALSE(leaf->IsMemoryPrepared());
}
}  // namespace

namespace
{
TEST_F(AnimationClipPlayableTest, TheRuntimeBuildsAndFreesItsGraphsThroughTheClipLayersServices)
{
    // Playables made by the services are not known to the fixture, so the test must free all four
    // itself.
    ClipRuntimeServices services;
    AnimationClip* clip = Clip(0.0f, 2.0f, true);
    Playable* mixer = services.CreateMixerPlayable(m_Allocator);
    Playable* first = services.CreateClipPlayable(clip, m_Allocator);
    Playable* second = services.CreateClipPlayable(nullptr, m_Allocator);
    Playable* pose = services.CreatePosePlayable(m_Allocator);
    ASSERT_TRUE(services.Connect(first, mixer, 0, -1));
    ASSERT_TRUE(services.Connect(second, mixer, 0, -1));
    ASSERT_TRUE(services.Connect(pose, mixer, 0, -1));
    EXPECT_FALSE(services.Connect(first, nullptr, 0, -1));
    EXPECT_EQ(services.GetInputCount(mixer), 3);
    EXPECT_EQ(services.GetInput(mixer, 1), second);
    services.SetInputWeight(mixer, 1, 0.25f);
    EXPECT_FLOAT_EQ(services.GetInputWeight(mixer, 1), 0.25f);

    ASSERT_NE(services.GetClipPlayableState(first), nullptr);
    EXPECT_EQ(services.GetClipPlayableState(mixer), nullptr);
    // The pointer leads to the live state, so writing m_Time moves the playable itself.
    services.GetClipPlayableState(first)->m_Time = 1.5;
    EXPECT_DOUBLE_EQ(static_cast<AnimationClipPlayable*>(first)->GetTime(), 1.5);
    EXPECT_EQ(services.GetPlayableClip(first), clip);
    // Null has two meanings here: a clip playable without a clip, or a playable that is no clip
    // playable at all.
    EXPECT_EQ(services.GetPlayableClip(second), nullptr);
    EXPECT_EQ(services.GetPlayableClip(mixer), nullptr);

    services.SetPoseCapturePending(pose);
    EXPECT_TRUE(static_cast<AnimationPosePlayable*>(pose)->IsCaptureRequested());
    services.SetPlayState(mixer, 0);
    EXPECT_EQ(first->GetPlayState(), 0);

    // Disconnecting leaves port 1 empty instead of moving the later input down. It also takes
    // second out of the mixer's tree, so that destroying both does not free second twice.
    services.DisconnectInput(mixer, 1);
    EXPECT_EQ(services.GetInput(mixer, 1), nullptr);
    services.DestroyPlayableWithInputs(second, m_Allocator);
    services.DestroyPlayableWithInputs(mixer, m_Allocator);  // the leak checker holds the rest
}
}  // namespace
