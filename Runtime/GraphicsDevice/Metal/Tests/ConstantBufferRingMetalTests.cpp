/*
 * Exercises the constant ring directly, with a bare device and hand-fed frame numbers. The order
 * of calls is the one a frame needs: set the device, start the frame, begin a layout, reserve each
 * stage, then check the fit before touching stage data. StartFrame takes the new frame and the
 * last completed one.
 */
#include <gtest/gtest.h>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/Metal/ConstantBufferRingMetal.h"

// 224 and 16 bytes each round up to 256, so stage 2 starts at 256 and the block takes 512.
TEST(ConstantBufferRingMetal, StagesArePaddedTo256BytesInOneBlock)
{
    MTLDevice device;
    ConstantBufferRingMetal ring;
    ring.SetDevice(&device);
    ring.StartFrame(1, 0);
    ring.BeginLayout();
    ring.Reserve(1, 224);
    ring.Reserve(2, 16);
    ASSERT_TRUE(ring.FitCheck(1, 0));
    EXPECT_EQ(ring.StageOffset(1), 0);
    EXPECT_EQ(ring.StageOffset(2), 256);
    EXPECT_EQ(ring.BlockSize(), 512);
    EXPECT_EQ(ring.Buffer()->label, "ConstBuffer_1");
}

TEST(ConstantBufferRingMetal, DrawsCopyTheirBlockForwardAndABlockThatDoesNotFitMovesToANewBuffer)
{
    MTLDevice device;
    ConstantBufferRingMetal ring;
    ring.SetDevice(&device);
    ring.StartFrame(1, 0);
    ring.BeginLayout();
    ring.Reserve(1, 512);
    ASSERT_TRUE(ring.FitCheck(1, 0));
    ring.StageData(1)[5] = 42;
    ring.AfterDraw(1, 0);
    EXPECT_EQ(ring.BlockStart(), 512);
    EXPECT_EQ(ring.StageData(1)[5], 42);

    // Stops with the block at 523776, the last 512-byte slot: 523776 + 512 = 524288 fills the
    // buffer exactly.
    while (ring.BlockStart() + 512 <= 524000)
        ring.AfterDraw(1, 0);
    MTLBuffer* first = ring.Buffer();
    ring.AfterDraw(1, 0);  // 524288 would be passed: the block moves to a new buffer
    EXPECT_NE(ring.Buffer(), first);
    EXPECT_EQ(ring.BlockStart(), 0);
    EXPECT_EQ(ring.StageData(1)[5], 42);
}

TEST(ConstantBufferRingMetal, ABufferStillInFlightIsReplacedAndACompletedOneReused)
{
    MTLDevice device;
    ConstantBufferRingMetal ring;
    ring.SetDevice(&device);
    // Completed stays 0, so none of these four buffers may be reused yet.
    for (int32_t frame = 1; frame <= 4; ++frame)
        ring.StartFrame(frame, 0);
    MTLBuffer* lastOfFrame4 = ring.Buffer();
    ring.StartFrame(5, 0);
    MTLBuffer* frame1Buffer = ring.Buffer();
    EXPECT_EQ(frame1Buffer->label, "ConstBuffer_5");  // frame 1 had not completed
    for (int32_t frame = 6; frame <= 8; ++frame)
        ring.StartFrame(frame, 0);
    EXPECT_NE(ring.Buffer(), lastOfFrame4);
    // Frame 9 comes round to the buffer of frame 5, four frames earlier.
    ring.StartFrame(9, 5);
    EXPECT_EQ(ring.Buffer(), frame1Buffer);  // frame 5 completed: reused
}

TEST(ConstantBufferRingMetal, ABlockLargerThanABufferIsRefused)
{
    MTLDevice device;
    ConstantBufferRingMetal ring;
    ring.SetDevice(&device);
    ring.StartFrame(1, 0);
    ring.BeginLayout();
    // One byte over the limit is enough to fail, even with an empty ring.
    ring.Reserve(1, ConstantBufferRingMetal::kBufferSize + 1);
    EXPECT_FALSE(ring.FitCheck(1, 0));
}
