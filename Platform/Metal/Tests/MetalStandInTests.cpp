#include <gtest/gtest.h>

#include "Platform/Metal/MetalStandIn.h"

TEST(MetalStandIn, TheDeviceRecordsTexturesAndTheLayerHandsOutDrawablesOfItsFormat)
{
    MTLDevice device;
    MTLTextureDescriptor descriptor = MTLTextureDescriptor::Texture2DDescriptor(MTLPixelFormatDepth32Float, 64, 16, true);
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
