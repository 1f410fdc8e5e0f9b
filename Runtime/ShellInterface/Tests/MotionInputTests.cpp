/*
 * Checks how acceleration samples are queued per input frame and how gyro values are kept. Samples
 * of one frame collect in a queue of limited length; the first sample of a later frame replaces
 * them. The latest acceleration is stored apart from that queue.
 */
#include <gtest/gtest.h>

#include "Runtime/ShellInterface/MotionInput.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
class MotionInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearAccelerationQueue();
        SetInputFrame(1);
    }
    void TearDown() override { ClearAccelerationQueue(); }
};
}  // namespace

TEST_F(MotionInputTest, SamplesOfOneFrameQueueWithTheirTimeDeltasAndANewFrameStartsAfresh)
{
    AppQueueAcceleration(0.1f, 0.2f, -1.0f, 10.0);
    // The delta is the difference of the time stamps: 10.25 - 10.0 = 0.25.
    AppQueueAcceleration(0.3f, 0.2f, -1.0f, 10.25);
    ASSERT_EQ(GetAccelerationCount(), 2);
    AccelerationRecord record{};
    ASSERT_TRUE(GetAccelerationAt(0, record));
    EXPECT_FLOAT_EQ(record.timeDelta, 0.0f);  // no earlier sample
    ASSERT_TRUE(GetAccelerationAt(1, record));
    EXPECT_FLOAT_EQ(record.x, 0.3f);
    EXPECT_FLOAT_EQ(record.timeDelta, 0.25f);
    EXPECT_FALSE(GetAccelerationAt(2, record));

    TouchFrameUpdate();  // the next input frame
    AppQueueAcceleration(0.5f, 0.0f, 0.0f, 10.5);
    ASSERT_EQ(GetAccelerationCount(), 1);
    ASSERT_TRUE(GetAccelerationAt(0, record));
    // The old samples are gone, but their last time is remembered: 10.5 - 10.25 = 0.25.
    EXPECT_FLOAT_EQ(record.timeDelta, 0.25f);
}

TEST_F(MotionInputTest, AFullQueueDropsFurtherSamplesButKeepsTheLatestValues)
{
    // Five samples too many arrive; the last has x = kMaxAccelerationRecords + 4, which is dropped
    // from the queue yet still reported as the latest.
    for (int i = 0; i < kMaxAccelerationRecords + 5; ++i)
        AppQueueAcceleration(float(i), 0, 0, 1.0 + i * 0.01);
    EXPECT_EQ(GetAccelerationCount(), kMaxAccelerationRecords);
    float x = 0, y = 0, z = 0;
    GetLatestAcceleration(x, y, z);
    EXPECT_FLOAT_EQ(x, float(kMaxAccelerationRecords + 4));
}

TEST_F(MotionInputTest, GyroValuesAreKeptAsDelivered)
{
    AppSetGyroRotationRate(1, 2, 3);
    AppSetGyroAttitude(0, 0, 0, 1);
    const GyroValues values = GetGyroValues();
    EXPECT_FLOAT_EQ(values.rotationRate[2], 3.0f);
    EXPECT_FLOAT_EQ(values.attitude[3], 1.0f);
}
