#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CameraRendering/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowAvailability.h"
#include "Runtime/Lighting/Shadows/ShadowCasterCulling.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/ShadowMapDrawing.h"
#include "Runtime/Lighting/Shadows/ShadowMaps.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Used for receiver boxes that are empty: an infinite minimum or a minus infinite maximum.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Looks up the row by name and reads what the device holds there now. The name must be a built-in
// vector, because the lookup's answer is not checked and row starts at -1.
Vector4f BuiltinVector(GfxDevice& device, const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return device.GetBuiltinParamValues().GetVector(row);
}

// A caster that records, at each of its draws, the shadow bias and the forced cull mode the
// device held.
class CasterRenderer : public FakeRenderer
{
public:
    // Keeps references to the device and the log, so both must outlive the renderer.
    CasterRenderer(int id, uint8_t type, PassNamingDevice& drawDevice, std::vector<std::string>& drawLog)
        : FakeRenderer(id, type), device(drawDevice), log(drawLog)
    {
    }
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override
    {
        // The base class renders first. The values are then read from the device, so they are the
        // state in force for this draw; a log entry reads like "1:SHADOWCASTER".
        FakeRenderer::Render(subsetIndex, bindings);
        biases.push_back(BuiltinVector(device, "orvex_LightShadowBias"));
        cullModes.push_back(device.GetForcedCullMode());
        log.push_back(std::to_string(id) + ":" + device.currentPass);
    }
    PassNamingDevice& device;
    std::vector<std::string>& log;
    std::vector<Vector4f> biases;
    std::vector<int32_t> cullModes;
};

// A camera at the origin looking down +z over a 200 x 100 screen, a caster material, the
// device's shadow capabilities and a quality level shadowing to 100 with close fit.
class ShadowMapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        // The capabilities are global to the process. They are saved whole here and put back at
        // the end of TearDown, so tests may change them freely.
        m_SavedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.videoMemoryMB = 1024.0f;
        caps.maxRenderTextureSize = 8192;
        caps.maxCubeMapSize = 4096;
        caps.hasNativeShadowMap = true;
        caps.hasRenderToCubemap = true;
        caps.hasRenderToTexture = true;
        caps.isOpenGLES = true;
        caps.usesOpenGLConventions = false;
        // These are the formats the tests expect in finished jobs: 3 for the directional map and 0
        // for the OpenGL ES cube map.
        caps.supportsRenderTextureFormat[0] = true;
        caps.supportsRenderTextureFormat[3] = true;
        m_DefaultShader = NewShader("Hidden/InternalErrorShader", PassText("ERROR", "Always"));
        Shader::SetDefault(m_DefaultShader);
        // The caster shader also has an ordinary forward pass, so a draw that picked the wrong
        // pass would show up in the log as BASE.
        m_CasterShader = NewShader("Caster", PassText("BASE", "ForwardBase") + PassText("SHADOWCASTER", "ShadowCaster"));
        m_Material = Material::CreateMaterial(m_CasterShader, 0);
        m_Camera = NewCamera("Main");
        m_Quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        Quality().shadowDistance = 100.0f;
        Quality().shadowProjection = 0;
        Quality().shadowCascades = 1;
        Quality().shadowNearPlaneOffset = 0.0f;
    }
    // Takes things down from user to used: jobs before the caster records, pooled targets and
    // renderers next, materials before their shaders. Managers leave the context before they are
    // deleted.
    void TearDown() override
    {
        for (ShadowMapJobHeader* job : m_Jobs)
            ReleaseShadowMapJob(job);
        for (ShadowCasterCullingRecord* record : m_Records)
            FreeShadowCasterCullingRecord(record);
        GetRenderBufferManager().Cleanup();
        m_Renderers.clear();
        DestroyTestObjects();
        DestroyObjectImmediate(m_Material, true);
        // The fallback material may not exist, depending on what the test did, so it is destroyed
        // only if it is there.
        if (Material* fallback = Material::GetDefaultMaterial())
            DestroyObjectImmediate(fallback, true);
        Material::ForgetCachedMaterials();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
        SetManagerInContext(kQualitySettings, nullptr);
        DeleteObject(m_Quality);
        SetManagerInContext(kGraphicsSettings, nullptr);
        if (m_Graphics != nullptr)
            DeleteObject(m_Graphics);
        GetGraphicsCaps() = m_SavedCaps;
    }

    // The vertex program's text is the name that later appears as the device's currentPass, which
    // is how tests tell passes apart. lightMode is the tag by which a pass is selected.
    static std::string PassText(const char* program, const char* lightMode)
    {
        return std::string("  Pass { Tags { \"LightMode\" = \"") + lightMode + "\" }\n   Program \"vp\" { SubProgram { \"" +
               program + "\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
    }
    // The shader is registered in m_Shaders and destroyed by TearDown, so a caller must not
    // destroy it.
    Shader* NewShader(const std::string& name, const std::string& passes)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"" + name + "\" {\n SubShader {\n" + passes + " }\n}\n");
        m_Shaders.push_back(shader);
        return shader;
    }
    // Returns the current level by reference, so an assignment through it takes effect for the
    // next Prepare.
    QualitySetting& Quality() { return m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())]; }
    // Call this once per test. Each call makes a new settings object, while TearDown deletes just
    // the one m_Graphics holds.
    void UseScreenSpaceShadows()
    {
        m_Graphics = static_cast<GraphicsSettings*>(Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Graphics->SetUseScreenSpaceShadows(true);
        SetManagerInContext(kGraphicsSettings, m_Graphics);
    }

    CasterRenderer& AddCaster(const Vector3f& center, const Vector3f& extent, uint8_t castShadows = 1,
                              uint8_t type = kRendererMesh)
    {
        // The id is the position in m_Renderers, so numbering restarts at 0 after a clear. The
        // vector stores pointers, so references returned earlier stay valid when it grows.
        m_Renderers.push_back(std::make_unique<CasterRenderer>(int(m_Renderers.size()), type, m_Device, m_Log));
        CasterRenderer& renderer = *m_Renderers.back();
        renderer.materials.push_back(PPtr<Material>(m_Material));
        renderer.localBounds = AABB(Vector3f(0, 0, 0), extent);
        renderer.matrix.SetTranslate(center);
        renderer.SetCastShadows(castShadows);
        // The matrix and local bounds were written directly, so the cached transform must be
        // marked stale before Prepare reads the world box.
        renderer.MarkTransformStale();
        return renderer;
    }

    // A light record the active light holds for the test. Directional lights shine down -y,
    // tilted towards +z; local lights sit at `position` looking down -y.
    ActiveLight& AddLight(int32_t type, const Vector3f& position = Vector3f(0, 10, 10), int32_t resolution = 3)
    {
        // A deque keeps references to earlier elements valid as it grows, which the stored pointer
        // and the returned reference rely on.
        SharedLightData& data = m_Lights.emplace_back(kMemTempAlloc);
        data.Reset();
        data.m_Type = type;
        data.m_Range = 30.0f;
        data.m_SpotAngle = 90.0f;
        data.m_Shadows.m_Type = 1;
        data.m_Shadows.m_Resolution = resolution;
        const Vector3f forward = type == kLightDirectional ? Normalize(Vector3f(0, -1, 0.3f)) : Vector3f(0, -1, 0);
        const Vector3f right(1, 0, 0);
        // Both forwards have no x part, so (1, 0, 0) is perpendicular to them and the cross
        // product completes the basis. For (0, -1, 0) it gives up = (0, 0, 1).
        const Vector3f up = Cross(forward, right);
        data.localToWorld.SetBasisAndPosition(position, right, up, forward);
        InvertMatrix4x4Full(data.localToWorld, data.worldToLocal);
        // Runs after the type, range, angle and matrices are set, so that what it derives is based
        // on the final values.
        data.Precalc();
        // The deque owns the record. This extra reference keeps balanced AddRef and Release pairs
        // elsewhere from taking the count to zero and freeing it.
        data.AddRef();
        ActiveLight& light = m_ActiveLights.emplace_back();
        light.lightData = &data;
        light.lightType = type;
        light.position = position;
        light.range = data.m_Range;
        // On the 200 x 100 screen this covers 100 x 50 pixels, which drives the size of a spot or
        // point light's map.
        light.screenRect = Rectf(0.0f, 0.0f, 0.5f, 0.5f);
        return light;
    }

    // Culls the casters made so far for the light (all of them cast) and prepares its map over
    // the receiver box; the set-up job is done when this returns.
    ShadowMapJobHeader* Prepare(ActiveLight& light, const Vector3f& receiverMin, const Vector3f& receiverMax)
    {
        // The node and bounds arrays are shared by successive calls and rebuilt from the current
        // renderers. m_Scene holds raw pointers into them, so it is set up again after the loop.
        m_Nodes.clear();
        m_Bounds.clear();
        for (auto& renderer : m_Renderers)
        {
            SceneNode node;
            node.renderer = renderer.get();
            m_Nodes.push_back(node);
            m_Bounds.push_back(renderer->GetTransformInfo().worldAABB);
        }
        m_Scene = SceneCullingParameters();
        m_Scene.nodeLists[kCullingListDynamic] = {m_Bounds.data(), m_Nodes.data(), m_Nodes.size()};
        SetupShadowCullData(*m_Camera, m_Camera->GetPosition(), nullptr, -1, &m_Scene, m_CullData);
        ShadowCasterCullingRecord* record = CreateShadowCasterCullingRecord(0);
        // Stored before the map is prepared, so TearDown frees the record even when no job
        // results.
        m_Records.push_back(record);
        IndexList& list = record->casterLists[kCullingListDynamic];
        // One slot more than needed, so that a scene without casters still asks for a non-zero
        // size.
        list.indices = static_cast<int32_t*>(ORVEX_MALLOC(kMemTempAlloc, sizeof(int32_t) * (m_Nodes.size() + 1)));
        // Lists each renderer without testing it against the light, so the result does not depend
        // on caster culling.
        for (size_t i = 0; i < m_Nodes.size(); ++i)
            list.indices[i] = int32_t(i);
        list.size = int32_t(m_Nodes.size());
        light.shadowCasterRecord = record;
        ShadowMapJobHeader* job =
            PrepareShadowMap(m_CullData, MakeShadowCameraParameters(*m_Camera), light, receiverMin, receiverMax);
        // Null is an ordinary answer, for example with no casters or no usable format. Only a real
        // job is kept for TearDown and waited for; its results must not be read before the wait.
        if (job != nullptr)
        {
            m_Jobs.push_back(job);
            WaitForJobWaitHandle(job->setupDone);
        }
        return job;
    }
    // A floor at y = -2 in front of the camera, a cube above it.
    ShadowMapJobHeader* PrepareFloorScene(ActiveLight& light)
    {
        // Adds one more cube per call. A test that calls this in a loop clears m_Renderers between
        // rounds, or the casters would pile up. The receiver box is the floor itself, 0.02 thick,
        // from z = 6 to 20.
        AddCaster(Vector3f(0, 0, 12), Vector3f(1, 1, 1));
        return Prepare(light, Vector3f(-3, -2.01f, 6), Vector3f(3, -1.99f, 20));
    }

    // The device and the log are declared before m_Renderers, so they are destroyed after the
    // renderers that refer to them.
    PassNamingDevice m_Device;
    std::vector<std::string> m_Log;
    GraphicsCaps m_SavedCaps;
    Shader* m_DefaultShader = nullptr;
    Shader* m_CasterShader = nullptr;
    std::vector<Shader*> m_Shaders;
    Material* m_Material = nullptr;
    Camera* m_Camera = nullptr;
    QualitySettings* m_Quality = nullptr;
    GraphicsSettings* m_Graphics = nullptr;
    std::vector<std::unique_ptr<CasterRenderer>> m_Renderers;
    std::deque<SharedLightData> m_Lights;
    std::deque<ActiveLight> m_ActiveLights;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    SceneCullingParameters m_Scene;
    ShadowCullData m_CullData;
    std::vector<ShadowCasterCullingRecord*> m_Records;
    std::vector<ShadowMapJobHeader*> m_Jobs;
};

// Applies the full projective transform: MultiplyPoint3 leaves out w, so it is computed from the
// bottom row and divided out here.
Vector3f Project(const Matrix4x4f& m, const Vector3f& p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    return m.MultiplyPoint3(p) / w;
}

TEST_F(ShadowMapTest, CascadeCountAndMapLayoutFollowTheCameraAndScreenSpaceShadows)
{
    struct Case
    {
        bool screenSpace;
        int32_t qualityCascades;
        bool orthographic;
        int32_t cascades, width, height, tilesX, tilesY;
    };
    const Case cases[] = {
        {false, 4, false, 1, 1024, 1024, 1, 1},  // screen-space shadows off: one cascade
        {true, 4, true, 1, 1024, 1024, 1, 1},    // orthographic camera: one cascade
        {true, 2, false, 2, 1024, 512, 2, 1},
        {true, 4, false, 4, 1024, 1024, 2, 2},
    };
    for (const Case& c : cases)
    {
        // Created only when a case first needs it, so the first case also covers running without
        // any graphics settings.
        if (c.screenSpace && m_Graphics == nullptr)
            UseScreenSpaceShadows();
        if (m_Graphics != nullptr)
            m_Graphics->SetUseScreenSpaceShadows(c.screenSpace);
        Quality().shadowCascades = c.qualityCascades;
        m_Camera->SetOrthographic(c.orthographic);
        ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightDirectional));
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->cascadeCount, c.cascades) << c.qualityCascades << c.orthographic;
        EXPECT_EQ(job->mapWidth, c.width);
        EXPECT_EQ(job->mapHeight, c.height);
        EXPECT_EQ(job->tilesX, c.tilesX);
        EXPECT_EQ(job->tilesY, c.tilesY);
        // With several cascades the tiles are 512 wide: two give 1024 x 512 in one row, four give
        // 1024 x 1024 in two rows. A single cascade takes the whole 1024.
        EXPECT_EQ(job->tileWidth, c.cascades == 1 ? 1024 : 512);
        EXPECT_EQ(job->tileHeight, c.cascades == 1 ? 1024 : 512);
        EXPECT_EQ(job->format, 3);
        m_Renderers.clear();
    }
}

TEST_F(ShadowMapTest, SplitSlotsBeyondTheCascadeCountGrowByOnePercent)
{
    UseScreenSpaceShadows();
    Quality().shadowCascades = 2;
    Quality().shadowCascade2Split = 0.25f;
    ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightDirectional));
    ASSERT_NE(job, nullptr);
    const float nearClip = m_Camera->GetNear();
    EXPECT_FLOAT_EQ(job->splitDistances[0], nearClip);
    // With the near plane at 0.3 the first split ends at 0.3 + 99.7 x 0.25 = 25.225.
    EXPECT_FLOAT_EQ(job->splitDistances[1], nearClip + (100.0f - nearClip) * 0.25f);
    EXPECT_FLOAT_EQ(job->splitDistances[2], 100.0f);
    // Two cascades fill slots 0 to 2. Slots 3 and 4 must still hold rising values, 101 and 102.01,
    // rather than zeros or leftovers.
    EXPECT_FLOAT_EQ(job->splitDistances[3], 1.01f * 100.0f);
    EXPECT_FLOAT_EQ(job->splitDistances[4], 1.01f * 1.01f * 100.0f);
    EXPECT_FLOAT_EQ(job->splitFractions[3], 1.01f);
    EXPECT_FLOAT_EQ(job->splitFractions[4], 1.01f * 1.01f);
}

TEST_F(ShadowMapTest, MapSizesFollowTheLightsScreenSizeAndTheDeviceLimits)
{
    struct Case
    {
        float videoMemory;
        int32_t lightType;
        Rectf rect;
        float viewWidth, viewHeight;
        // Each step of shift halves the size, as the first two cases show: 256 >> 3 = 32. Small or
        // empty rectangles stop at a minimum instead of reaching zero.
        int32_t shift, expected;
    };
    const Case cases[] = {
        {1024, kLightSpot, Rectf(0, 0, 0.5f, 0.5f), 200, 100, 0, 256},  // 100 x 50 pixels at level 3
        {1024, kLightSpot, Rectf(0, 0, 0.5f, 0.5f), 200, 100, 3, 32},   // and at level 0
        {1024, kLightSpot, Rectf(0, 0, 0, 0), 200, 100, 0, 16},
        {1024, kLightPoint, Rectf(0, 0, 0.001f, 0), 200, 100, 0, 16},
        {1024, kLightDirectional, Rectf(), 4, 4, 3, 32},
        {256, kLightDirectional, Rectf(), 4000, 3000, 0, 2048},
        {256, kLightSpot, Rectf(0, 0, 10, 10), 4000, 3000, 0, 1024},
        {256, kLightPoint, Rectf(0, 0, 10, 10), 4000, 3000, 0, 512},
        {1024, kLightPoint, Rectf(0, 0, 10, 10), 4000, 3000, 0, 1024},
        // Near the camera plane a rectangle can be enormous; the size stays the maximum.
        {1024, kLightSpot, Rectf(0, 0, 3e9f, 3e9f), 4000, 3000, 0, 2048},
        {1024, kLightPoint, Rectf(0, 0, -3e9f, 3e9f), 4000, 3000, 0, 1024},
        {1024, kLightSpot, Rectf(0, 0, std::nanf(""), std::nanf("")), 200, 100, 0, 16},
        {1024, kLightArea, Rectf(0, 0, 1, 1), 200, 100, 0, 128},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().videoMemoryMB = c.videoMemory;
        EXPECT_EQ(ChooseShadowMapSize(c.lightType, c.rect, c.viewWidth, c.viewHeight, c.shift), c.expected)
            << c.lightType << " " << c.rect.width << " " << c.videoMemory;
    }
}

TEST_F(ShadowMapTest, PointLightFacesReachFromTheNearPlaneToJustBeyondTheRange)
{
    ActiveLight& light = AddLight(kLightPoint, Vector3f(0, 3, 12));
    // The active light exposes its record as const, but the record itself is a non-const element
    // of m_Lights, so writing to it is valid. The change must come before the map is prepared.
    SharedLightData& data = const_cast<SharedLightData&>(*light.lightData);
    data.m_Range = 5.0f;
    data.m_Shadows.m_NearPlane = 0.01f;
    ShadowMapJobHeader* job = PrepareFloorScene(light);
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->isCube);
    EXPECT_EQ(job->format, 0);  // the encoded distance of the OpenGL ES cube map
    Matrix4x4f expected;
    // With range 5 the near plane lies at 0.05, above the requested 0.01, and the far plane at
    // 5.05, a hundredth of the range past it, so casters right at the range are not cut off.
    expected.SetPerspective(90.0f, 1.0f, 0.05f, 5.05f);
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(job->cubeProjections[face][i], expected[i], 1e-5f) << face;
    // Each face looks along its direction: the light position maps to the view origin and a
    // point one unit along the face's direction to (0, 0, -1).
    for (int face = 0; face < 6; ++face)
    {
        const Vector3f ahead = job->cubeViews[face].MultiplyPoint3(Vector3f(0, 3, 12) + job->cubeFaceDirections[face]);
        // The view looks down -z, so a step of one unit along the face's direction must give z =
        // -1 and leave x at 0.
        EXPECT_NEAR(ahead.z, -1.0f, 1e-5f) << face;
        EXPECT_NEAR(ahead.x, 0.0f, 1e-5f) << face;
    }
}

TEST_F(ShadowMapTest, APointLightsCubeFormatFollowsTheDeviceOrGivesNoMap)
{
    struct Case
    {
        bool cubeTargets;
        bool openGLES;
        std::vector<int> supported;
        int expectedFormat;  // -1: no map
    };
    const Case cases[] = {
        {true, true, {0}, 0},
        {true, true, {14, 12, 15}, -1},   // OpenGL ES needs format 0
        {true, false, {12, 15}, 12},       // elsewhere the first of 14, 12 and 15
        {true, false, {15}, 15},
        {true, false, {0}, -1},
        {false, true, {0}, -1},            // no cube render targets
    };
    for (const Case& c : cases)
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToCubemap = c.cubeTargets;
        caps.isOpenGLES = c.openGLES;
        // Support left over from the previous case is cleared first, so each case sees exactly the
        // formats it lists.
        for (int format : {0, 12, 14, 15})
            caps.supportsRenderTextureFormat[format] = false;
        for (int format : c.supported)
            caps.supportsRenderTextureFormat[format] = true;
        m_Renderers.clear();
        ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightPoint, Vector3f(0, 3, 12)));
        if (c.expectedFormat < 0)
        {
            EXPECT_EQ(job, nullptr) << c.cubeTargets << c.openGLES;
            continue;
        }
        ASSERT_NE(job, nullptr);
        EXPECT_TRUE(job->isCube);
        EXPECT_EQ(job->format, c.expectedFormat);
    }
}

// The listeners are registered as plain functions with nowhere to carry state, so the counts live
// in globals and the test resets them before use.
size_t gCulledCasterCount = 0;
size_t gMeshCasterCallbacks = 0;
// Adds up the sizes over all visible lists, since casters of different kinds may sit in different
// ones.
void CountCulledCasters(CullingOutput& visible, const RendererCullData*)
{
    for (const IndexList& list : visible.visible)
        gCulledCasterCount += size_t(list.size);
}
void CountMeshCasters(BaseRenderer* const*, size_t count, Camera&) { gMeshCasterCallbacks += count; }

// The preparation tells the culled-scene listeners about the light's casters and the per-type
// listeners about the casters of their renderer type, with the camera being rendered.
TEST_F(ShadowMapTest, CasterListenersHearOfTheLightsCastersByType)
{
    gCulledCasterCount = 0;
    gMeshCasterCallbacks = 0;
    GetGlobalCallbacks().sceneCulled.Register(&CountCulledCasters);
    GetGlobalCallbacks().rendererType[kRendererMesh].Register(&CountMeshCasters);
    // A particle caster joins the mesh cube that PrepareFloorScene adds: two casters in all, one
    // of them a mesh.
    AddCaster(Vector3f(2, 0, 12), Vector3f(1, 1, 1), 1, kRendererParticleSystem);
    Camera* previous = GetRenderManager().GetCurrentCamera();
    // The per-type listener receives a Camera, so one has to be current during preparation; the
    // previous one is put back right after.
    GetRenderManager().SetCurrentCamera(m_Camera);
    ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightDirectional));
    GetRenderManager().SetCurrentCamera(previous);
    GetGlobalCallbacks().sceneCulled.Unregister(&CountCulledCasters);
    GetGlobalCallbacks().rendererType[kRendererMesh].Unregister(&CountMeshCasters);
    // The first assertion comes after the listeners are unregistered. An early exit before that
    // would leave them attached for later tests.
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(gCulledCasterCount, 2u);
    EXPECT_EQ(gMeshCasterCallbacks, 1u);
}

TEST_F(ShadowMapTest, TheMemoryGuardHalvesTheMapUntilItFitsAndGivesUpBelowFiveTexels)
{
    // 1024 x 1024 at 2 bytes of depth per texel is 2 MB; 30% of 4 MB leaves room for 512.
    GetGraphicsCaps().videoMemoryMB = 4.0f;
    ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightDirectional));
    ASSERT_NE(job, nullptr);
    // 30% of 4 MB is 1.2 MB. The 2 MB map does not fit, while 512 x 512 x 2 bytes is 0.5 MB and
    // does.
    EXPECT_EQ(job->mapWidth, 512);
    EXPECT_EQ(job->mapHeight, 512);

    // 30% of this is about 31 bytes, and even a 5 x 5 map at 2 bytes per texel needs 50, so the
    // halving ends without a map.
    GetGraphicsCaps().videoMemoryMB = 0.0001f;
    EXPECT_EQ(Prepare(AddLight(kLightDirectional), Vector3f(-3, -2, 6), Vector3f(3, -2, 20)), nullptr);
}

TEST_F(ShadowMapTest, NoReceiversOrNoCastersGiveNoMapAndLogNothing)
{
    LogCapture log;
    EXPECT_EQ(Prepare(AddLight(kLightDirectional), Vector3f(kInf, kInf, kInf), Vector3f(1, 1, 1)), nullptr);
    EXPECT_EQ(Prepare(AddLight(kLightDirectional), Vector3f(-1, -1, -1), Vector3f(-kInf, -kInf, -kInf)), nullptr);
    // The receiver box is finite here, but no renderer has been added yet, so the caster list is
    // empty.
    EXPECT_EQ(Prepare(AddLight(kLightSpot), Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), nullptr);
    // Casters without a shadow-caster pass are no casters either.
    m_Material->SetShader(m_DefaultShader);
    AddCaster(Vector3f(0, 0, 12), Vector3f(1, 1, 1));
    ShadowMapJobHeader* job = Prepare(AddLight(kLightDirectional), Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
    // The list is not empty this time, so a job is made. The caster is then dropped for want of a
    // shadow-caster pass, leaving a job without casters whose matrices are zero.
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->casters.empty());
    for (const Matrix4x4f& m : job->worldToShadow)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m[i], 0.0f);
    // These are everyday situations, so none of them may write to the log.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ShadowMapTest, EachCascadeMapsItsReceiversIntoItsTile)
{
    UseScreenSpaceShadows();
    for (int32_t cascades : {1, 2, 4})
    {
        Quality().shadowCascades = cascades;
        ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightDirectional));
        ASSERT_NE(job, nullptr);
        ASSERT_EQ(job->cascadeCount, cascades);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> x(-3, 3), z(6, 20);
        int checked = 0;
        for (int i = 0; i < 400; ++i)
        {
            // The points lie on the floor plane y = -2, within the receiver box given to Prepare.
            const Vector3f p(x(random), -2.0f, z(random));
            const float depth = p.z;  // the camera looks down +z from the origin
            int32_t k = 0;
            // Picks the cascade as a receiver would, by depth: stay in k until the depth passes
            // its far split. The last cascade takes the rest.
            while (k + 1 < cascades && depth > job->splitDistances[k + 1])
                ++k;
            if (!job->cascades[k].valid)
                continue;
            const Vector3f uv = Project(job->worldToShadow[k], p);
            // Tiles fill rows first. With two columns, cascade 3 is column 1, row 1, so both
            // coordinates must lie between 0.5 and 1.
            const float column = float(k % job->tilesX), row = float(k / job->tilesX);
            // The map's centre snaps to whole texels, which may move a receiver at the edge of
            // the fitted area up to one texel past its tile.
            const float slackX = 1.0f / float(job->tilesX * job->tileWidth) + 1e-4f;
            const float slackY = 1.0f / float(job->tilesY * job->tileHeight) + 1e-4f;
            EXPECT_GE(uv.x, column / job->tilesX - slackX) << cascades << " " << k;
            EXPECT_LE(uv.x, (column + 1) / job->tilesX + slackX) << cascades << " " << k;
            EXPECT_GE(uv.y, row / job->tilesY - slackY) << cascades << " " << k;
            EXPECT_LE(uv.y, (row + 1) / job->tilesY + slackY) << cascades << " " << k;
            // Depth gets no slack: snapping moves the map sideways, so a receiver outside 0 to 1
            // would be clipped.
            EXPECT_GE(uv.z, 0.0f);
            EXPECT_LE(uv.z, 1.0f);
            ++checked;
        }
        // Points in invalid cascades are skipped above, so this makes sure that most of the 400
        // were really tested.
        EXPECT_GT(checked, 300);
        m_Renderers.clear();
    }
}

TEST_F(ShadowMapTest, AnInvalidCascadeTakesTheLowestValidCascadesMatrix)
{
    UseScreenSpaceShadows();
    Quality().shadowCascades = 4;
    // The first cascade ends near 0.3 + 99.7 x 0.1 = 10.3 and the last begins near 50, while the
    // receivers below stop at z = 6.
    Quality().shadowCascade4Split = Vector3f(0.1f, 0.2f, 0.5f);
    // Receivers only within the first tenth of the range: with close fit the far cascades clip
    // to nothing.
    AddCaster(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    ShadowMapJobHeader* job = Prepare(AddLight(kLightDirectional), Vector3f(-1, -2, 3), Vector3f(1, -1.9f, 6));
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->cascades[0].valid);
    EXPECT_FALSE(job->cascades[3].valid);
    // Cascade 0 is valid, so it is the lowest valid one and its matrix must appear unchanged in
    // the invalid slots. A receiver that selects such a slot then still samples a drawn tile.
    for (int k = 1; k < 4; ++k)
        if (!job->cascades[k].valid)
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(job->worldToShadow[k][i], job->worldToShadow[0][i]) << k;

    PassGlobals context;
    SetCascadedShadowReceiverParams(job->worldToShadow, 4, job->splitDistances, job->splitSpheres, context);
    EXPECT_FALSE(context.keywords.IsEnabled(kKeywordShadowsSingleCascade));
    // Reuses the same context, so the keyword has to follow the latest cascade count.
    SetCascadedShadowReceiverParams(job->worldToShadow, 1, job->splitDistances, job->splitSpheres, context);
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordShadowsSingleCascade));
    // The vector holds the far end of each cascade, hence entries 1 to 4; entry 0 is the near
    // plane.
    EXPECT_EQ(BuiltinVector(m_Device, "_LightSplitsFar"),
              Vector4f(job->splitDistances[1], job->splitDistances[2], job->splitDistances[3], job->splitDistances[4]));
}

TEST_F(ShadowMapTest, WithStableFitASubTexelCameraMoveShiftsTheMapByWholeTexels)
{
    // Stable fit, unlike the fixture's close fit of 0.
    Quality().shadowProjection = 1;
    const Vector3f fixedPoint(0.37f, -2.0f, 9.1f);
    ShadowMapJobHeader* first = PrepareFloorScene(AddLight(kLightDirectional));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->cascades[0].valid);
    const float texel = first->cascades[0].texelSizeX;
    const Vector3f before = Project(first->worldToShadow[0], fixedPoint);
    // The light's right axis is world x, so without snapping the fixed point would shift by about
    // 0.3 of a texel, far outside the 0.02 tolerance below.
    CameraTransformOf(*m_Camera).SetPosition(Vector3f(0.3f * texel, 0.0f, 0.0f));
    m_Renderers.clear();
    ShadowMapJobHeader* second = PrepareFloorScene(AddLight(kLightDirectional));
    ASSERT_NE(second, nullptr);
    // Whole-texel steps mean something only if both maps have the same texel size.
    EXPECT_FLOAT_EQ(second->cascades[0].texelSizeX, texel);
    const Vector3f after = Project(second->worldToShadow[0], fixedPoint);
    // With one cascade the tile is the whole map, so a difference in map coordinates times the
    // tile width is a shift in texels.
    const float dx = (after.x - before.x) * float(first->tileWidth);
    const float dy = (after.y - before.y) * float(first->tileHeight);
    EXPECT_NEAR(dx, std::round(dx), 0.02f);
    EXPECT_NEAR(dy, std::round(dy), 0.02f);
}

// The drawing side on the recording device.
class ShadowMapDrawingTest : public ShadowMapTest
{
protected:
    // Clears the recorded calls and the draw log first, so a test sees just the calls of this one
    // map.
    RenderTexture* Render(ShadowMapJobHeader& job)
    {
        PassGlobals context;
        m_Device.ClearCalls();
        m_Log.clear();
        return RenderShadowMap(job, context);
    }
};

TEST_F(ShadowMapDrawingTest, TwoSidedCastersDrawAfterOneSidedOnesWithCullingOff)
{
    // The two-sided caster is added first and gets id 0. The expected order, 1 before 0, therefore
    // cannot come from the order of insertion.
    CasterRenderer& twoSided = AddCaster(Vector3f(0, 0, 8), Vector3f(1, 1, 1), 2);
    CasterRenderer& oneSided = AddCaster(Vector3f(0, 0, 14), Vector3f(1, 1, 1), 1);
    ShadowMapJobHeader* job = Prepare(AddLight(kLightDirectional), Vector3f(-3, -2, 6), Vector3f(3, -2, 20));
    ASSERT_NE(job, nullptr);
    ASSERT_NE(Render(*job), nullptr);
    ASSERT_EQ(m_Log, (std::vector<std::string>{"1:SHADOWCASTER", "0:SHADOWCASTER"}));
    // -1 means that no cull mode is forced and 0 that culling is off. The device must be back at
    // -1, with no depth bias, once the map is drawn.
    EXPECT_EQ(oneSided.cullModes, std::vector<int32_t>{-1});
    EXPECT_EQ(twoSided.cullModes, std::vector<int32_t>{0});
    EXPECT_EQ(m_Device.GetForcedCullMode(), -1);
    EXPECT_EQ(m_Device.GetGlobalDepthBias(), 0.0f);
}

TEST_F(ShadowMapDrawingTest, OneCascadeIsInsetByATexelAndInvalidTilesAreClearedButNotDrawn)
{
    ShadowMapJobHeader* single = PrepareFloorScene(AddLight(kLightDirectional));
    ASSERT_NE(single, nullptr);
    ASSERT_NE(Render(*single), nullptr);
    // The first viewport is the whole target's, set when the map becomes active.
    EXPECT_EQ(m_Device.CallsStartingWith("SetViewport"),
              (std::vector<std::string>{"SetViewport(0,0,1024,1024)", "SetViewport(1,1,1022,1022)"}));
    EXPECT_EQ(m_Device.CallsStartingWith("Clear"), std::vector<std::string>{"Clear(7,0)"});

    UseScreenSpaceShadows();
    Quality().shadowCascades = 4;
    Quality().shadowCascade4Split = Vector3f(0.1f, 0.2f, 0.5f);
    m_Renderers.clear();
    AddCaster(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    ShadowMapJobHeader* cascaded = Prepare(AddLight(kLightDirectional), Vector3f(-1, -2, 3), Vector3f(1, -1.9f, 6));
    ASSERT_NE(cascaded, nullptr);
    ASSERT_NE(Render(*cascaded), nullptr);
    // The expected calls are built from the job's own valid flags. Cascade 3 would sit at (512,
    // 512), and tiles of a cascaded map are not inset.
    std::vector<std::string> expected{"SetViewport(0,0,1024,1024)"};
    for (int k = 0; k < 4; ++k)
        if (cascaded->cascades[k].valid)
            expected.push_back("SetViewport(" + std::to_string(k % 2 * 512) + "," + std::to_string(k / 2 * 512) + ",512,512)");
    // At least one of the four tiles must be invalid, otherwise skipping would not be tested at
    // all.
    EXPECT_LT(expected.size(), 5u);
    EXPECT_EQ(m_Device.CallsStartingWith("SetViewport"), expected);
    // One clear covers the whole map, so the tiles that are skipped still end up cleared.
    EXPECT_EQ(m_Device.CallsStartingWith("Clear"), std::vector<std::string>{"Clear(7,0)"});
}

TEST_F(ShadowMapDrawingTest, BiasFollowsTheClipSpaceTheRendererKindAndSoftScreenSpaceShadows)
{
    // Spot light: doubled on a device with the OpenGL clip space.
    for (bool glClipSpace : {false, true})
    {
        GetGraphicsCaps().usesOpenGLConventions = glClipSpace;
        m_Renderers.clear();
        CasterRenderer& caster = AddCaster(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
        ActiveLight& spot = AddLight(kLightSpot, Vector3f(0, 8, 10));
        ShadowMapJobHeader* job = Prepare(spot, Vector3f(-3, -2, 6), Vector3f(3, -2, 20));
        ASSERT_NE(job, nullptr);
        ASSERT_NE(Render(*job), nullptr);
        // One entry means the caster was drawn once, so biases[0] belongs to the only draw.
        ASSERT_EQ(caster.biases.size(), 1u);
        EXPECT_FLOAT_EQ(caster.biases[0].x, spot.lightData->m_Shadows.m_Bias * (glClipSpace ? 2.0f : 1.0f));
    }
    // Set back by hand, because the directional part below expects the bias without doubling.
    GetGraphicsCaps().usesOpenGLConventions = false;

    // Directional: particles get no normal bias; soft screen-space shadows at level 30 get 2.5x.
    UseScreenSpaceShadows();
    Quality().shadows = 2;
    GetGraphicsCaps().shaderLevel = 30;
    // The larger scale depends on soft shadows being available, so that is established before the
    // loop relies on it.
    ASSERT_TRUE(AreSoftShadowsEnabled());
    for (int32_t shadowType : {1, 2})
    {
        m_Renderers.clear();
        CasterRenderer& mesh = AddCaster(Vector3f(-1, 0, 10), Vector3f(1, 1, 1));
        CasterRenderer& particles = AddCaster(Vector3f(1, 0, 14), Vector3f(1, 1, 1), 1, kRendererParticleSystem);
        ActiveLight& light = AddLight(kLightDirectional);
        // Set after AddLight, which makes the light with type 1, and before Prepare. Type 2 is the
        // soft case.
        const_cast<SharedLightData&>(*light.lightData).m_Shadows.m_Type = shadowType;
        ShadowMapJobHeader* job = Prepare(light, Vector3f(-3, -2, 6), Vector3f(3, -2, 20));
        ASSERT_NE(job, nullptr);
        ASSERT_NE(Render(*job), nullptr);
        ASSERT_EQ(mesh.biases.size(), 1u);
        ASSERT_EQ(particles.biases.size(), 1u);
        // The normal bias grows with the larger side of a texel in world units, so it follows the
        // size of the fitted area.
        const float texel = std::max(job->cascades[0].texelSizeX, job->cascades[0].texelSizeY);
        const float scale = shadowType == 2 ? 2.5f : 1.0f;
        EXPECT_NEAR(mesh.biases[0].z, light.lightData->m_Shadows.m_NormalBias * texel * scale, 1e-6f) << shadowType;
        EXPECT_EQ(particles.biases[0].z, 0.0f);
        // Particles lose only the normal bias. Their depth bias must equal the mesh's, and the
        // next check rules out that both are simply zero.
        EXPECT_EQ(particles.biases[0].x, mesh.biases[0].x);
        EXPECT_GT(mesh.biases[0].x, 0.0f);
    }
}

// The collection on the recording device: a stand-in collecting shader under the engine's name,
// with a hard and a soft sub-shader whose programs name them.
class ScreenSpaceCollectionTest : public ShadowMapDrawingTest
{
protected:
    // The base set-up comes first, because the screen-space switch and the shader depend on the
    // managers and capabilities it installs.
    void SetUp() override
    {
        ShadowMapDrawingTest::SetUp();
        m_Mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kScriptMapper, m_Mapper);
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"Hidden/Internal-PrePassCollectShadows\" {\n SubShader {\n" + PassText("HARD", "Always") +
                          " }\n SubShader {\n  Tags { \"ShadowmapFilter\" = \"PCF_5x5\" }\n" + PassText("PCF", "Always") +
                          " }\n}\n");
        m_Shaders.push_back(shader);
        // The collecting shader is found by this name through the mapper, so the name must match
        // the one in the script above.
        m_Mapper->GetShaders().Add(shader, "Hidden/Internal-PrePassCollectShadows");
        UseScreenSpaceShadows();
        Quality().shadows = 2;
    }
    // The collecting material is destroyed here, before the base class destroys the shader it
    // uses. Asking for it "if made" avoids creating one just to delete it.
    void TearDown() override
    {
        if (Material* collect = GetCollectShadowsMaterialIfMade())
            DestroyObjectImmediate(collect, true);
        SetManagerInContext(kScriptMapper, nullptr);
        DeleteObject(m_Mapper);
        ShadowMapDrawingTest::TearDown();
    }
    // Collects a map from the pool; answers the pass the quad was drawn with. No camera is
    // rendering, so no screen-sized texture can be had: the collection still runs and gives null.
    std::string Collect(int32_t shadowType, PassGlobals& context)
    {
        // The map is handed over to the collection, which gives it back to the pool, so nothing is
        // released here.
        RenderTexture* map = GetRenderBufferManager().GetTempBuffer(64, 64, kDepthFormat16, 3, 0,
                                                                     RenderBufferManager::kReadWriteLinear, 1);
        // Cleared so that a collection which draws nothing gives an empty name instead of the
        // previous pass.
        m_Device.currentPass.clear();
        EXPECT_EQ(CollectScreenSpaceShadows(*m_Camera, *map, shadowType, context), nullptr);
        return m_Device.currentPass;
    }
    ScriptMapper* m_Mapper = nullptr;
};

TEST_F(ScreenSpaceCollectionTest, SoftShadowsCollectWithTheFilteringSubShaderOnlyFromShaderLevel30)
{
    struct Case
    {
        int32_t shadowType;
        int32_t shaderLevel;
        const char* pass;
    };
    // The filtering sub-shader needs both soft shadows and level 30, so each of the other two
    // cases fails one of the conditions.
    const Case cases[] = {{1, 30, "HARD"}, {2, 30, "PCF"}, {2, 20, "HARD"}};
    for (const Case& c : cases)
    {
        GetGraphicsCaps().shaderLevel = c.shaderLevel;
        PassGlobals context;
        EXPECT_EQ(Collect(c.shadowType, context), c.pass) << c.shadowType << " " << c.shaderLevel;
        // Receivers read the collected texture: screen-space, never the native comparison.
        EXPECT_TRUE(context.keywords.IsEnabled(kKeywordShadowsScreen));
        EXPECT_FALSE(context.keywords.IsEnabled(kKeywordShadowsNative));
        // The soft keyword follows the light's shadow type, so it is on even at level 20, where
        // the hard sub-shader did the collecting.
        EXPECT_EQ(context.keywords.IsEnabled(kKeywordShadowsSoft), c.shadowType == 2);
    }
    // The depth map went back to the pool with every collection, and was taken again.
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 1);
    EXPECT_EQ(GetRenderBufferManager().GetCreatedCount(), 1);
}

// Points to the backend of the threaded client so the test can read its calls. It does not own the
// device and must not be used once the client is deleted.
RecordingGfxDevice* gThreadedBackend = nullptr;
// The factory is a plain function, so it passes the new device out through the global.
GfxDevice* MakeRecordingBackend(int32_t)
{
    gThreadedBackend = NewLabeled<RecordingGfxDevice>(kMemGfxDevice);
    return gThreadedBackend;
}

// Through the threaded client the map's draws are recorded and replayed on the render thread;
// the job's release travels behind them, so the replay never reads a freed record (this runs
// under AddressSanitizer).
TEST_F(ShadowMapDrawingTest, AMapDrawnThroughTheThreadedClientOutlivesItsReplay)
{
    SetGLESDeviceFactory(&MakeRecordingBackend);
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, kGfxCreateThreaded));
    ASSERT_NE(client, nullptr);
    // From here on the client is the current device, so the shader, the map and its draws go
    // through it.
    SetGfxDevice(client);
    // Device states are made by the device current at a pass's first use: a shader of its own.
    Shader* shader = NewShader("ThreadedCaster", PassText("SHADOWCASTER", "ShadowCaster"));
    m_Material->SetShader(shader);
    ShadowMapJobHeader* job = PrepareFloorScene(AddLight(kLightDirectional));
    ASSERT_NE(job, nullptr);
    PassGlobals context;
    RenderTexture* map = RenderShadowMap(*job, context);
    EXPECT_NE(map, nullptr);
    // The job is released by hand below, so it leaves m_Jobs first; otherwise TearDown would
    // release it a second time.
    m_Jobs.pop_back();
    // Released while its draws may still be waiting for the render thread, which is the very
    // situation under test.
    ReleaseShadowMapJob(job);
    // The backend's calls may be read only after this returns, when the render thread has replayed
    // what was recorded.
    client->FinishRendering();
    const std::vector<std::string> viewports = gThreadedBackend->CallsStartingWith("SetViewport");
    EXPECT_NE(std::find(viewports.begin(), viewports.end(), "SetViewport(1,1,1022,1022)"), viewports.end());
    // The pooled map was made through the client, so it is destroyed while the client is still
    // current. The second FinishRendering lets that destruction run before the client goes.
    GetRenderBufferManager().Cleanup();
    client->FinishRendering();
    // The fixture's device becomes current again before the client is deleted, so TearDown does
    // not work on a deleted device.
    SetGfxDevice(&m_Device);
    DeleteLabeled(client, kMemGfxDevice);
    SetGLESDeviceFactory(nullptr);
}

TEST(ShadowCasterSortTest, KeysPutDepthStateAndSidednessInTheirBits)
{
    // The depth takes the low 14 bits: 0.5 x 16383 = 8191.5, cut to 8191. Values outside 0 to 1
    // are clamped, and NaN sorts as the farthest.
    EXPECT_EQ(MakeShadowCasterSortKey(0.5f, 0, 0, false), uint64_t(8191));
    EXPECT_EQ(MakeShadowCasterSortKey(-3.0f, 0, 0, false), 0u);
    EXPECT_EQ(MakeShadowCasterSortKey(7.0f, 0, 0, false), 16383u);
    EXPECT_EQ(MakeShadowCasterSortKey(std::nanf(""), 0, 0, false), 16383u);
    // The second argument keeps its low 16 bits, placed at bit 16: 0x12345 loses its leading 1.
    EXPECT_EQ(MakeShadowCasterSortKey(0.0f, 0x12345, 0, false), uint64_t(0x2345) << 16);
    // The third argument keeps 31 bits, so even -1 leaves the top bit free for sidedness.
    EXPECT_EQ(MakeShadowCasterSortKey(0.0f, 0, -1, false), uint64_t(0x7FFFFFFF) << 32);
    EXPECT_EQ(MakeShadowCasterSortKey(0.0f, 0, 0, true), uint64_t(1) << 63);
    // The top bit outweighs everything below it, so a two-sided caster sorts after the largest
    // possible one-sided key.
    EXPECT_GT(MakeShadowCasterSortKey(0.0f, 0, 0, true), MakeShadowCasterSortKey(1.0f, 0xFFFF, -1, false));
}

TEST(ShadowCasterSortTest, EqualsStdSortForEveryWorkerCount)
{
    std::mt19937_64 random(11);
    for (int workers : kCullingWorkerCounts)
    {
        ScopedCullingWorkers scheduler(workers);
        // Covers empty and single-entry input and the sizes around 32 and 64, then sizes large
        // enough to share among workers.
        for (size_t count : {size_t(0), size_t(1), size_t(31), size_t(32), size_t(63), size_t(64), size_t(700), size_t(5000)})
        {
            std::vector<ShadowCasterSortEntry> entries(count);
            // Only 50 different keys, so large inputs hold many duplicates. The order among equal
            // keys is left open, which is why just the keys are compared with std::sort.
            for (size_t i = 0; i < count; ++i)
                entries[i] = ShadowCasterSortEntry{random() % 50, int32_t(i), int64_t(i)};
            std::vector<uint64_t> expected;
            for (const ShadowCasterSortEntry& e : entries)
                expected.push_back(e.key);
            std::sort(expected.begin(), expected.end());
            JobWaitHandle sorted;
            SortShadowCasterEntries(entries.data(), count, sorted);
            // The sort may still be running in jobs when the call returns, so the entries must not
            // be read before this wait.
            WaitForJobWaitHandle(sorted);
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(entries[i].key, expected[i]) << workers << " " << count << " " << i;
            // Every entry is still there once.
            std::vector<int32_t> casters;
            for (const ShadowCasterSortEntry& e : entries)
                casters.push_back(e.caster);
            // Caster numbers start as 0 to count - 1. Sorted again they must give the same run,
            // which shows that no entry was lost or copied over another; the key check alone would
            // miss that.
            std::sort(casters.begin(), casters.end());
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(casters[i], int32_t(i));
        }
    }
}
}  // namespace
