/*
 * Draws deferred lights one after another into the light target, with the main light last.
 * BeginDeferredLightPass must run first, because it saves the camera matrices and makes the
 * stencil state that the other steps put back. Each light then sets its constants, gets its shadow
 * map, binds the light target again, marks its volume in the stencil where that applies, and draws
 * its lighting pass. DeferredLightPass carries the shared state from light to light, and shadow
 * keywords and device states also persist, so each light has to set or clear its own.
 * EndDeferredLightPass clears what the last light left.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredLights.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredGBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLightList.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLightPassState.h"
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/CameraRendering/RenderLoops/LightVolumeDrawing.h"
#include "Runtime/CameraRendering/RenderLoops/PrePassLightBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/ShadowMaps.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int kDeferredEventBeforeLighting = 6;
constexpr int kDeferredEventAfterLighting = 7;

// Starts from -1 so that a name the lookup does not resolve gives no valid row. Callers keep the
// result in a static, so each name is looked up once.
int LightPassVectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

int LightPassMatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}

// A light's map for this draw, and whether it goes back to the pool once the light is drawn.
struct DeferredLightShadow
{
    RenderTexture* map = nullptr;
    bool releaseAfterUse = false;
};

// Needs non-null light data and a material, which RenderDeferredLight checks before the call.
void SetDeferredLightConstants(DeferredLightPass& pass, const ActiveLight& light, bool asQuad)
{
    const SharedLightData& data = *light.lightData;
    PassGlobals& globals = *pass.passGlobals;
    SetupLightPassConstants(data, globals, 1.0f);
    SetLightCookie(data, *pass.material);
    static const FastPropertyName lightPos("_LightPos");
    static const FastPropertyName lightDir("_LightDir");
    static const FastPropertyName lightColor("_LightColor");
    static const FastPropertyName lightAsQuad("_LightAsQuad");
    static const FastPropertyName attenuation("_LightTextureB0");
    // A range of 4 gives 1 / 16 = 0.0625, and a range of zero gives 0 instead of a division by
    // zero. The value travels in the fourth component of the position.
    const float inverseSquaredRange = light.range > 0.0f ? 1.0f / (light.range * light.range) : 0.0f;
    globals.properties.SetVector(lightPos, Vector4f(light.position, inverseSquaredRange), false);
    const Vector3f direction = data.localToWorld.GetAxis(2);
    globals.properties.SetVector(lightDir, Vector4f(direction, 0.0f), false);
    const ColorRGBA& color = data.deviceLight.color;
    globals.properties.SetVector(lightColor, Vector4f(color.r, color.g, color.b, color.a), false);
    globals.properties.SetFloat(lightAsQuad, asQuad ? 1.0f : 0.0f, false);
    if (Texture2D* falloff = GetBuiltinAttenuationTexture())
        RenderTexture::SetTextureOnMaterial(falloff, attenuation, *pass.material);
}

// Rendering a shadow map replaces the view and projection, while the light volumes must be drawn
// from the camera. The clip plane call receives only the device, so it follows both matrices.
void RestoreLightPassCameraMatrices(DeferredLightPass& pass, GfxDevice& device)
{
    device.SetProjectionMatrix(pass.savedProjection);
    device.SetViewMatrix(pass.savedView);
    SetCameraWorldClipPlanes(device);
    device.SetMirroredWorld(false);
}

// The cache keeps a map for the forward drawing of shadow-receiving leftovers; a directional
// map is worth keeping only when the forward loop samples it in screen space too.
bool KeepsShadowForLeftovers(const DeferredLightPass& pass, const SharedLightData& data)
{
    if (!pass.leftoversReceiveShadows || pass.context->shadowMapCache == nullptr)
        return false;
    // The settings are asked for only after HasGraphicsSettings confirms them; without them the
    // answer is false, and directional maps are not kept.
    const bool screenSpace = HasGraphicsSettings() && GetGraphicsSettings().GetUseScreenSpaceShadows();
    return data.m_Type != kLightDirectional || screenSpace;
}

// The four offsets point half a texel from the sample towards each corner: a map 1024 wide gives u
// = 0.5 / 1024, about 0.00049. For a directional light the map passed in is the screen-space
// texture, so the offsets follow that texture's size. A size of zero gives zero offsets.
void BindShadowReceiverConstants(const DeferredLightPass& pass, RenderTexture& map)
{
    BuiltinShaderParamValues& values = GetGfxDevice()->GetBuiltinParamValues();
    static const int offsetRows[4] = {LightPassVectorRow("_ShadowOffsets0"), LightPassVectorRow("_ShadowOffsets1"),
                                      LightPassVectorRow("_ShadowOffsets2"), LightPassVectorRow("_ShadowOffsets3")};
    const int32_t width = map.GetGLWidth();
    const int32_t height = map.GetGLHeight();
    const float u = width > 0 ? 0.5f / float(width) : 0.0f;
    const float v = height > 0 ? 0.5f / float(height) : 0.0f;
    values.SetVector(offsetRows[0], Vector4f(-u, -v, 0.0f, 0.0f));
    values.SetVector(offsetRows[1], Vector4f(u, -v, 0.0f, 0.0f));
    values.SetVector(offsetRows[2], Vector4f(-u, v, 0.0f, 0.0f));
    values.SetVector(offsetRows[3], Vector4f(u, v, 0.0f, 0.0f));
    static const FastPropertyName shadowMapName("_ShadowMapTexture");
    RenderTexture::SetTextureOnMaterial(&map, shadowMapName, *pass.material);
}

// Returns the map that the lighting pass samples, or an empty result when the light is drawn
// without a shadow. Every exit after the view matrix is changed restores the camera matrices, and
// every exit without a map turns the shadow keywords off, since the previous light may have left
// them on.
DeferredLightShadow PrepareDeferredLightShadow(DeferredLightPass& pass, const DeferredLightEntry& entry, GfxDevice& device)
{
    PassGlobals& globals = *pass.passGlobals;
    const ActiveLight& light = *entry.light;
    const SharedLightData& data = *light.lightData;
    DeferredLightShadow shadow;
    if (pass.qualityShadows == 0 || (entry.shadowJob == nullptr && entry.cached == nullptr))
    {
        SetShadowKeywordsOff(globals);
        return shadow;
    }
    int32_t shadowType = data.m_Shadows.m_Type;
    // Quality 1 caps the type at 1, so a light of type 2 is drawn as type 1, while type 0 stays 0.
    if (shadowType != 0 && pass.qualityShadows == 1)
        shadowType = 1;
    SetShadowKeywords(globals, data.m_Type, shadowType, false, true);
    device.SetViewMatrix(pass.context->worldToCamera);
    // The previous light's stencil test is still set on the device and would reject caster pixels
    // in the shadow map.
    device.SetStencilState(pass.stencilOff, 0);

    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    static const int positionRangeRow = LightPassVectorRow("_LightPositionRange");
    static const int shadowDataRow = LightPassVectorRow("_LightShadowData");
    static const int worldToShadowRow = LightPassMatrixRow("_World2Shadow");
    ShadowMapCacheEntry result;
    if (entry.cached != nullptr)
    {
        // This copies the entry, so later changes to `result` leave the cache's own record alone.
        // No map is rendered on this branch, so a point light's position and inverse range are set
        // here; the range is not squared, unlike in _LightPos: 10 gives 0.1.
        result = *entry.cached;
        if (data.m_Type == kLightPoint)
            values.SetVector(positionRangeRow,
                             Vector4f(light.position, data.m_Range != 0.0f ? 1.0f / data.m_Range : 0.0f));
    }
    else
    {
        result.shadowMap = RenderShadowMap(*entry.shadowJob, globals);
        FillShadowMapCacheEntry(*entry.shadowJob, result);
    }
    if (result.shadowMap == nullptr)
    {
        SetShadowKeywordsOff(globals);
        RestoreLightPassCameraMatrices(pass, device);
        return shadow;
    }
    // A strength of 0.8 stores 0.2 in the first component. SetLightPassFade writes this row again,
    // with the fade values, before the lighting draw.
    values.SetVector(shadowDataRow, Vector4f(1.0f - data.m_Shadows.m_Strength, 0.0f, 0.0f, 0.0f));
    // Spot lights need just this one matrix; a directional light also passes all its cascades on
    // below.
    if (data.m_Type == kLightSpot || data.m_Type == kLightDirectional)
        values.SetMatrix(worldToShadowRow, result.worldToShadow[0]);
    if (data.m_Type == kLightDirectional)
    {
        SetCascadedShadowReceiverParams(result.worldToShadow, result.cascadeCount, result.splitDistances,
                                        result.splitSpheres, globals);
        if (entry.cached == nullptr)
        {
            // The lights read a directional shadow in screen space whatever the forward setting.
            result.shadowMap = CollectScreenSpaceShadows(pass.context->camera, *result.shadowMap, shadowType, globals);
            // Without the screen-space texture the light is still drawn, only unshadowed, just as
            // when no map could be rendered.
            if (result.shadowMap == nullptr)
            {
                SetShadowKeywordsOff(globals);
                RestoreLightPassCameraMatrices(pass, device);
                return shadow;
            }
        }
        else
        {
            // A directional map that this pass puts in the cache has already been collected into
            // screen space, so it is not collected again; only the keywords change to match.
            SetShadowKeywords(globals, kLightDirectional, shadowType, true, true);
        }
    }
    // A map made for this light gets exactly one owner: the cache, under the id that the light
    // list searches by, or this draw, which returns it to the pool. A map that came from the cache
    // is never released here.
    if (entry.cached == nullptr)
    {
        if (KeepsShadowForLeftovers(pass, data))
            pass.context->shadowMapCache->Insert(result, data.ownerInstanceID);
        else
            shadow.releaseAfterUse = true;
    }
    shadow.map = result.shadowMap;
    BindShadowReceiverConstants(pass, *result.shadowMap);
    RestoreLightPassCameraMatrices(pass, device);
    return shadow;
}

// Rendering or collecting a shadow binds other targets, so each light checks and binds its own
// again. A missing light target or depth source falls back to the back buffer's surface.
void ActivateDeferredLightTarget(DeferredLightPass& pass, GfxDevice& device)
{
    RenderTexture* target = pass.lightTarget;
    RenderSurface* color = target != nullptr ? target->GetColorSurface() : device.GetBackBufferColorSurface();
    RenderSurface* depth = pass.depthSource != nullptr ? pass.depthSource : device.GetBackBufferDepthSurface();
    // Lights without a new shadow usually find the right surfaces still bound and skip the target
    // switch.
    if (device.GetActiveRenderColorSurface(0) == color && device.GetActiveRenderDepthSurface() == depth)
        return;
    RenderTexture::SetRenderTargets(1, &color, depth, &target, 0, -1, 0);
}

void SetLightPassFade(const DeferredLightPass& pass, const SharedLightData& data, GfxDevice& device)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    static const int lightmapFadeRow = LightPassVectorRow("orvex_LightmapFade");
    static const int shadowDataRow = LightPassVectorRow("_LightShadowData");
    const Vector4f& fade = pass.fade;
    values.SetVector(lightmapFadeRow, Vector4f(fade.x, fade.y, 0.0f, 0.0f));
    // Only the first component depends on the light; the other three repeat the pass's fade values
    // in place of the zeros written while the shadow was prepared.
    values.SetVector(shadowDataRow, Vector4f(1.0f - data.m_Shadows.m_Strength, fade.y, fade.z, fade.w));
}

void DrawLightingPass(DeferredLightPass& pass, const ActiveLight& light, uint32_t layerBits, bool marked, bool asQuad,
                      GfxDevice& device)
{
    const DeferredLightPassState state = MakeDeferredLightPassState(light, layerBits, marked, pass.hdr);
    if (pass.setsBlendFactors)
    {
        static const FastPropertyName sourceBlend("_SrcBlend");
        static const FastPropertyName destinationBlend("_DstBlend");
        // The factors are material properties, so they must be in place before SetPass applies the
        // material.
        pass.material->SetFloat(sourceBlend, state.sourceBlend);
        pass.material->SetFloat(destinationBlend, state.destinationBlend);
    }
    SetLightPassFade(pass, *light.lightData, device);
    const VertexInputBindings* bindings = pass.material->SetPass(pass.passIndex, *pass.passGlobals);
    if (bindings == nullptr)
        return;
    // These states come after SetPass so that the ones chosen for this light are in force for the
    // draw.
    device.SetStencilState(device.CreateStencilState(state.stencil), state.stencilReference);
    device.SetRasterState(device.CreateRasterState(state.raster));
    device.SetDepthState(device.CreateDepthState(state.depth));
    DrawLightVolume(*pass.context, device, light, asQuad, *bindings);
}
}  // namespace

int32_t CurrentQualityShadows()
{
    const QualitySettings* settings = FindQualitySettings();
    if (settings == nullptr || settings->GetLevels().empty())
        return 0;
    return settings->GetCurrent().shadows;
}

// Expects the camera's view and projection to be current, since it saves them for restoring after
// each shadow. Returns the previous wireframe setting, which the caller has to put back because
// EndDeferredLightPass does not.
bool BeginDeferredLightPass(DeferredLightPass& pass)
{
    GfxDevice& device = *GetGfxDevice();
    pass.qualityShadows = CurrentQualityShadows();
    LoadLightVolumeMeshes();
    const bool wireframe = device.GetWireframe();
    // Light volumes must be filled to cover their pixels, and a mirrored world would swap the
    // faces that culling keeps.
    device.SetWireframe(false);
    device.SetMirroredWorld(false);
    StencilStateDescription off;
    off.enabled = 0;
    pass.stencilOff = device.CreateStencilState(off);
    pass.savedView = device.GetViewMatrix();
    pass.savedProjection = device.GetProjectionMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    return wireframe;
}

void RenderDeferredLight(DeferredLightPass& pass, const DeferredLightEntry& entry)
{
    if (entry.light == nullptr || entry.light->lightData == nullptr || pass.material == nullptr)
        return;
    GfxDevice& device = *GetGfxDevice();
    const ActiveLight& light = *entry.light;
    // The buffer is made when the first light is drawn and then reused, so a list without lights
    // creates none and `lightTarget` stays null.
    if (pass.createsLightBuffer && pass.lightTarget == nullptr)
        pass.lightTarget = CreatePrePassLightBuffer(*pass.context, pass.hdr, false);
    const bool asQuad = DrawsLightAsQuad(light);
    SetDeferredLightConstants(pass, light, asQuad);
    // The shadow comes before the target is bound because preparing it may change the targets, the
    // matrices and the stencil state.
    const DeferredLightShadow shadow = PrepareDeferredLightShadow(pass, entry, device);
    ActivateDeferredLightTarget(pass, device);

    const uint32_t layerBits = GetLightStencilLayerBits(light.cullingMask, *pass.layerMap);
    bool marked = false;
    if (UsesStencilMarking(light))
    {
        if (const VertexInputBindings* bindings = SetupStencilMarkingPass(device, *pass.passGlobals, layerBits))
        {
            DrawLightVolume(*pass.context, device, light, asQuad, *bindings);
            // Set only when the marking was really drawn. If its pass cannot be set up, the light
            // is drawn without the scratch test; testing for a bit that nobody wrote would reject
            // its pixels.
            marked = true;
        }
        // The marking pass writes no colour, so the default blend state is put back before the
        // lighting pass.
        device.SetBlendState(device.CreateBlendState(BlendStateDescription{}));
    }
    DrawLightingPass(pass, light, layerBits, marked, asQuad, device);
    // The map goes back only after the draw that samples it; earlier, the pool could hand it to
    // another user.
    if (shadow.releaseAfterUse && shadow.map != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(shadow.map);
}

// Later draws would otherwise keep the last light's shadow keywords and stencil test. It uses the
// state made by BeginDeferredLightPass, so that call must have come before.
void EndDeferredLightPass(DeferredLightPass& pass)
{
    SetShadowKeywordsOff(*pass.passGlobals);
    GetGfxDevice()->SetStencilState(pass.stencilOff, 0);
}

void RenderDeferredLights(DeferredLightPass& pass, DeferredLightList& list, RenderTexture* normalsTarget)
{
    // Leaving here also skips the command buffers of both lighting events.
    if (!HasGfxDevice() || pass.context == nullptr || pass.passGlobals == nullptr)
        return;
    GfxDevice& device = *GetGfxDevice();
    PassGlobals& globals = *pass.passGlobals;
    if (normalsTarget != nullptr)
    {
        static const FastPropertyName normals("_CameraNormalsTexture");
        static const FastPropertyName lastNormals("_LastCameraNormalsTexture");
        const TexturePropertyValues* values = OrvexPropertySheet::ResolveTexture(normalsTarget->GetInstanceID());
        // Both names get the same texture, so shaders that read either one see these normals.
        globals.properties.SetTexture(normals, values);
        globals.properties.SetTexture(lastNormals, values);
    }
    DeviceMatrixScope matrices(device);
    const bool wireframe = BeginDeferredLightPass(pass);
    Camera& camera = pass.context->camera;
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kDeferredEventBeforeLighting, globals);
    for (const DeferredLightEntry& entry : list.entries)
        RenderDeferredLight(pass, entry);
    if (list.hasMainLight)
        RenderDeferredLight(pass, list.mainLight);
    EndDeferredLightPass(pass);
    // Runs after the pass has ended, so these command buffers start with shadow keywords and
    // stencil off. Wireframe is restored last and thus stays off for the buffers of both events.
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kDeferredEventAfterLighting, globals);
    device.SetWireframe(wireframe);
}
