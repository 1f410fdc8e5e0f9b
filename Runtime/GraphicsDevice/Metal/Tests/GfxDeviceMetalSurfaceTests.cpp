#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/Metal/Tests/MetalDrawFixture.h"

namespace
{
class GfxDeviceMetalSurfaces : public MetalDrawFixture
{
protected:
    // The downcast is unchecked, so the surface must come from the Metal device.
    MTLTexture* TextureOf(RenderSurface* surface) { return static_cast<RenderSurfaceMetal*>(surface)->texture; }
    // Holds the resolve target of a multisampled colour surface or the stencil texture of a depth
    // surface, and null when there is neither.
    MTLTexture* SecondOf(RenderSurface* surface) { return static_cast<RenderSurfaceMetal*>(surface)->secondTexture; }
};
}  // namespace

TEST_F(GfxDeviceMetalSurfaces, SurfacesGetTexturesOfTheirFormatSamplesAndMips)
{
    struct Case
    {
        int32_t format, samples;
        uint32_t flags;
        uint32_t pixelFormat, type, levels;
        bool resolve;
    };
    // Surface format numbers differ from the texture format numbers of GetMetalTextureFormat: 7
    // gives pixel format 70 here but 40 there. Flag 0x04 turns 80 into its sRGB twin 81. Flag 0x02
    // adds a mip chain: 8 x 5 shrinks through 4 x 2 and 2 x 1 to 1 x 1, so 4 levels. Type 2 is a
    // plain 2D texture, 4 a multisampled one.
    const Case kCases[] = {
        {0, 1, 0, 80, 2, 1, false},    {0, 1, 0x04, 81, 2, 1, false}, {7, 1, 0x02, 70, 2, 4, false},
        {2, 4, 0, 115, 4, 1, true},    {16, 1, 0x04, 11, 2, 1, false}, {14, 1, 0, 55, 2, 1, false},
    };
    for (const Case& c : kCases)
    {
        RenderSurface* surface = m_Gfx->CreateRenderColorSurface(0, 8, 5, c.samples, 1, 2, c.format, c.flags);
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(TextureOf(surface), nullptr) << c.format;
        const MTLTextureDescriptor& descriptor = TextureOf(surface)->descriptor;
        EXPECT_EQ(descriptor.pixelFormat, c.pixelFormat) << c.format;
        EXPECT_EQ(descriptor.textureType, c.type) << c.format;
        EXPECT_EQ(descriptor.mipmapLevelCount, c.levels) << c.format;
        EXPECT_EQ(SecondOf(surface) != nullptr, c.resolve) << c.format;
        // Four samples need a second texture to resolve into, and that one must be an ordinary 2D
        // texture with one sample.
        if (c.resolve)
        {
            EXPECT_EQ(SecondOf(surface)->descriptor.sampleCount, 1u);
            EXPECT_EQ(SecondOf(surface)->descriptor.textureType, 2u);
        }
        m_Gfx->DestroyRenderSurface(surface);
    }
    // A format Metal has no pixel format for leaves the surface without storage.
    RenderSurface* none = m_Gfx->CreateRenderColorSurface(0, 8, 5, 1, 1, 2, 1, 0);
    EXPECT_NE(none->flags & RenderSurface::kFlagNoStorage, 0u);
    m_Gfx->DestroyRenderSurface(none);
}

// The sixth argument picks the depth format: m_Depth was made with 2 and has Depth32Float (252)
// plus Stencil8 (253), while 1 gives no second texture.
TEST_F(GfxDeviceMetalSurfaces, DepthFormat2AddsAStencilTextureAndSurfacesRegisterUnderTheirID)
{
    EXPECT_EQ(TextureOf(m_Depth)->descriptor.pixelFormat, 252u);
    ASSERT_NE(SecondOf(m_Depth), nullptr);
    EXPECT_EQ(SecondOf(m_Depth)->descriptor.pixelFormat, 253u);
    RenderSurface* plain = m_Gfx->CreateRenderDepthSurface(0, 8, 8, 1, 2, 1, 0);
    EXPECT_EQ(SecondOf(plain), nullptr);
    m_Gfx->DestroyRenderSurface(plain);

    // ID 91 puts the surface's texture in the same lookup that serves uploaded textures.
    // Destroying the surface must remove the entry, or the lookup would hand out a dead texture.
    RenderSurface* named = m_Gfx->CreateRenderColorSurface(91, 4, 4, 1, 1, 2, 0, 0);
    EXPECT_EQ(m_Gfx->GetNativeTexturePointer(91), TextureOf(named));
    m_Gfx->SetRenderSurfaceName(named, "Shadows");
    EXPECT_EQ(TextureOf(named)->label, "Shadows");
    m_Gfx->DestroyRenderSurface(named);
    EXPECT_EQ(m_Gfx->GetNativeTexturePointer(91), nullptr);
}

TEST_F(GfxDeviceMetalSurfaces, ReadbackImageGivesBGRARowsBottomUpAtTheDestinationOffset)
{
    m_Gfx->Clear(1, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    BindPrograms();
    DrawTriangle();
    m_Gfx->EndRenderPass();  // the clear load fills the surface
    // Mark the top row so the order shows: read-backs come top row first.
    MTLTexture* texture = TextureOf(m_Color);
    ASSERT_EQ(texture->contents.size(), 8u * 8u * 4u);
    // Byte 1 of a BGRA pixel is green, which the red clear leaves at 0, so a 200 in the result
    // identifies texture row 0.
    for (int x = 0; x < 8; ++x)
        texture->contents[static_cast<size_t>(x) * 4 + 1] = 200;
    SetTargets(true);

    std::vector<uint8_t> bytes(4 * 4 * 4, 0);
    ImageReference image{14, 4, 4, 16, bytes.data()};
    // The source y counts from the bottom: y 6 with height 2 covers rows 6 and 7, which are
    // texture rows 1 and 0. The last two arguments are the destination x and y.
    ASSERT_TRUE(m_Gfx->ReadbackImage(image, 0, 6, 2, 2, 1, 1));  // the top two rows of the surface
    // Destination row 1 holds the lower of the two rows, row 2 the top row.
    const uint8_t* lower = bytes.data() + 1 * 16 + 4;
    // Two rows of 16 bytes plus one 4-byte pixel, so offset 36.
    const uint8_t* top = bytes.data() + 2 * 16 + 4;
    EXPECT_EQ(lower[0], 0);
    EXPECT_EQ(lower[1], 0);
    EXPECT_EQ(lower[2], 255);  // red in BGRA order
    EXPECT_EQ(top[1], 200);
    EXPECT_EQ(bytes[0], 0) << "outside the destination rectangle";
    EXPECT_EQ(m_Gfx->GetPassState(), 0);
}

TEST_F(GfxDeviceMetalSurfaces, ReadbackImageRefusesRectanglesOutsideTheImageOrSurface)
{
    std::vector<uint8_t> bytes(4 * 4 * 4, 0x11);
    ImageReference image{14, 4, 4, 16, bytes.data()};
    // Each entry is source x, y, width, height, then destination x, y. In the 4 x 4 image, x 3
    // plus width 2 reaches 5; on the 8 x 8 surface, x 7 plus width 2 reaches 9. An empty rectangle
    // is refused as well.
    const int32_t kRects[][6] = {
        {0, 0, 2, 2, 3, 0},  // past the image's right edge
        {0, 0, 2, 2, 0, 3},  // past its top
        {0, 0, 2, 2, -1, 0},
        {7, 0, 2, 2, 0, 0},  // past the surface
        {0, 0, 0, 2, 0, 0},
    };
    for (const auto& r : kRects)
        EXPECT_FALSE(m_Gfx->ReadbackImage(image, r[0], r[1], r[2], r[3], r[4], r[5])) << r[0] << r[4] << r[5];
    // The fill pattern has to survive each call, so a refusal must come before the first write.
    for (uint8_t byte : bytes)
        ASSERT_EQ(byte, 0x11);
}

TEST_F(GfxDeviceMetalSurfaces, DiscardedSurfacesNeitherLoadNorKeepAndGrabsCopyTheActiveSurface)
{
    // Passing a local copy keeps m_Color intact whatever the call does with its argument.
    RenderSurface* color = m_Color;
    m_Gfx->DiscardContents(color);
    m_Gfx->SetSurfaceHint(m_Color, 2, 1);
    BindPrograms();
    DrawTriangle();
    // Encoder() dereferences the open pass, so the draw has to come first.
    EXPECT_EQ(Encoder().pass.colorAttachments[0].loadAction, MTLLoadActionDontCare);
    EXPECT_EQ(Encoder().pass.colorAttachments[0].storeAction, MTLStoreActionDontCare);

    // Format 0 matches the active surface, so the pixels can be copied by a blit without
    // conversion.
    RenderSurface* grab = m_Gfx->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    m_Gfx->GrabIntoRenderTexture(grab, nullptr, 0, 0, 8, 8);
    ASSERT_EQ(m_Gfx->GetCurrentCommandBuffer()->blitEncoders.size(), 1u);
    EXPECT_EQ(m_Gfx->GetCurrentCommandBuffer()->blitEncoders[0]->calls[0], "copyFromTexture:");
    EXPECT_EQ(m_Gfx->GetPassState(), 0);
    // Without an open pass there is nothing to grab.
    m_Gfx->GrabIntoRenderTexture(grab, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(m_Gfx->GetCurrentCommandBuffer()->blitEncoders.size(), 1u);
    m_Gfx->DestroyRenderSurface(grab);
}

TEST_F(GfxDeviceMetalSurfaces, MipsAreGeneratedWhenAPassOnASurfaceThatAsksForThemEnds)
{
    RenderSurface* mipped = m_Gfx->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0x02 | 0x80);
    RenderTargetSetup setup;
    setup.color[0] = mipped;
    setup.colorCount = 1;
    m_Gfx->SetRenderTargets(setup);
    m_Gfx->Clear(1, ColorRGBAf{}, 1.0f, 0);
    SetTargets(true);
    // The reference stays on one command buffer, so the count runs on over both passes below.
    const auto& blits = m_Gfx->GetCurrentCommandBuffer()->blitEncoders;
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->calls[0], "generateMipmapsForTexture:");
    m_Gfx->Clear(1, ColorRGBAf{}, 1.0f, 0);
    // Ends the pass on m_Color, which was created with flags 0.
    SetTargets(false);
    EXPECT_EQ(blits.size(), 1u) << "a surface without the flags gets none";
    m_Gfx->DestroyRenderSurface(mipped);
}

TEST_F(GfxDeviceMetalSurfaces, TheFinalBlitDrawsTheQuadIntoTheTargetWithOnePipelinePerFormat)
{
    RenderSurface* other = m_Gfx->CreateRenderColorSurface(0, 16, 16, 1, 1, 2, 0, 0);
    RenderSurface* linear = m_Gfx->CreateRenderColorSurface(0, 16, 16, 1, 1, 2, 7, 0);
    ASSERT_TRUE(m_Gfx->PrepareFinalBlit(m_Color));
    MTLRenderPipelineState* first = m_Gfx->GetFinalBlit().GetPipeline();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->descriptor.label, "Final Blit");
    // Size plays no part in the choice: the 8 x 8 and 16 x 16 surfaces of format 0 share a
    // pipeline. A Metal pipeline is tied to its attachment's pixel format, so format 7 needs
    // another.
    ASSERT_TRUE(m_Gfx->PrepareFinalBlit(other));
    EXPECT_EQ(m_Gfx->GetFinalBlit().GetPipeline(), first) << "same pixel format, same pipeline";
    // DrawFinalBlit draws into the surface prepared last, so this call decides the target checked
    // below.
    ASSERT_TRUE(m_Gfx->PrepareFinalBlit(linear));
    EXPECT_NE(m_Gfx->GetFinalBlit().GetPipeline(), first);

    const uint8_t pixels[16] = {};
    m_Gfx->UploadTexture2D(55, 2, pixels, sizeof(pixels), 2, 2, 4, 1, 0, 0, 0);
    m_Gfx->Clear(1, ColorRGBAf{}, 1.0f, 0);
    m_Gfx->DrawFinalBlit(55);
    // The blit ends its own encoder, which is why it is fetched from the command buffer's list
    // instead.
    EXPECT_EQ(m_Gfx->GetCurrentEncoder(), nullptr);
    const MTLRenderCommandEncoder& blit = *m_Gfx->GetCurrentCommandBuffer()->encoders.back();
    EXPECT_EQ(blit.pass.colorAttachments[0].texture, static_cast<RenderSurfaceMetal*>(linear)->texture);
    EXPECT_EQ(blit.pass.colorAttachments[0].loadAction, MTLLoadActionDontCare);
    ASSERT_EQ(blit.draws.size(), 1u);
    // Two triangles of three indices make the quad.
    EXPECT_EQ(blit.draws[0].indexCount, 6u);
    EXPECT_EQ(blit.fragmentTextures[0], m_Gfx->GetNativeTexturePointer(55));
    EXPECT_TRUE(blit.ended);
    m_Gfx->DeleteTexture(55);
    m_Gfx->DestroyRenderSurface(other);
    m_Gfx->DestroyRenderSurface(linear);
}

TEST_F(GfxDeviceMetalSurfaces, AGrabIntoAnotherFormatStoresHalfFloatPixels)
{
    RenderSurface* hdr = m_Gfx->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 2, 0);  // RGBA16Float
    m_Gfx->Clear(1, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    BindPrograms();
    DrawTriangle();
    m_Gfx->GrabIntoRenderTexture(hdr, nullptr, 0, 0, 2, 2);
    const std::vector<MTLRegionWrite>& writes = TextureOf(hdr)->writes;
    ASSERT_EQ(writes.size(), 1u);
    // Four 16-bit channels make 8 bytes a pixel, so a row of two takes 16. The pixels arrive as a
    // texture write because a plain copy could not change their format.
    ASSERT_EQ(writes[0].bytes.size(), 2u * 2u * 8u);
    EXPECT_EQ(writes[0].bytesPerRow, 16u);
    uint16_t pixel[4];
    std::memcpy(pixel, writes[0].bytes.data(), sizeof(pixel));
    // 0x3C00 is 1.0 as a half float: the exponent field is 15, equal to the bias, and the mantissa
    // is 0.
    EXPECT_EQ(pixel[0], 0x3C00);  // red 1.0, out of the BGRA surface's blue-first bytes
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(pixel[3], 0x3C00);
    EXPECT_EQ(m_Gfx->GetPassState(), 0);
    m_Gfx->DestroyRenderSurface(hdr);
}
