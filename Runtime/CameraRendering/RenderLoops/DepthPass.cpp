/*
 * Draws opaque geometry into a depth target by running the shadow-caster pass of its shaders. Two
 * entry points, one for visible nodes and one for already extracted objects, turn their input into
 * sort items on a new DepthPass and then hand that pass over. Schedule copies the pass globals,
 * sorts the items by key in jobs and queues Draw to follow the sort. Draw walks the sorted items
 * and applies a pass only where the state changes, so neighbours with equal state share a batch.
 * After Schedule the pass belongs to the jobs and the rendering side, and the preparing code must
 * not touch it.
 */
#include "Runtime/CameraRendering/RenderLoops/DepthPass.h"

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderLoops/RenderNodeMap.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"

namespace
{
// Above this queue a material is transparent and writes no depth.
constexpr int32_t kLastOpaqueQueue = 2500;
// Renderers that only cast shadows are not seen by the camera.
constexpr uint8_t kShadowsOnly = 3;
// Shadow types of SetShadowKeywords: hard shadows, as a directional light casts them.
constexpr int kHardShadows = 1;

// Orders by the packed key alone, so draws with equal keys have no order defined between them.
struct DepthItemLess
{
    bool operator()(const DepthSortItem& a, const DepthSortItem& b) const { return a.key < b.key; }
};

// Without a manager or a current camera the result is identity, and view depths computed from it
// are then plain world z.
Matrix4x4f CurrentCameraWorldToCamera()
{
    if (RenderManager* manager = TryGetRenderManager())
        if (Camera* camera = manager->GetCurrentCamera())
            return camera->GetWorldToCameraMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

// The 1/16 step of a non-negative LOD fade.
int32_t FadeStep(float fade) { return int32_t(std::floor(fade * 16.0f)); }

// Zeroes the light's shadow bias, because the shadow-caster pass is used here for the camera's
// depth and a bias left by earlier shadow drawing could shift it. The row is cached once found; a
// failed lookup leaves it negative and is tried again on the next call.
void ClearLightShadowBias(GfxDevice& device)
{
    static int row = -1;
    if (row < 0 && !IsBuiltinVectorParam("orvex_LightShadowBias", &row))
        return;
    device.GetBuiltinParamValues().SetVector(row, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}
}  // namespace

bool DepthDrawStateEqual(const DepthDrawState& a, const DepthDrawState& b)
{
    if (a.materialData != b.materialData || a.shader != b.shader || a.subShader != b.subShader ||
        a.customPropertiesHash != b.customPropertiesHash)
        return false;
    const bool aNegative = a.lodFade < 0.0f;
    const bool bNegative = b.lodFade < 0.0f;
    // Negative and non-negative fades never share a batch, even when both are close to zero.
    if (aNegative != bNegative)
        return false;
    if (aNegative)
        return std::fabs(a.lodFade - b.lodFade) <= 1e-6f;
    // Fades in the same sixteenth count as equal: 0.50 and 0.55 both floor to step 8, while 0.57
    // gives 9.12, so step 9, and breaks the batch.
    return FadeStep(a.lodFade) == FadeStep(b.lodFade);
}

DepthPass::DepthPass() { m_WorldToCamera.SetIdentity(); }

// The queue's own destructor gives its references back when drawing never ran.
DepthPass::~DepthPass() = default;

// Allocated under the temporary job label, the same one Release passes when the last reference
// goes.
DepthPass* DepthPass::Create() { return NewLabeled<DepthPass>(kMemTempJobAlloc); }

// Call before the first AddDraw. The camera matrix is captured here because Draw runs later, when
// the current camera may be another one. Half the input count is just a first guess at the item
// count.
void DepthPass::BeginPreparation(size_t inputCount)
{
    m_WorldToCamera = CurrentCameraWorldToCamera();
    m_Items.reserve(inputCount / 2);
}

// Checks run before the node is queued, so a material that is transparent or has no usable pass
// adds no node for the drawing side to hold.
void DepthPass::AddDraw(Material& material, int32_t slot, const VisibleNode& node, const ReplacementSettings& replacement,
                        RenderNodeMap& nodeMap, float viewZ)
{
    // Queue 2500 is still drawn; 2501 is the first one skipped.
    if (material.GetActualRenderQueue() > kLastOpaqueQueue)
        return;
    Shader* shader = nullptr;
    int32_t subShader = -1;
    if (replacement.shader != nullptr)
    {
        shader = replacement.shader;
        // The replacement's sub-shader is picked by matching the material through the tag; a
        // negative result drops the draw instead of falling back to the material's own shader.
        subShader = FindReplacementSubShader(material, *replacement.shader, replacement.tagID);
    }
    else
    {
        shader = material.GetShader();
        subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : -1;
    }
    if (shader == nullptr || subShader < 0)
        return;
    int32_t casterPassIndex = 0;
    // Only the pass's existence matters here; Draw looks it up again from the stored shader and
    // sub-shader.
    if (shader->GetShadowCasterPass(subShader, casterPassIndex) == nullptr)
        return;
    // The map lets several material slots of one renderer share a single queued node.
    const int32_t nodeIndex = FindOrAddPassRenderNode(m_Queue, nodeMap, node, replacement.tagID);
    if (nodeIndex < 0)
        return;
    const RenderNode& queued = m_Queue.GetNode(size_t(nodeIndex));
    // Draw indexes the node's material and subset arrays with this slot unchecked, so a slot
    // outside the queued count has to be refused here.
    if (slot < 0 || slot >= queued.materialCount)
        return;
    DepthSortItem item;
    item.key = MakeReplacementSortKey(subShader, queued.staticBatchKey, viewZ, material.GetInstanceID());
    item.nodeIndex = nodeIndex;
    item.subShader = subShader;
    item.shader = shader;
    item.materialIndex = slot;
    item.lodFade = node.lodFade;
    m_Items.push_back(item);
}

// The globals are copied into the pass because drawing happens later, when the caller's may have
// changed. Draw is tied to the sort's handle and so does not see half-sorted items.
void DepthPass::Schedule(DepthPass* pass, const PassGlobals& passContext)
{
    if (pass == nullptr)
        return;
    pass->m_PassContext = passContext;
    ParallelSortRenderItems(pass->m_Items.data(), pass->m_Items.size(), DepthItemLess{}, pass->m_SortDone);
    DrawPassAfterSort(*pass, &DepthPass::Draw, pass->m_SortDone);
}

void DepthPass::Draw(GfxDeviceAsyncCommand::Arg* data)
{
    auto* pass = dynamic_cast<DepthPass*>(data);
    GfxDevice* device = GetPassDrawingDevice();
    if (pass == nullptr || device == nullptr)
        return;
    RenderNodeQueue& queue = pass->m_Queue;
    PassGlobals& context = pass->m_PassContext;
    DrawBatcher batcher(*device, nullptr, kMemTempJobAlloc);
    batcher.SetNodeQueue(&queue);
    device->SetViewMatrix(pass->m_WorldToCamera);
    ClearLightShadowBias(*device);
    // Set once for the whole pass: the caster shaders run as for a directional light with hard
    // shadows.
    SetShadowKeywords(context, kLightDirectional, kHardShadows, false, false);

    DepthDrawState last;
    bool haveState = false;
    const VertexInputBindings* applied = nullptr;
    for (const DepthSortItem& item : pass->m_Items)
    {
        const RenderNode& node = queue.GetNode(size_t(item.nodeIndex));
        SharedMaterialData* materialData = queue.GetMaterials(node)[item.materialIndex].sharedMaterialData;
        const int32_t subset = queue.GetSubsetIndices(node)[item.materialIndex];
        // An item without shared material data is skipped and leaves the current batch and state
        // as they are.
        if (materialData == nullptr || item.shader == nullptr)
            continue;
        DepthDrawState state;
        state.lodFade = item.lodFade;
        state.materialData = materialData;
        state.shader = item.shader;
        state.subShader = item.subShader;
        state.customPropertiesHash = node.customPropertiesHash;
        if (!haveState || !DepthDrawStateEqual(state, last))
        {
            // Draws gathered so far belong to the old state and must be issued before the fade,
            // mirror sign or shader pass change.
            batcher.Flush();
            last = state;
            haveState = true;
            SetLODFade(*device, context, item.lodFade);
            SetMirrorSign(*device, (node.transformType & kTransformOddNegativeScale) != 0);
            // Cleared first, so if no caster pass is found the items of this state are not drawn
            // with the previous state's bindings.
            applied = nullptr;
            int32_t passIndex = 0;
            if (Tessarine::Pass* caster = item.shader->GetShadowCasterPass(item.subShader, passIndex))
            {
                const ShaderKeywordMask saved = context.keywords;
                // The material's keywords are added just for ApplyPass and taken out again, or
                // they would pile up and select wrong variants for the next material.
                context.keywords |= materialData->keywords;
                applied = caster->ApplyPass(materialData->stateHash, &materialData->properties, context, item.shader);
                context.keywords = saved;
            }
        }
        else if (pass->m_BreakUnbatched != 0 && node.staticBatchKey == 0)
        {
            batcher.Flush();
        }
        if (applied != nullptr)
            batcher.AddCustom(item.nodeIndex, subset, applied);
    }
    // The batcher refers to nodes in the queue, so the last batch has to go out before Cleanup
    // gives the nodes back.
    batcher.Flush();
    queue.Cleanup();
}

namespace
{
// Common start of both entry points; null when the allocation yields nothing, and the callers then
// draw nothing.
DepthPass* StartDepthPass(size_t inputCount, bool breakUnbatched)
{
    DepthPass* pass = DepthPass::Create();
    if (pass == nullptr)
        return nullptr;
    pass->BeginPreparation(inputCount);
    pass->SetBreakUnbatched(breakUnbatched);
    return pass;
}
}  // namespace

void RenderDepthFromNodes(const dynamic_array<VisibleNode>& visibleNodes, const ReplacementSettings& replacementSettings,
                          bool breakUnbatched, const PassGlobals& passContext)
{
    DepthPass* pass = StartDepthPass(visibleNodes.size(), breakUnbatched);
    if (pass == nullptr)
        return;
    const Matrix4x4f worldToCamera = CurrentCameraWorldToCamera();
    RenderNodeMap nodeMap;
    for (const VisibleNode& node : visibleNodes)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || renderer->GetCastShadows() == kShadowsOnly)
            continue;
        // The view-space z of the bounds' centre is computed once per renderer and goes into the
        // sort key of each of its slots.
        const float viewZ = worldToCamera.MultiplyPoint3(node.transformInfo.worldAABB.m_Center).z;
        const int32_t count = renderer->GetMaterialCount();
        for (int32_t slot = 0; slot < count; ++slot)
            if (Material* material = renderer->GetMaterial(slot))
                pass->AddDraw(*material, slot, node, replacementSettings, nodeMap, viewZ);
    }
    DepthPass::Schedule(pass, passContext);
}

// Each object already names one material slot, and its stored sort distance takes the place of the
// view depth computed for nodes.
void RenderDepthFromObjects(const dynamic_array<RenderObjectData>& objects,
                            const ReplacementSettings& replacementSettings, bool breakUnbatched,
                            const PassGlobals& passContext)
{
    DepthPass* pass = StartDepthPass(objects.size(), breakUnbatched);
    if (pass == nullptr)
        return;
    RenderNodeMap nodeMap;
    for (const RenderObjectData& object : objects)
    {
        if (object.material == nullptr || object.node == nullptr)
            continue;
        pass->AddDraw(*object.material, object.materialIndex, *object.node, replacementSettings, nodeMap,
                      object.sortDistance);
    }
    DepthPass::Schedule(pass, passContext);
}
