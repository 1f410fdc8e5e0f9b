#include <string>

#include <gtest/gtest.h>

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/OrvexAppController.h"
#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Tests/Support/LogCapture.h"

TEST(CVTextureCache, UnderMetalTheGLGetterIsAnErrorAndTheGenericOneAnswersTheMetalTexture)
{
    MTLDevice device;
    OrvexAppController controller;
    controller.AdoptRenderingAPI(apiMetal, nullptr, &device);
    void* cache = CreateCVTextureCache();
    ASSERT_NE(cache, nullptr);
    void* pixelBuffer = nullptr;
    void* texture = CreateReadableRTFromCVTextureCache(cache, 64, 32, &pixelBuffer);
    ASSERT_NE(texture, nullptr);
    void* metalTexture = GetMetalTextureFromCVTextureCache(texture);
    ASSERT_NE(metalTexture, nullptr);
    EXPECT_EQ(static_cast<MTLTexture*>(metalTexture)->descriptor.pixelFormat, 80u);
    EXPECT_EQ(GetTextureFromCVTextureCache(texture), reinterpret_cast<uintptr_t>(metalTexture));
    testing::internal::CaptureStderr();
    // The wrong getter answers 0 and also prints the failed condition to stderr, so the capture
    // has to start before the call.
    EXPECT_EQ(GetGLTextureFromCVTextureCache(texture), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("OrvexSelectedRenderingAPI() != apiMetal"), std::string::npos);
    FlushCVTextureCache(cache);
    EXPECT_EQ(static_cast<CVMetalTextureCache*>(cache)->flushes, 1);
    // The caller owns all three references: the texture, the pixel buffer returned through the out
    // parameter, and the cache.
    CVRelease(texture);
    CVRelease(pixelBuffer);
    CVRelease(cache);
}

TEST(CVTextureCache, AFailingCacheCreationPrintsTheOpenGLESWordingEvenUnderMetal)
{
    OrvexAppController controller;
    // The API is Metal but the device is null, which makes the creation fail.
    controller.AdoptRenderingAPI(apiMetal, nullptr, nullptr);
    LogCapture log;
    EXPECT_EQ(CreateCVTextureCache(), nullptr);
    EXPECT_EQ(log.ConsoleText(), "Error at CVOpenGLESTextureCacheCreate: -6661");
}

TEST(CVTextureCache, APixelBufferForATargetIs32BGRAOfThatSize)
{
    OrvexAppController controller;
    controller.AdoptRenderingAPI(apiOpenGLES3, nullptr, nullptr);
    auto* buffer = static_cast<CVPixelBuffer*>(CreatePixelBufferForCVTextureCache(1024, 768));
    ASSERT_NE(buffer, nullptr);
    // The four bytes are the ASCII codes of B, G, R and A: 42, 47, 52, 41.
    EXPECT_EQ(buffer->pixelFormat, 0x42475241u);
    EXPECT_EQ(buffer->width, 1024);
    EXPECT_EQ(buffer->height, 768);
    // The compatibility flag follows the adopted API: OpenGL ES is set and Metal is not.
    EXPECT_TRUE(buffer->attributes.openGLESCompatibility);
    EXPECT_FALSE(buffer->attributes.metalCompatibility);
    EXPECT_TRUE(buffer->attributes.hasIOSurfaceProperties);
    CVRelease(buffer);
}
