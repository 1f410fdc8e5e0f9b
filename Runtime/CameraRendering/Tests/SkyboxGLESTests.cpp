// The sky drawn by a camera that clears with it, on llvmpipe: the built-in six-sided and
// direction sky shaders of the data builder, the frames written as PNGs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"
#include "Runtime/CameraRendering/Tests/SphereTestMesh.h"
#include "Runtime/CameraRendering/Tests/StoredGLES3Shader.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/CameraRendering/CubeDrawContext.h"
#include "Runtime/CameraRendering/HaloRendering.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/ReflectionProbeRendering.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/Lighting/SkyboxDrawing.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

namespace
{
// The resource file is written through the engine's file layer.
const bool gSkyFileSystemHooksInstalled = [] {
    // The initialiser runs as the statics are set up, so the hooks are in place before a fixture's
    // SetUp writes the resource file.
    InstallRuntimeFileSystemHooks();
    return true;
}();

// One face of the sky: the material property that holds its colour, and the colour. The tests pick
// entries of kSkyFaces by position, 0 for +Z and 2 for +X, so reordering the table breaks their
// expectations.
struct SkyFace
{
    const char* property;
    ColorRGBAf color;
};
// Six colours that differ in every channel, exact in 8 bits.
const SkyFace kSkyFaces[] = {
    {"_ColorPosZ", {51 / 255.0f, 102 / 255.0f, 204 / 255.0f, 1.0f}},
    {"_ColorNegZ", {204 / 255.0f, 51 / 255.0f, 102 / 255.0f, 1.0f}},
    {"_ColorPosX", {255 / 255.0f, 153 / 255.0f, 0 / 255.0f, 1.0f}},
    {"_ColorNegX", {0 / 255.0f, 255 / 255.0f, 153 / 255.0f, 1.0f}},
    {"_ColorPosY", {153 / 255.0f, 0 / 255.0f, 255 / 255.0f, 1.0f}},
    {"_ColorNegY", {102 / 255.0f, 204 / 255.0f, 51 / 255.0f, 1.0f}},
};

// A unit quaternion turning about y; a positive angle swings +Z towards +X. For 90 degrees, half
// is 0.785 and the result is (0, 0.707, 0, 0.707).
Quaternionf AboutY(float degrees)
{
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half));
}

// Shows the first reflection probe's cube map along the surface normal, as it is stored.
const char kProbeNormalShaderText[] =
    "Shader \"Test/ProbeAlongNormal\" {\n"
    " SubShader { Pass {\n"
    "  Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    " Fallback Off\n"
    "}\n";

// Both stages share one text and are told apart by the VERTEX and FRAGMENT defines. Multiplying
// the normal from the left by _World2Object applies the inverse transpose of the object's matrix,
// and w = 0 keeps translation out. The fragment stage normalises again because interpolation
// shortens the vector, and reads level 0 explicitly so that no blurred level is chosen.
const char kProbeNormalProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _World2Object;\n"
    "out vec3 worldNormal;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  worldNormal = (vec4(in_NORMAL0, 0.0) * _World2Object).xyz;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp samplerCube orvex_SpecCube0;\n"
    "in vec3 worldNormal;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(textureLod(orvex_SpecCube0, normalize(worldNormal), 0.0).rgb, 1.0); }\n"
    "#endif\n";

// Searches the data builder's list by exact name. An unknown name gives null, which NewSkyMaterial
// passes on and the tests stop on with ASSERT_NE.
const BuiltinShaderSource* FindBuiltinSource(const char* resourceName)
{
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
        if (std::strcmp(source.resourceName, resourceName) == 0)
            return &source;
    return nullptr;
}

// Gives each test a current device, render settings that hold the sky material, and a perspective
// camera that clears with the sky. A test picks a sky, adjusts the camera, calls DrawFrame and
// compares single pixels.
class SkyboxGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked again here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        // Recreated so that no vertex declaration cached for an earlier device is used with this
        // one.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        // The screen takes the size of the shell's surface, which is also the area DrawFrame
        // captures, so the middle of the view falls in the middle of the pixels.
        SetTestScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
        // The camera clears through the built-in clear shader.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        // The library path has to lead to the file just written before the manager initialises its
        // resources from it.
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        // NewSkyMaterial later stores its material in these settings, which is how a test chooses
        // the sky.
        SetManagerInContext(kRenderSettings, m_Settings);
        m_Camera = NewCamera("Camera");
        m_Camera->SetClearFlags(kCameraClearSkybox);
        m_Camera->SetRenderingPath(kRenderPathForward);
        // TheDirectionSkyFollowsTheViewDirection computes its expected edge colour from this
        // angle, as tan(30); change the two together.
        m_Camera->SetFieldOfView(60.0f);
        m_Camera->SetNear(0.3f);
        m_Camera->SetFar(1000.0f);
    }
    void TearDown() override
    {
        // Without a device SetUp returned early, and there is nothing here to undo.
        if (m_Device != nullptr)
        {
            // Everything that may hold device resources goes while the device is still current;
            // SetGfxDevice(nullptr) comes near the end for that reason.
            ReleaseSkyboxBuffers();
            GetRenderBufferManager().Cleanup();
            DestroyTestObjects();
            // The context lets go of the settings before they are destroyed, so it never holds a
            // dangling pointer.
            SetManagerInContext(kRenderSettings, nullptr);
            DestroyObjectImmediate(m_Settings, true);
            // Runs front to back, which destroys the materials before the shaders they were made
            // from.
            for (Object* object : m_Objects)
                DestroyObjectImmediate(object, true);
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            DestroyGlobalJobScheduler();
            DestroyMeshVertexFormatManager();
            // Leaves a fresh manager, without this device's declarations, for whatever test runs
            // next.
            CreateMeshVertexFormatManager();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
            SetTestScreenSize(200, 100);
        }
        GfxDeviceGLESTest::TearDown();
    }

    // Builds a shader and a material from a built-in source and makes the material the scene's
    // sky. Returns null, with the settings untouched, when the name is not in the list. TearDown
    // destroys both objects through m_Objects.
    Material* NewSkyMaterial(const char* resourceName, const char* shaderName)
    {
        const BuiltinShaderSource* source = FindBuiltinSource(resourceName);
        if (source == nullptr)
            return nullptr;
        Shader* shader = NewStoredGLES3Shader(shaderName, source->text, source->program);
        m_Objects.push_back(shader);
        Material* material = Material::CreateMaterial(shader, 0);
        // Inserted at the front, while shaders are appended, to keep materials ahead of shaders in
        // the order of destruction.
        m_Objects.insert(m_Objects.begin(), material);
        m_Settings->m_SkyboxMaterial = MaterialReference(material);
        return material;
    }
    // Sets all six face colours, so no face shows a default from the shader. A null material is
    // handed on to the caller's assertion.
    Material* UseSixSidedSky()
    {
        Material* material = NewSkyMaterial("Skybox-SixSidedColor.shader", "Skybox/SixSidedColor");
        if (material != nullptr)
            for (const SkyFace& face : kSkyFaces)
                material->SetColor(FastPropertyName(face.property),
                                   ColorRGBA(face.color.r, face.color.g, face.color.b, face.color.a));
        return material;
    }

    // Renders all cameras once and returns the frame as tightly packed RGBA rows, also written as
    // a PNG. The capture has to happen before EndFrame. It can be called repeatedly in a test,
    // each call opening and closing its own dynamic geometry frame.
    std::vector<uint8_t> DrawFrame(const char* png)
    {
        GfxDeviceGLES& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        // The filler 0x5A matches neither black nor a sky colour, so bytes the capture did not
        // write stand out.
        std::vector<uint8_t> pixels(size_t(Width()) * size_t(Height()) * 4, 0x5A);
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, Width(), Height(), pixels.data()));
        device.EndFrame();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
        WritePNG(png, pixels, Width(), Height());
        return pixels;
    }
    static int Width() { return GLESDeviceTestShell::Width(); }
    static int Height() { return GLESDeviceTestShell::Height(); }
    // The pointer aims into the vector and is valid only as long as that lives; x and y must lie
    // inside the frame. At a width of 64, pixel (32, 32) starts at byte (32 * 64 + 32) * 4 = 8320.
    static const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y)
    {
        return pixels.data() + (size_t(y) * size_t(Width()) + size_t(x)) * 4;
    }
    // Compares red, green and blue in 8-bit steps and leaves alpha out. The tolerance is
    // inclusive, and halves round up: 0.5 becomes 127.5 and then 128.
    static void ExpectColor(const uint8_t* pixel, float r, float g, float b, int tolerance, const char* where)
    {
        const float expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(pixel[c]) - int(std::lround(expected[c] * 255.0f))), tolerance)
                << where << " channel " << c << ": " << int(pixel[c]);
    }

    TemporaryFolder m_Folder;
    RenderSettings* m_Settings = nullptr;
    Camera* m_Camera = nullptr;
    // Shaders, materials and meshes the tests made, kept in the order TearDown destroys them:
    // materials at the front, the rest at the back.
    std::vector<Object*> m_Objects;
};
}  // namespace

// Looking along +Z the centre shows the +Z face's colour; turned 90 degrees about y the camera
// looks along +X and shows that face's colour.
TEST_F(SkyboxGLES, TheSixSidedSkyShowsTheFaceTheCameraLooksAt)
{
    ASSERT_NE(UseSixSidedSky(), nullptr);
    const std::vector<uint8_t> ahead = DrawFrame("SkyboxSixSidedAlongZ.png");
    const ColorRGBAf& posZ = kSkyFaces[0].color;
    ExpectColor(Pixel(ahead, Width() / 2, Height() / 2), posZ.r, posZ.g, posZ.b, 1, "+Z");

    // Only the camera turns; the material stays, so a changed centre pixel comes from the view
    // direction alone.
    CameraTransformOf(*m_Camera).SetRotation(AboutY(90.0f));
    const std::vector<uint8_t> turned = DrawFrame("SkyboxSixSidedAlongX.png");
    const ColorRGBAf& posX = kSkyFaces[2].color;
    ExpectColor(Pixel(turned, Width() / 2, Height() / 2), posX.r, posX.g, posX.b, 1, "+X");
}

// A sky of colour 0.5 + 0.5 d: straight ahead along +Z it reads (0.5, 0.5, 1.0); the right edge
// of a 60-degree view lies at tan(30) x aspect to the side.
TEST_F(SkyboxGLES, TheDirectionSkyFollowsTheViewDirection)
{
    ASSERT_NE(NewSkyMaterial("Skybox-Direction.shader", "Skybox/Direction"), nullptr);
    const std::vector<uint8_t> frame = DrawFrame("SkyboxDirection.png");
    // The pixel at (32, 32) of 64 has its centre half a pixel off the axis: 0.0156 * tan(30) =
    // 0.009, about one 8-bit step in the colour. Hence a tolerance of 2.
    ExpectColor(Pixel(frame, Width() / 2, Height() / 2), 0.5f, 0.5f, 1.0f, 2, "centre");

    // The centre of the last column in the range -1 to 1: 63.5 / 64 * 2 - 1 = 0.984 at a width of
    // 64.
    const float side = (float(Width() - 1) + 0.5f) / float(Width()) * 2.0f - 1.0f;
    // No aspect factor is needed while the frame is square. With side 0.984, x is 0.568 and length
    // 1.150, so the expected red is 0.75 and blue 0.93.
    const float x = side * std::tan(30.0f * 3.14159265f / 180.0f);
    const float length = std::sqrt(x * x + 1.0f);
    ExpectColor(Pixel(frame, Width() - 1, Height() / 2), 0.5f + 0.5f * x / length, 0.5f, 0.5f + 0.5f / length, 2,
                "right edge");
}

// An orthographic camera sees the sky through a square 90-degree projection: the right edge
// looks 45 degrees to the side.
TEST_F(SkyboxGLES, AnOrthographicCameraSeesTheSkyAtNinetyDegrees)
{
    ASSERT_NE(NewSkyMaterial("Skybox-Direction.shader", "Skybox/Direction"), nullptr);
    m_Camera->SetOrthographic(true);
    const std::vector<uint8_t> frame = DrawFrame("SkyboxOrthographic.png");
    ExpectColor(Pixel(frame, Width() / 2, Height() / 2), 0.5f, 0.5f, 1.0f, 2, "centre");

    // The tangent of 45 degrees is 1, so the pixel's position is already its sideways slope: x =
    // 0.984, length = 1.403, red 0.85 and blue 0.86. The 60-degree view would give 0.75 and 0.93,
    // so the two projections cannot be confused.
    const float x = (float(Width() - 1) + 0.5f) / float(Width()) * 2.0f - 1.0f;
    const float length = std::sqrt(x * x + 1.0f);
    ExpectColor(Pixel(frame, Width() - 1, Height() / 2), 0.5f + 0.5f * x / length, 0.5f, 0.5f + 0.5f / length, 2,
                "right edge");
}

// A real-time 64 x 64 probe amid the six-sided sky renders its cube map over three updates (all
// faces, then the two convolution steps); its +X face shows the +X colour at the centre, and a
// face of every direction is written as a PNG. A sphere that samples "orvex_SpecCube0" along its
// normal then shows that colour where it faces +X. The probe camera culls without occlusion, as
// the probe asks.
TEST_F(SkyboxGLES, ARealtimeProbeCapturesTheSkyAroundIt)
{
    ASSERT_NE(UseSixSidedSky(), nullptr);
    auto* quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    // Realtime probes are switched on in the current quality level before the probe is scheduled.
    quality->GetLevelsForEditing()[size_t(quality->GetCurrentIndex())].realtimeReflectionProbes = true;
    SetManagerInContext(kQualitySettings, quality);
    ReflectionProbes::Create();
    // A local whose realtime texture is filled in by the manager's updates; it is therefore
    // removed from the manager before this scope ends.
    ReflectionProbe probe;
    probe.mode = kReflectionProbeRealtime;
    // The readback below assumes this edge length in its buffer size, row pitch and centre pixel.
    probe.resolution = 64;
    probe.hdr = false;
    probe.clearFlags = kCameraClearSkybox;
    probe.occlusionCulling = false;
    GetReflectionProbes()->AddProbe(probe);
    probe.ScheduleRender(kProbeTimeSlicingAllFacesAtOnce, nullptr, false);

    Device().BeginFrame();
    int finishedAt = 0;
    // Stops at the first update that reports completion. Finishing early gives 1 or 2 and never
    // finishing leaves 0, so the check for 3 catches both.
    for (int update = 1; update <= 3 && finishedAt == 0; ++update)
        if (GetReflectionProbes()->Update())
            finishedAt = update;
    Device().EndFrame();
    EXPECT_EQ(finishedAt, 3);
    ASSERT_NE(GetReflectionProbeCamera(), nullptr);
    EXPECT_FALSE(GetReflectionProbeCamera()->GetOcclusionCulling()) << "the probe's flag reaches its camera";
    ASSERT_TRUE(probe.hasRealtimeTexture);
    RenderTexture& cube = *probe.realtimeTexture;
    for (int face = 0; face < 6; ++face)
    {
        // ReadbackImage reads the active target, so each face is made active in turn.
        ASSERT_TRUE(RenderTexture::SetActive(&cube, 0, face, 0));
        std::vector<uint8_t> pixels(64 * 64 * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, 64, 64, 64 * 4, pixels.data()};
        ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, 64, 64, 0, 0));
        WritePNG("ReflectionProbeFace" + std::to_string(face) + ".png", pixels, 64, 64);
        // Face 0 is +X in the usual cube map order, while +X is entry 2 of kSkyFaces.
        if (face == 0)
        {
            const ColorRGBAf& posX = kSkyFaces[2].color;
            ExpectColor(pixels.data() + (32 * 64 + 32) * 4, posX.r, posX.g, posX.b, 2, "+X face");
        }
    }
    // Takes the cube's last face off as the target, so the sphere's frame is not drawn into it.
    RenderTexture::SetActive(nullptr, 0, -1, 0);

    // A sphere inside the probe's box that shows the probe along its normal: seen orthographically
    // against black, its rightmost pixel faces +X and shows the +X colour.
    GetReflectionProbes()->RebuildProbeData();
    Shader* shader = NewStoredGLES3Shader("Test/ProbeAlongNormal", kProbeNormalShaderText, kProbeNormalProgram);
    ASSERT_TRUE(shader->IsSupported());
    m_Objects.push_back(shader);
    Material* material = Material::CreateMaterial(shader, 0);
    m_Objects.insert(m_Objects.begin(), material);
    Mesh* sphere = NewSphereMesh();
    m_Objects.push_back(sphere);
    GameObject* object = CreateGameObjectWithTransform("Sphere");
    static_cast<Transform*>(object->GetTransform())->SetPosition(Vector3f(0.0f, 0.0f, 3.0f));
    auto* renderer = static_cast<CullTestRenderer*>(ProduceComponent(*object, CullTestRenderer::kClassID, nullptr));
    ASSERT_NE(renderer, nullptr);
    renderer->SetMesh(sphere);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    renderer->SetReflectionProbeUsage(1);
    object->SetActive(true);
    m_Camera->SetClearFlags(kCameraClearSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    m_Camera->SetOrthographic(true);
    // The view is 2.5 units high, so in 64 pixels the unit sphere reaches 25.6 pixels from the
    // centre. The last covered column, 57, has its centre at 25.5 / 25.6 = 0.996 of the radius,
    // where the normal points almost exactly along +X.
    m_Camera->SetOrthographicSize(1.25f);
    const std::vector<uint8_t> frame = DrawFrame("ReflectionProbeSphere.png");
    // The object goes before the mesh and material it uses, which stay in m_Objects until
    // TearDown.
    DestroyObjectImmediate(object, true);
    // Scans the middle row from the right edge for the first pixel that is not black. If nothing
    // was drawn it stays -1 and the assertion below fails.
    int rightmost = -1;
    for (int x = Width() - 1; x >= 0 && rightmost < 0; --x)
    {
        const uint8_t* pixel = Pixel(frame, x, Height() / 2);
        if (pixel[0] + pixel[1] + pixel[2] > 0)
            rightmost = x;
    }
    ASSERT_GT(rightmost, Width() / 2) << "the sphere is drawn";
    const ColorRGBAf& sphereX = kSkyFaces[2].color;
    ExpectColor(Pixel(frame, rightmost, Height() / 2), sphereX.r, sphereX.g, sphereX.b, 2, "sphere's +X pixel");

    // The probe leaves the manager first, then loses its texture, and only then is the manager
    // destroyed.
    GetReflectionProbes()->RemoveProbe(probe);
    probe.DestroyRealtimeTexture();
    ReflectionProbes::Destroy();
    DestroyReflectionProbeCamera();
    // The materials for blitting and cube work are not in m_Objects, so they are destroyed here.
    // Each getter gives null for one that was never made, and the calls that follow drop the
    // cached references.
    if (Material* copy = GetBlitCopyMaterialIfMade())
        DestroyObjectImmediate(copy, true);
    CleanupBlitCopyMaterial();
    for (const char* name : {"Hidden/CubeBlend", "Hidden/CubeCopy", "Hidden/CubeBlur"})
        if (Material* material = GetCubeUtilityMaterialIfMade(name))
            DestroyObjectImmediate(material, true);
    ForgetCubeUtilityMaterials();
    SetManagerInContext(kQualitySettings, nullptr);
    DestroyObjectImmediate(quality, true);
}

// A halo in front of a camera that clears to black: its centre pixel shows its colour.
TEST_F(SkyboxGLES, AHaloShowsItsColourAtItsCentre)
{
    m_Camera->SetClearFlags(kCameraClearSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(GetHaloManager(), nullptr);
    const int32_t handle = GetHaloManager()->AddHalo();
    GetHaloManager()->UpdateHalo(handle, Vector3f(0.0f, 0.0f, 5.0f), ColorRGBA32(200, 120, 40, 255), 1, nullptr, 1.0f);
    const std::vector<uint8_t> frame = DrawFrame("Halo.png");
    // The pixels are already copied, so the halo and its material can go before the checks.
    GetHaloManager()->DeleteHalo(handle);
    if (Material* material = GetHaloMaterialIfMade())
        DestroyObjectImmediate(material, true);
    ForgetHaloMaterial();
    ExpectColor(Pixel(frame, Width() / 2, Height() / 2), 200 / 255.0f, 120 / 255.0f, 40 / 255.0f, 2, "centre");
    // Tolerance 0: away from the halo the clear colour must come through unchanged.
    ExpectColor(Pixel(frame, 2, 2), 0.0f, 0.0f, 0.0f, 0, "corner");
}

