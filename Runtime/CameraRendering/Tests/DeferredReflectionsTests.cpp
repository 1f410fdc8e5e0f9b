// The deferred reflections on the recording device: the order the default reflection and the
// probes draw in, their blend factors, the combine, the camera events and a target the pool
// cannot make.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <tuple>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredReflections.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredShadingLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/ReflectionProbe.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Keeps, for every screen quad, the probe box it was drawn for, the blend factors of the
// reflections material and whether the stencil test was on.
class ReflectionQuadDevice : public QuadRecordingDevice
{
public:
    struct Draw
    {
        float boxMaxX = 0.0f;
        float sourceBlend = -1.0f;
        float destinationBlend = -1.0f;
        bool stencilOn = false;
    };
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override
    {
        m_StencilOn = state != nullptr && state->description.enabled != 0;
        QuadRecordingDevice::SetStencilState(state, stencilRef);
    }
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override
    {
        static const int boxMaxRow = [] {
            int row = -1;
            IsBuiltinVectorParam("orvex_SpecCube0_BoxMax", &row);
            return row;
        }();
        Draw draw;
        draw.boxMaxX = GetBuiltinParamValues().GetVector(boxMaxRow).x;
        draw.stencilOn = m_StencilOn;
        if (material != nullptr)
        {
            draw.sourceBlend = material->GetFloat(FastPropertyName("_SrcBlend"));
            draw.destinationBlend = material->GetFloat(FastPropertyName("_DstBlend"));
        }
        draws.push_back(draw);
        QuadRecordingDevice::ImmediateBegin(primitiveType, bindings);
    }

    Material* material = nullptr;
    std::vector<Draw> draws;

private:
    bool m_StencilOn = false;
};

std::vector<int32_t> gReflectionEvents;
void NoteReflectionEvent(int32_t event) { gReflectionEvents.push_back(event); }

class DeferredReflectionsTest : public testing::Test
{
protected:
    DeferredReflectionsTest()
        : m_Device(std::make_unique<ReflectionQuadDevice>()), device(*m_Device), camera(NewCamera("Camera")),
          context(camera->GetRenderLoop())
    {
        GetGraphicsCaps().hasDeferredRenderLoop = true;
        GetGraphicsCaps().hasStencilInDepthTexture = true;
        GetRenderManager().SetCurrentCamera(camera);
        settings = static_cast<GraphicsSettings*>(
            Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kGraphicsSettings, settings);
        target = ImageEffectScope::NewTemporary(64, 32, kDepthFormat24);
        target->Create();
        camera->SetCurrentTarget(target);
        PrepareRenderLoopContext(context);
        ReflectionProbes::Create();
    }
    ~DeferredReflectionsTest() override
    {
        for (ReflectionProbe& probe : probes)
            GetReflectionProbes()->RemoveProbe(probe);
        ReflectionProbes::Destroy();
        activeLights.Clear();
        DestroyDeferredPathMaterials();
        camera->GetCommandBuffers().ClearAll();
        camera->SetCurrentTarget(nullptr);
        context.ReleaseBuiltinTextures();
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().Cleanup();
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerInContext(kGraphicsSettings, nullptr);
        DeleteObject(settings);
        DestroyTestObjects();
        gReflectionEvents.clear();
        m_Device.reset();
        SetGfxDevice(&scope.device);
    }

    Material* NameReflectionShader(int passCount)
    {
        settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredReflections).shader =
            PPtr<Shader>(scope.NewShader("Test/DeferredReflections", passCount));
        device.material = GetDeferredReflectionsMaterial();
        return device.material;
    }
    // A probe centred on the camera whose box reaches past the far plane: drawn as a screen quad.
    ReflectionProbe& AddEnclosingProbe(int32_t importance, float size)
    {
        ReflectionProbe& probe = probes.emplace_back();
        probe.importance = importance;
        probe.boxSize = Vector3f(size, size, size);
        probe.boxOffset = CameraTransformOf(*camera).GetPosition();
        GetReflectionProbes()->AddProbe(probe);
        return probe;
    }
    void Reflect(bool expectTarget = true)
    {
        Material* material = GetDeferredReflectionsMaterial();
        ASSERT_NE(material, nullptr);
        RenderTexture* reflections = nullptr;
        RenderDeferredReflections(context, *material, target, *GetPassGlobals(), reflections);
        EXPECT_EQ(reflections != nullptr, expectTarget);
        CombineDeferredReflections(context, *material, reflections, target, *GetPassGlobals());
    }

    ImageEffectScope scope;
    std::unique_ptr<ReflectionQuadDevice> m_Device;
    ReflectionQuadDevice& device;
    Camera* camera;
    RenderLoopContext& context;
    GraphicsSettings* settings = nullptr;
    RenderTexture* target = nullptr;
    std::deque<ReflectionProbe> probes;
    ActiveLights activeLights;
};
}  // namespace

// The default reflection covers the screen first and replaces what is there; then the probes
// blend over it by importance, the larger box first at equal importance. Probes that enclose the
// camera and reach past the far plane are screen quads, drawn without the stencil test.
TEST_F(DeferredReflectionsTest, TheDefaultReflectionDrawsFirstThenTheProbesByImportanceAndSize)
{
    NameReflectionShader(2);
    AddEnclosingProbe(1, 3000.0f);
    AddEnclosingProbe(1, 4000.0f);
    AddEnclosingProbe(0, 2500.0f);
    Reflect();

    ASSERT_EQ(device.draws.size(), 5u) << "default, three probes, combine";
    EXPECT_TRUE(std::isinf(device.draws[0].boxMaxX));
    const float expectedExtents[3] = {1250.0f, 2000.0f, 1500.0f};
    for (int i = 0; i < 3; ++i)
    {
        const ReflectionQuadDevice::Draw& draw = device.draws[size_t(i) + 1];
        EXPECT_NEAR(draw.boxMaxX - CameraTransformOf(*camera).GetPosition().x, expectedExtents[i], 0.01f) << i;
        EXPECT_EQ(draw.sourceBlend, 5.0f) << i;
        EXPECT_EQ(draw.destinationBlend, 10.0f) << i;
        EXPECT_FALSE(draw.stencilOn) << i;
    }
    EXPECT_EQ(device.draws[0].sourceBlend, 1.0f);
    EXPECT_EQ(device.draws[0].destinationBlend, 0.0f);
    EXPECT_FALSE(device.draws[0].stencilOn);
}

TEST_F(DeferredReflectionsTest, TheDrawOrderComparesImportanceThenSize)
{
    ReflectionProbe small;
    small.boxSize = Vector3f(1.0f, 1.0f, 1.0f);
    ReflectionProbe large;
    large.boxSize = Vector3f(-8.0f, 2.0f, 2.0f);  // a negative size counts by its magnitude
    ReflectionProbe important = small;
    important.importance = 2;
    EXPECT_TRUE(ReflectionProbeDrawLess(&large, &small));
    EXPECT_FALSE(ReflectionProbeDrawLess(&small, &large));
    EXPECT_TRUE(ReflectionProbeDrawLess(&large, &important));
    EXPECT_FALSE(ReflectionProbeDrawLess(&small, &small));
    // A missing probe counts as importance 1 and no size.
    EXPECT_TRUE(ReflectionProbeDrawLess(&small, nullptr));
    ReflectionProbe unimportant = large;
    unimportant.importance = 0;
    EXPECT_TRUE(ReflectionProbeDrawLess(nullptr, &important));
    EXPECT_TRUE(ReflectionProbeDrawLess(&unimportant, nullptr));
}

// A probe box wholly in front of the camera is no screen quad: without the built-in cube mesh
// its box draws nothing, and "_LightAsQuad" is 0 for it.
TEST_F(DeferredReflectionsTest, ABoxBetweenTheClipPlanesIsNotAScreenQuad)
{
    NameReflectionShader(1);
    ReflectionProbe& probe = AddEnclosingProbe(1, 2.0f);
    probe.boxOffset = CameraTransformOf(*camera).GetPosition() + camera->GetCameraToWorldMatrix().GetAxis(2) * -20.0f;
    Reflect();
    EXPECT_EQ(device.draws.size(), 1u) << "the default reflection alone";
    const int index = GetPassGlobals()->properties.FindFloat(FastPropertyName("_LightAsQuad"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetPassGlobals()->properties.GetFloatAt(index), 0.0f);
}

// The combine multiplies the light target in low dynamic range and adds to it in high; a shader
// of one pass draws the reflections but does not combine them.
TEST_F(DeferredReflectionsTest, TheCombineBlendsByTheDynamicRangeAndNeedsASecondPass)
{
    NameReflectionShader(2);
    Reflect();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].sourceBlend, 2.0f);
    EXPECT_EQ(device.draws[1].destinationBlend, 0.0f);

    GetGraphicsCaps().hasDeferredShadingHDR = true;
    camera->SetRenderingPath(kRenderPathDeferred);
    camera->SetHDR(true);
    camera->SetupRender(*GetPassGlobals(), 0);
    ASSERT_TRUE(camera->GetUsingHDR());
    device.draws.clear();
    Reflect();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].sourceBlend, 1.0f);
    EXPECT_EQ(device.draws[1].destinationBlend, 1.0f);

    DestroyDeferredPathMaterials();
    NameReflectionShader(1);
    device.draws.clear();
    Reflect();
    EXPECT_EQ(device.draws.size(), 1u) << "the default reflection, no combine";
}

// In the loop the reflections run between the G-buffer's events and the lights'; switched off
// in the settings (mode 0) they do not run at all.
TEST_F(DeferredReflectionsTest, InTheLoopEvents21And22ComeBetween5And6)
{
    settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader =
        PPtr<Shader>(scope.NewShader("Test/DeferredShading", 2));
    NameReflectionShader(2);
    for (int32_t event : {5, 6, 21, 22})
    {
        auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        buffer->PluginEvent(&NoteReflectionEvent, event);
        camera->GetCommandBuffers().Add(event, *buffer);
        buffer->ReleaseReference();
    }
    DeferredLoopOutput output;
    dynamic_array<RenderObjectData> objects(kMemTempAlloc);
    RenderDeferredObjects(context, objects, activeLights, output);
    EXPECT_EQ(gReflectionEvents, (std::vector<int32_t>{5, 21, 22, 6}));
    EXPECT_NE(context.GetBuiltinTexture(kBuiltinSlotDeferredReflections), nullptr);

    settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredReflections).mode = 0;
    gReflectionEvents.clear();
    RenderDeferredObjects(context, objects, activeLights, output);
    EXPECT_EQ(gReflectionEvents, (std::vector<int32_t>{5, 6}));
}

// Without a target nothing is drawn into it, the warning names the format, and the combine still
// draws with no texture bound.
TEST_F(DeferredReflectionsTest, ATargetThePoolCannotMakeIsReportedAndTheCombineStillRuns)
{
    NameReflectionShader(2);
    AddEnclosingProbe(1, 4000.0f);
    // Without a current camera the pool has no size for a camera-sized target.
    GetRenderManager().SetCurrentCamera(nullptr);
    LogCapture log;
    Reflect(false);
    EXPECT_TRUE(log.Contains("Failed to create RenderTexture with format 8", kLogTypeWarning));
    ASSERT_EQ(device.draws.size(), 1u) << "the combine alone";
    const int index = GetPassGlobals()->properties.FindTexture(FastPropertyName("_CameraReflectionsTexture"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetPassGlobals()->properties.GetTextureAt(index).textureID, 0);
}
