// The lighting pass of the deferred paths on the recording device: the states each light draws
// with, its constants, its blend factors and the camera events around the pass.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLightList.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLights.h"
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/CameraRendering/RenderLoops/LightPrePassLoop.h"
#include "Runtime/CameraRendering/RenderLoops/PrePassLightBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
// Keeps the raster and depth states and the stencil reference of every lighting draw.
class LightPassDevice : public QuadRecordingDevice
{
public:
    struct Draw
    {
        RasterStateDescription raster;
        DepthStateDescription depth;
        int32_t stencilReference = -1;
    };
    void SetRasterState(const DeviceRasterState* state) override
    {
        lastRaster = state != nullptr ? state->description : RasterStateDescription{};
        QuadRecordingDevice::SetRasterState(state);
    }
    void SetDepthState(const DeviceDepthState* state) override
    {
        lastDepth = state != nullptr ? state->description : DepthStateDescription{};
        QuadRecordingDevice::SetDepthState(state);
    }
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override
    {
        m_StencilReference = stencilRef;
        QuadRecordingDevice::SetStencilState(state, stencilRef);
    }
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override
    {
        draws.push_back(Draw{lastRaster, lastDepth, m_StencilReference});
        QuadRecordingDevice::ImmediateBegin(primitiveType, bindings);
    }

    std::vector<Draw> draws;
    RasterStateDescription lastRaster;
    DepthStateDescription lastDepth;

private:
    int32_t m_StencilReference = -1;
};

std::vector<std::string> gLightEvents;
void NoteEventSix(int32_t) { gLightEvents.push_back("event 6"); }
void NoteEventSeven(int32_t) { gLightEvents.push_back("event 7"); }

class DeferredLightsTest : public testing::Test
{
protected:
    DeferredLightsTest()
        : m_Device(std::make_unique<LightPassDevice>()), device(*m_Device), camera(NewCamera("Camera")),
          context(camera->GetRenderLoop())
    {
        GetRenderManager().SetCurrentCamera(camera);
        PrepareRenderLoopContext(context);
        material = scope.NewMaterial(scope.NewShader("Test/DeferredShading", 2));
        pass.context = &context;
        pass.passGlobals = &globals;
        pass.material = material;
        pass.setsBlendFactors = true;
        pass.layerMap = &layerMap;
    }
    ~DeferredLightsTest() override
    {
        camera->GetCommandBuffers().ClearAll();
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
        gLightEvents.clear();
        // The scope's own device takes over again for its clean-up.
        m_Device.reset();
        SetGfxDevice(&scope.device);
    }

    // A light wholly inside the view unless the flags say it crosses a clip plane; a directional
    // light covers the whole viewport.
    DeferredLightEntry AddLight(int32_t type, bool intersectsNear, bool intersectsFar)
    {
        SharedLightData& data = records.emplace_back(kMemTempAlloc);
        data.Reset();
        data.m_Type = type;
        data.m_Range = 4.0f;
        data.AddRef();
        ActiveLight& light = lights.emplace_back();
        light.lightData = &data;
        light.lightType = type;
        light.range = 4.0f;
        light.intersectsNear = intersectsNear;
        light.intersectsFar = intersectsFar;
        light.cullingMask = 0xFFFFFFFFu;
        light.screenRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
        DeferredLightEntry entry;
        entry.light = &light;
        return entry;
    }

    float MaterialFloat(const char* name)
    {
        return material->GetFloat(FastPropertyName(name));
    }
    float GlobalFloat(const char* name)
    {
        const int index = globals.properties.FindFloat(FastPropertyName(name));
        return index >= 0 ? globals.properties.GetFloatAt(index) : -1.0f;
    }

    ImageEffectScope scope;
    std::unique_ptr<LightPassDevice> m_Device;
    LightPassDevice& device;
    Camera* camera;
    RenderLoopContext& context;
    Material* material = nullptr;
    PassGlobals globals;
    LightLayerStencilMap layerMap;
    DeferredLightPass pass;
    std::deque<SharedLightData> records;
    std::deque<ActiveLight> lights;
};
}  // namespace

// Lights multiply into the light target in low dynamic range and add to it in high.
TEST_F(DeferredLightsTest, TheBlendFactorsMultiplyInLDRAndAddInHDR)
{
    const DeferredLightEntry sun = AddLight(kLightDirectional, false, false);
    for (const auto& [hdr, source, destination] : {std::tuple{false, 2.0f, 0.0f}, std::tuple{true, 1.0f, 1.0f}})
    {
        pass.hdr = hdr;
        const bool wireframe = BeginDeferredLightPass(pass);
        RenderDeferredLight(pass, sun);
        EndDeferredLightPass(pass);
        device.SetWireframe(wireframe);
        EXPECT_EQ(MaterialFloat("_SrcBlend"), source) << hdr;
        EXPECT_EQ(MaterialFloat("_DstBlend"), destination) << hdr;
    }
}

// A point light around the camera that stops short of the far plane is drawn from behind with the
// greater depth test; one that crosses both planes and a directional light are screen rectangles.
TEST_F(DeferredLightsTest, LightsCutByTheClipPlanesDrawTheirBackFacesOrARectangle)
{
    struct Case
    {
        int32_t type;
        bool intersectsNear;
        bool intersectsFar;
        int32_t cull;
        int8_t depthTest;
        float asQuad;
        size_t rectangles;
    };
    const Case cases[] = {
        {kLightPoint, true, false, 1, 5, 0.0f, 0},
        {kLightPoint, true, true, 2, 4, 1.0f, 1},
        {kLightDirectional, false, false, 2, 4, 1.0f, 1},
        {kLightSpot, false, true, 2, 4, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        device.draws.clear();
        device.ClearCalls();
        const DeferredLightEntry entry = AddLight(c.type, c.intersectsNear, c.intersectsFar);
        const bool wireframe = BeginDeferredLightPass(pass);
        RenderDeferredLight(pass, entry);
        EndDeferredLightPass(pass);
        device.SetWireframe(wireframe);
        EXPECT_EQ(GlobalFloat("_LightAsQuad"), c.asQuad) << c.type;
        ASSERT_EQ(device.draws.size(), c.rectangles) << c.type;
        if (c.rectangles == 0)
        {
            // No volume mesh is loaded here: the states the volume would draw with are the last set.
            EXPECT_EQ(device.lastRaster.cullMode, c.cull) << c.type;
            EXPECT_EQ(device.lastDepth.compareFunction, c.depthTest) << c.type;
            continue;
        }
        EXPECT_EQ(device.draws[0].raster.cullMode, c.cull) << c.type;
        EXPECT_EQ(device.draws[0].depth.compareFunction, c.depthTest) << c.type;
        EXPECT_EQ(device.draws[0].depth.write, 0) << c.type;
        EXPECT_EQ(device.draws[0].stencilReference, 0x80) << c.type;
    }
}

// Events 6 and 7 close around every light, entries first and the main light last; the wireframe
// mode is off while the lights draw and comes back after.
TEST_F(DeferredLightsTest, TheLightsDrawBetweenEventsSixAndSevenWithWireframeOff)
{
    for (auto [event, note] : {std::pair{6, &NoteEventSix}, std::pair{7, &NoteEventSeven}})
    {
        auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        buffer->PluginEvent(note, 0);
        camera->GetCommandBuffers().Add(event, *buffer);
        buffer->ReleaseReference();
    }
    DeferredLightList list;
    list.entries.push_back(AddLight(kLightPoint, true, true));
    list.mainLight = AddLight(kLightDirectional, false, false);
    list.hasMainLight = true;
    device.SetWireframe(true);
    device.draws.clear();
    RenderDeferredLights(pass, list, nullptr);
    EXPECT_EQ(gLightEvents, (std::vector<std::string>{"event 6", "event 7"}));
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(device.GetWireframe());
    list.entries.clear();
}

// With no light to draw, the light pre-pass's final pass reads a 16 x 16 stand-in that means "no
// light": white in LDR (the multiplied encoding) and black in HDR. Without the light material
// nothing is lit and no buffer is made.
TEST_F(DeferredLightsTest, WithoutLightsThePrePassLeavesAFakeLightBufferOfNoLight)
{
    auto* graphics = static_cast<GraphicsSettings*>(
        Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kGraphicsSettings, graphics);
    DeferredLightList none;
    EXPECT_EQ(RenderPrePassLights(context, none, nullptr, 0, nullptr, Vector4f(0, 0, 0, 0), layerMap, false), nullptr);
    graphics->GetBuiltinShaderSettings(kBuiltinShaderLegacyDeferredLighting).shader =
        PPtr<Shader>(scope.NewShader("Test/PrePassLighting", 2));
    for (bool hdr : {false, true})
    {
        camera->SetHDR(hdr);
        GetGraphicsCaps().hasPrePassRenderLoop = true;
        camera->SetRenderingPath(kRenderPathPrePass);
        camera->SetupRender(*GetPassGlobals(), 0);
        ASSERT_EQ(camera->GetUsingHDR(), hdr);
        device.ClearCalls();
        RenderTexture* buffer = RenderPrePassLights(context, none, nullptr, 0, nullptr, Vector4f(0, 0, 0, 0), layerMap, false);
        ASSERT_NE(buffer, nullptr) << hdr;
        EXPECT_STREQ(buffer->GetName(), "Fake Light Buffer");
        EXPECT_EQ(buffer->GetWidth(), 16);
        EXPECT_EQ(buffer->GetHeight(), 16);
        EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotLightBuffer), buffer);
        EXPECT_EQ(device.CallsStartingWith("Clear").size(), 1u) << hdr;
        context.ReleaseBuiltinTextures();
    }
    DestroyDeferredPathMaterials();
    SetManagerInContext(kGraphicsSettings, nullptr);
    DeleteObject(graphics);
}
