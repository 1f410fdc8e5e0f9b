/*
 * Draws sky materials for a test camera on a device that records draw calls, and checks which
 * geometry, passes, matrices and light values reach it. A test builds a shader from pass texts
 * whose names later identify the draws, and Draw empties the record before it calls
 * DrawCameraSkybox. The device copies its state at the moment of the draw, since the sky code puts
 * the caller's matrices back afterwards. The current camera, the render settings, the lighting
 * hooks and the sky's buffers are shared beyond a single test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSkybox.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/Lighting/SkyboxDrawing.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

namespace
{
// One sky draw as the device saw it.
struct SkyDraw
{
    // The name SkyPass put into the pass's vertex program, by which a test tells which pass was
    // drawn.
    std::string pass;
    // Tells the two shapes apart: 24 bytes per vertex for the cube, 28 for the sphere.
    uint32_t stride;
    uint32_t firstVertex;
    uint32_t vertexCount;
    Matrix4x4f world;
    Matrix4x4f projection;
    Vector4f lightPosition;
    Vector4f lightColor;
};

// Looks up the row of a built-in vector by name and reads what the device holds there at this
// moment, so it has to be called during the draw to see what that draw used.
Vector4f SkyBuiltinVector(GfxDevice& device, const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return device.GetBuiltinParamValues().GetVector(row);
}

class SkyDrawDevice : public PassNamingDevice
{
public:
    // Takes down the first stream and the first range and draws nothing. The vectors and matrices
    // are copied by value, so later changes to the device do not reach a recorded draw.
    void DrawBuffers(IndexBuffer*, const VertexStreamSource* streams, int32_t, const DrawBuffersRange* ranges, int32_t,
                     VertexDeclaration*, const VertexInputBindings&) override
    {
        draws.push_back({currentPass, streams[0].stride, ranges[0].firstVertex, ranges[0].vertexCount, GetWorldMatrix(),
                         GetProjectionMatrix(), SkyBuiltinVector(*this, "_WorldSpaceLightPos0"),
                         SkyBuiltinVector(*this, "_LightColor0")});
    }
    // Counts and then passes the buffer on, so the recording device still does its own part of the
    // deletion.
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        ++buffersDeleted;
        RecordingGfxDevice::DeleteBuffer(buffer);
    }
    std::vector<SkyDraw> draws;
    int buffersDeleted = 0;
};

// The vertex program's text is simply the given name, which comes back as currentPass when the
// pass is drawn. The light mode defaults to Always, an unlit pass.
std::string SkyPass(const std::string& name, const char* lightMode = "Always")
{
    return std::string("  Pass { Tags { \"LightMode\" = \"") + lightMode + "\" }\n   Program \"vp\" { SubProgram { \"" +
           name + "\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
}

// Pass i is named after its index, so the recorded names also prove the order: FacePasses(6) gives
// face0 to face5.
std::string FacePasses(int count)
{
    std::string passes;
    for (int i = 0; i < count; ++i)
        passes += SkyPass("face" + std::to_string(i));
    return passes;
}

// Stands at namespace level because the hook that reads it is a lambda without captures. TearDown
// sets it back to false for the next test.
bool gProbeRendering = false;

class SkyboxDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        // The pass of this fallback shader is called ERROR, so a sky that ended up drawing with it
        // would be recognised by its recorded name.
        Shader::SetDefault(NewShader("Hidden/InternalErrorShader", SkyPass("ERROR")));
        m_Camera = NewCamera("Main");
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        // The buffers outlive a single draw, so they are released here, while m_Device still
        // exists.
        ReleaseSkyboxBuffers();
        SetSkyboxLightingHooks(SkyboxLightingHooks{});
        gProbeRendering = false;
        // Taken out of the context before the object is destroyed, so that the context does not
        // point at a dead object.
        SetManagerInContext(kRenderSettings, nullptr);
        if (m_Settings != nullptr)
            DestroyObjectImmediate(m_Settings, true);
        if (m_SunObject != nullptr)
            DestroyObjectImmediate(m_SunObject, true);
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            DestroyObjectImmediate(*it, true);
        Material::ForgetCachedMaterials();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
    }

    // Wraps the passes in a single SubShader and sets the text as the shader's script. The shader
    // goes into m_Shaders, which TearDown destroys after the materials that use it.
    Shader* NewShader(const std::string& name, const std::string& passes)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"" + name + "\" {\n SubShader {\n" + passes + " }\n}\n");
        m_Shaders.push_back(shader);
        return shader;
    }
    Material* NewSky(const std::string& passes)
    {
        Material* material = Material::CreateMaterial(NewShader("Test/Sky", passes), 0);
        m_Materials.push_back(material);
        return material;
    }
    void Draw(Material& material)
    {
        m_Device.draws.clear();
        DrawCameraSkybox(*m_Camera, material);
    }
    // Created on first use, so a test that does not ask for settings runs without them in the
    // context, and the sky is then drawn with no scene sun.
    RenderSettings& Settings()
    {
        if (m_Settings == nullptr)
        {
            m_Settings = static_cast<RenderSettings*>(
                Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            m_Settings->Reset();
            SetManagerInContext(kRenderSettings, m_Settings);
        }
        return *m_Settings;
    }
    // Meant for one call per test, as m_SunObject remembers a single object for TearDown. The
    // light becomes the sky's sun by being named in the render settings; the settings are created
    // here if needed.
    void AddSun(const ColorRGBA& color)
    {
        m_SunObject = CreateGameObjectWithTransform("Sun");
        auto* sun = static_cast<Light*>(ProduceComponent(*m_SunObject, Light::kClassID, nullptr));
        sun->GetWritableLightData().m_Type = kLightDirectional;
        sun->SetColor(color);
        sun->SetIntensity(1.0f);
        m_SunObject->SetActive(true);
        Settings().m_Sun = PPtr<Light>(sun);
    }

    SkyDrawDevice m_Device;
    Camera* m_Camera = nullptr;
    RenderSettings* m_Settings = nullptr;
    GameObject* m_SunObject = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<Material*> m_Materials;
};
}  // namespace

// Near 0.3 and far 1000: the sky sphere has radius 10000 around the camera and the projection
// uses near 0.003 with its far plane at infinity, so nothing of the sky is clipped.
TEST_F(SkyboxDrawingTest, ThePerspectiveSkyIsAFarSphereWithoutAFarPlane)
{
    // The expected numbers follow from these: the radius is ten times the far distance, 10 * 1000
    // = 10000, and the sky's near plane a hundredth of the camera's, 0.3 / 100 = 0.003.
    m_Camera->SetNear(0.3f);
    m_Camera->SetFar(1000.0f);
    m_Camera->SetFieldOfView(60.0f);
    CameraTransformOf(*m_Camera).SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    const Matrix4x4f worldBefore = m_Device.GetWorldMatrix();
    Draw(*NewSky(SkyPass("sphere")));

    ASSERT_EQ(m_Device.draws.size(), 1u);
    const SkyDraw& draw = m_Device.draws[0];
    EXPECT_EQ(draw.stride, 28u);
    EXPECT_FLOAT_EQ(draw.world.Get(0, 0), 10000.0f);
    EXPECT_FLOAT_EQ(draw.world.Get(2, 2), 10000.0f);
    EXPECT_FLOAT_EQ(draw.world.Get(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(draw.world.Get(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(draw.world.Get(2, 3), 3.0f);
    // A projection with its far plane at infinity would have -1 here and -2 * near in the last
    // column. Both are pulled in by 0.000001, which keeps distant points just inside the depth
    // range.
    EXPECT_FLOAT_EQ(draw.projection.Get(2, 2), -0.999999f);
    EXPECT_FLOAT_EQ(draw.projection.Get(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(draw.projection.Get(2, 3), -1.999999f * 0.003f);
    EXPECT_NEAR(draw.projection.Get(1, 1), 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);

    // The farthest sky point, straight ahead at 10000, still lies inside the depth range.
    const float z = -10000.0f;
    // Worked through: clipZ is 9999.99 - 0.006 = 9999.984 and clipW is 10000, so the depth is
    // 0.9999984, just below the far limit of 1.
    const float clipZ = draw.projection.Get(2, 2) * z + draw.projection.Get(2, 3);
    const float clipW = draw.projection.Get(3, 2) * z;
    EXPECT_LT(clipZ / clipW, 1.0f);
    EXPECT_GT(clipZ / clipW, -1.0f);
    // The device's matrices are the caller's again.
    EXPECT_EQ(std::memcmp(m_Device.GetWorldMatrix().GetPtr(), worldBefore.GetPtr(), sizeof(float) * 16), 0);
}

// An orthographic camera sees the sky through a square 90-degree perspective.
TEST_F(SkyboxDrawingTest, AnOrthographicCameraSeesTheSkyThroughASquareNinetyDegreeProjection)
{
    m_Camera->SetOrthographic(true);
    m_Camera->SetNear(0.3f);
    Draw(*NewSky(SkyPass("sphere")));

    ASSERT_EQ(m_Device.draws.size(), 1u);
    const Matrix4x4f& projection = m_Device.draws[0].projection;
    // At 90 degrees the scale is 1 / tan(45) = 1. Both axes have it although the screen is 200 by
    // 100, so the camera's aspect of 2 does not enter.
    EXPECT_FLOAT_EQ(projection.Get(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(projection.Get(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(projection.Get(0, 2), 0.0f);
    EXPECT_FLOAT_EQ(projection.Get(2, 2), -0.999999f);
    EXPECT_FLOAT_EQ(projection.Get(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(projection.Get(2, 3), -1.999999f * 0.003f);
}

// Exactly six passes of a shader without lit passes draw the cube, face i with pass i; every
// other count, or a lit shader, draws the sphere once per pass.
TEST_F(SkyboxDrawingTest, SixUnlitPassesDrawTheCubeAndEverythingElseTheSphere)
{
    Draw(*NewSky(FacePasses(6)));
    ASSERT_EQ(m_Device.draws.size(), 6u);
    for (uint32_t face = 0; face < 6; ++face)
    {
        EXPECT_EQ(m_Device.draws[face].pass, "face" + std::to_string(face));
        EXPECT_EQ(m_Device.draws[face].stride, 24u);
        // The six faces lie one after another in a single buffer, two triangles each: face 3
        // starts at vertex 18.
        EXPECT_EQ(m_Device.draws[face].firstVertex, face * 6);
        EXPECT_EQ(m_Device.draws[face].vertexCount, 6u);
    }

    struct SphereCase
    {
        const char* what;
        std::string passes;
        size_t draws;
    };
    // The last case has the right number of passes, but one of them is ForwardBase, which is
    // enough to turn the cube into a sphere.
    const SphereCase cases[] = {
        {"five passes", FacePasses(5), 5},
        {"seven passes", FacePasses(7), 7},
        {"six passes, one lit", FacePasses(5) + SkyPass("lit", "ForwardBase"), 6},
    };
    for (const SphereCase& sphere : cases)
    {
        Draw(*NewSky(sphere.passes));
        ASSERT_EQ(m_Device.draws.size(), sphere.draws) << sphere.what;
        for (const SkyDraw& draw : m_Device.draws)
        {
            EXPECT_EQ(draw.stride, 28u) << sphere.what;
            EXPECT_EQ(draw.firstVertex, 0u) << sphere.what;
            EXPECT_GT(draw.vertexCount, 512u * 3u) << sphere.what;
        }
    }
}

// The sphere draws unlit, vertex-lit and forward-base passes; an additive pass and a grab pass
// are left out.
TEST_F(SkyboxDrawingTest, TheSphereSkipsAdditiveAndGrabPasses)
{
    // A grab pass needs render textures to be supported at all.
    const GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().hasRenderToTexture = true;
    GetGraphicsCaps().npotRenderTextureSupport = 1;
    // The two passes to be skipped stand between and around the others, so the expected list also
    // shows that the remaining ones keep their order.
    Draw(*NewSky(SkyPass("always") + SkyPass("vertex", "Vertex") + SkyPass("add", "ForwardAdd") + "  GrabPass { }\n" +
                 SkyPass("base", "ForwardBase")));
    std::vector<std::string> passes;
    for (const SkyDraw& draw : m_Device.draws)
        passes.push_back(draw.pass);
    // The caps are global, so they are put back before the result is checked.
    GetGraphicsCaps() = saved;
    EXPECT_EQ(passes, (std::vector<std::string>{"always", "vertex", "base"}));
}

// Without a sun the sky sees the light coming from -z with no colour; a sun gives its colour,
// except while a reflection probe renders a cube map.
TEST_F(SkyboxDrawingTest, TheSunLightsTheSkyExceptInReflectionProbes)
{
    Material* sky = NewSky(SkyPass("sphere"));
    Draw(*sky);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].lightPosition, Vector4f(0.0f, 0.0f, -1.0f, 0.0f));
    EXPECT_EQ(m_Device.draws[0].lightColor, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));

    AddSun(ColorRGBA(0.5f, 0.25f, 1.0f, 1.0f));
    Draw(*sky);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    // Compares relations instead of exact values: the sun's blue of 1.0 must stay above its red of
    // 0.5, which holds even if the colour is converted on its way to the device.
    EXPECT_GT(m_Device.draws[0].lightColor.x, 0.0f);
    EXPECT_GT(m_Device.draws[0].lightColor.z, m_Device.draws[0].lightColor.x);

    // The sun is still set in the render settings here, so a black light colour can come only from
    // the hook's answer.
    SetSkyboxLightingHooks(SkyboxLightingHooks{[] { return gProbeRendering; }});
    gProbeRendering = true;
    Draw(*sky);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].lightColor, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}

// The camera's own sky wins while its component is enabled and has a material; otherwise the
// render settings' sky is drawn.
TEST_F(SkyboxDrawingTest, ACameraSkyComponentOverridesTheSceneSkyOnlyWhileEnabledWithAMaterial)
{
    Material* scene = NewSky(SkyPass("scene"));
    Material* own = NewSky(SkyPass("own"));
    Settings().m_SkyboxMaterial = MaterialReference(scene);
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), scene);

    auto* skybox = static_cast<Skybox*>(ProduceComponent(*m_Camera->GetGameObject(), Skybox::kClassID, nullptr));
    ASSERT_NE(skybox, nullptr);
    EXPECT_TRUE(skybox->GetEnabled());
    // A new component is enabled but has no material yet, so the scene's sky still shows.
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), scene);
    skybox->SetMaterial(own);
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), own);
    skybox->SetEnabled(false);
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), scene);
}

// The buffers are deleted once at shutdown; a second shutdown has nothing left to delete.
TEST_F(SkyboxDrawingTest, TheSkyBuffersAreDeletedOnce)
{
    // One sky of each shape, so that both the cube's and the sphere's buffer exist before the
    // release; this is where the count of 2 comes from.
    Draw(*NewSky(FacePasses(6)));
    Draw(*NewSky(SkyPass("sphere")));
    ReleaseSkyboxBuffers();
    EXPECT_EQ(m_Device.buffersDeleted, 2);
    ReleaseSkyboxBuffers();
    EXPECT_EQ(m_Device.buffersDeleted, 2);
}
