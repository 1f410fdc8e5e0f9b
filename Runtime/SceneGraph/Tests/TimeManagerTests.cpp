/*
 * Drives a TimeManager with a clock that moves only when a test advances it, so the expected times
 * can be worked out by hand. Frame advances the clock and then calls Update, which moves the
 * dynamic clock; StepFixedTime moves a separate fixed clock towards it. After a reset or a scene
 * load one frame is counted without advancing and the next takes a nominal step, so tests that
 * need real frame times pass those two first. Further tests cover range checks, the stored byte
 * layout and the type tree.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
constexpr uint64_t kTicksPerSecond = 1000000000;   // timebase 1/1: one tick is one nanosecond

// A time manager as the global managers file creates it, driven by a hand-advanced clock.
class TimeManagerTest : public testing::Test
{
protected:
    // Follows the load sequence: reset, after-load, consistency check, registration, and last the
    // time reset that the tests count their frames from. A failed creation leaves SetUp at the
    // assertion.
    void SetUp() override
    {
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(time, nullptr);
        time->Reset();
        time->AfterLoad(kAfterLoadFromFile);
        time->CheckConsistency();
        SetManagerInContext(kTimeManager, time);
        time->ResetTime(true);
    }
    void TearDown() override { DeleteObject(time); }

    // Rounds to the nearest tick, since a product such as 0.1 * 1e9 need not be exact in floating
    // point and truncation could lose a nanosecond.
    void AdvanceSeconds(double seconds) { clock.Advance(uint64_t(std::llround(seconds * kTicksPerSecond))); }
    // One frame after `seconds` of real time.
    void Frame(double seconds)
    {
        AdvanceSeconds(seconds);
        time->Update();
    }
    // The two frames after a reset or scene load that do not follow real time.
    void PassSettlingFrames()
    {
        Frame(0.5);
        Frame(0.5);
    }
    // Steps until StepFixedTime returns false, which also hands the time readers back to the
    // dynamic clock. The limit of 1000 ends the loop if the steps never catch up.
    int RunFixedSteps()
    {
        int steps = 0;
        while (time->StepFixedTime() && steps < 1000)
            ++steps;
        return steps;
    }

    // The clock and timebase are members, so they are in place before SetUp and are restored only
    // after TearDown has deleted the manager.
    ScopedManualClock clock{1000};
    ScopedTimebase timebase{1, 1};
    TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, AResetPrimesTheDeltaThenSkipsOneFrameAndStepsNominallyOnce)
{
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), 50.0f);

    Frame(3.0);   // loading time is not game time
    EXPECT_EQ(time->GetFrameCount(), 1);
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_DOUBLE_EQ(time->GetUnscaledDeltaTime(), 3.0);

    // The second frame ignores its real second and takes the nominal 0.02 step. The sum is
    // compared exactly, so the float step must be widened to double before it is added.
    Frame(1.0);
    EXPECT_EQ(time->GetCurTime(), double(0.02f));
    EXPECT_EQ(time->GetFrameCount(), 2);
    EXPECT_EQ(time->GetRenderFrameCount(), 2);

    Frame(0.1);
    EXPECT_NEAR(time->GetCurTime(), 0.02 + 0.1, 1e-9);
    // Unscaled time leaves nothing out: 3.0 + 1.0 + 0.1 = 4.1, while game time reached only 0.12.
    EXPECT_DOUBLE_EQ(time->GetUnscaledTime(), 4.1);
}

// The cap of 1/3 second applies before the scale: a 7 second stall at scale 2 advances game time
// by 0.6667, and at scale 0.5 by 0.1667. The unscaled delta still reports all 7 seconds.
TEST_F(TimeManagerTest, AStallAdvancesByTheCapTimesTheScale)
{
    struct Case { float scale; };
    for (Case c : {Case{1.0f}, Case{2.0f}, Case{0.5f}})
    {
        time->SetTimeScale(c.scale);
        time->ResetTime(true);
        PassSettlingFrames();
        // Read after the settling frames, because the second of them already moves time by a
        // scaled nominal step.
        double before = time->GetCurTime();
        Frame(7.0);
        float expectedStep = (1.0f / 3.0f) * c.scale;
        EXPECT_EQ(time->GetCurTime(), before + expectedStep) << c.scale;
        EXPECT_FLOAT_EQ(time->GetDeltaTime(), expectedStep) << c.scale;
        EXPECT_DOUBLE_EQ(time->GetUnscaledDeltaTime(), 7.0) << c.scale;
    }
}

TEST_F(TimeManagerTest, AtRealSpeedTimeFollowsRealTimeWithoutDrift)
{
    PassSettlingFrames();
    double start = time->GetCurTime();
    double realElapsed = 0.0;
    for (int frame = 0; frame < 500; ++frame)
    {
        // Steps cycle from 0.010 to 0.016, so the frame rate is never steady.
        double step = 0.010 + 0.001 * (frame % 7);
        realElapsed += step;
        Frame(step);
        EXPECT_NEAR(time->GetDeltaTime(), step, 1e-6);
    }
    // The bound for the whole run is tighter than the one for a single delta. Rounding errors from
    // 500 summed float deltas could exceed 1e-9, so the total must not be built that way.
    EXPECT_NEAR(time->GetCurTime(), start + realElapsed, 1e-9);
}

TEST_F(TimeManagerTest, TimeScaleZeroFreezesTimeAndRunsOnlyTheFirstFixedStep)
{
    time->SetTimeScale(0.0f);
    EXPECT_EQ(RunFixedSteps(), 1);   // the first step after a reset, at fixed time 0
    EXPECT_EQ(time->GetFixedClock().currentTime, 0.0);
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame(0.1);
        EXPECT_EQ(time->GetCurTime(), 0.0);
        EXPECT_EQ(RunFixedSteps(), 0);
    }
    // A delta of zero has no inverse, so 1 is reported instead of infinity.
    EXPECT_EQ(time->GetDeltaTime(), 0.0f);
    EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, FixedStepsCatchUpToTheDynamicClockWithoutPassingIt)
{
    // The first step after a reset runs at fixed time 0 without advancing. The second call returns
    // false, because 0.02 would pass a dynamic time still at 0.
    EXPECT_TRUE(time->StepFixedTime());
    EXPECT_EQ(time->GetCurTime(), 0.0);   // the first step does not advance
    EXPECT_FALSE(time->StepFixedTime());
    PassSettlingFrames();                 // dynamic time 0.02
    Frame(5.0);                           // plus the cap: 0.35333334
    double dynamicTime = time->GetCurTime();

    std::vector<double> fixedTimes;
    while (time->StepFixedTime())
    {
        // Inside the loop the general time readers report the fixed clock, so code run from a
        // fixed step sees fixed time and the fixed delta.
        EXPECT_EQ(time->GetCurTime(), time->GetFixedClock().currentTime);
        EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
        fixedTimes.push_back(time->GetCurTime());
    }
    ASSERT_EQ(fixedTimes.size(), 17u);   // 17 x 0.02 = 0.34 <= 0.3533 < 0.36
    EXPECT_LE(fixedTimes.back(), dynamicTime);
    // Together with the check above this pins the stopping point: the last step is not past
    // dynamic time, and one more would be.
    EXPECT_GT(fixedTimes.back() + 0.02f, dynamicTime);
    // After the loop the readers see the dynamic clock again.
    EXPECT_EQ(time->GetCurTime(), dynamicTime);
}

TEST_F(TimeManagerTest, SetTimeScaleRefusesValuesOutsideZeroToHundred)
{
    struct Case { float scale; bool accepted; };
    const Case kCases[] = {
        {0.0f, true}, {100.0f, true}, {3.5f, true},
        {100.5f, false}, {-1.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : kCases)
    {
        // Sets a known value before each case, so a refused scale shows up as an unchanged 2. The
        // log capture starts afterwards and hears only the call under test.
        time->SetTimeScale(2.0f);
        LogCapture log;
        time->SetTimeScale(c.scale);
        if (c.accepted)
        {
            EXPECT_EQ(time->GetTimeScale(), c.scale);
            EXPECT_EQ(log.Count(), 0u);
        }
        else
        {
            EXPECT_EQ(time->GetTimeScale(), 2.0f) << c.scale;
            ASSERT_EQ(log.Count(), 1u) << c.scale;
            EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0 and 100.", kLogTypeError));
        }
    }
}

// The fixed step is held to 1e-4 through 10, then the maximum is raised to at least the fixed
// step. That order matters for {20, 1}: the fixed step becomes 10 first, so the maximum ends at 10
// and not 20. NaN falls to the lower bound, and nothing is logged.
TEST_F(TimeManagerTest, ConsistencyCheckClampsTheStoredSteps)
{
    struct Case { float fixedStep, maximumStep, expectedFixed, expectedMaximum; };
    const Case kCases[] = {
        {0.0f, 0.5f, 1e-4f, 0.5f},
        {20.0f, 30.0f, 10.0f, 30.0f},
        {0.02f, 0.01f, 0.02f, 0.02f},
        {20.0f, 1.0f, 10.0f, 10.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 1e-4f, 0.5f},
    };
    for (const Case& c : kCases)
    {
        time->SetFixedDeltaTime(c.fixedStep);
        time->SetMaximumTimestep(c.maximumStep);
        LogCapture log;
        time->CheckConsistency();
        EXPECT_EQ(time->GetFixedDeltaTime(), c.expectedFixed) << c.fixedStep;
        EXPECT_EQ(time->GetMaximumTimestep(), c.expectedMaximum) << c.fixedStep;
        // The cached inverse has to be recomputed from the clamped step, or it would disagree with
        // the step after a correction.
        EXPECT_EQ(time->GetFixedClock().inverseDeltaTime, 1.0f / c.expectedFixed) << c.fixedStep;
        EXPECT_EQ(log.Count(), 0u);
    }
}

TEST_F(TimeManagerTest, ASceneLoadRestartsSceneTimeAndKeepsLoadingTimeOut)
{
    PassSettlingFrames();
    Frame(0.1);
    double timeAtLoad = time->GetCurTime();
    time->SetTimeScale(2.0f);
    time->DidLoadScene();

    // With the settling frames and one frame of 0.1, time stands at 0.12 here and must stay there
    // for this frame.
    Frame(4.0);   // the loading frame: counted, not advanced
    EXPECT_EQ(time->GetCurTime(), timeAtLoad);
    EXPECT_EQ(time->GetTimeSinceSceneLoad(), 0.0);
    Frame(4.0);
    // The second frame takes the nominal step at the new scale, 0.02 * 2 = 0.04, and scene time
    // counts the same 0.04 from zero.
    EXPECT_EQ(time->GetCurTime(), timeAtLoad + 0.02f * 2.0f);
    EXPECT_NEAR(time->GetTimeSinceSceneLoad(), 0.04, 1e-7);
}

// Unlike a reset, a pause change costs a single frame: the 2 second gap becomes one 0.02 step, and
// the next frame follows real time again.
TEST_F(TimeManagerTest, APauseChangeMakesTheNextFrameANominalStep)
{
    PassSettlingFrames();
    double before = time->GetCurTime();
    time->DidChangePause();
    Frame(2.0);
    EXPECT_EQ(time->GetCurTime(), before + 0.02f);
    Frame(0.05);
    EXPECT_NEAR(time->GetDeltaTime(), 0.05, 1e-6);
}

TEST_F(TimeManagerTest, RealtimeSinceStartupIsReadAtTheCall)
{
    AdvanceSeconds(1.25);
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup(), 1.25);
    // No Update has run since the reset, so the per-frame unscaled time is still 0 while the
    // realtime call already sees the moved clock.
    EXPECT_EQ(time->GetUnscaledTime(), 0.0);
}

TEST_F(TimeManagerTest, StoredFieldsRoundTripAsThreeFloats)
{
    time->SetFixedDeltaTime(0.0166f);
    time->SetMaximumTimestep(0.25f);
    time->SetTimeScale(1.5f);
    std::vector<uint8_t> bytes = WriteTransferBytes(*time);
    // Three 4-byte floats with no header or padding, in the order fixed step, maximum step, scale.
    // Changing that order or adding a field changes the serialized layout.
    std::vector<uint8_t> expected(12);
    const float words[3] = {0.0166f, 0.25f, 1.5f};
    std::memcpy(expected.data(), words, sizeof(words));
    EXPECT_EQ(bytes, expected);

    TimeManager* copy = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The reader must consume exactly the bytes that were written.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetFixedDeltaTime(), 0.0166f);
    EXPECT_EQ(copy->GetMaximumTimestep(), 0.25f);
    EXPECT_EQ(copy->GetTimeScale(), 1.5f);
    DeleteObject(copy);
}

TEST_F(TimeManagerTest, TypeTreeNamesTheThreeFloats)
{
    TypeTree tree;
    GenerateTypeTree(*time, "TimeManager", tree, 0);
    std::vector<std::string> names;
    for (TypeTreeIterator it = tree.Root().FirstChild(); it; it = it.NextSibling())
    {
        names.push_back(it.GetName());
        EXPECT_STREQ(it.GetType(), "float");
        EXPECT_EQ(it.GetNode().m_ByteSize, 4);
        // Bit 0x8000 is masked out first, so the check passes whether or not it is set.
        EXPECT_EQ(it.GetNode().m_MetaFlag & ~0x8000u, 0x800u);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"}));
}

TEST(InverseDeltaTime, IsOneForStepsTooSmallToDivideBy)
{
    EXPECT_EQ(InverseDeltaTime(0.0f), 1.0f);
    // 1e-5 is not zero, yet it still gives 1, so the cutoff lies above it and the result can't
    // grow huge for tiny steps.
    EXPECT_EQ(InverseDeltaTime(1e-5f), 1.0f);
    EXPECT_EQ(InverseDeltaTime(0.5f), 2.0f);
}
}
