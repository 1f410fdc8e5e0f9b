/*
 * Exercises the host's Metal classes through their public calls: what a device and a layer hand
 * out, how a committed command buffer runs its handlers, and how class and sample-count questions
 * are answered. The tests build their own objects and share no state.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Platform/Metal/MetalStandIn.h"

TEST(MetalStandIn, TheDeviceRecordsTexturesAndTheLayerHandsOutDrawablesOfItsFormat)
{
    MTLDevice device;
    MTLTextureDescriptor descriptor = MTLTextureDescriptor::Texture2DDescriptor(MTLPixelFormatDepth32Float, 64, 16, true);
    // The larger side counts: 64, 32, 16, 8, 4, 2, 1 makes seven levels, though the height of 16
    // alone would give five.
    EXPECT_EQ(descriptor.mipmapLevelCount, 7u);
    MTLTextureRef texture = device.NewTextureWithDescriptor(descriptor);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(device.calls.back(), "newTextureWithDescriptor:252");

    CAMetalLayer layer;
    layer.SetPixelFormat(MTLPixelFormatBGRA8Unorm_sRGB);
    layer.SetDrawableSize(32, 16);
    CAMetalDrawableRef drawable = layer.NextDrawable();
    ASSERT_NE(drawable, nullptr);
    ASSERT_NE(drawable->texture, nullptr);
    EXPECT_EQ(drawable->texture->descriptor.pixelFormat, 81u);
    EXPECT_EQ(drawable->texture->descriptor.width, 32u);
    layer.withholdDrawables = true;
    EXPECT_EQ(layer.NextDrawable(), nullptr);

    MTLCommandQueueRef queue = device.NewCommandQueue();
    MTLCommandBufferRef buffer = queue->CommandBuffer();
    buffer->PresentDrawable(drawable);
    EXPECT_EQ(buffer->presented.size(), 1u);
}

TEST(MetalStandIn, CompletionHandlersRunOnAThreadOfTheirOwnAfterCommit)
{
    MTLCommandBuffer buffer;
    std::thread::id handlerThread;
    int calls = 0;
    buffer.AddCompletedHandler([&](MTLCommandBuffer* completed) {
        handlerThread = std::this_thread::get_id();
        // A wrong buffer adds 100, so the final total of 1 proves both the argument and the single
        // call.
        calls += completed == &buffer ? 1 : 100;
    });
    EXPECT_FALSE(buffer.IsCompleted());
    buffer.Commit();
    // The repeated Commit must not run the handler again, or the total would be 2.
    buffer.Commit();
    buffer.WaitUntilCompleted();
    EXPECT_TRUE(buffer.IsCompleted());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(handlerThread, std::this_thread::get_id());
}

TEST(MetalStandIn, ClassLookupAndSampleCountQuestions)
{
    EXPECT_TRUE(MetalClassNamed("MTLRenderPassDescriptor"));
    EXPECT_TRUE(MetalClassNamed("MTLTextureDescriptor"));
    EXPECT_FALSE(MetalClassNamed("MTLNothing"));
    EXPECT_FALSE(MetalClassNamed(nullptr));
    MTLDevice device;
    // The counts serve as bits of a mask: 5 & 4 is nonzero, 5 & 2 is zero.
    device.supportedSampleCounts = 1 | 4;
    EXPECT_TRUE(device.SupportsTextureSampleCount(4));
    EXPECT_FALSE(device.SupportsTextureSampleCount(2));
}
