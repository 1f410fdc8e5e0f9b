#include <string>

#include <gtest/gtest.h>

#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
int32_t gRenderer = kGfxRendererNone;
uint32_t gPhysicalMemory = 0;

class GraphicsCapsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetCurrentRendererQuery([] { return gRenderer; });
        SetPhysicalMemoryQuery([] { return gPhysicalMemory; });
        caps.rendererString = "Test GPU";
    }
    void TearDown() override
    {
        SetCurrentRendererQuery(nullptr);
        SetPhysicalMemoryQuery(nullptr);
    }
    // A record as a back end leaves it when it can run the first deferred path.
    void FillForDeferred()
    {
        caps.shaderLevel = 30;
        caps.hasRenderToTexture = true;
        caps.supportsRenderTextureFormat[kRenderTextureFormatDepth] = true;
        caps.hasRenderTargetStencil = true;
        caps.hasTwoSidedStencil = true;
    }

    GraphicsCaps caps;
};

TEST_F(GraphicsCapsTest, RequirementMessagesFollowRendererLevelAndVersion)
{
    struct Case
    {
        int32_t renderer;
        GLESLevel level;
        int major;
        int minor;
        const char* message;
    };
    const Case kCases[] = {
        {kGfxRendererOpenGLCore, kGLESLevelGL32, 3, 1,
         "OpenGL 3.2 is required. Your GPU (Test GPU) or OpenGL drivers only supports OpenGL 3.1"},
        {kGfxRendererOpenGLCore, kGLESLevelGL32, 3, 2, ""},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 0, 0, "Your GPU (Test GPU) or driver doesn't support OpenGL ES 3"},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 3, 0, ""},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 2, 0,
         "OpenGL ES 3.0 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 2.0"},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 2, 9,
         "OpenGL ES 3.0 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 2.9"},
        {kGfxRendererOpenGLES3x, kGLESLevelES31, 3, 0,
         "OpenGL ES 3.1 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 3.0"},
        {kGfxRendererOpenGLES3x, kGLESLevelES31AEP, 3, 1, ""},
        {kGfxRendererOpenGLES20, kGLESLevelES2, 1, 9,
         "OpenGL ES 2.0 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 1.9"},
        {kGfxRendererOpenGLES20, kGLESLevelES2, 2, 0, ""},
        {kGfxRendererOpenGLES20, kGLESLevelUnused, 0, 0, ""},
        {kGfxRendererMetal, kGLESLevelES3, 0, 0, ""},
        {kGfxRendererMetal, kGLESLevelGL32, 1, 0, ""},
        {kGfxRendererNull, kGLESLevelES2, 0, 0, ""},
        {kGfxRendererNone, kGLESLevelES2, 0, 0, ""},
    };
    for (const Case& c : kCases)
    {
        gRenderer = c.renderer;
        caps.gles.level = c.level;
        caps.glMajorVersion = c.major;
        caps.glMinorVersion = c.minor;
        EXPECT_EQ(caps.CheckGPUSupported(), c.message) << c.renderer << " " << c.level << " " << c.major << "."
                                                       << c.minor;
    }
}

TEST_F(GraphicsCapsTest, ThePrePassPathNeedsFourHundredAndFiftyMegabytesOrAnUnknownSize)
{
    FillForDeferred();
    struct Case
    {
        uint32_t memory;
        bool allowed;
    };
    const Case kCases[] = {{449, false}, {450, true}, {0, true}, {4096, true}};
    for (const Case& c : kCases)
    {
        gPhysicalMemory = c.memory;
        caps.hasDeferredRenderLoop = true;
        caps.InitDeferredSupport();
        EXPECT_EQ(caps.hasPrePassRenderLoop, c.allowed) << c.memory;
        EXPECT_FALSE(caps.hasDeferredRenderLoop);
    }

    gPhysicalMemory = 1024;
    bool GraphicsCaps::*const kNeeded[] = {&GraphicsCaps::hasRenderToTexture, &GraphicsCaps::hasRenderTargetStencil,
                                           &GraphicsCaps::hasTwoSidedStencil};
    for (bool GraphicsCaps::*field : kNeeded)
    {
        FillForDeferred();
        caps.*field = false;
        caps.InitDeferredSupport();
        EXPECT_FALSE(caps.hasPrePassRenderLoop);
    }
    FillForDeferred();
    caps.shaderLevel = 20;
    caps.InitDeferredSupport();
    EXPECT_FALSE(caps.hasPrePassRenderLoop);
}

TEST(GraphicsCaps, VideoMemoryIsAQuarterOfTheNextPowerOfTwo)
{
    struct Case
    {
        uint32_t physical;
        float video;
    };
    const Case kCases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {1000, 256}, {1024, 256}, {1025, 512},
                           {0x80000000u, 0x20000000}, {0x80000001u, 0}};
    for (const Case& c : kCases)
        EXPECT_EQ(ComputeVideoMemoryMB(c.physical), c.video) << c.physical;
}

TEST(GraphicsCaps, SixtyFourBitTargets)
{
    for (int32_t code = -10; code < 40; ++code)
    {
        const bool expected = code == -2 || code == 19 || code == 24 || code == 25;
        EXPECT_EQ(IsTargetPlatform64Bit(code), expected) << code;
    }
}

TEST(GraphicsCaps, AnUnfilledRecordRefusesRenderTexturesAndDeferredPaths)
{
    const GraphicsCaps caps;
    EXPECT_FALSE(caps.hasRenderToTexture);
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.videoMemoryMB, 16.0f);
    EXPECT_EQ(caps.maxTextureSize, 256);
    EXPECT_TRUE(caps.clearRespectsViewport);
    EXPECT_TRUE(caps.hasShadowSupport);
    EXPECT_TRUE(caps.surveyOnlyFlag);
    EXPECT_FALSE(caps.hasPrePassRenderLoop);
    EXPECT_EQ(caps.gles.level, kGLESLevelNone);
    EXPECT_EQ(caps.gles.shaderPlatformTags[9], nullptr);
    EXPECT_TRUE(caps.supportsTextureFormat[0]);
    EXPECT_TRUE(caps.supportsTextureFormat[21]);
    EXPECT_FALSE(caps.supportsTextureFormat[22]);
    EXPECT_FALSE(caps.supportsTextureFormat[61]);
    for (int i = 0; i < kRenderTextureFormatCount; ++i)
    {
        EXPECT_EQ(caps.supportsRenderTextureFormat[i], i == 7 || i == 9) << i;
        EXPECT_EQ(caps.msaaSampleCountMask[i], -1);
    }
    EXPECT_EQ(&GetGraphicsCaps(), &GetGraphicsCaps());
}
}
