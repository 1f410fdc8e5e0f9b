/*
 * Turns a prepared ShadowMapJobHeader into device calls on the rendering side. DrawShadowMap picks
 * a path by light type; that path binds and clears the map, writes the light and bias values and
 * sets the matrices, then calls RenderShadowCasters for a face, cascade or spot view. There the
 * parts whose caster has the wanted mask bit are counted, gathered, sorted by a packed key and
 * drawn in state batches. Wireframe and culling settings of the caller are put back at the end.
 */
#include "Runtime/Lighting/Shadows/ShadowMapDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/Shadows/ShadowAvailability.h"
#include "Runtime/Lighting/Shadows/ShadowMapJobHeader.h"
#include "Runtime/MeshesRenderers/BillboardCameraParams.h"
#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/ParallelSortRenderItems.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
constexpr int32_t kSpotShadowLight = 0;
constexpr int32_t kDirectionalShadowLight = 1;
constexpr int32_t kPointShadowLight = 2;
constexpr int32_t kSoftShadowType = 2;
constexpr int32_t kLightEventBeforeShadowMap = 0;
constexpr int32_t kLightEventAfterShadowMap = 1;
// Renderer types whose geometry faces the camera (trails, lines, particles) take no normal bias.
constexpr uint32_t kFirstCameraFacingType = 5;
constexpr uint32_t kLastCameraFacingType = 8;
constexpr int32_t kNoCullOverride = -1;
constexpr int32_t kCullOff = 0;
// An entry takes 24 bytes where 64-bit values align to 8, so the stack array holds 83.
// Eighty-three entries are 1992 bytes and stay on the stack; 84 are 2016 bytes and go to the heap.
constexpr size_t kStackEntryBytes = 2000;

struct CasterKeyLess
{
    bool operator()(const ShadowCasterSortEntry& a, const ShadowCasterSortEntry& b) const { return a.key < b.key; }
};

int ShadowBuiltinVectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

void SetShadowBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    const int row = ShadowBuiltinVectorRow(name);
    if (row >= 0)
        device.GetBuiltinParamValues().SetVector(row, value);
}

int LightShadowBiasRow()
{
    static const int row = ShadowBuiltinVectorRow("orvex_LightShadowBias");
    return row;
}

void ClearShadowTarget(GfxDevice& device)
{
    device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
}

void RunLightEvent(const ShadowMapJobHeader& job, int32_t lightEvent)
{
    if (job.runLightEvent != nullptr)
        job.runLightEvent(job, lightEvent);
}

// Point and spot light bias; the OpenGL clip space spans twice the depth range.
void SetLocalLightBias(GfxDevice& device, const ShadowMapJobHeader& job)
{
    // The z of 0 means that local lights get no normal bias. A shadowBias of 0.05 is written as
    // 0.1 under the OpenGL conventions.
    const float bias = GetGraphicsCaps().usesOpenGLConventions ? job.shadowBias * 2.0f : job.shadowBias;
    SetShadowBuiltinVector(device, "orvex_LightShadowBias", Vector4f(bias, 0.0f, 0.0f, 0.0f));
}

void SetViewAndProjection(GfxDevice& device, const Matrix4x4f& view, const Matrix4x4f& projection)
{
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
}

// Draws the six faces one after another, each with its own clear and caster selection. All faces
// use mask bit 0: the mask is rewritten before each draw, so the bits a caster had before are
// lost.
void DrawPointLightFaces(GfxDevice& device, ShadowMapJobHeader& job)
{
    SetShadowBuiltinVector(device, "_LightPositionRange",
                           Vector4f(job.lightPosition.x, job.lightPosition.y, job.lightPosition.z,
                                    job.lightRange > 0.0f ? 1.0f / job.lightRange : 0.0f));
    SetShadowBuiltinVector(device, "_WorldSpaceLightPos0",
                           Vector4f(job.lightPosition.x, job.lightPosition.y, job.lightPosition.z, 1.0f));
    SetLocalLightBias(device, job);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(job.shadowMap, 0, face, 0);
        ClearShadowTarget(device);
        // The event belongs to the whole map, so it runs with the first face only, once that face
        // is bound and cleared.
        if (face == 0)
            RunLightEvent(job, kLightEventBeforeShadowMap);
        SetViewAndProjection(device, job.cubeViews[face], job.cubeProjections[face]);
        Plane planes[6];
        Matrix4x4f faceClip;
        MultiplyMatrices4x4(&job.cubeProjections[face], &job.cubeViews[face], &faceClip);
        ExtractClipPlanes(faceClip, planes);
        // Tests the first four planes of the face. A box across the edge of two faces passes in
        // both turns and is drawn into both.
        for (ShadowCasterRecord& caster : job.casters)
            caster.cascadeMask = IntersectAABBPlaneBounds(caster.worldBounds, planes, 4) ? 1 : 0;
        RenderShadowCasters(job, 0);
    }
}

float NormalBiasScale(const ShadowMapJobHeader& job)
{
    const bool softScreenSpace = job.shadowType == kSoftShadowType && GetGraphicsCaps().shaderLevel >= 30 &&
                                 job.useScreenSpaceShadows && AreSoftShadowsEnabled();
    return softScreenSpace ? 2.5f : 1.0f;
}

void DrawDirectionalCascades(GfxDevice& device, ShadowMapJobHeader& job, BillboardScope& billboards)
{
    SetShadowBuiltinVector(device, "_WorldSpaceLightPos0",
                           Vector4f(job.lightDirection.x, job.lightDirection.y, job.lightDirection.z, 0.0f));
    RenderTexture::SetActive(job.shadowMap, 0, -1, 0);
    ClearShadowTarget(device);
    RunLightEvent(job, kLightEventBeforeShadowMap);
    const float normalScale = job.shadowNormalBias * NormalBiasScale(job);
    for (int32_t row = 0; row < job.tilesY; ++row)
        for (int32_t column = 0; column < job.tilesX; ++column)
        {
            // The same row and column numbering as PlaceCascadesInAtlas; if the two differed,
            // receivers would read another cascade's tile. With two columns, cascade 3 lands in
            // row 1, column 1.
            const int32_t k = row * job.tilesX + column;
            if (k >= job.cascadeCount || !job.cascades[k].valid)
                continue;
            const ShadowCascadeInfo& cascade = job.cascades[k];
            SetViewAndProjection(device, cascade.view, cascade.projection);
            billboards.Setup(false, cascade.view, cascade.lightBasis.GetPosition());
            // Read back after it was set, so the bias follows the matrix the device holds. Element
            // 10 scales depth: for a range 10 units long mapped to [-1, 1] it is -0.2, and a
            // shadowBias of 0.05 becomes 0.01.
            const Matrix4x4f projection = device.GetProjectionMatrix();
            // The larger texel side sets the normal offset: with a normal bias of 0.4, a factor of
            // 1 and a texel of 0.02 units, z becomes 0.008.
            const float texel = std::max(cascade.texelSizeX, cascade.texelSizeY);
            SetShadowBuiltinVector(device, "orvex_LightShadowBias",
                                   Vector4f(-job.shadowBias * projection[10], 1.0f, normalScale * texel, 0.0f));
            GfxRect tile{column * job.tileWidth, row * job.tileHeight, job.tileWidth, job.tileHeight};
            // A lone cascade keeps a texel of cleared border, so that lookups clamped to the
            // edge never pick up a caster.
            if (job.cascadeCount == 1)
                tile = GfxRect{tile.x + 1, tile.y + 1, tile.width - 2, tile.height - 2};
            // A lone 1024 tile is drawn into pixels 1 to 1022. With several cascades the tiles
            // stay full size, as FitCascade has already widened each box by some texels.
            device.SetViewport(tile);
            RenderShadowCasters(job, k);
        }
}

void DrawSpotLight(GfxDevice& device, ShadowMapJobHeader& job, BillboardScope& billboards)
{
    SetShadowBuiltinVector(device, "_WorldSpaceLightPos0",
                           Vector4f(job.lightPosition.x, job.lightPosition.y, job.lightPosition.z, 1.0f));
    RenderTexture::SetActive(job.shadowMap, 0, -1, 0);
    ClearShadowTarget(device);
    RunLightEvent(job, kLightEventBeforeShadowMap);
    SetViewAndProjection(device, job.spotView, job.spotProjection);
    billboards.Setup(false, job.spotView, job.lightPosition);
    SetLocalLightBias(device, job);
    RenderShadowCasters(job, 0);
}

GfxDevice* ShadowDrawingDevice()
{
    GfxDevice* backend = PeekBackendGfxDevice();
    if (backend != nullptr && IsBackendGfxDeviceThread())
        return backend;
    return PeekGfxDevice();
}

// What decides whether a caster part can join the previous one's batch.
struct CasterDrawState
{
    // The upper half of the sort key: the material state hash and the two-sided bit. Depth and the
    // node's word sit in the lower half, so they order parts without splitting a batch.
    uint32_t keyHigh = 0;
    uint32_t customPropertiesHash = 0;
    float lodFade = 0.0f;
    // Trails, lines and particles draw without normal bias, so they never share a mesh's state.
    bool cameraFacing = false;
};

// The light's bias with its normal term off, for as long as the current state's draws run.
class NormalBiasOverride
{
public:
    // Acts only when the wanted state changes, so the saved vector is not overwritten by the one
    // with z at 0. Nothing is restored on destruction, so the user has to end with a call that
    // passes false.
    void Set(GfxDevice& device, bool off)
    {
        const int row = LightShadowBiasRow();
        if (row < 0 || off == m_Off)
            return;
        BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
        if (off)
        {
            m_Saved = values.GetVector(row);
            values.SetVector(row, Vector4f(m_Saved.x, m_Saved.y, 0.0f, m_Saved.w));
        }
        else
        {
            values.SetVector(row, m_Saved);
        }
        m_Off = off;
    }

private:
    Vector4f m_Saved;
    bool m_Off = false;
};

// Parts in one batch share the first one's fade, so only near-equal fades may match. Positive
// fades fall into sixteenths: 0.51 and 0.55 both give 8 and match, while 0.57 gives 9. Negative
// ones must agree to within 1e-6, and 0 matches 0 alone.
bool SameLodFadeClass(float a, float b)
{
    if (a == 0.0f || b == 0.0f)
        return a == 0.0f && b == 0.0f;
    if ((a < 0.0f) != (b < 0.0f))
        return false;
    if (a < 0.0f)
        return std::fabs(a - b) <= 1e-6f;
    return int32_t(a * 16.0f) == int32_t(b * 16.0f);
}

bool SameCasterState(const CasterDrawState& a, const CasterDrawState& b)
{
    return a.keyHigh == b.keyHigh && a.customPropertiesHash == b.customPropertiesHash && a.cameraFacing == b.cameraFacing &&
           SameLodFadeClass(a.lodFade, b.lodFade);
}

// Writes one entry per part of each caster with the bit set. The output must have room for what
// CountCasterEntries returns, so both have to use the same mask test.
size_t GatherCasterEntries(const ShadowMapJobHeader& job, int32_t index, ShadowCasterSortEntry* out)
{
    size_t count = 0;
    const Matrix4x4f& worldToClip = job.cullData.cullingWorldToClip;
    for (size_t c = 0; c < job.casters.size(); ++c)
    {
        const ShadowCasterRecord& caster = job.casters[c];
        if ((caster.cascadeMask & (1 << index)) == 0)
            continue;
        const RenderNode& node = job.nodes.GetNode(size_t(caster.nodeIndex));
        const Vector3f& center = caster.worldBounds.m_Center;
        // The depth comes from one matrix of the cull data, so it does not change from cascade to
        // cascade. A w of 0 yields infinity or NaN, which MakeShadowCasterSortKey brings into
        // range.
        const float z = worldToClip.Get(2, 0) * center.x + worldToClip.Get(2, 1) * center.y +
                        worldToClip.Get(2, 2) * center.z + worldToClip.Get(2, 3);
        const float w = worldToClip.Get(3, 0) * center.x + worldToClip.Get(3, 1) * center.y +
                        worldToClip.Get(3, 2) * center.z + worldToClip.Get(3, 3);
        const bool twoSided = (node.flags & kRenderNodeTwoSidedShadows) != 0;
        for (int32_t p = caster.firstPart; p < caster.endPart; ++p)
        {
            const SharedMaterialData* material = job.casterParts[size_t(p)].materialData;
            ShadowCasterSortEntry& entry = out[count++];
            entry.key = MakeShadowCasterSortKey(z / w, node.reserved0, material != nullptr ? material->stateHash : 0,
                                                twoSided);
            entry.caster = int32_t(c);
            entry.part = p;
        }
    }
    return count;
}

size_t CountCasterEntries(const ShadowMapJobHeader& job, int32_t index)
{
    size_t count = 0;
    for (const ShadowCasterRecord& caster : job.casters)
        if ((caster.cascadeMask & (1 << index)) != 0)
            count += size_t(std::max(caster.endPart - caster.firstPart, 0));
    return count;
}

// Walks the sorted parts and keeps the device state until a part differs from the one that last
// set it; then the batch is flushed and the new state applied. RenderShadowCasters undoes the
// depth bias and cull mode set here.
void DrawSortedCasters(GfxDevice& device, ShadowMapJobHeader& job, const ShadowCasterSortEntry* entries, size_t count)
{
    device.SetGlobalDepthBias(1.0f, 1.0f);
    SetLODFade(device, job.passContext, 0.0f);
    DrawBatcher batcher(device, nullptr, kMemTempJobAlloc);
    batcher.SetNodeQueue(&job.nodes);
    // Live renderers are refreshed only off the render thread; there the node's copy is used.
    const bool mayTouchRenderers = !IsBackendGfxDeviceThread();
    CasterDrawState last;
    bool haveState = false;
    NormalBiasOverride biasOverride;
    int32_t cullOverride = kNoCullOverride;
    const VertexInputBindings* applied = nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        const ShadowCasterSortEntry& entry = entries[i];
        const ShadowCasterRecord& caster = job.casters[size_t(entry.caster)];
        const ShadowCasterPart& part = job.casterParts[size_t(entry.part)];
        RenderNode& node = job.nodes.GetNode(size_t(caster.nodeIndex));
        CasterDrawState state;
        state.keyHigh = uint32_t(entry.key >> 32);
        state.lodFade = caster.lodFade;
        state.customPropertiesHash = node.customPropertiesHash;
        state.cameraFacing = node.rendererType >= kFirstCameraFacingType && node.rendererType <= kLastCameraFacingType;
        if (node.renderer != nullptr && mayTouchRenderers)
        {
            if (node.renderer->IsTransformDirty())
                node.renderer->GetTransformInfo();
            const ShaderPropertySheet* custom = node.renderer->GetCustomProperties();
            state.customPropertiesHash = custom != nullptr ? custom->GetHash() : 0;
        }
        if (!haveState || !SameCasterState(state, last))
        {
            // Queued draws belong to the old state, so they have to go out before the fade, cull
            // mode, bias or pass changes.
            batcher.Flush();
            SetLODFade(device, job.passContext, caster.lodFade);
            const int32_t wantedCull = (node.flags & kRenderNodeTwoSidedShadows) != 0 ? kCullOff : kNoCullOverride;
            if (wantedCull != cullOverride)
            {
                device.SetForcedCullMode(wantedCull);
                cullOverride = wantedCull;
            }
            // Camera-facing geometry has no normal to push along; its draws run with the
            // normal bias off, and the light's bias comes back at the next state.
            biasOverride.Set(device, state.cameraFacing);
            applied = nullptr;
            int32_t passIndex = 0;
            if (Tessarine::Pass* pass = part.shader->GetShadowCasterPass(part.subShaderIndex, passIndex))
            {
                // The material's keywords join the pass context for this one apply; without the
                // restore they would stay on for later materials.
                const ShaderKeywordMask saved = job.passContext.keywords;
                job.passContext.keywords |= part.materialData->keywords;
                applied = pass->ApplyPass(part.materialData->stateHash, &part.materialData->properties, job.passContext,
                                          part.shader);
                job.passContext.keywords = saved;
            }
            // Set only when a state is applied, so each part is compared with the one whose fade
            // is in use, and small fade steps cannot add up along a batch.
            last = state;
            haveState = true;
        }
        if (applied == nullptr)
            continue;
        // Through the node, whose own draw and batch callbacks run, with or without a renderer.
        batcher.AddCustom(caster.nodeIndex, part.subMeshIndex, applied);
    }
    // The last batch still needs its own bias, so the flush comes before the light's bias returns.
    batcher.Flush();
    biasOverride.Set(device, false);
}
}  // namespace

// From the top down, parts order by two-sided flag, material hash, node word and then depth. The
// hash loses its top bit, so a negative one cannot reach bit 63. Depth 0.5 gives 8191 (0x1FFF);
// with node word 3, hash 5 and two-sided on, the key is 0x8000000500031FFF.
uint64_t MakeShadowCasterSortKey(float depth, uint32_t nodeWord, int32_t materialStateHash, bool twoSided)
{
    // A caster behind the eye or beyond the far plane still gets a key inside its bits.
    const float clamped = std::isnan(depth) ? 1.0f : std::clamp(depth, 0.0f, 1.0f);
    const uint64_t depthBits = uint64_t(clamped * 16383.0f) & 0x3FFFu;
    return depthBits | (uint64_t(nodeWord & 0xFFFFu) << 16) | (uint64_t(uint32_t(materialStateHash) & 0x7FFFFFFFu) << 32) |
           (uint64_t(twoSided ? 1 : 0) << 63);
}

void SortShadowCasterEntries(ShadowCasterSortEntry* entries, size_t count, JobWaitHandle& sorted)
{
    ParallelSortRenderItems(entries, count, CasterKeyLess{}, sorted);
}

void RenderShadowCasters(ShadowMapJobHeader& job, int32_t index)
{
    GfxDevice* device = ShadowDrawingDevice();
    if (device == nullptr)
        return;
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    const size_t count = CountCasterEntries(job, index);
    ShadowCasterSortEntry stackEntries[kStackEntryBytes / sizeof(ShadowCasterSortEntry)];
    ShadowCasterSortEntry* entries = stackEntries;
    const bool onHeap = count * sizeof(ShadowCasterSortEntry) >= kStackEntryBytes;
    if (onHeap)
        entries = static_cast<ShadowCasterSortEntry*>(
            ORVEX_MALLOC(kMemTempJobAlloc, count * sizeof(ShadowCasterSortEntry)));
    // Only a failed heap allocation gets here; nothing on the device has changed yet, so this view
    // is left without casters.
    if (entries == nullptr)
        return;
    const size_t gathered = GatherCasterEntries(job, index, entries);
    JobWaitHandle sorted;
    SortShadowCasterEntries(entries, gathered, sorted);
    // Sub-jobs may still be moving entries, so the array must be neither read nor freed before
    // this wait.
    WaitForJobWaitHandle(sorted);
    device->GetFrameStats().Recorder().shadowCasters += int32_t(gathered);
    if (gathered != 0)
        DrawSortedCasters(*device, job, entries, gathered);
    if (onHeap)
        FreeLabeled(entries, kMemTempJobAlloc);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
    device->SetGlobalDepthBias(0.0f, 0.0f);
    device->SetForcedCullMode(kNoCullOverride);
}

void DrawShadowMap(GfxDeviceAsyncCommand::Arg* data)
{
    // Leaving early here skips the node clean-up below; the header's destructor then does it.
    auto* job = dynamic_cast<ShadowMapJobHeader*>(data);
    GfxDevice* device = ShadowDrawingDevice();
    if (job == nullptr || device == nullptr || job->shadowMap == nullptr)
        return;
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);
    const bool invertedCulling = device->GetInvertCulling();
    // The cube face views are plain rotations, while the directional and spot views also mirror
    // one axis. Triangles therefore wind the other way in cube faces, and culling has to be
    // inverted to drop the same side.
    device->SetInvertCulling(job->lightType == kPointShadowLight);
    {
        BillboardScope billboards(job->passContext.keywords, device->GetBuiltinParamValues());
        if (job->lightType == kPointShadowLight)
        {
            billboards.Setup(true, job->cubeViews[0], job->lightPosition);
            DrawPointLightFaces(*device, *job);
        }
        else if (job->lightType == kDirectionalShadowLight)
            DrawDirectionalCascades(*device, *job, billboards);
        else if (job->lightType == kSpotShadowLight)
            DrawSpotLight(*device, *job, billboards);
        // Put back before the event, so the light's commands run with the caller's culling;
        // wireframe is still off at that point.
        device->SetInvertCulling(invertedCulling);
        RunLightEvent(*job, kLightEventAfterShadowMap);
        // Gives the nodes back as soon as they are drawn, not at the job's end. The destructor
        // cleans up again, so a second call must do no harm.
        job->nodes.Cleanup();
    }
    device->SetWireframe(wireframe);
}
