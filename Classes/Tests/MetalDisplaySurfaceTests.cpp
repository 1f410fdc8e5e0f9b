#include <memory>

#include <gtest/gtest.h>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/MetalHelper.h"
#include "Classes/OrvexAppController.h"
#include "Classes/Tests/DisplaySurfaceFixture.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Platform/Metal/MetalStandIn.h"

namespace
{
// The main display on the Metal stand-in: a game view of 64 x 32 points at scale 2.
class MetalDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Kept by value, because the function returns a reference to one shared record, which
        // TearDown writes back.
        m_SavedCaps = GetDisplayRenderingCapabilities();
        m_Engine.blitWithGL = false;  // the Metal device's blit draws nothing on this host
        m_Controller.AdoptRenderingAPI(apiMetal, nullptr, &m_Device);
        OrvexRenderingView::InitializeForAPI(apiMetal);
        // Drops displays an earlier test may have left before the new view is attached.
        DisplayManager::Instance()->ResetForTesting();
        // Made after the view class was initialised for Metal. Layer() casts the view's layer to
        // CAMetalLayer, and any other kind would give a null pointer that the next steps
        // dereference.
        m_View = std::make_unique<OrvexRenderingView>(0, 0, 64, 32);
        m_View->SetContentScaleFactor(2);
        // 64 x 32 points at scale 2 make 128 x 64 pixels. The tests rely on a target of 64 x 32
        // being half of this.
        Layer()->SetDrawableSize(128, 64);
        Main()->CreateWithWindow(nullptr, m_View.get());
        InitRenderingMTL();
        Main()->InitRendering();
    }
    void TearDown() override
    {
        // Must happen here, while the view, device and controller still exist: they are members
        // and go only after TearDown, and the display holds on to the view.
        DisplayManager::Instance()->ResetForTesting();
        GetDisplayRenderingCapabilities() = m_SavedCaps;
    }
    DisplayConnection* Main() const { return DisplayManager::Instance()->MainDisplay(); }
    OrvexDisplaySurfaceMTL* Surface() const { return Main()->SurfaceMTL(); }
    CAMetalLayer* Layer() const { return dynamic_cast<CAMetalLayer*>(m_View->Layer()); }
    FakeEngineSurface* Of(RenderSurfaceBase* surface) const { return RecordingSurfaceEngine::Of(surface); }

    RecordingSurfaceEngine m_Engine;
    // Declared before the controller and the view, so it is destroyed after them; the controller
    // was given its address.
    MTLDevice m_Device;
    OrvexAppController m_Controller;
    std::unique_ptr<OrvexRenderingView> m_View;
    DisplayRenderingCapabilities m_SavedCaps;
};
}  // namespace

TEST_F(MetalDisplayTest, TheRecordHoldsLayerDeviceAndItsOwnCommandQueue)
{
    ASSERT_NE(Surface(), nullptr);
    EXPECT_EQ(Surface()->layer, Layer());
    EXPECT_EQ(Surface()->device, &m_Device);
    EXPECT_NE(Surface()->commandQueue, nullptr);
    EXPECT_EQ(Surface()->api, apiMetal);
}

TEST_F(MetalDisplayTest, SRGBGivesFormat81ToLayerTargetAndMultisampledTextureWithTheirLabels)
{
    // Four samples, a 64 x 32 target and sRGB on. The fourth value selects the colour format: 1
    // gives 81 here, while 0 gives 80 in the next test.
    Main()->RecreateSurface({4, 64, 32, 1, 0, 0});
    OrvexDisplaySurfaceMTL* s = Surface();
    CAMetalLayer* layer = Layer();
    EXPECT_EQ(layer->pixelFormat, 81u);
    EXPECT_FALSE(layer->framebufferOnly);
    EXPECT_FALSE(layer->presentsWithTransaction);
    EXPECT_TRUE(layer->drawsAsynchronously);
    EXPECT_EQ(layer->device, &m_Device);
    EXPECT_EQ(layer->backgroundColor[3], 1.0f);
    EXPECT_EQ(s->colorFormat, 81u);
    ASSERT_NE(s->targetColorRT, nullptr);
    EXPECT_EQ(s->targetColorRT->label, "targetColorRT");
    EXPECT_EQ(s->targetColorRT->descriptor.pixelFormat, 81u);
    EXPECT_EQ(s->targetColorRT->descriptor.textureType, 2u);
    EXPECT_EQ(s->targetColorRT->descriptor.width, 64u);
    ASSERT_NE(s->targetAAColorRT, nullptr);
    EXPECT_EQ(s->targetAAColorRT->label, "targetAAColorRT");
    // Metal resolves a multisampled texture only into a single-sampled one of the same pixel
    // format, so both have to follow the sRGB choice.
    EXPECT_EQ(s->targetAAColorRT->descriptor.pixelFormat, 81u);
    EXPECT_EQ(s->targetAAColorRT->descriptor.textureType, 4u);
    EXPECT_EQ(s->targetAAColorRT->descriptor.sampleCount, 4u);
    ASSERT_NE(s->depthTexture, nullptr);
    EXPECT_EQ(s->depthTexture->descriptor.pixelFormat, 252u);
    // The attachments of one render pass need equal sample counts, so depth follows the four
    // samples of the colour texture.
    EXPECT_EQ(s->depthTexture->descriptor.sampleCount, 4u);
    ASSERT_NE(s->stencilTexture, nullptr);
    EXPECT_EQ(s->stencilTexture->descriptor.pixelFormat, 253u);
    EXPECT_EQ(s->depthFormat, 0u);
}

TEST_F(MetalDisplayTest, WithoutTargetOrSamplesTheEngineRendersIntoEachFramesDrawable)
{
    // A width and height of -1 ask for no separate target, and 0 samples for no multisampled
    // texture.
    Main()->RecreateSurface({0, -1, -1, 0, 0, 0});
    OrvexDisplaySurfaceMTL* s = Surface();
    EXPECT_EQ(Layer()->pixelFormat, 80u);
    EXPECT_EQ(s->targetColorRT, nullptr);
    EXPECT_EQ(s->targetAAColorRT, nullptr);
    ASSERT_NE(s->engineColorBuffer, nullptr);
    // The drawable changes from frame to frame, so the engine's surface is made without storage
    // and receives its texture at the start of each frame. With nothing to blit, no system surface
    // is needed.
    EXPECT_TRUE(Of(s->engineColorBuffer)->storageless);
    EXPECT_EQ(s->systemColorBuffer, nullptr);

    DisplayManager::Instance()->StartFrameRendering();
    ASSERT_NE(s->drawableTexture, nullptr);
    EXPECT_EQ(Of(s->engineColorBuffer)->metalTexture, s->drawableTexture.get());
    Main()->Present();
    EXPECT_EQ(m_Engine.CountOf("blit"), 0u);
    ASSERT_EQ(s->commandQueue->buffers.size(), 1u);
    EXPECT_EQ(s->commandQueue->buffers[0]->presented.front(), s->drawable);
    DisplayManager::Instance()->EndFrameRendering();
    // The drawable has to be let go at the end of the frame, because a layer has only a small pool
    // of them to hand out.
    EXPECT_EQ(s->drawable, nullptr);
    EXPECT_EQ(s->drawableTexture, nullptr);
}

TEST_F(MetalDisplayTest, FourSamplesWithoutTargetResolveStraightIntoTheDrawable)
{
    Main()->RecreateSurface({4, -1, -1, 0, 0, 0});
    OrvexDisplaySurfaceMTL* s = Surface();
    EXPECT_EQ(s->targetColorRT, nullptr);
    ASSERT_NE(s->targetAAColorRT, nullptr);
    // The engine draws into the lasting multisampled texture, and only the resolve destination is
    // exchanged for the frame's drawable. That saves both a target texture and a blit.
    DisplayManager::Instance()->StartFrameRendering();
    EXPECT_EQ(Of(s->engineColorBuffer)->metalTexture, s->targetAAColorRT.get());
    EXPECT_EQ(Of(s->engineColorBuffer)->metalResolve, s->drawableTexture.get());
}

TEST_F(MetalDisplayTest, AHalfSizeTargetIsBlittedOntoTheDrawableAtPresent)
{
    Main()->RecreateSurface({0, 64, 32, 0, 0, 0});
    OrvexDisplaySurfaceMTL* s = Surface();
    ASSERT_NE(s->targetColorRT, nullptr);
    // The target lasts across frames, so the engine's surface is bound to it before any frame
    // starts. Only the system surface, the destination of the blit, waits for the drawable.
    EXPECT_EQ(Of(s->engineColorBuffer)->metalTexture, s->targetColorRT.get());
    ASSERT_NE(s->systemColorBuffer, nullptr);
    ASSERT_NE(s->systemDepthBuffer, nullptr);
    DisplayManager::Instance()->StartFrameRendering();
    EXPECT_EQ(Of(s->systemColorBuffer)->metalTexture, s->drawableTexture.get());
    Main()->Present();
    EXPECT_EQ(m_Engine.CountOf("blit"), 1u);
}

TEST_F(MetalDisplayTest, AFrameWithoutDrawableIsSkippedAndOneWithoutTextureDetachesTheCameras)
{
    Main()->RecreateSurface({0, -1, -1, 0, 0, 0});
    OrvexDisplaySurfaceMTL* s = Surface();
    // First case: the layer hands out nothing, so Present must not make a command buffer. Second
    // case: there is a drawable but it has no texture, and the cameras are detached once.
    Layer()->withholdDrawables = true;
    DisplayManager::Instance()->StartFrameRendering();
    EXPECT_EQ(s->drawable, nullptr);
    Main()->Present();
    EXPECT_TRUE(s->commandQueue->buffers.empty());
    Layer()->withholdDrawables = false;
    Layer()->drawablesWithoutTexture = true;
    DisplayManager::Instance()->StartFrameRendering();
    EXPECT_EQ(m_Engine.CountOf("detachCameras"), 1u);
}

TEST_F(MetalDisplayTest, UnchangedParamsOutsideAFrameRedoOnlyTheLayerAndTheEngineSurfaces)
{
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    // Counted after the first recreate, and the engine's calls are cleared, so the checks see only
    // what the second, identical one does: no new textures, but a layer set up again and one new
    // colour and depth surface each.
    const size_t textures = m_Device.madeTextures.size();
    const size_t layerCalls = Layer()->calls.size();
    m_Engine.calls.clear();
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    EXPECT_EQ(m_Device.madeTextures.size(), textures);
    EXPECT_GT(Layer()->calls.size(), layerCalls);
    EXPECT_EQ(m_Engine.CountOf("createColorMTL"), 1u);
    EXPECT_EQ(m_Engine.CountOf("createDepthMTL"), 1u);
}
