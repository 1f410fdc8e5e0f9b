// The cube-map blend and convolution on llvmpipe through the GLES device, with the built-in
// "Hidden/CubeBlend", "Hidden/CubeCopy" and "Hidden/CubeBlur" of the data builder's resource
// file; each face and mip read back is written as a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CameraRendering/CubeDrawContext.h"
#include "Runtime/CameraRendering/CubemapUtilities.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// The initializer runs before main, so the file hooks are in place before any fixture reads the
// resource file. The variable exists only to trigger the call.
const bool gCubeFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// Channels run from 0 to 255 but are stored as int, so a difference between two of them can be
// negative.
struct Rgb
{
    int r;
    int g;
    int b;
};

// Keeps the device, the built-in resource file and the cubes of one test. Cubes come from NewCube,
// are coloured by Fill and are checked by ExpectCube, which reads them back through Read.
class CubemapUtilitiesGLES : public GfxDeviceGLESTest
{
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // Without a device from the base class nothing below can run, and TearDown then skips its
        // own part too.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // No cube may still be the active target when the cubes are destroyed below.
            RenderTexture::SetActive(nullptr, 0, -1, 0);
            // These materials are made on demand, so a test leaves behind only those it used. They
            // are destroyed before the cached pointers to them are forgotten.
            for (const char* name : {"Hidden/CubeBlend", "Hidden/CubeCopy", "Hidden/CubeBlur"})
                if (Material* material = GetCubeUtilityMaterialIfMade(name))
                    DestroyObjectImmediate(material, true);
            ForgetCubeUtilityMaterials();
            for (RenderTexture* texture : m_Textures)
                DestroyObjectImmediate(texture, true);
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
        }
        GfxDeviceGLESTest::TearDown();
    }

    // Size, format and dimension are set before Create, which builds the surfaces from them.
    // Automatic mip generation is off so that each level keeps exactly what was drawn into it. The
    // cube is listed before Create, so TearDown destroys it even if creation fails.
    RenderTexture* NewCube(int size)
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetDepthFormat(kDepthFormatNone);
        texture->SetDimension(RenderTexture::kDimensionCube);
        texture->SetMipMap(true);
        texture->SetGenerateMips(false);
        m_Textures.push_back(texture);
        EXPECT_TRUE(texture->Create());
        return texture;
    }
    // Counts the levels down to one texel: 32 gives 32, 16, 8, 4, 2 and 1, so 6, because 32 >> 6
    // is 0. A size of 0 gives 0.
    static int MipCount(int size)
    {
        int count = 0;
        while ((size >> count) > 0)
            ++count;
        return count;
    }
    // Face f of every mip (or mip 0 only) cleared to colours[f].
    void Fill(RenderTexture& cube, const Rgb* colors, bool allMips)
    {
        const int mips = allMips ? MipCount(cube.GetWidth()) : 1;
        for (int mip = 0; mip < mips; ++mip)
            for (int face = 0; face < 6; ++face)
            {
                // A failed assertion leaves only this helper; the calling test goes on.
                ASSERT_TRUE(RenderTexture::SetActive(&cube, mip, face, 0));
                const Rgb& c = colors[face];
                Device().Clear(kGfxClearColor, ColorRGBAf{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}, 1.0f, 0);
            }
        RenderTexture::SetActive(nullptr, 0, -1, 0);
    }
    // Returns one face of one mip as tightly packed RGBA bytes. Failures are recorded but do not
    // stop it, so the result has the full size in either case.
    std::vector<uint8_t> Read(RenderTexture& cube, int mip, int face)
    {
        // A level is never smaller than one texel: mip 5 of a 32 cube is 1 by 1.
        const int size = std::max(cube.GetWidth() >> mip, 1);
        EXPECT_TRUE(RenderTexture::SetActive(&cube, mip, face, 0));
        // The filler is 90 in each channel, farther from the colours expected in these tests than
        // their tolerances allow, so a readback that wrote nothing fails the comparison.
        std::vector<uint8_t> pixels(size_t(size) * size_t(size) * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, size, size, size * 4, pixels.data()};
        EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, size, size, 0, 0));
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        return pixels;
    }
    // Every texel of every face and mip within `tolerance` of expected[face].
    void ExpectCube(RenderTexture& cube, const Rgb* expected, int tolerance, const std::string& png)
    {
        for (int mip = 0; mip < MipCount(cube.GetWidth()); ++mip)
            for (int face = 0; face < 6; ++face)
            {
                const std::vector<uint8_t> pixels = Read(cube, mip, face);
                const int size = std::max(cube.GetWidth() >> mip, 1);
                // Only mip 0 is saved as an image; the smaller levels are compared but not
                // written.
                if (mip == 0)
                    WritePNG(png + "Face" + std::to_string(face) + ".png", pixels, size, size);
                // The largest error over the face is kept and checked once, so a bad face gives
                // one failure and not one for each texel. Alpha is not compared.
                int worst = 0;
                for (size_t i = 0; i < pixels.size(); i += 4)
                {
                    worst = std::max(worst, std::abs(int(pixels[i]) - expected[face].r));
                    worst = std::max(worst, std::abs(int(pixels[i + 1]) - expected[face].g));
                    worst = std::max(worst, std::abs(int(pixels[i + 2]) - expected[face].b));
                }
                EXPECT_LE(worst, tolerance) << png << " mip " << mip << " face " << face;
            }
    }

    TemporaryFolder m_Folder;
    std::vector<RenderTexture*> m_Textures;
};

// The six faces of A all differ, so a face drawn into the wrong slot is noticed. On each face A
// and B differ too, so the result shows which cube it came from.
const Rgb kFacesA[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
const Rgb kFacesB[6] = {{0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}};

// Computes the expected blend on the CPU, rounded to the nearest integer. For face 0 at 0.25, red
// is 255 * 0.75 = 191.25, so 191, and blue is 255 * 0.25 = 63.75, so 64, giving (191, 0, 64).
Rgb Mix(const Rgb& a, const Rgb& b, float t)
{
    auto channel = [t](int x, int y) { return int(std::lround(float(x) * (1.0f - t) + float(y) * t)); };
    return Rgb{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}
}  // namespace

// (A, B, 0.25) gives 0.75 A + 0.25 B on every face and mip; a blend of 1.7 acts as 1 (all B);
// A blended with itself copies A.
TEST_F(CubemapUtilitiesGLES, BlendMixesTwoCubesOnEveryFaceAndMip)
{
    RenderTexture* a = NewCube(kSize);
    RenderTexture* b = NewCube(kSize);
    RenderTexture* destination = NewCube(kSize);
    Fill(*a, kFacesA, true);
    Fill(*b, kFacesB, true);

    Device().BeginFrame();
    ASSERT_TRUE(CubemapBlend(a, b, *destination, 0.25f));
    Rgb mixed[6];
    for (int face = 0; face < 6; ++face)
        mixed[face] = Mix(kFacesA[face], kFacesB[face], 0.25f);
    // A tolerance of 1 allows for the GPU rounding to eight bits differently from Mix.
    ExpectCube(*destination, mixed, 1, "CubeBlendQuarter");

    ASSERT_TRUE(CubemapBlend(a, b, *destination, 1.7f));
    ExpectCube(*destination, kFacesB, 1, "CubeBlendClamped");

    // With the same cube on both sides the weight drops out: 0.4 A + 0.6 A is A.
    ASSERT_TRUE(CubemapBlend(a, a, *destination, 0.6f));
    ExpectCube(*destination, kFacesA, 1, "CubeBlendSame");
    Device().EndFrame();
}

// A cube of one colour keeps it on every mip of both textures through the convolution.
TEST_F(CubemapUtilitiesGLES, AUniformCubeKeepsItsColourThroughTheConvolution)
{
    // The three channels differ and stay away from 0 and 255, so swapped channels or a gain hidden
    // by clipping would show.
    const Rgb color{200, 120, 40};
    const Rgb faces[6] = {color, color, color, color, color, color};
    RenderTexture* source = NewCube(kSize);
    RenderTexture* destination = NewCube(kSize);
    // Only mip 0 of the source is filled. The smaller source levels checked at the end must
    // therefore come from the convolution.
    Fill(*source, faces, false);

    ASSERT_EQ(CubemapConvolve(source, destination, 0, kCubemapAllFaces, 1, -1, true), 1);
    // An average whose weights sum to one leaves a uniform colour unchanged, whatever the blur
    // width. The tolerance is 2, wider than for the blend, to leave room for rounding.
    ExpectCube(*destination, faces, 2, "CubeConvolveDestination");
    ExpectCube(*source, faces, 2, "CubeConvolveSource");
}
