/*
 * Builds, sorts and draws a list of replacement-shader draws. An entry function creates a pass,
 * captures the camera matrix, adds an item for each usable material slot and schedules the pass; a
 * job sorts the items and Draw then replays them through a batcher. Items name their render nodes
 * by index into the pass's own queue, so pass and queue must live until Draw has flushed. Schedule
 * gives the caller's reference away, so the pass must not be touched after it.
 */
#include "Runtime/CameraRendering/RenderLoops/ReplacementPass.h"

#include <cstring>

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
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
struct ReplacementItemLess
{
    bool operator()(const ReplacementSortItem& a, const ReplacementSortItem& b) const
    {
        // The renderer's sortingKey outranks the packed key: an item with sortingKey 0 and key
        // 0xFFFFFFFF still precedes one with sortingKey 1 and key 0. On a full tie the larger
        // secondarySortValue goes first.
        if (a.sortingKey != b.sortingKey)
            return a.sortingKey < b.sortingKey;
        if (a.key != b.key)
            return a.key < b.key;
        return a.secondarySortValue > b.secondarySortValue;
    }
};

Matrix4x4f CurrentCameraWorldToCamera()
{
    if (RenderManager* manager = TryGetRenderManager())
        if (Camera* camera = manager->GetCurrentCamera())
            return camera->GetWorldToCameraMatrix();
    // Without a manager or current camera the identity makes view space equal world space, so
    // depths are then world z values.
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

float CameraSpaceZ(const Matrix4x4f& worldToCamera, const VisibleNode& node)
{
    return worldToCamera.MultiplyPoint3(node.transformInfo.worldAABB.m_Center).z;
}

int32_t TagIDOf(const char* tagName)
{
    // A null and an empty name both become -1, the one value for "no tag".
    return tagName != nullptr && tagName[0] != '\0' ? GetShaderTagID(tagName) : -1;
}
}  // namespace

GfxDevice* GetPassDrawingDevice()
{
    // The back end is returned only on the thread that drives it. Elsewhere the result is the
    // current device, which can be null, so callers must test it.
    GfxDevice* backend = PeekBackendGfxDevice();
    if (backend != nullptr && IsBackendGfxDeviceThread())
        return backend;
    return PeekGfxDevice();
}

uint32_t MakeReplacementSortKey(int32_t subShader, int32_t staticBatchKey, float viewZ, int32_t materialInstanceID)
{
    // The float's bits are copied, not converted. The ten bits kept are the sign, the exponent and
    // one mantissa bit, which gives two steps per power of two: -1.0 gives 766, -1.5 gives 767 and
    // -2.0 gives 768, so among negative depths the nearer sorts first.
    uint32_t zBits = 0;
    std::memcpy(&zBits, &viewZ, sizeof(zBits));
    // Sub-shader 1, batch key 2, depth -1.0 and material ID 6 pack to 0x08000000 | 0x00100000 |
    // 0x0005FC00 | 0x30 = 0x0815FC30; the low four bits stay zero. Values too large for their
    // field wrap, so sub-shader 32 sorts like 0, but that affects order only because the item
    // stores the full index.
    return (uint32_t(subShader & 0x1F) << 27) | (uint32_t(staticBatchKey & 0xFF) << 19) | (((zBits >> 22) & 0x3FF) << 9) |
           (((uint32_t(materialInstanceID) >> 1) & 0x1F) << 4);
}

int32_t FindOrAddPassRenderNode(RenderNodeQueue& queue, RenderNodeMap& map, const VisibleNode& node, int32_t tagID)
{
    if (node.renderer == nullptr)
        return -1;
    // The stored indices mean something only in the queue that produced them, so a map must be
    // used with a single queue.
    auto found = map.nodes.find(node.renderer);
    if (found != map.nodes.end())
        return found->second;
    const int32_t index = node.renderer->AddAsRenderNode(queue, -1, -1, tagID);
    // A refusal is not remembered, so a renderer that appends nothing is asked again for its next
    // slot.
    if (index < 0)
        return -1;
    // The transform is written once, when the node is added; later slots of the same renderer
    // share it.
    RenderNode& added = queue.GetNode(size_t(index));
    added.worldMatrix = node.transformInfo.worldMatrix;
    added.transformType = node.transformInfo.transformType;
    map.nodes.emplace(node.renderer, index);
    return index;
}

ReplacementPass::ReplacementPass() { m_WorldToCamera.SetIdentity(); }

// The queue's own destructor gives its references back when drawing never ran.
ReplacementPass::~ReplacementPass() = default;

ReplacementPass* ReplacementPass::Create() { return NewLabeled<ReplacementPass>(kMemTempJobAlloc); }

void ReplacementPass::BeginPreparation(size_t inputCount)
{
    m_WorldToCamera = CurrentCameraWorldToCamera();
    // The reservation is only a guess, 25 items for 100 inputs; push_back grows the array beyond
    // it.
    m_Items.reserve(inputCount / 4);
}

void ReplacementPass::AddDraw(Material& material, int32_t slot, const VisibleNode& node, Shader& shader, int32_t tagID,
                              RenderNodeMap& nodeMap, float viewZ)
{
    // The sub-shader is looked up before the node, so a renderer whose materials all fail to match
    // adds nothing to the queue.
    const int32_t subShader = FindReplacementSubShader(material, shader, tagID);
    if (subShader < 0)
        return;
    const int32_t nodeIndex = FindOrAddPassRenderNode(m_Queue, nodeMap, node, tagID);
    if (nodeIndex < 0)
        return;
    const RenderNode& queued = m_Queue.GetNode(size_t(nodeIndex));
    // Draw uses the slot to index the node's material and subset arrays without a further check,
    // so a slot outside materialCount must be dropped here.
    if (slot < 0 || slot >= queued.materialCount)
        return;
    ReplacementSortItem item;
    item.key = MakeReplacementSortKey(subShader, queued.staticBatchKey, viewZ, material.GetInstanceID());
    item.nodeIndex = nodeIndex;
    item.subShader = subShader;
    item.shader = &shader;
    item.materialIndex = slot;
    item.lodFade = node.lodFade;
    item.sortingKey = node.renderer->GetSortingKey();
    item.secondarySortValue = node.renderer->GetDrawRecordSortValue();
    m_Items.push_back(item);
}

void ReplacementPass::Schedule(ReplacementPass* pass, const PassGlobals& passContext)
{
    if (pass == nullptr)
        return;
    // Draw may run after the caller's context has changed or gone, so the pass keeps its own copy.
    // It must be in place before the drawing is queued.
    pass->m_PassContext = passContext;
    ParallelSortRenderItems(pass->m_Items.data(), pass->m_Items.size(), ReplacementItemLess{}, pass->m_SortDone);
    DrawPassAfterSort(*pass, &ReplacementPass::Draw, pass->m_SortDone);
}

void DrawPassAfterSort(GfxDeviceAsyncCommand::Arg& pass, GfxDeviceAsyncCommand::Function draw, JobWaitHandle& sortDone)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
    {
        // The sort may still be writing to the pass's items, so it has to finish before the
        // release can free them.
        WaitForJobWaitHandle(sortDone);
        pass.Release(kMemTempJobAlloc);
        return;
    }
    // The draw is queued with the sort's handle, and the reference is handed over only after that,
    // so the release follows the command that uses the pass.
    device->ExecuteAsync(draw, &pass, sortDone);
    device->ReleaseAsyncCommandArg(&pass);
}

void ReplacementPass::Draw(GfxDeviceAsyncCommand::Arg* data)
{
    auto* pass = dynamic_cast<ReplacementPass*>(data);
    GfxDevice* device = GetPassDrawingDevice();
    if (pass == nullptr || device == nullptr)
        return;
    RenderNodeQueue& queue = pass->m_Queue;
    PassGlobals& context = pass->m_PassContext;
    DrawBatcher batcher(*device, nullptr, kMemTempJobAlloc);
    // DrawCustom receives only a node index, so the batcher needs the queue before the first draw.
    batcher.SetNodeQueue(&queue);
    device->SetViewMatrix(pass->m_WorldToCamera);

    for (const ReplacementSortItem& item : pass->m_Items)
    {
        const RenderNode& node = queue.GetNode(size_t(item.nodeIndex));
        SharedMaterialData* materialData = queue.GetMaterials(node)[item.materialIndex].sharedMaterialData;
        const int32_t subset = queue.GetSubsetIndices(node)[item.materialIndex];
        Tessarine::RuntimeShader* runtime = item.shader != nullptr ? item.shader->GetRuntimeShader() : nullptr;
        // The item is skipped when its material data or runtime shader is absent, or when the
        // shader now has too few sub-shaders for the index chosen during preparation.
        if (materialData == nullptr || runtime == nullptr || item.subShader >= runtime->GetSubShaderCount())
            continue;
        SetLODFade(*device, context, item.lodFade);
        // An odd number of negative scale axes reverses triangle winding, so the device needs the
        // sign for each item.
        SetMirrorSign(*device, (node.transformType & kTransformOddNegativeScale) != 0);
        const Tessarine::SubShader& subShader = *runtime->GetSubShader(item.subShader);
        for (int32_t p = 0; p < subShader.GetPassCount(); ++p)
        {
            // Material keywords are added for one ApplyPass call and then taken back, otherwise
            // they would leak into the next pass and the following items.
            const ShaderKeywordMask saved = context.keywords;
            context.keywords |= materialData->keywords;
            const VertexInputBindings* applied = subShader.GetPass(p)->ApplyPass(
                materialData->stateHash, &materialData->properties, context, item.shader);
            context.keywords = saved;
            if (applied != nullptr)
                batcher.DrawCustom(item.nodeIndex, subset, applied);
        }
    }
    // The flush must come before the clean-up, because batched draws still refer to nodes in the
    // queue.
    batcher.Flush();
    queue.Cleanup();
}

namespace
{
ReplacementPass* StartReplacementPass(size_t inputCount)
{
    ReplacementPass* pass = ReplacementPass::Create();
    if (pass != nullptr)
        pass->BeginPreparation(inputCount);
    return pass;
}
}  // namespace

void RenderReplacementFromNodes(const dynamic_array<VisibleNode>& visibleNodes, Shader& shader, const char* tagName,
                                const PassGlobals& passContext)
{
    const int32_t tagID = TagIDOf(tagName);
    ReplacementPass* pass = StartReplacementPass(visibleNodes.size());
    if (pass == nullptr)
        return;
    RenderNodeMap nodeMap;
    for (const VisibleNode& node : visibleNodes)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr)
            continue;
        // Depth is measured once at the centre of the renderer's bounds, so its material slots all
        // share one value.
        const float viewZ = CameraSpaceZ(pass->GetWorldToCamera(), node);
        const int32_t count = renderer->GetMaterialCount();
        for (int32_t slot = 0; slot < count; ++slot)
        {
            Material* material = renderer->GetMaterial(slot);
            // An empty slot is drawn with the default material here, whereas the object-based
            // function below skips an object without a material.
            if (material == nullptr)
                material = Material::GetDefaultMaterial();
            if (material != nullptr)
                pass->AddDraw(*material, slot, node, shader, tagID, nodeMap, viewZ);
        }
    }
    ReplacementPass::Schedule(pass, passContext);
}

void RenderReplacementFromObjects(const dynamic_array<RenderObjectData>& objects, Shader& shader, const char* tagName,
                                  const PassGlobals& passContext)
{
    const int32_t tagID = TagIDOf(tagName);
    ReplacementPass* pass = StartReplacementPass(objects.size());
    if (pass == nullptr)
        return;
    RenderNodeMap nodeMap;
    for (const RenderObjectData& object : objects)
    {
        if (object.material == nullptr || object.node == nullptr)
            continue;
        // The depth part of the key comes from the distance already stored in the object, not from
        // the camera matrix.
        pass->AddDraw(*object.material, object.materialIndex, *object.node, shader, tagID, nodeMap, object.sortDistance);
    }
    ReplacementPass::Schedule(pass, passContext);
}
