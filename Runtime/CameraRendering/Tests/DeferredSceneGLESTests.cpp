// The deferred shading and light pre-pass paths on llvmpipe against the forward path: a floor
// with three boxes, the built-in "Standard" material, ambient light, one directional and three
// point lights, every light per-pixel in the forward frame. The paths light the same way, so
// their frames agree within the precision of the light buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/Lighting/Light.h"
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
#include "Tools/DataBuilder/LightVolumeGeometry.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Builds one small lit scene on a real GLES device, draws it through the forward, deferred and
// light pre-pass paths, and compares the captured pixels. The helpers first make meshes from plain
// arrays. The fixture then installs the managers, the built-in resource file, the shaders and the
// scene, in an order where each step relies on the ones before. Frames come from one camera, so
// only the path and the HDR flag differ within a comparison. The test changes lights, layers and
// quality settings as it goes and does not put them back, so its parts depend on their order.
struct MeshData
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<int32_t> triangles;
};

// A square face wound the engine's front-face way seen along -normal.
void AddFace(MeshData& data, const Vector3f& centre, const Vector3f& normal, const Vector3f& right, const Vector3f& up)
{
    // Taken before the corners are pushed, so that the indices count from this face's own
    // vertices. The second face of a box starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
    const int32_t first = int32_t(data.positions.size());
    // The right and up vectors are half extents: each side of the square is twice their length.
    // The corners run round the edge, so the two triangles below share the diagonal from corner 0
    // to corner 2.
    const Vector3f corners[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
    for (const Vector3f& corner : corners)
    {
        data.positions.push_back(corner);
        data.normals.push_back(normal);
        // The corners share one texture coordinate, so a texture is sampled at a single point
        // across the whole face.
        data.uvs.push_back(Vector2f(0.5f, 0.5f));
    }
    for (int32_t index : {0, 1, 2, 0, 2, 3})
        data.triangles.push_back(first + index);
}

// Normals and texture coordinates may be empty, but when given they need one entry per position.
// The caller owns the mesh and has to destroy it.
Mesh* NewMesh(const MeshData& data)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    const uint32_t count = uint32_t(data.positions.size());
    mesh->SetVertices(data.positions.data(), count);
    // The count is that of the positions, so passing an empty array on would have the mesh read
    // past its end. The light volumes bring positions and triangles only.
    if (!data.normals.empty())
        mesh->SetNormals(data.normals.data(), count);
    if (!data.uvs.empty())
        mesh->SetUv(0, data.uvs.data(), count);
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(data.triangles.data(), uint32_t(data.triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

// The six faces share no vertices, which gives 24 vertices and 36 indices. A shared corner could
// hold only one normal, and the flat sides would be shaded as if rounded.
Mesh* NewBoxMesh(float half)
{
    MeshData data;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (const Vector3f& axis : axes)
        for (float sign : {1.0f, -1.0f})
        {
            const Vector3f normal = axis * sign;
            // The up vector must not be parallel to the normal, or the cross product below is zero
            // and the face collapses to a line. The top and bottom faces therefore take Z and the
            // others Y.
            const Vector3f up = axis.y != 0.0f ? Vector3f(0, 0, 1) : Vector3f(0, 1, 0);
            // The cross product changes sign with the normal, so opposite faces are mirrored and
            // both keep their front side outward.
            AddFace(data, normal * half, normal, Cross(normal, up) * half, up * half);
        }
    return NewMesh(data);
}

// A single upward face at height 0. A half size of 6 covers -6 to 6 in x and z, and boxes of half
// size 0.5 placed at height 0.5 stand exactly on it.
Mesh* NewFloorMesh(float half)
{
    MeshData data;
    const Vector3f normal(0, 1, 0);
    const Vector3f up(0, 0, 1);
    AddFace(data, Vector3f(0, 0, 0), normal, Cross(normal, up) * half, up * half);
    return NewMesh(data);
}

// Has neither normals nor texture coordinates: a light volume only marks out the region a light
// reaches.
Mesh* NewLightVolumeMesh(const LightVolumeGeometry& geometry, const char* name)
{
    MeshData data;
    data.positions = geometry.positions;
    data.triangles = geometry.triangles;
    Mesh* mesh = NewMesh(data);
    mesh->SetName(name);
    return mesh;
}

// A unit quaternion in x, y, z, w order, built from half the angle: 60 degrees gives (0.5, 0, 0,
// 0.866). A positive angle tips the forward Z axis downward, so 60 degrees points along (0, -0.87,
// 0.5).
Quaternionf AboutX(float degrees)
{
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return Quaternionf(std::sin(half), 0.0f, 0.0f, std::cos(half));
}

// The worst channel difference, the number of pixels beyond the tolerance, and the number of
// pixels in the first frame that are not nearly black.
struct FrameDifference
{
    int largest = 0;
    int over = 0;
    int lit = 0;
};

// Both frames must have the same size, since only the first one bounds the loop. Alpha is ignored.
// A pixel counts by its worst channel: (100, 50, 20) against (103, 45, 20) differs by 5 and is
// over a tolerance of 4.
FrameDifference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
{
    FrameDifference result;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
    {
        int pixel = 0;
        for (size_t c = 0; c < 3; ++c)
            pixel = std::max(pixel, std::abs(int(a[i + c]) - int(b[i + c])));
        result.largest = std::max(result.largest, pixel);
        result.over += pixel > tolerance ? 1 : 0;
        // Looks at the first frame only. Two black frames would agree perfectly, so the test uses
        // this count to show that something was drawn.
        result.lit += (a[i] > 8 || a[i + 1] > 8 || a[i + 2] > 8) ? 1 : 0;
    }
    return result;
}

class DeferredSceneGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base method, so it has to be
        // checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        // The capabilities are global. They are copied before the overrides below so that TearDown
        // can put them back for other tests.
        m_SavedCaps = GetGraphicsCaps();
        // The device start-up decides the light pre-pass; neither back end offers the deferred
        // loop, which a device that did would set.
        GetGraphicsCaps().InitDeferredSupport();
        GetGraphicsCaps().hasDeferredRenderLoop = true;
        // The GLES device resolves its default HDR format to half floats (format 2).
        ASSERT_TRUE(GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf]);
        ASSERT_TRUE(GetGraphicsCaps().hasPrePassRenderLoop);
        CreateTextureIDMap();
        // "_MainTex" defaults to the built-in white texture, and the final passes fall back on it.
        InitializeBuiltinTextures();
        BindBuiltinShaderTextures();
        // Replaced by a fresh manager here and again in TearDown, so vertex formats do not carry
        // over between this fixture and other tests.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        SetTestScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        // Has to come before the resource manager is initialised and before the first shader
        // lookup, because it points the built-in resource path at the generated file.
        WriteResourceFileWithLightVolumes();
        GetBuiltinResourceManager().InitializeResources();

        m_Quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        // Shadows stay off for the plain comparisons. ExpectTheSunsShadowInEveryPath turns them
        // on.
        Quality().shadows = 0;
        // One directional and three point lights make four. With a smaller count the forward path
        // would not light every one of them per pixel, and its frame would no longer be a fair
        // reference.
        Quality().pixelLightCount = 4;
        // Equal to the camera's far plane, so the shadow distance ends no nearer than the view
        // does.
        Quality().shadowDistance = 40.0f;
        Quality().shadowCascades = 1;
        Quality().shadowProjection = 0;

        m_RenderSettings = static_cast<RenderSettings*>(Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_RenderSettings->Reset();
        m_RenderSettings->m_AmbientMode = kAmbientFlat;
        m_RenderSettings->m_AmbientSkyColor = ColorRGBA(0.15f, 0.15f, 0.15f, 1.0f);
        m_RenderSettings->m_AmbientIntensity = 1.0f;
        // The ambient fields are written directly, so the probe derived from them is rebuilt after
        // the last one is set.
        m_RenderSettings->UpdateFinalAmbientProbe();
        SetManagerInContext(kRenderSettings, m_RenderSettings);

        m_Standard = FindBuiltinHiddenShader("Standard");
        ASSERT_NE(m_Standard, nullptr);
        ASSERT_TRUE(m_Standard->IsSupported());
        m_Graphics = static_cast<GraphicsSettings*>(Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Graphics->Reset();
        SetManagerInContext(kGraphicsSettings, m_Graphics);
        Shader* deferredShading = FindBuiltinHiddenShader("Hidden/Internal-DeferredShading");
        Shader* prePassLighting = FindBuiltinHiddenShader("Hidden/Internal-PrePassLighting");
        ASSERT_NE(deferredShading, nullptr);
        ASSERT_NE(prePassLighting, nullptr);
        // The deferred and light pre-pass paths take their lighting shaders from the graphics
        // settings, so both entries are filled before the first frame.
        m_Graphics->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader = PPtr<Shader>(deferredShading->GetInstanceID());
        m_Graphics->GetBuiltinShaderSettings(kBuiltinShaderLegacyDeferredLighting).shader =
            PPtr<Shader>(prePassLighting->GetInstanceID());

        m_Material = Material::CreateMaterial(m_Standard, 0);
        m_Material->SetColor(FastPropertyName("_Color"), ColorRGBA(0.8f, 0.7f, 0.6f, 1.0f));
        m_FloorMesh = NewFloorMesh(6.0f);
        m_BoxMesh = NewBoxMesh(0.5f);
        // The order matters: the floor becomes object 0 and Box A object 1, and the test later
        // picks Box A by that index.
        AddRenderer("Floor", m_FloorMesh, Vector3f(0, 0, 0));
        AddRenderer("Box A", m_BoxMesh, Vector3f(-1.5f, 0.5f, 0.0f));
        AddRenderer("Box B", m_BoxMesh, Vector3f(1.0f, 0.5f, 1.5f));
        AddRenderer("Box C", m_BoxMesh, Vector3f(0.5f, 0.5f, -1.5f));

        m_Camera = NewCamera("Camera");
        // From height 6 and tilted 40 degrees down, the view axis meets the floor at about z =
        // 0.15, close to the middle of the boxes.
        CameraTransformOf(*m_Camera).SetPosition(Vector3f(0.0f, 6.0f, -7.0f));
        CameraTransformOf(*m_Camera).SetRotation(AboutX(40.0f));
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBA(0.1f, 0.1f, 0.3f, 1));
        m_Camera->SetNear(0.5f);
        m_Camera->SetFar(40.0f);

        // A directional light has no use for a range, and its direction comes from the rotation
        // AddLight sets. The sun and the red light are kept in members because the test changes
        // them later.
        m_Sun = AddLight("Sun", kLightDirectional, Vector3f(0, 5, 0), ColorRGBA(0.45f, 0.45f, 0.4f, 1.0f), 0.0f);
        // About 1.2 units from the centre of Box A and well inside its range of 4, so taking this
        // light away from the box changes the frame visibly.
        m_Red = AddLight("Red", kLightPoint, Vector3f(-2.0f, 1.5f, 0.5f), ColorRGBA(0.6f, 0.1f, 0.1f, 1.0f), 4.0f);
        AddLight("Green", kLightPoint, Vector3f(2.0f, 1.0f, 0.0f), ColorRGBA(0.1f, 0.5f, 0.1f, 1.0f), 3.5f);
        AddLight("Blue", kLightPoint, Vector3f(0.0f, 2.0f, -2.5f), ColorRGBA(0.1f, 0.2f, 0.6f, 1.0f), 5.0f);
    }

    void TearDown() override
    {
        // Without a device the base SetUp did not get far enough for this fixture to install
        // anything. SetUp can also stop part way at an assertion, which is why several pointers
        // below are checked for null.
        if (m_Device != nullptr)
        {
            // The objects go first, because their renderers still refer to the meshes and the
            // material destroyed after them.
            for (GameObject* object : m_Objects)
                DestroyObjectImmediate(object, true);
            DestroyTestObjects();
            for (Object* object : {static_cast<Object*>(m_Material), static_cast<Object*>(m_FloorMesh),
                                   static_cast<Object*>(m_BoxMesh)})
                if (object != nullptr)
                    DestroyObjectImmediate(object, true);
            GetRenderBufferManager().Cleanup();
            // These materials are made on first use, so one that no frame needed is null. They are
            // destroyed while the shaders they use still exist.
            for (Material* made : {GetCollectShadowsMaterialIfMade(), GetCombineDepthNormalsMaterialIfMade(),
                                   GetBlitCopyMaterialIfMade(), Material::GetDefaultMaterial()})
                if (made != nullptr)
                    DestroyObjectImmediate(made, true);
            DestroyDeferredPathMaterials();
            // Follows the destruction of the materials above, so that no cached pointer to one of
            // them is left for the next test.
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            // Each manager is taken out of the context before it is deleted, so nothing can look
            // up a deleted one in between.
            SetManagerInContext(kQualitySettings, nullptr);
            DeleteObject(m_Quality);
            SetManagerInContext(kRenderSettings, nullptr);
            DeleteObject(m_RenderSettings);
            SetManagerInContext(kGraphicsSettings, nullptr);
            // Made only after the assertions on the standard shader, so it is null when one of
            // those ended SetUp early.
            if (m_Graphics != nullptr)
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
            SetGfxDevice(nullptr);
            SetTestScreenSize(200, 100);
        }
        GfxDeviceGLESTest::TearDown();
    }

    // Written once for the suite: the persistent manager keeps the file it first read open.
    static void WriteResourceFileWithLightVolumes()
    {
        // Static so that the folder lasts as long as the process, and declared before the path
        // that is built from it.
        static TemporaryFolder folder;
        static const std::string path = folder.Child(kBuiltinResourceFileName);
        static bool written = false;
        // Set only when the write succeeds. A later SetUp skips the writing but still sets the
        // path remap below.
        if (!written)
            written = WriteBuiltinResourceFile(path, [](SerializedFileBuilder& file) {
            const std::pair<const char*, LightVolumeGeometry> shapes[] = {{kIcosahedronMeshName, MakeIcosahedronGeometry()},
                                                                          {kIcosphereMeshName, MakeIcosphereGeometry()},
                                                                          {kPyramidMeshName, MakePyramidGeometry()}};
            for (const auto& [name, geometry] : shapes)
            {
                Mesh* mesh = NewLightVolumeMesh(geometry, name);
                int32_t classID = 0;
                int64_t localFileID = 0;
                // The mesh is stored under the identifier the built-in table lists for its name,
                // which is how a lookup of that resource finds it. A name without a row is left
                // out of the file.
                if (FindBuiltinResourceRow(name, classID, localFileID))
                    file.AddObject(localFileID, *mesh);
                DestroyObjectImmediate(mesh, true);
            }
        });
        ASSERT_TRUE(written);
        GetPersistentManager().SetPathRemap("library/orvex default resources", path);
    }

    // Needs the shared material to exist already. The objects added here are owned by the
    // fixture's list and destroyed in TearDown.
    void AddRenderer(const char* name, Mesh* mesh, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithTransform(name);
        static_cast<Transform*>(object->GetTransform())->SetPosition(position);
        auto* renderer = static_cast<CullTestRenderer*>(ProduceComponent(*object, CullTestRenderer::kClassID, nullptr));
        ASSERT_NE(renderer, nullptr);
        renderer->SetMesh(mesh);
        // The slot has to exist before a material can be assigned to index 0.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material->GetInstanceID(), 0);
        // Activated last, so that the object enters the scene with its position, mesh and material
        // already set.
        object->SetActive(true);
        m_Objects.push_back(object);
    }

    Light* AddLight(const char* name, int32_t type, const Vector3f& position, const ColorRGBA& color, float range)
    {
        GameObject* object = CreateGameObjectWithTransform(name);
        auto* transform = static_cast<Transform*>(object->GetTransform());
        transform->SetPosition(position);
        // The sun comes down at a slant, so that faces are lit unevenly.
        transform->SetRotation(AboutX(60.0f));
        auto* light = static_cast<Light*>(ProduceComponent(*object, Light::kClassID, nullptr));
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and null returned. SetUp goes on, and the test asserts on the lights it needs.
        EXPECT_NE(light, nullptr);
        if (light == nullptr)
            return nullptr;
        // The fields are written straight into the light's data, so RefreshDerivedData has to
        // follow before the next frame. The later edits of the sun and the red light keep to the
        // same rule.
        SharedLightData& data = light->GetWritableLightData();
        data.m_Type = type;
        data.m_Range = range;
        light->SetColor(color);
        light->SetIntensity(1.0f);
        light->RefreshDerivedData();
        object->SetActive(true);
        m_Objects.push_back(object);
        return light;
    }

    // Draws one whole frame and returns it as four bytes per pixel. The path and the HDR flag stay
    // set on the camera, but each call sets both again, so no frame inherits them from the one
    // before.
    std::vector<uint8_t> DrawFrame(int renderingPath, bool hdr = false)
    {
        m_Camera->SetRenderingPath(renderingPath);
        m_Camera->SetHDR(hdr);
        // If the camera fell back to low dynamic range, the HDR case would just repeat the LDR
        // frames, so the request is checked for both deferred paths.
        if (renderingPath != kRenderPathForward)
            EXPECT_EQ(m_Camera->CalculateUsingHDR(), hdr) << "the device's own caps decide";
        GfxDeviceGLES& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        // Cleared to black, not to the camera's background, so a frame the camera never drew has
        // no lit pixels.
        device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
        // Runs before the cameras so that changes made since the last frame, such as a box's new
        // layer, are taken into account when they render.
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        // Filled with a value that is neither black nor the background, so pixels the capture did
        // not write show up as an even grey in the PNG.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0x5A);
        // The pixels are read while the frame is still open, after the cameras and before
        // EndFrame.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
        device.EndFrame();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
        return pixels;
    }

    void WriteFrame(const char* name, const std::vector<uint8_t>& pixels)
    {
        WritePNG(name, pixels, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
    }

    // The sun casts hard shadows of strength 0.8 from the boxes onto the floor. The forward path
    // samples its map in the base pass; the deferred paths collect it into the screen and read it
    // when they light the G-buffer or the light buffer. Every path darkens the same pixels by the
    // same amount.
    void ExpectTheSunsShadowInEveryPath()
    {
        ASSERT_NE(m_Sun, nullptr);
        // Neither this setting nor the sun's new angle is put back, so these frames are drawn
        // last. The red light still leaves out Box A here, which does not matter because every
        // frame compared shares it.
        Quality().shadows = 1;
        Quality().shadowResolution = 3;
        // Low and from behind the boxes, so that their shadows fall toward the camera. From the
        // scene's first slant the shadows fall behind the boxes, which hide them, and onto faces
        // the sun does not light: no pixel would change.
        static_cast<Transform*>(m_Sun->GetGameObject()->GetTransform())->SetRotation(AboutX(150.0f));
        SharedLightData& sun = m_Sun->GetWritableLightData();
        // Takes effect with the refresh inside the loop, before the first frame is drawn.
        sun.m_Shadows.m_Strength = 0.8f;
        sun.m_Shadows.m_Resolution = 3;
        struct Case
        {
            bool hdr;
            int tolerance;
            const char* suffix;
        };
        for (const Case& c : {Case{false, 4, "LDR"}, Case{true, 2, "HDR"}})
        {
            // Shadows are switched off again for each case, because the LDR case leaves them on.
            // Between this frame and the next forward one only the shadow type changes, so their
            // difference is the shadow alone.
            m_Sun->GetWritableLightData().m_Shadows.m_Type = 0;
            m_Sun->RefreshDerivedData();
            const std::vector<uint8_t> unshadowed = DrawFrame(kRenderPathForward, c.hdr);
            m_Sun->GetWritableLightData().m_Shadows.m_Type = 1;
            m_Sun->RefreshDerivedData();
            const std::vector<uint8_t> forward = DrawFrame(kRenderPathForward, c.hdr);
            const std::vector<uint8_t> deferred = DrawFrame(kRenderPathDeferred, c.hdr);
            const std::vector<uint8_t> prePass = DrawFrame(kRenderPathPrePass, c.hdr);
            WriteFrame((std::string("DeferredSceneShadowedForward") + c.suffix + ".png").c_str(), forward);
            WriteFrame((std::string("DeferredSceneShadowedDeferred") + c.suffix + ".png").c_str(), deferred);
            WriteFrame((std::string("DeferredSceneShadowedPrePass") + c.suffix + ".png").c_str(), prePass);
            // About 160 floor pixels of the 64x64 frame lie in the boxes' shadows.
            EXPECT_GT(Compare(unshadowed, forward, c.tolerance).over, 100) << c.suffix << ": the forward frame shows the shadows";
            // Agreement between the paths means something only together with the check above:
            // three paths that all lost the shadow would also match each other.
            const FrameDifference deferredDifference = Compare(forward, deferred, c.tolerance);
            const FrameDifference prePassDifference = Compare(forward, prePass, c.tolerance);
            EXPECT_EQ(deferredDifference.over, 0) << c.suffix << ": largest deferred difference " << deferredDifference.largest;
            EXPECT_EQ(prePassDifference.over, 0) << c.suffix << ": largest light pre-pass difference " << prePassDifference.largest;
        }
    }

    // A reference into the current quality level, so assignments change the setting in place.
    // Needs m_Quality to be set.
    QualitySetting& Quality() { return m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())]; }

    GraphicsCaps m_SavedCaps;
    QualitySettings* m_Quality = nullptr;
    RenderSettings* m_RenderSettings = nullptr;
    GraphicsSettings* m_Graphics = nullptr;
    Shader* m_Standard = nullptr;
    Material* m_Material = nullptr;
    Mesh* m_FloorMesh = nullptr;
    Mesh* m_BoxMesh = nullptr;
    Camera* m_Camera = nullptr;
    Light* m_Red = nullptr;
    Light* m_Sun = nullptr;
    // In order of creation: the floor, Box A, Box B, Box C, then the four lights. TearDown
    // destroys them in the same order.
    std::vector<GameObject*> m_Objects;
};
}  // namespace

// One test draws every frame: the shaders come from the built-in resource file, which the
// persistent manager reads once per process. Last, the sun casts shadows.
TEST_F(DeferredSceneGLES, TheDeferredAndLightPrePassFramesEqualTheForwardFrame)
{
    struct Case
    {
        bool hdr;
        int tolerance;
        const char* suffix;
    };
    // The HDR case is held to a tighter tolerance because its half-float light buffers round less
    // than the LDR ones.
    for (const Case& c : {Case{false, 4, "LDR"}, Case{true, 2, "HDR"}})
    {
        const std::vector<uint8_t> forward = DrawFrame(kRenderPathForward, c.hdr);
        const std::vector<uint8_t> deferred = DrawFrame(kRenderPathDeferred, c.hdr);
        const std::vector<uint8_t> prePass = DrawFrame(kRenderPathPrePass, c.hdr);
        WriteFrame((std::string("DeferredSceneForward") + c.suffix + ".png").c_str(), forward);
        WriteFrame((std::string("DeferredSceneDeferred") + c.suffix + ".png").c_str(), deferred);
        WriteFrame((std::string("DeferredScenePrePass") + c.suffix + ".png").c_str(), prePass);
        const FrameDifference deferredDifference = Compare(forward, deferred, c.tolerance);
        const FrameDifference prePassDifference = Compare(forward, prePass, c.tolerance);
        // Roughly a quarter of the 64x64 frame, which is 4096 pixels, must be lit before the
        // equality checks below count for anything.
        EXPECT_GT(deferredDifference.lit, 1000) << c.suffix;
        EXPECT_EQ(deferredDifference.over, 0) << c.suffix << ": largest deferred difference " << deferredDifference.largest;
        EXPECT_EQ(prePassDifference.over, 0) << c.suffix << ": largest light pre-pass difference " << prePassDifference.largest;
    }

    // The red light leaves the first box's layer out: the deferred paths keep that box from its
    // light through the layer's stencil bit, as the forward path does through its light lists.
    ASSERT_NE(m_Red, nullptr);
    // Drawn before the layer and the mask change, as the reference that shows the exclusion has an
    // effect. This part leaves the HDR flag at its default of false and uses the LDR tolerance of
    // 4.
    const std::vector<uint8_t> before = DrawFrame(kRenderPathForward);
    // Object 1 is Box A. The floor and the other boxes keep their layer, so the red light still
    // reaches them.
    m_Objects[1]->SetLayer(8);
    // Every bit set except bit 8, which is 0xFFFFFEFF: all layers but the one Box A was just moved
    // to.
    m_Red->GetWritableLightData().m_CullingMask = BitField(~(1u << 8));
    m_Red->RefreshDerivedData();
    const std::vector<uint8_t> forward = DrawFrame(kRenderPathForward);
    const std::vector<uint8_t> deferred = DrawFrame(kRenderPathDeferred);
    const std::vector<uint8_t> prePass = DrawFrame(kRenderPathPrePass);
    WriteFrame("DeferredSceneExcludedLayerDeferred.png", deferred);
    EXPECT_GT(Compare(before, forward, 4).over, 20) << "the exclusion darkens the box";
    EXPECT_EQ(Compare(forward, deferred, 4).over, 0) << "largest difference " << Compare(forward, deferred, 4).largest;
    EXPECT_EQ(Compare(forward, prePass, 4).over, 0) << "largest difference " << Compare(forward, prePass, 4).largest;

    ExpectTheSunsShadowInEveryPath();
}
