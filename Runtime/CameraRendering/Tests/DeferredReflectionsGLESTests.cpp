// Deferred reflections on llvmpipe against the forward path: a reflective "Standard" sphere inside
// one probe box (blend distance 0) whose cube map is one flat colour. The forward frame takes the
// probe as the sphere's own blend, the deferred frame draws it into the reflection target; both
// add the same reflection, so the frames agree. The frames are written as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredReflections.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"
#include "Runtime/CameraRendering/Tests/SphereTestMesh.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/Lighting/ReflectionProbe.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// The initializer runs during static initialization, so the hooks are in place before a fixture
// opens a file. The constant exists only to trigger the call.
const bool gReflectionFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// The probe's colour, exact in 8 bits.
constexpr float kProbeColor[3] = {51 / 255.0f, 153 / 255.0f, 102 / 255.0f};
// Used twice: as the material's reflectivity and in the test's lower bound for the green channel
// at the centre.
constexpr float kReflectivity = 0.75f;

// The largest channel difference found, and the number of pixels beyond the tolerance.
struct ReflectionFrameDifference
{
    int largest = 0;
    int over = 0;
};

// Compares red, green and blue and leaves alpha out; a pixel counts by its worst channel. The loop
// is bounded by a alone, so b must be at least as long. Empty frames give zero for both results.
ReflectionFrameDifference CompareReflectionFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                                  int tolerance)
{
    ReflectionFrameDifference result;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
    {
        int pixel = 0;
        for (size_t c = 0; c < 3; ++c)
            pixel = std::max(pixel, std::abs(int(a[i + c]) - int(b[i + c])));
        result.largest = std::max(result.largest, pixel);
        // A difference equal to the tolerance still passes: with 4, a pixel off by 4 is not
        // counted and one off by 5 is.
        result.over += pixel > tolerance ? 1 : 0;
    }
    return result;
}

// Builds by hand the global managers a camera needs to render on the GLES device, plus a scene of
// one sphere, one camera and one probe. These globals are shared by the whole process, so what
// SetUp installs or changes has to be matched in TearDown.
class DeferredReflectionsGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // The base may skip or fail the test, and a return there leaves only the base's own SetUp,
        // so its result has to be checked here.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        // Saved before the next lines change the global capabilities; TearDown puts this copy
        // back.
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().InitDeferredSupport();
        // Set after InitDeferredSupport so that the deferred path is on whatever that call found.
        GetGraphicsCaps().hasDeferredRenderLoop = true;
        // A failed ASSERT leaves SetUp at once, but TearDown still runs, which is why it checks
        // many pointers before using them.
        ASSERT_TRUE(GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf]);
        CreateTextureIDMap();
        InitializeBuiltinTextures();
        BindBuiltinShaderTextures();
        // Starts with a fresh manager, so no vertex format from before this device carries over.
        // TearDown renews it again for later tests.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        // The cameras have to render at the size DrawFrame captures.
        SetTestScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
        // Made only if none exists yet; TearDown leaves it in place.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        // With the built-in unit cube the probes' boxes are drawn from.
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName), [](SerializedFileBuilder& file) {
            // The cube is stored under the local ID the built-in table gives for its name, since
            // that is the ID a lookup of the built-in resource uses. The mesh itself is needed
            // only while the file is being written.
            Mesh* cube = NewUnitCubeMesh();
            cube->SetName("Cube.fbx");
            int32_t classID = 0;
            int64_t localFileID = 0;
            if (FindBuiltinResourceRow("Cube.fbx", classID, localFileID))
                file.AddObject(localFileID, *cube);
            DestroyObjectImmediate(cube, true);
        }));
        // The remap must come before InitializeResources, so that the built-in resource path
        // already leads to the temporary file.
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();

        m_Quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        // No shadows, so they cannot add a difference between the two paths.
        m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())].shadows = 0;
        SetManagerInContext(kQualitySettings, m_Quality);
        m_RenderSettings = static_cast<RenderSettings*>(Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_RenderSettings->Reset();
        m_RenderSettings->m_AmbientMode = kAmbientFlat;
        m_RenderSettings->m_AmbientSkyColor = ColorRGBA(0.2f, 0.2f, 0.2f, 1.0f);
        m_RenderSettings->m_AmbientIntensity = 1.0f;
        // The final probe is computed from the ambient fields, so this call has to follow them.
        m_RenderSettings->UpdateFinalAmbientProbe();
        SetManagerInContext(kRenderSettings, m_RenderSettings);
        m_Graphics = static_cast<GraphicsSettings*>(Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Graphics->Reset();
        SetManagerInContext(kGraphicsSettings, m_Graphics);
        Shader* deferredShading = FindBuiltinHiddenShader("Hidden/Internal-DeferredShading");
        Shader* reflections = FindBuiltinHiddenShader("Hidden/Internal-DeferredReflections");
        ASSERT_NE(deferredShading, nullptr);
        ASSERT_NE(reflections, nullptr);
        // An unsupported shader stops the test here instead of showing up later as an unexplained
        // difference between frames.
        ASSERT_TRUE(reflections->IsSupported());
        // The deferred path takes its lighting and reflection shaders from these settings, so both
        // must be set before the first frame.
        m_Graphics->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader = PPtr<Shader>(deferredShading->GetInstanceID());
        m_Graphics->GetBuiltinShaderSettings(kBuiltinShaderDeferredReflections).shader = PPtr<Shader>(reflections->GetInstanceID());

        Shader* standard = FindBuiltinHiddenShader("Standard");
        ASSERT_NE(standard, nullptr);
        m_Material = Material::CreateMaterial(standard, 0);
        m_Material->SetColor(FastPropertyName("_Color"), ColorRGBA(0.6f, 0.5f, 0.4f, 1.0f));
        m_Material->SetFloat(FastPropertyName("_Reflectivity"), kReflectivity);
        m_Sphere = NewSphereMesh();
        GameObject* object = CreateGameObjectWithTransform("Sphere");
        auto* renderer = static_cast<CullTestRenderer*>(ProduceComponent(*object, CullTestRenderer::kClassID, nullptr));
        ASSERT_NE(renderer, nullptr);
        renderer->SetMesh(m_Sphere);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material->GetInstanceID(), 0);
        renderer->SetReflectionProbeUsage(1);
        object->SetActive(true);
        m_Objects.push_back(object);

        m_Camera = NewCamera("Camera");
        // Three units in front of the sphere. A probe box of size 3 around the origin then spans
        // depths 1.5 to 4.5, inside the clip range of 0.3 to 50.
        CameraTransformOf(*m_Camera).SetPosition(Vector3f(0.0f, 0.0f, -3.0f));
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        // Black, so that reflection light added to a pixel without a surface is visible; the test
        // checks a corner pixel for it.
        m_Camera->SetBackgroundColor(ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
        m_Camera->SetNear(0.3f);
        m_Camera->SetFar(50.0f);

        m_ProbeCube = NewFlatCube(16);
        ReflectionProbes::Create();
        m_Probe.mode = kReflectionProbeCustom;
        m_Probe.customTexture = PPtr<Texture>(m_ProbeCube->GetInstanceID());
        // With no blend distance the probe has full weight right up to its box, so no fade can
        // differ between the paths.
        m_Probe.blendDistance = 0.0f;
        // Around the sphere and the camera, past the far plane: the deferred path draws it as a
        // screen rectangle.
        m_Probe.boxSize = Vector3f(200.0f, 200.0f, 200.0f);
        GetReflectionProbes()->AddProbe(m_Probe);
        // Probe data is derived from the registered probes, so it has to be rebuilt after a probe
        // is added or edited.
        GetReflectionProbes()->RebuildProbeData();
    }

    // Also runs after a skipped or half-finished SetUp. Users go before what they use: the probe
    // before its manager, the sphere's object before its mesh and material, and the materials
    // before the shaders.
    void TearDown() override
    {
        // Without a device SetUp never got past the base class, so there is nothing here to undo.
        if (m_Device != nullptr)
        {
            if (GetReflectionProbes() != nullptr)
            {
                GetReflectionProbes()->RemoveProbe(m_Probe);
                ReflectionProbes::Destroy();
            }
            for (GameObject* object : m_Objects)
                DestroyObjectImmediate(object, true);
            DestroyTestObjects();
            for (Object* object : {static_cast<Object*>(m_Material), static_cast<Object*>(m_Sphere),
                                   static_cast<Object*>(m_ProbeCube)})
                if (object != nullptr)
                    DestroyObjectImmediate(object, true);
            GetRenderBufferManager().Cleanup();
            // Both materials are made on demand, so either may be null. They have to go before the
            // shaders are shut down.
            for (Material* made : {GetBlitCopyMaterialIfMade(), Material::GetDefaultMaterial()})
                if (made != nullptr)
                    DestroyObjectImmediate(made, true);
            CleanupBlitCopyMaterial();
            DestroyDeferredPathMaterials();
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            // Each manager is taken out of the context before it is deleted, so that no lookup can
            // return a dangling pointer.
            SetManagerInContext(kQualitySettings, nullptr);
            DeleteObject(m_Quality);
            SetManagerInContext(kRenderSettings, nullptr);
            DeleteObject(m_RenderSettings);
            SetManagerInContext(kGraphicsSettings, nullptr);
            DeleteObject(m_Graphics);
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            DestroyGlobalJobScheduler();
            DestroyMeshVertexFormatManager();
            CreateMeshVertexFormatManager();
            ForgetBuiltinTexturesForTests();
            DestroyTextureIDMap();
            GetGraphicsCaps() = m_SavedCaps;
            SetCurrentRendererQuery(nullptr);
            // The global pointer is cleared before the base class tears down its device.
            SetGfxDevice(nullptr);
            SetTestScreenSize(200, 100);
        }
        GfxDeviceGLESTest::TearDown();
    }

    // Each face is cleared to the probe colour, so a lookup gives the same colour in every
    // direction and the paths cannot differ by their reflection vectors. The caller owns the
    // result; TearDown destroys it.
    RenderTexture* NewFlatCube(int size)
    {
        auto* cube = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        cube->SetWidth(size);
        cube->SetHeight(size);
        cube->SetDepthFormat(kDepthFormatNone);
        cube->SetDimension(RenderTexture::kDimensionCube);
        EXPECT_TRUE(cube->Create());
        for (int face = 0; face < 6; ++face)
        {
            // Clear acts on the active target, so each face must be made active first.
            EXPECT_TRUE(RenderTexture::SetActive(cube, 0, face, 0));
            Device().Clear(kGfxClearColor, ColorRGBAf{kProbeColor[0], kProbeColor[1], kProbeColor[2], 1.0f}, 1.0f, 0);
        }
        // Leaves the cube, so that later drawing does not land in its last face.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        return cube;
    }

    // Renders one whole frame of the scene through the given path and returns its RGBA bytes. Path
    // and HDR are set on the shared camera, so each call sets both and depends on no earlier one.
    std::vector<uint8_t> DrawFrame(int renderingPath, bool hdr)
    {
        m_Camera->SetRenderingPath(renderingPath);
        m_Camera->SetHDR(hdr);
        GfxDeviceGLES& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        // Clears the window itself, so that nothing of the previous frame can pass for this one.
        device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
        // Renderer changes must be applied before the cameras cull and draw.
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        // A capture that writes nothing leaves 0x5A bytes, whose sum of 270 in the corner fails
        // the test's check for a black background.
        std::vector<uint8_t> pixels(size_t(Width()) * size_t(Height()) * 4, 0x5A);
        // Read back before EndFrame, while the frame's pixels are still there.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, Width(), Height(), pixels.data()));
        device.EndFrame();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
        return pixels;
    }
    static int Width() { return GLESDeviceTestShell::Width(); }
    static int Height() { return GLESDeviceTestShell::Height(); }
    // Rows are tightly packed at four bytes a pixel: in a 64 x 64 frame the offset is (32 * 64 +
    // 32) * 4 = 8320. The pointer is valid only as long as the vector passed in.
    const uint8_t* Centre(const std::vector<uint8_t>& pixels) const
    {
        return pixels.data() + (size_t(Height() / 2) * size_t(Width()) + size_t(Width() / 2)) * 4;
    }

    TemporaryFolder m_Folder;
    GraphicsCaps m_SavedCaps;
    QualitySettings* m_Quality = nullptr;
    RenderSettings* m_RenderSettings = nullptr;
    GraphicsSettings* m_Graphics = nullptr;
    Material* m_Material = nullptr;
    Mesh* m_Sphere = nullptr;
    RenderTexture* m_ProbeCube = nullptr;
    // Registered with the probe manager until TearDown removes it; a test may edit it but must
    // then rebuild the probe data.
    ReflectionProbe m_Probe;
    Camera* m_Camera = nullptr;
    std::vector<GameObject*> m_Objects;
};
}  // namespace

// The probe's box takes two forms: one around the sphere and the camera that reaches past the
// far plane (a screen rectangle), and one around the sphere alone, wholly between the clip
// planes (the box mesh, drawn where the stencil marks surfaces inside it).
TEST_F(DeferredReflectionsGLES, ASphereInsideOneProbeMatchesItsForwardFrame)
{
    struct Case
    {
        float boxSize;
        const char* name;
    };
    // The sizes pick the form: 200 reaches 100 units from the centre, beyond the far plane at 50,
    // while 3 reaches only 1.5 and stays between the planes.
    for (const Case& box : {Case{200.0f, "Enclosing"}, Case{3.0f, "Box"}})
    {
        m_Probe.boxSize = Vector3f(box.boxSize, box.boxSize, box.boxSize);
        GetReflectionProbes()->RebuildProbeData();
        for (const bool hdr : {false, true})
        {
            const std::string suffix = std::string(box.name) + (hdr ? "HDR" : "LDR");
            // Both frames share camera, scene and probe, so the rendering path is the only thing
            // that differs.
            const std::vector<uint8_t> forward = DrawFrame(kRenderPathForward, hdr);
            const std::vector<uint8_t> deferred = DrawFrame(kRenderPathDeferred, hdr);
            // Written before the checks, so the images are there to look at when one fails.
            WritePNG("DeferredReflectionsForward" + suffix + ".png", forward, Width(), Height());
            WritePNG("DeferredReflectionsDeferred" + suffix + ".png", deferred, Width(), Height());
            // Four steps of 255 leave room for rounding, as the two paths store and combine the
            // light differently. Not one pixel may go beyond that.
            const ReflectionFrameDifference difference = CompareReflectionFrames(forward, deferred, 4);
            EXPECT_EQ(difference.over, 0) << suffix << ": largest difference " << difference.largest;
            // The reflection is there: the centre carries at least the probe's share, green above red.
            const uint8_t* centre = Centre(deferred);
            // The probe's share of green is 0.75 * 153 = 114.75, rounded to 115, so the bound is
            // 111. The ambient light can only add to it.
            EXPECT_GE(int(centre[1]), int(std::lround(kReflectivity * kProbeColor[1] * 255.0f)) - 4) << suffix;
            // The probe alone puts green 0.75 * (153 - 51) = 76.5 above red, so a gap of 40 allows
            // for the material's slightly redder ambient light and still fails if the reflection
            // is absent.
            EXPECT_GT(int(centre[1]), int(centre[0]) + 40) << suffix;
            // The black background stays black: the reflections skip pixels without a surface.
            EXPECT_LE(int(deferred[0]) + int(deferred[1]) + int(deferred[2]), 3) << suffix;
        }
    }
}
