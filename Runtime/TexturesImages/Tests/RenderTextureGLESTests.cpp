/*
 * Draws into render textures through the GLES device and compares what is read back, texel by
 * texel, with the expected colours. SetUp makes the shell's device current and uploads a
 * four-colour pattern; TearDown deletes the textures before it takes the ID map and the device
 * away. A test binds a texture with SetActive, which also creates it, then draws or clears and
 * reads. Read works on whatever target is bound at that moment, so the binding has to come first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/RenderTargetClear.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"

namespace
{
// Render textures on Mesa's GLES through the GLES device: what is drawn into one can be read
// back from it, and its texture holds those texels when drawn elsewhere.
class RenderTextureGLES : public GfxDeviceGLESTest
{
protected:
    static constexpr int kSize = 16;
    static constexpr int32_t kPatternID = 901;

    void SetUp() override
    {
        // Saved before the base SetUp runs, so TearDown can put back the values from before any
        // device start-up.
        m_SavedCaps = GetGraphicsCaps();
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this function, and the lines
        // below need a working device.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Previous = PeekGfxDevice();
        SetGfxDevice(m_Device);
        CreateTextureIDMap();
        const std::vector<uint8_t> pattern = Pattern();
        Device().UploadTexture2D(kPatternID, 2, pattern.data(), pattern.size(), kSize, kSize, kTexFormatRGBA32, 1, 0, 0,
                                 0);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // The textures go first, while their device is still current and the ID map still
            // exists.
            for (Object* object : m_Objects)
                DeleteObject(object);
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
            SetGfxDevice(m_Previous);
        }
        GfxDeviceGLESTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
    }

    // Quadrants red (bottom left), green (bottom right), blue (top left) and white, as RGBA.
    static uint32_t PatternTexel(int x, int y, int size)
    {
        // The halves follow the size passed in, so one rule serves both the 16-texel texture
        // (right from x = 8) and the 64-pixel frame (right from x = 32).
        const bool right = x >= size / 2;
        const bool top = y >= size / 2;
        if (!top)
            return right ? 0x00FF00FFu : 0xFF0000FFu;
        return right ? 0xFFFFFFFFu : 0x0000FFFFu;
    }
    static std::vector<uint8_t> Pattern()
    {
        std::vector<uint8_t> rgba;
        // Rows go bottom to top and the highest byte comes first, so 0xFF0000FF is stored as FF 00
        // 00 FF whatever the machine's byte order.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                for (int shift = 24; shift >= 0; shift -= 8)
                    rgba.push_back(uint8_t(PatternTexel(x, y, kSize) >> shift));
        return rgba;
    }
    static uint32_t Texel(const std::vector<uint8_t>& rgba, int width, int x, int y)
    {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    std::vector<uint8_t> Read(int width, int height)
    {
        // Prefilled with a byte that no expected colour contains, so texels the readback skips
        // fail the comparison.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, width, height, width * 4, pixels.data()};
        EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, width, height, 0, 0));
        return pixels;
    }
    RenderTexture* NewRenderTexture(int32_t size)
    {
        auto* texture =
            static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(texture);
        texture->Reset();
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetDepthFormat(kDepthFormat24);
        // Point sampling keeps the quadrant edges hard when 16 texels are stretched over 64
        // pixels; blended colours would not match exactly.
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        texture->AfterLoad(kAfterLoadCreatedOrCloned);
        return texture;
    }

private:
    GraphicsCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(RenderTextureGLES, ATextureBlittedIntoARenderTextureReadsBackAsItsTexels)
{
    RenderTexture* texture = NewRenderTexture(kSize);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    ASSERT_TRUE(texture->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(0), texture);
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Device().BlitTexture(kPatternID, whole);

    const std::vector<uint8_t> pixels = Read(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(Texel(pixels, kSize, x, y), PatternTexel(x, y, kSize)) << x << "," << y;

    // Drawn onto the 64 x 64 back buffer, the render texture's own texture shows the pattern.
    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, RenderTexture::kFlagKeepViewport));
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    // The bind above kept the earlier viewport, so the whole frame has to be set before the blit.
    Device().SetViewport(GfxRect{0, 0, width, height});
    Device().BlitTexture(int32_t(texture->GetTextureID()), whole);
    const std::vector<uint8_t> frame = Read(width, height);
    WritePNG("RenderTextureGLESBlit.png", frame, width, height);
    // Each texel covers a 4 x 4 block, so starting at 2 with steps of 4 checks one pixel inside
    // each block.
    for (int y = 2; y < height; y += 4)
        for (int x = 2; x < width; x += 4)
            ASSERT_EQ(Texel(frame, width, x, y), PatternTexel(x, y, width)) << x << "," << y;
}

TEST_F(RenderTextureGLES, AClearOfTheWholeRenderTextureReachesEveryTexel)
{
    RenderTexture* texture = NewRenderTexture(kSize);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    ASSERT_TRUE(texture->IsCreated());
    ASSERT_EQ(RenderTexture::GetActive(0), texture);
    // Opaque blue packs to 0x0000FFFF, the value compared below for all 256 texels.
    ClearCurrentTarget(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0, nullptr);
    const std::vector<uint8_t> pixels = Read(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(Texel(pixels, kSize, x, y), 0x0000FFFFu) << x << "," << y;
}
}  // namespace
