// The GI work that needs a device, on llvmpipe: the environment captured from a six-sided sky
// (the data builder's built-in sky shader with six known colours, each captured face written as
// a PNG), and the albedo rendering of a system's renderers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CameraRendering/Tests/StoredGLES3Shader.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/Lighting/GI/GIMetaPass.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"
#include "Runtime/Lighting/GI/Realtime/GIEnvironmentCapture.h"
#include "Runtime/Lighting/GI/Realtime/GIGammaToLinear.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GISolveScene.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SkyboxDrawing.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

namespace
{
constexpr int32_t kCaptureResolution = 8;

struct CapturedFace
{
    const char* property;
    // Exact in 8 bits, different in every channel.
    uint8_t colour[3];
};
// In the capture's face order +X, -X, +Y, -Y, +Z, -Z.
const CapturedFace kFaces[] = {
    {"_ColorPosX", {255, 153, 0}}, {"_ColorNegX", {0, 255, 153}}, {"_ColorPosY", {153, 0, 255}},
    {"_ColorNegY", {102, 204, 51}}, {"_ColorPosZ", {51, 102, 204}}, {"_ColorNegZ", {204, 51, 102}},
};

const BuiltinShaderSource* FindSkySource(const char* resourceName)
{
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
        if (std::strcmp(source.resourceName, resourceName) == 0)
            return &source;
    return nullptr;
}

// A GLES 3 device on llvmpipe made current, with the built-in resources and render settings
// whose ambience is the six-sided sky.
class GISkyboxCaptureGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        m_Settings->m_AmbientMode = kAmbientSkybox;
        m_Settings->m_AmbientIntensity = 1.0f;
        SetManagerInContext(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            ReleaseSkyboxBuffers();
            GetRenderBufferManager().Cleanup();
            SetManagerInContext(kRenderSettings, nullptr);
            DestroyObjectImmediate(m_Settings, true);
            for (Object* object : m_Objects)
                DestroyObjectImmediate(object, true);
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            DestroyGlobalJobScheduler();
            DestroyMeshVertexFormatManager();
            CreateMeshVertexFormatManager();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
        }
        GfxDeviceGLESTest::TearDown();
    }

    Material* UseSixSidedSky()
    {
        const BuiltinShaderSource* source = FindSkySource("Skybox-SixSidedColor.shader");
        if (source == nullptr)
            return nullptr;
        Shader* shader = NewStoredGLES3Shader("Skybox/SixSidedColor", source->text, source->program);
        m_Objects.push_back(shader);
        Material* material = Material::CreateMaterial(shader, 0);
        m_Objects.insert(m_Objects.begin(), material);
        for (const CapturedFace& face : kFaces)
            material->SetColor(FastPropertyName(face.property),
                               ColorRGBA(face.colour[0] / 255.0f, face.colour[1] / 255.0f, face.colour[2] / 255.0f, 1.0f));
        m_Settings->m_SkyboxMaterial = MaterialReference(material);
        return material;
    }

    // The face as 8-bit RGBA rows, bottom row first as the PNG writer takes them.
    static void WriteFacePNG(const std::vector<float>& texels, int face)
    {
        std::vector<uint8_t> rgba;
        const size_t first = size_t(face) * kCaptureResolution * kCaptureResolution * 4;
        for (size_t i = 0; i < size_t(kCaptureResolution) * kCaptureResolution * 4; ++i)
        {
            const float value = i % 4 == 3 ? texels[first + i] : GILinearToGamma(texels[first + i]);
            rgba.push_back(uint8_t(std::min(1.0f, std::max(0.0f, value)) * 255.0f + 0.5f));
        }
        WritePNG("GISkyboxCaptureFace" + std::to_string(face) + ".png", rgba, kCaptureResolution, kCaptureResolution);
    }

    TemporaryFolder m_Folder;
    RenderSettings* m_Settings = nullptr;
    std::vector<Object*> m_Objects;
};

// A loaded GI scene on the device.
class GIAlbedoGLES : public GISkyboxCaptureGLES
{
protected:
    void SetUp() override
    {
        GISkyboxCaptureGLES::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Scene = std::make_unique<GISceneFixture>();
    }
    void TearDown() override
    {
        for (Texture2D* texture : m_Textures)
            DestroyObjectImmediate(texture, true);
        m_Scene.reset();
        // The meta pass made its default material for the albedo it drew.
        if (m_Device != nullptr)
        {
            if (Material* material = GetDefaultMetaMaterial())
                DestroyObjectImmediate(material, true);
            ForgetDefaultMetaMaterial();
        }
        GISkyboxCaptureGLES::TearDown();
    }

    std::unique_ptr<GISceneFixture> m_Scene;
    std::vector<Texture2D*> m_Textures;
};
}  // namespace

// Every face of the capture holds its sky face's colour, linearised; a face drawn from the wrong
// pass would hold another face's colour, and one drawn from none the clear black.
TEST_F(GISkyboxCaptureGLES, EachFaceHoldsItsSkyColourLinearised)
{
    ASSERT_NE(UseSixSidedSky(), nullptr);
    std::vector<float> texels(size_t(6) * kCaptureResolution * kCaptureResolution * 4, -1.0f);
    ASSERT_TRUE(CaptureGIEnvironment(kCaptureResolution, texels.data()));
    for (int face = 0; face < 6; ++face)
    {
        WriteFacePNG(texels, face);
        for (int texel = 0; texel < kCaptureResolution * kCaptureResolution; ++texel)
        {
            const float* value = &texels[(size_t(face) * kCaptureResolution * kCaptureResolution + size_t(texel)) * 4];
            for (int c = 0; c < 3; ++c)
            {
                const float expected = GIGammaToLinear(kFaces[face].colour[c] / 255.0f);
                ASSERT_NEAR(value[c], expected, 2.0f / 255.0f) << "face " << face << " texel " << texel << " channel " << c;
            }
            ASSERT_EQ(value[3], 1.0f);
        }
    }
    // The device is left as it was found: back on the screen, outside a frame.
    EXPECT_FALSE(Device().IsInsideFrame());
    EXPECT_FALSE(Device().GetInvertCulling());
}

// The ambient intensity scales the sky before it is linearised.
TEST_F(GISkyboxCaptureGLES, TheAmbientIntensityScalesTheSky)
{
    ASSERT_NE(UseSixSidedSky(), nullptr);
    m_Settings->m_AmbientIntensity = 0.5f;
    std::vector<float> texels(size_t(6) * kCaptureResolution * kCaptureResolution * 4, -1.0f);
    ASSERT_TRUE(CaptureGIEnvironment(kCaptureResolution, texels.data()));
    const float expected = GIGammaToLinear(0.5f * 153.0f / 255.0f);
    EXPECT_NEAR(texels[1], expected, 2.0f / 255.0f) << "+X green";
}

// Every live system is rendered after a synchronisation; asked for again the same frame, it is
// still rendered and sent once, and its albedo image is there to show.
TEST_F(GIAlbedoGLES, ASystemQueuedTwiceInAFrameIsRenderedAndSentOnce)
{
    GISceneFixture& scene = *m_Scene;
    scene.WriteSolveSystem({{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0, 0}}, {0.0f});
    Object* renderer = scene.AddMappedRenderer(0, GISceneFixture::kInstance);
    scene.m_Manager.SyncSystems(scene.m_Folder.Path().c_str());
    ASSERT_EQ(scene.m_Manager.GetSystemsToRecompute().size(), 1u);
    EXPECT_TRUE(scene.m_Manager.UpdateRendererMaterials(renderer->GetInstanceID()));
    EXPECT_EQ(scene.m_Manager.GetSystemsToRecompute().size(), 1u);
    const Geo::GeoGuid guid = ToGeoGuid(scene.m_System);
    EXPECT_EQ(CreateGIDebugTexture(scene.m_Manager, guid, kGIDebugAlbedo), nullptr) << "nothing rendered yet";
    const int32_t albedoFrames = scene.m_Manager.GetAlbedoUpdateCount();
    scene.RunFrames(1);
    EXPECT_TRUE(scene.m_Manager.GetSystemsToRecompute().empty());
    EXPECT_TRUE(scene.m_Manager.GetSystemsToSend().empty());
    EXPECT_EQ(scene.m_Manager.GetAlbedoUpdateCount(), albedoFrames + 1);
    EXPECT_EQ(scene.m_Log.CountOf("Failed to issue albedo update."), 0u);
    Texture2D* albedo = CreateGIDebugTexture(scene.m_Manager, guid, kGIDebugAlbedo);
    ASSERT_NE(albedo, nullptr);
    m_Textures.push_back(albedo);
    EXPECT_EQ(albedo->GetSourceWidth(), 2);
    EXPECT_EQ(albedo->GetSourceHeight(), 2);
}
