/*
 * Runs the whole path from a substance graph to pixels on screen: a material generates output 201,
 * the texture uploads it through the GLES device, a blit draws it on the back buffer and the frame
 * is read back. The fixture makes the GLES device the current one and creates the texture ID map
 * and the substance system on top of it, then takes them down in the opposite direction. The test
 * compares the frame with the blend formula worked out on the CPU.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/Tests/ProceduralMaterialTestSupport.h"

namespace
{
// A generated output uploaded on Mesa's GLES through the GLES device and drawn on the back
// buffer shows the texels the kit computed.
class ProceduralTextureGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        // Copied before the base set-up runs, so TearDown can put back whatever creating the
        // device changes in the global capabilities.
        m_SavedCaps = GetGraphicsCaps();
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Previous = PeekGfxDevice();
        SetGfxDevice(m_Device);
        CreateTextureIDMap();
        CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too, and then there may be no device to
        // take down.
        if (m_Device != nullptr)
        {
            // Pending generation has to finish before the system and the objects it works on go
            // away.
            GetSubstanceSystem()->WaitForAll(nullptr);
            DestroySubstanceSystem();
            // Deletes the newest first: material, output, archive. Holding instance IDs rather
            // than pointers lets an object that is already gone be passed over. The texture ID map
            // and the device stay in place until the textures have been deleted.
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                if (Object* object = Object::IDToPointer(*it))
                    DeleteObject(object);
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
            SetGfxDevice(m_Previous);
        }
        GfxDeviceGLESTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
    }

    std::vector<int32_t> m_Objects;

private:
    GraphicsCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
};
}  // namespace

TEST_F(ProceduralTextureGLES, AGeneratedOutputDrawnOnAQuadShowsItsTexels)
{
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    ASSERT_EQ(width, 64);
    SubstanceArchive* archive = NewBlendArchive();
    m_Objects.push_back(archive->GetInstanceID());
    ProceduralTexture* output = LoadProceduralOutputTexture(201, 1);
    m_Objects.push_back(output->GetInstanceID());
    output->SetFilterMode(GLTextureSettings::kFilterPoint);
    const float tint = 0.25f, mix = 0.6f;
    ProceduralMaterial* material = LoadBlendMaterial(archive, {output}, [&](ProceduralMaterial& m) {
        for (SubstanceInput& input : m.GetData().m_Inputs)
        {
            if (input.name == "tint")
                input.value.scalar[0] = input.value.scalar[1] = input.value.scalar[2] = tint;
            if (input.name == "mix")
                input.value.scalar[0] = mix;
            // The size is given as a power of two: 6 means 64 texels, the width asserted above.
            // With point filtering each screen column then shows exactly one texel column.
            if (input.name == "$outputsize")
                input.value.scalar[0] = input.value.scalar[1] = 6;
        }
    });
    m_Objects.push_back(material->GetInstanceID());
    GetSubstanceSystem()->WaitForAll(nullptr);
    ASSERT_EQ(output->GetUploadState(), ProceduralTexture::kUploadGenerated);

    Device().SetViewport(GfxRect{0, 0, width, height});
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Device().BlitTexture(int32_t(output->GetTextureID()), whole);
    // A constant fill can't pass for the ramp, so a read-back that wrote nothing fails the
    // comparison.
    std::vector<uint8_t> frame(size_t(width) * size_t(height) * 4, 0x5A);
    ImageReference image{kTexFormatRGBA32, width, height, width * 4, frame.data()};
    ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, width, height, 0, 0));
    WritePNG("ProceduralTextureGLES.png", frame, width, height);
    for (int y = 1; y < height; y += 6)
        for (int x = 0; x < width; ++x)
        {
            // The gradient is sampled at texel centres. Column 0 gives 255 * (0.4 * 0.25 + 0.6 *
            // 0.5 / 64), about 26.7, so 27; column 63 gives about 177.3, so 177. The value depends
            // on x alone, which is why checking every sixth row is enough, and the tolerance of 1
            // takes up rounding.
            const long expected = std::lround(255.0 * ((1.0 - mix) * tint + mix * (x + 0.5) / width));
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(frame[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)], expected, 1) << x << "," << y;
        }
}
