/*
 * Draws with the built-in image-effect shaders on a real GLES device, reads the pixels back and
 * compares them with values worked out by hand. The fixture writes a fresh resource file for each
 * test, points the persistent manager at it and takes the engine's globals down again afterwards.
 * Each test prepares its inputs, draws between BeginFrame and EndFrame, and reads the active
 * target before the frame ends. The pixels are also written as a PNG before they are checked, so a
 * failed comparison still leaves an image to look at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// The resource file is written through the engine's file layer.
const bool gFileSystemHooksInstalled = [] {
    // Runs during static initialisation, before any test starts; the returned value merely gives
    // the constant an initialiser.
    InstallRuntimeFileSystemHooks();
    return true;
}();

// The image-effect shaders of the built-in resource file on Mesa's GLES through the GLES
// device, found by their shader names as the engine finds them.
class BuiltinEffectShadersGLES : public GfxDeviceGLESTest
{
protected:
    // Must be even, so that the four quadrants of the pattern are equal, here 8 by 8 texels.
    static constexpr int kSize = 16;
    static constexpr int32_t kPatternID = 902;

    void SetUp() override
    {
        // Copied before the base class sets up the device, so that TearDown can put back the
        // capabilities as they stood before it.
        m_SavedCaps = GetGraphicsCaps();
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be tested for here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        // TearDown does not destroy the persistent manager, so a later test in the same process
        // may find it already there.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        // The folder belongs to this fixture object and gtest makes a new one for each test, so
        // the remap has to be renewed every time. It is in place before the resource manager
        // initialises, so loads under this name reach the file just written.
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
    }
    void TearDown() override
    {
        // gtest calls TearDown even after SetUp was skipped or failed, so there may be no device
        // and nothing to undo.
        if (m_Device != nullptr)
        {
            if (Material* copy = GetBlitCopyMaterialIfMade())
                DestroyObjectImmediate(copy, true);
            CleanupBlitCopyMaterial();
            // Objects go in the reverse order of their creation. Holding instance IDs instead of
            // pointers lets an object that is already gone come back as null and be passed over.
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                if (Object* object = Object::IDToPointer(*it))
                    DestroyObjectImmediate(object, true);
            GetRenderBufferManager().Cleanup();
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            ResetCurrentShaderName();
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            // The device is cleared last in this block, so the cleanups above still run with a
            // current device.
            SetGfxDevice(nullptr);
        }
        GfxDeviceGLESTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
    }

    // Quadrants red (bottom left), green (bottom right), blue (top left) and white, as RGBA.
    static uint32_t PatternTexel(int x, int y, int size)
    {
        // Row 0 is the bottom row, and red sits in the highest byte. For size 16, texel (12, 3) is
        // right and not top, which gives 0x00FF00FF, opaque green.
        const bool right = x >= size / 2;
        const bool top = y >= size / 2;
        if (!top)
            return right ? 0x00FF00FFu : 0xFF0000FFu;
        return right ? 0xFFFFFFFFu : 0x0000FFFFu;
    }
    static std::vector<uint8_t> Pattern()
    {
        std::vector<uint8_t> rgba;
        // Shifting from 24 down to 0 emits red, green, blue and alpha in that order whatever the
        // host's byte order is.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                for (int shift = 24; shift >= 0; shift -= 8)
                    rgba.push_back(uint8_t(PatternTexel(x, y, kSize) >> shift));
        return rgba;
    }
    static uint32_t Texel(const std::vector<uint8_t>& rgba, int width, int x, int y)
    {
        // Packs the bytes the way PatternTexel does, so the two can be compared directly. In an
        // image 16 wide, texel (3, 2) is number 35 and starts at byte 140.
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    std::vector<uint8_t> Read(int width, int height)
    {
        // The 0x5A filler matches no colour of the pattern, so a readback that writes nothing
        // cannot pass for a correct copy. The check below is an EXPECT because gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, width, height, width * 4, pixels.data()};
        EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, width, height, 0, 0));
        return pixels;
    }
    static RenderTexture* NewTarget(int size, int depthFormat)
    {
        // May return null, which callers must check. The tests do not hand the buffer back
        // themselves; TearDown runs the manager's Cleanup.
        RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(size, size, depthFormat, kRTFormatARGB32, 0,
                                                                        RenderBufferManager::kReadWriteLinear, 1);
        if (texture != nullptr)
            texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        return texture;
    }

    TemporaryFolder m_Folder;
    std::vector<int32_t> m_Objects;
    // Passed to SetPass by the depth-normals test; the combine test goes through the engine's
    // shared globals instead.
    PassGlobals m_Globals;

private:
    GraphicsCaps m_SavedCaps;
};
}  // namespace

// The copy goes through "Hidden/BlitCopy" from the built-in resources: the destination holds
// the source's texels, each quadrant where it was.
TEST_F(BuiltinEffectShadersGLES, BlitCopyCopiesARenderTextureTexelForTexel)
{
    const std::vector<uint8_t> pattern = Pattern();
    // The pattern is uploaded straight to the device under a bare ID and then drawn into the
    // source, which is the active target at that point.
    Device().UploadTexture2D(kPatternID, 2, pattern.data(), pattern.size(), kSize, kSize, kTexFormatRGBA32, 1, 0, 0, 0);
    RenderTexture* source = NewTarget(kSize, kDepthFormatNone);
    RenderTexture* destination = NewTarget(kSize, kDepthFormatNone);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(destination, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(source, 0, -1, 0));
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Device().BlitTexture(kPatternID, whole);

    Device().BeginFrame();
    BlitCopy(source, destination);
    // Shows that the copy made its material, and so did not take a route that bypasses the shader.
    ASSERT_NE(GetBlitCopyMaterialIfMade(), nullptr);
    // Read takes no target, so the destination has to be the active one or the comparison would
    // look at other pixels.
    ASSERT_EQ(RenderTexture::GetActive(0), destination);
    const std::vector<uint8_t> pixels = Read(kSize, kSize);
    Device().EndFrame();
    WritePNG("BlitCopyGLES.png", pixels, kSize, kSize);
    // Exact equality is fair here: the channels are all 0 or 255, which convert to 0.0 and 1.0 and
    // back without rounding, and source and destination have the same size.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(Texel(pixels, kSize, x, y), PatternTexel(x, y, kSize)) << x << "," << y;
}

// A triangle facing the camera at view distance 0.5 with a far plane of 1: its normal (0, 0, 1)
// encodes as (0.5, 0.5) and its depth 0.5 as blue 0.5 (127.5 / 255 rounds either way) with the
// remainder in alpha.
TEST_F(BuiltinEffectShadersGLES, TheDepthNormalsShaderWritesTheEncodedViewNormalAndDepth)
{
    Shader* shader = FindBuiltinHiddenShader("Hidden/Camera-DepthNormalTexture");
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Material::CreateMaterial(shader, 0);
    // Recorded before the next assertion, so TearDown destroys the material even if the test stops
    // early.
    m_Objects.push_back(material->GetInstanceID());

    RenderTexture* target = NewTarget(kSize, kDepthFormat24);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    Device().BeginFrame();
    // The cleared colour is 0 in every channel, so if the triangle missed the centre texel the
    // checks for about 127.5 would fail.
    Device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    Matrix4x4f identity;
    Device().SetWorldMatrix(identity);
    Device().SetViewMatrix(identity);
    Device().SetProjectionMatrix(identity);
    int row = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("_ProjectionParams", &row));
    // The last component is the reciprocal of the far distance, 1 / 1, so a view distance of 0.5
    // is stored as 0.5. The row is valid only once the name lookup above has succeeded.
    Device().GetBuiltinParamValues().SetVector(row, Vector4f(1.0f, 0.1f, 1.0f, 1.0f));

    // Position (x, y, z) and normal, over-sized so that it covers the target; z = -0.5 is half
    // way to the far plane and inside the identity clip volume.
    const float vertices[] = {-1.0f, -1.0f, -0.5f, 0.0f, 0.0f, 1.0f, 3.0f, -1.0f, -0.5f, 0.0f, 0.0f, 1.0f,
                              -1.0f, 3.0f,  -0.5f, 0.0f, 0.0f, 1.0f};
    // Each vertex is six floats, hence the stride of 24, with the normal at byte 12 behind the
    // three position floats. The long edge from (3, -1) to (-1, 3) passes through (1, 1), so the
    // triangle just covers the whole clip square.
    VertexBuffer* buffer = Device().CreateVertexBuffer();
    Device().UpdateBuffer(buffer, 0, 24, sizeof(vertices), vertices, 0);
    const uint16_t indices[] = {0, 1, 2, 0, 2, 1};
    IndexBuffer* indexBuffer = Device().CreateIndexBuffer();
    Device().UpdateBuffer(indexBuffer, 0, 0, sizeof(indices), indices, 0);
    VertexChannelLayout layout = {};
    layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    layout.channels[kVertexChannelNormal] = {0, 12, kVertexFormatFloat, 3};
    VertexDeclaration* declaration = Device().GetVertexDeclaration(layout);

    // SetPass comes before the draw because it supplies the vertex inputs that DrawBuffers needs;
    // null means the pass could not be used.
    const VertexInputBindings* inputs = material->SetPass(0, m_Globals);
    ASSERT_NE(inputs, nullptr);
    const VertexStreamSource stream = {buffer, 24, 0};
    // Both windings, so whichever the target's flip makes front-facing is drawn.
    const DrawBuffersRange range = {0, 0, 6, 0, 0, 3, 1};
    Device().DrawBuffers(indexBuffer, &stream, 1, &range, 1, declaration, *inputs);
    const std::vector<uint8_t> pixels = Read(kSize, kSize);
    Device().EndFrame();
    Device().DeleteBuffer(buffer);
    Device().DeleteBuffer(indexBuffer);
    WritePNG("DepthNormalsGLES.png", pixels, kSize, kSize);

    // The centre is texel (8, 8), which starts at byte (8 * 16 + 8) * 4 = 544.
    const uint8_t* centre = pixels.data() + (size_t(kSize / 2) * kSize + kSize / 2) * 4;
    EXPECT_NEAR(centre[0], 127.5, 1.0);
    EXPECT_NEAR(centre[1], 127.5, 1.0);
    // Decoding the two depth channels gives the depth back within one fine step.
    const double depth = centre[2] / 255.0 + centre[3] / (255.0 * 255.0);
    // Blue 127 with alpha 128 decodes to 0.49804 + 0.00197, about 0.50001. Blue 128 with alpha 0
    // gives 0.50196, also within the tolerance of 0.0078.
    EXPECT_NEAR(depth, 0.5, 2.0 / 255.0);
}

// Depth 0.5 in the depth texture with "_ZBufferParams" (1, 1) is linear depth 1 / 1.5; the
// G-buffer normal (0, 0, 1) seen by a camera looking down world -z faces it, so it encodes as
// (0.5, 0.5), as the camera's own depth-normals shader would write it.
TEST_F(BuiltinEffectShadersGLES, TheCombineShaderEncodesTheDepthTextureAndTheGBufferNormals)
{
    Shader* shader = FindBuiltinHiddenShader("Hidden/Internal-CombineDepthNormals");
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Material::CreateMaterial(shader, 0);
    m_Objects.push_back(material->GetInstanceID());

    // Differs from kPatternID, so the two uploads cannot be mistaken for each other.
    constexpr int32_t kNormalsID = 903;
    std::vector<uint8_t> facing(size_t(kSize) * kSize * 4, 0);
    for (size_t i = 0; i < facing.size(); i += 4)
    {
        // A byte of 128 unpacks to 2 * 128 / 255 - 1, about 0.004 and not exactly 0, so the stored
        // normal leans very slightly; the checks at the end allow 1.5 steps.
        facing[i] = 128;
        facing[i + 1] = 128;
        facing[i + 2] = 255;
        facing[i + 3] = 255;
    }
    Device().UploadTexture2D(kNormalsID, 2, facing.data(), facing.size(), kSize, kSize, kTexFormatRGBA32, 1, 0, 0, 0);
    // Requested directly because NewTarget fixes the colour format, and this texture has to be a
    // depth texture the shader can sample.
    RenderTexture* depth = GetRenderBufferManager().GetTempBuffer(kSize, kSize, kDepthFormat24, kRTFormatDepth, 0,
                                                                  RenderBufferManager::kReadWriteLinear, 1);
    ASSERT_NE(depth, nullptr);
    depth->SetFilterMode(GLTextureSettings::kFilterPoint);
    RenderTexture* target = NewTarget(kSize, kDepthFormatNone);
    ASSERT_NE(target, nullptr);

    Device().BeginFrame();
    ASSERT_TRUE(RenderTexture::SetActive(depth, 0, -1, 0));
    // Clearing depth alone is enough to give every texel the raw value 0.5; no geometry is needed.
    Device().Clear(kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 0.5f, 0);
    // Blit takes no PassGlobals argument, so the two textures go into the shared globals and not
    // into m_Globals.
    PassGlobals& globals = *GetPassGlobals();
    globals.properties.SetTextureID(FastPropertyName("_CameraDepthTexture"), depth->GetTextureID(), 2);
    globals.properties.SetTextureID(FastPropertyName("_CameraNormalsTexture"), kNormalsID, 2);
    int row = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("_ZBufferParams", &row));
    Device().GetBuiltinParamValues().SetVector(row, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    Matrix4x4f worldToCamera;
    // Flipping z maps the view direction (0, 0, -1) to +z and the normal (0, 0, 1) to -z, so the
    // surface points back at the camera.
    worldToCamera.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    ASSERT_TRUE(IsBuiltinMatrixParam("_WorldToCamera", &row));
    Device().GetBuiltinParamValues().SetMatrix(row, worldToCamera);
    // The depth texture must stop being the render target before the shader samples it.
    ASSERT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    // The source is null because the shader's inputs come from the globals set above.
    Graphics::Blit(nullptr, target, material, 0, 0, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
    const std::vector<uint8_t> pixels = Read(kSize, kSize);
    Device().EndFrame();
    WritePNG("CombineDepthNormalsGLES.png", pixels, kSize, kSize);

    const uint8_t* centre = pixels.data() + (size_t(kSize / 2) * kSize + kSize / 2) * 4;
    EXPECT_NEAR(centre[0], 127.5, 1.5);
    EXPECT_NEAR(centre[1], 127.5, 1.5);
    const double decoded = centre[2] / 255.0 + centre[3] / (255.0 * 255.0);
    // The expected value is 1 / (1 * 0.5 + 1) = 2 / 3, which equals 170 / 255, so blue lands at or
    // next to 170 with any remainder in alpha.
    EXPECT_NEAR(decoded, 1.0 / 1.5, 2.0 / 255.0);
}
