/*
 * Draws on-screen checks of the real-time GI data with a small set of debug shaders. Each draw
 * first prepares a cached hidden material and applies its pass, which yields the vertex bindings
 * that immediate mode or the renderer's own Render needs; null bindings mean that this part is not
 * drawn. The texture overlay saves the device's viewport and matrices, paints frame, texture and
 * charts in that order, since each covers the last, and then puts the state back. The materials
 * are held by instance ID in one file-wide table that all setups share.
 */
#include "Runtime/Lighting/GI/GIDebugViews.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr uint32_t kDebugMaterialHideFlags = 61;
// The frame's colour tells the two sizing modes apart: white for a texture scaled to the screen,
// amber for one at its natural size.
const Vector4f kFrameColor(1.0f, 1.0f, 1.0f, 1.0f);
const Vector4f kNaturalSizeFrameColor(0.9490196f, 0.72156864f, 0.26666668f, 1.0f);
const Vector4f kChartColor(0.49019608f, 0.6901961f, 0.98039216f, 0.37254903f);
const Vector4f kIdentityScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
constexpr float kBoundsGrowth = 1.01f;

// Ties a shader name to the one material made from it. The ID is kept instead of a pointer, so a
// material destroyed elsewhere is noticed at the next lookup.
struct DebugMaterialSlot
{
    const char* shaderName;
    // 0 while no material has been made or after it was forgotten.
    int32_t materialID;
};
// Only shaders listed here can get a debug material; a new debug shader needs its own row.
DebugMaterialSlot gDebugMaterials[] = {
    {"Hidden/GIDebug/TextureUV", 0},
    {"Unlit/Color", 0},
    {"Hidden/GIDebug/UV1sAsPositions", 0},
};

struct DeviceViewState
{
    GfxRect viewport;
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
};

DeviceViewState SaveDeviceViewState(GfxDevice& device)
{
    return DeviceViewState{device.GetViewport(), device.GetWorldMatrix(), device.GetViewMatrix(),
                           device.GetProjectionMatrix()};
}

void RestoreDeviceViewState(GfxDevice& device, const DeviceViewState& state)
{
    device.SetViewport(state.viewport);
    device.SetWorldMatrix(state.world);
    device.SetViewMatrix(state.view);
    device.SetProjectionMatrix(state.projection);
}

// Applies the first pass of the shader's active subshader, or of subshader 0 if the material has
// no shader. Properties must be set before this call, and null tells the caller to draw nothing.
const VertexInputBindings* ApplyPassZero(Material& material)
{
    PassGlobals* globals = GetPassGlobals();
    if (globals == nullptr)
        return nullptr;
    Shader* shader = material.GetShader();
    return material.SetPass(0, *globals, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
}

ColorRGBA ToColor(const Vector4f& v)
{
    return ColorRGBA(v.x, v.y, v.z, v.w);
}

// Corner positions double as texture coordinates, so the quad shows the whole texture across
// whatever viewport is set. The coordinate goes in before its vertex because immediate mode
// attaches the current values to each vertex as it is issued.
void DrawUnitQuad(GfxDevice& device, const VertexInputBindings* pass)
{
    device.ImmediateBegin(kPrimitiveQuads, pass);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

// The values that the texture shader needs to turn stored texels into a visible colour, together
// with its UV set switch.
struct TextureDecode
{
    Vector4f decodeHDR;
    float convertToLinear;
    float staticUV1;
};

// Kinds 2 and 3 ask for a linear conversion only when the effective colour space is 0; the other
// kinds never do. In colour space 0, kind 3 gives decode (5, 1, 0, 0), conversion 1 and UV switch
// 0, while kind 5 has the same decode with conversion 0 and switch 1. Unlisted kinds get the
// neutral default row.
TextureDecode DecodeForKind(int32_t kind)
{
    const float gamma = GetEffectiveColorSpace() == 0 ? 1.0f : 0.0f;
    switch (kind)
    {
        case 2: return {Vector4f(97.0f, 1.0f, 0.0f, 0.0f), gamma, 0.0f};
        case 3: return {Vector4f(5.0f, 1.0f, 0.0f, 0.0f), gamma, 0.0f};
        case 5: return {Vector4f(5.0f, 1.0f, 0.0f, 0.0f), 0.0f, 1.0f};
        case 6: return {Vector4f(-1.0f, 1.0f, 0.0f, 0.0f), 0.0f, 1.0f};
        default: return {Vector4f(-1.0f, 1.0f, 0.0f, 0.0f), 0.0f, 0.0f};
    }
}

void AddEdge(GfxDevice& device, const Vector3f& a, const Vector3f& b)
{
    device.ImmediateVertex(a.x, a.y, a.z);
    device.ImmediateVertex(b.x, b.y, b.z);
}
}  // namespace

// Fits the texture into the scaled screen less a 10-pixel margin while keeping its aspect. A 512 x
// 256 texture at scale 0.5 on a 1920 x 1080 screen has limits 955 and 535; the width limit gives
// height 477, which is below 535, and the width is then taken back from that height as 954.
void GetGIOverlaySize(int32_t w, int32_t h, float scale, int32_t screenWidth, int32_t screenHeight, int32_t& shownWidth,
                      int32_t& shownHeight)
{
    // This also keeps empty textures away from the divisions by width and aspect below.
    if (scale <= 0.0f || w <= 0 || h <= 0)
    {
        shownWidth = w;
        shownHeight = h;
        return;
    }
    // The 10 pixels match the overlay's offset of 5 from the corner, leaving the same gap on the
    // far side at full scale.
    const int32_t maxWidth = int32_t((float(screenWidth) - 10.0f + 0.5f) * scale);
    const int32_t maxHeight = int32_t((float(screenHeight) - 10.0f + 0.5f) * scale);
    const float aspect = float(h) / float(w);
    shownHeight = std::min(int32_t(float(maxWidth) * aspect), maxHeight);
    shownWidth = int32_t(float(shownHeight) / aspect);
}

Material* CreateDebugMaterial(const char* shaderName)
{
    for (DebugMaterialSlot& slot : gDebugMaterials)
    {
        if (std::strcmp(slot.shaderName, shaderName) != 0)
            continue;
        if (Material* material = PPtr<Material>(slot.materialID).Dereference())
            return material;
        // Cleared before the lookup, so a shader that is still missing leaves the slot empty and
        // the next call tries again.
        slot.materialID = 0;
        ScriptMapper* mapper = GetScriptMapper();
        Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
        if (shader == nullptr)
            return nullptr;
        Material* material = Material::CreateMaterial(shader, kDebugMaterialHideFlags);
        slot.materialID = material != nullptr ? material->GetInstanceID() : 0;
        return material;
    }
    return nullptr;
}

void ForgetGIDebugMaterials()
{
    for (DebugMaterialSlot& slot : gDebugMaterials)
        slot.materialID = 0;
}

// Both built-in parameters receive the same value, so the debug shaders see it whichever lightmap
// UV set they read. A name that is not a built-in vector is skipped.
void SetDebugLightmapScaleOffset(const Vector4f& scaleOffset)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    int row = -1;
    if (IsBuiltinVectorParam("orvex_LightmapST", &row))
        device->GetBuiltinParamValues().SetVector(row, scaleOffset);
    if (IsBuiltinVectorParam("orvex_DynamicLightmapST", &row))
        device->GetBuiltinParamValues().SetVector(row, scaleOffset);
}

// The scale-offset is device state, not a material property, so it has to be written for every
// setup; otherwise the value of an earlier draw would still apply.
const VertexInputBindings* SetupTextureUVMaterial(Texture* texture, int32_t kind, const Vector4f& scaleOffset)
{
    Material* material = CreateDebugMaterial("Hidden/GIDebug/TextureUV");
    if (material == nullptr)
        return nullptr;
    const TextureDecode decode = DecodeForKind(kind);
    material->SetTexture(FastPropertyName("_MainTex"), texture);
    material->SetFloat(FastPropertyName("_StaticUV1"), decode.staticUV1);
    material->SetColor(FastPropertyName("_Decode_HDR"), ToColor(decode.decodeHDR));
    material->SetFloat(FastPropertyName("_ConvertToLinearSpace"), decode.convertToLinear);
    SetDebugLightmapScaleOffset(scaleOffset);
    return ApplyPassZero(*material);
}

const VertexInputBindings* SetupUnlitColorMaterial(const Vector4f& color)
{
    Material* material = CreateDebugMaterial("Unlit/Color");
    if (material == nullptr)
        return nullptr;
    material->SetColor(FastPropertyName("_Color"), ToColor(color));
    return ApplyPassZero(*material);
}

const VertexInputBindings* SetupUV1sAsPositionsMaterial(const Vector4f& color, const Vector4f& scaleOffset,
                                                        int32_t uvSet)
{
    Material* material = CreateDebugMaterial("Hidden/GIDebug/UV1sAsPositions");
    // A UV set of -1 means that there are no charts to show, and the null result makes
    // DrawRendererUVCharts return before it touches the device's wireframe state.
    if (material == nullptr || uvSet == -1)
        return nullptr;
    material->SetColor(FastPropertyName("_Color"), ToColor(color));
    material->SetFloat(FastPropertyName("_StaticUV1"), uvSet == 0 ? 1.0f : 0.0f);
    SetDebugLightmapScaleOffset(scaleOffset);
    return ApplyPassZero(*material);
}

// Set 1 needs the lightmap settings and a record under the renderer's instance ID; if either is
// absent the charts are drawn unscaled.
Vector4f GetChartScaleOffset(int32_t uvSet, const Renderer& renderer)
{
    if (uvSet == 1)
    {
        const LightmapSettings* settings = FindLightmapSettings();
        const EnlightenRendererInformation* record =
            settings != nullptr
                ? settings->GetEnlightenSceneMapping().FindRendererInformation(renderer.GetInstanceID())
                : nullptr;
        return record != nullptr ? GetDynamicLightmapScaleOffset(&renderer, *record) : kIdentityScaleOffset;
    }
    if (uvSet == 0 && renderer.GetSubsetIndices().empty())
        return renderer.GetLightmapST();
    return kIdentityScaleOffset;
}

// Draws into the viewport and matrices already set by the caller, which is how the charts land
// exactly on the overlay's texture. The shader places vertices by their UVs, so the mesh appears
// as its flattened charts.
void DrawRendererUVCharts(int32_t uvSet, Renderer& renderer)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    const VertexInputBindings* pass =
        SetupUV1sAsPositionsMaterial(kChartColor, GetChartScaleOffset(uvSet, renderer), uvSet);
    if (pass == nullptr)
        return;
    device->SetWireframe(true);
    // One Render call per material slot, all with the same bindings, so that every part of the
    // mesh shows its charts.
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        renderer.Render(slot, *pass);
    device->SetWireframe(false);
}

void DrawGITextureOverlay(Texture* texture, int32_t uvSet, Renderer* renderer, int32_t textureKind, float scale)
{
    GfxDevice* device = PeekGfxDevice();
    if (texture == nullptr || device == nullptr)
        return;
    const DeviceViewState saved = SaveDeviceViewState(*device);
    ScreenManager* screen = GetScreenManager();
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetGIOverlaySize(texture->GetSourceWidth(), texture->GetSourceHeight(), scale,
                     screen != nullptr ? screen->GetWidth() : 0, screen != nullptr ? screen->GetHeight() : 0,
                     shownWidth, shownHeight);
    // Maps the unit square onto the full viewport with y running downwards, so the viewport
    // rectangles alone decide where each quad appears.
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);

    const VertexInputBindings* frame = SetupUnlitColorMaterial(scale > 0.0f ? kFrameColor : kNaturalSizeFrameColor);
    if (frame != nullptr)
    {
        // The frame's rectangle is one pixel larger on each side than the texture's. For a shown
        // size of 954 x 477 it is 956 x 479 at (4, 4), and the texture drawn next at (5, 5) covers
        // all but the border.
        device->SetViewport(GfxRect{4, 4, shownWidth + 2, shownHeight + 2});
        DrawUnitQuad(*device, frame);
    }
    const VertexInputBindings* shown = SetupTextureUVMaterial(texture, textureKind, kIdentityScaleOffset);
    if (shown != nullptr)
    {
        device->SetViewport(GfxRect{5, 5, shownWidth, shownHeight});
        DrawUnitQuad(*device, shown);
    }
    // Charts need both earlier passes to have succeeded, since they rely on the viewport left by
    // the texture quad. They are limited to mesh renderers and left out at natural size.
    if (renderer != nullptr && scale > 0.0f && frame != nullptr && shown != nullptr &&
        dynamic_cast<MeshRenderer*>(renderer) != nullptr)
        DrawRendererUVCharts(uvSet, *renderer);
    RestoreDeviceViewState(*device, saved);
}

void DrawGIBoundsBox(const AABB& bounds)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    // The corners below are already in world space, so the world matrix must be identity; view and
    // projection remain the caller's.
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetWorldMatrix(identity);
    const VertexInputBindings* pass = SetupUnlitColorMaterial(kChartColor);
    if (pass == nullptr)
        return;
    // Grows the box by one percent about its centre, for example an extent of 10 to 10.1, so the
    // lines stay clear of surfaces that touch the bounds.
    const Vector3f e = bounds.m_Extent * kBoundsGrowth;
    const Vector3f lo = bounds.m_Center - e;
    const Vector3f hi = bounds.m_Center + e;
    // b0 to b3 run round the face at the lowest y and t0 to t3 round the one at the highest, with
    // equal numbers above each other. The edges below depend on that order.
    const Vector3f b0(lo.x, lo.y, lo.z), b1(hi.x, lo.y, lo.z), b2(hi.x, lo.y, hi.z), b3(lo.x, lo.y, hi.z);
    const Vector3f t0(lo.x, hi.y, lo.z), t1(hi.x, hi.y, lo.z), t2(hi.x, hi.y, hi.z), t3(lo.x, hi.y, hi.z);
    device->ImmediateBegin(kPrimitiveLines, pass);
    // Four edges round the bottom, four round the top and four uprights joining them.
    AddEdge(*device, b0, b1), AddEdge(*device, b1, b2), AddEdge(*device, b2, b3), AddEdge(*device, b3, b0);
    AddEdge(*device, t0, t1), AddEdge(*device, t1, t2), AddEdge(*device, t2, t3), AddEdge(*device, t3, t0);
    AddEdge(*device, b0, t0), AddEdge(*device, b1, t1), AddEdge(*device, b2, t2), AddEdge(*device, b3, t3);
    device->ImmediateEnd();
    device->SetWorldMatrix(savedWorld);
}
