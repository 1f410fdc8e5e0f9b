#include "Runtime/MeshesRenderers/SpriteRenderer.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Runtime/CameraRendering/RenderNodeQueue.h"
#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/IndexCopyKernels.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/BatchVertexWriters.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ColorSpaceConversion.h"
#include "Runtime/ShadersMaterials/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderPropertySheet.h"
#include "Runtime/TexturesImages/Texture2D.h"

const char kSpriteExternalAlphaKeyword[] = "ETC1_EXTERNAL_ALPHA";

namespace
{
constexpr int32_t kMaterialClassID = 21;
constexpr int32_t kTextureDimension2D = 2;

FastPropertyName gMainTex("_MainTex");
FastPropertyName gAlphaTex("_AlphaTex");
FastPropertyName gMainTexTexelSize("_MainTex_TexelSize");
PPtr<Material> gDefaultSpriteMaterial;

// The colour written into a sprite's vertices, from the renderer's tint.
ColorRGBA32 SpriteVertexColor(const ColorRGBA& tint, bool linearColorSpace)
{
    ColorRGBA color = tint;
    if (linearColorSpace)
    {
        color.r = SRGBToLinearValue(color.r);
        color.g = SRGBToLinearValue(color.g);
        color.b = SRGBToLinearValue(color.b);
    }
    return ConvertColorToRGBA32(color);
}

constexpr uint32_t kNodePrefetchDistance = 8;
constexpr uint32_t kRendererPrefetchDistance = 4;
constexpr uint32_t kJobSpriteFlipX = 1u << 0;
constexpr uint32_t kJobSpriteFlipY = 1u << 1;
// The sprite holds the job's reference to its mesh for itself and the following sprites of the
// job that share the mesh: one count per run, so workers do not all contend for one counter.
constexpr uint32_t kJobSpriteOwnsReference = 1u << 2;

// One sprite of a job, copied on the main thread so the job reads nothing the main thread owns:
// the node's world matrix, the renderer's tint and flips and the mesh (a reference is held).
struct SpriteJobSprite
{
    Matrix4x4f matrix;
    ColorRGBA tint;
    SharedSpriteRenderData* data;
    uint32_t flags;
};

// A job's record. The device writes the output words before the job runs, so they come first.
struct SpriteJobRecord
{
    GeometryJobOutput output;
    uint32_t firstVertex;
    uint32_t channelMask;
    uint32_t linearColorSpace;
    uint32_t spriteCount;
    uint32_t vertexCount;
    uint32_t indexCount;
    SpriteJobSprite sprites[kSpriteBatchSpritesPerJob];
};

void SpriteGeometryJob(void* userData)
{
    auto* record = static_cast<SpriteJobRecord*>(userData);
    const bool withNormal = (record->channelMask & (1u << kVertexChannelNormal)) != 0;
    const bool withTangent = (record->channelMask & (1u << kVertexChannelTangent)) != 0;
    const bool linear = record->linearColorSpace != 0;
    uint8_t* vertices = static_cast<uint8_t*>(record->output.vertices);
    uint16_t* indices = record->output.indices;
    uint32_t baseVertex = record->firstVertex;
    // Neighbouring sprites mostly share a tint: its conversion is kept for the next one.
    ColorRGBA lastTint;
    ColorRGBA32 lastColor = SpriteVertexColor(record->sprites[0].tint, linear);
    std::memcpy(&lastTint, &record->sprites[0].tint, sizeof(lastTint));
    if (vertices != nullptr && indices != nullptr)
    {
        for (uint32_t i = 0; i < record->spriteCount; ++i)
        {
            const SpriteJobSprite& sprite = record->sprites[i];
            const SharedSpriteRenderData& data = *sprite.data;
            const uint32_t vertexCount = uint32_t(data.vertices.size());
            const uint32_t indexCount = uint32_t(data.indices.size());
            if (std::memcmp(&lastTint, &sprite.tint, sizeof(lastTint)) != 0)
            {
                std::memcpy(&lastTint, &sprite.tint, sizeof(lastTint));
                lastColor = SpriteVertexColor(sprite.tint, linear);
            }
            const uint32_t flips = sprite.flags & (kJobSpriteFlipX | kJobSpriteFlipY);
            if (flips == 0)
            {
                vertices = WriteSpriteVertices(vertices, sprite.matrix, vertexCount, data.vertices.data(), lastColor,
                                               withNormal, withTangent);
            }
            else
            {
                Matrix4x4f matrix = sprite.matrix;
                matrix.Scale(Vector3f((flips & kJobSpriteFlipX) != 0 ? -1.0f : 1.0f,
                                      (flips & kJobSpriteFlipY) != 0 ? -1.0f : 1.0f, 1.0f));
                vertices = WriteSpriteVertices(vertices, matrix, vertexCount, data.vertices.data(), lastColor,
                                               withNormal, withTangent);
            }
            CopyIndicesWithOffset(data.indices.data(), indexCount, uint16_t(baseVertex), indices);
            indices += indexCount;
            baseVertex += vertexCount;
        }
    }
    for (uint32_t i = 0; i < record->spriteCount; ++i)
    {
        if ((record->sprites[i].flags & kJobSpriteOwnsReference) != 0)
            record->sprites[i].data->Release(kMemSprites);
    }
    ORVEX_FREE(kMemTempJobAlloc, record);
}

VertexDeclaration* SpriteVertexDeclaration(uint32_t channelMask, uint32_t passChannels)
{
    MeshVertexFormatManager* formats = GetMeshVertexFormatManager();
    MeshVertexFormat* format = formats != nullptr ? formats->GetVertexFormatForMask(channelMask) : nullptr;
    return format != nullptr ? format->GetVertexDeclaration(passChannels, nullptr) : nullptr;
}

Matrix4x4f FlipMatrix(bool flipX, bool flipY)
{
    Matrix4x4f flip;
    flip.SetIdentity();
    if (flipX)
        flip.Get(0, 0) = -1.0f;
    if (flipY)
        flip.Get(1, 1) = -1.0f;
    return flip;
}

// The sprite's mesh in the renderer's own space, drawn with the device's current world matrix.
void DrawSpriteInLocalSpace(SpriteRenderer& renderer, const VertexInputBindings& bindings)
{
    Sprite* sprite = renderer.GetSprite();
    if (sprite == nullptr)
        return;
    SharedSpriteRenderData* data = sprite->AcquireSharedRenderData();
    if (data == nullptr)
        return;
    GfxDevice* device = GetGfxDevice();
    DynamicVBO* vbo = device != nullptr ? device->GetDynamicVBO() : nullptr;
    const uint32_t vertexCount = uint32_t(data->vertices.size());
    const uint32_t indexCount = uint32_t(data->indices.size());
    const uint32_t passChannels = bindings.usedChannels;
    const uint32_t mask = SpriteChannelMask(passChannels);
    const uint32_t stride = SpriteVertexStrideForMask(mask);
    DynamicVBOChunkHandle chunk;
    if (vbo != nullptr && data->IsDrawable() && vbo->GetChunk(stride, vertexCount, indexCount, kPrimitiveTriangles, chunk))
    {
        const Matrix4x4f flip = FlipMatrix(renderer.GetFlipX(), renderer.GetFlipY());
        WriteSpriteVertices(chunk.vertexData, flip, vertexCount, data->vertices.data(), renderer.GetVertexColor(),
                            (mask & (1u << kVertexChannelNormal)) != 0, (mask & (1u << kVertexChannelTangent)) != 0);
        std::memcpy(chunk.indexData, data->indices.data(), size_t(indexCount) * sizeof(uint16_t));
        vbo->ReleaseChunk(chunk, vertexCount, indexCount);
        if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
            device->SetShaderPropertiesShared(*properties);
        vbo->DrawChunk(chunk, bindings, mask, SpriteVertexDeclaration(mask, passChannels), nullptr, 0);
    }
    data->Release(kMemSprites);
}

void InitializedGraphics()
{
    SpriteRenderer::LoadDefaultSpriteMaterial();
}
}  // namespace

SpriteRenderer::SpriteRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSprite, label, mode), m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_FlipX(0), m_FlipY(0)
{
    // Sprites are flat: they neither cast nor receive shadows and take no probes by default.
    m_CastShadows = 0;
    m_ReceiveShadows = 0;
    m_ReflectionProbeUsage = 0;
    m_UseLightProbes = 0;
}

template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color", kMetaFlagAlignBytes);
    transfer.Transfer(m_FlipX, "m_FlipX");
    transfer.Transfer(m_FlipY, "m_FlipY");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(SpriteRenderer)

void SpriteRenderer::InitializeClass()
{
    GetGlobalCallbacks().initializedEngineGraphics.Register(&InitializedGraphics);
}

void SpriteRenderer::CleanupClass()
{
    GetGlobalCallbacks().initializedEngineGraphics.Unregister(&InitializedGraphics);
    gDefaultSpriteMaterial = PPtr<Material>();
}

void SpriteRenderer::LoadDefaultSpriteMaterial()
{
    Object* material = GetBuiltinResourceManager().GetResource(kMaterialClassID, "Sprites-Default.mat");
    gDefaultSpriteMaterial = PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0);
}

int32_t SpriteRenderer::GetDefaultSpriteMaterialID()
{
    return gDefaultSpriteMaterial.GetInstanceID();
}

void SpriteRenderer::AfterLoad(int mode)
{
    Renderer::AfterLoad(mode);
    SetDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::ResetWithDefaults()
{
    Renderer::ResetWithDefaults();
    SetMaterialCount(1);
    // A missing built-in material leaves the slot empty.
    const int32_t material = gDefaultSpriteMaterial.Dereference() != nullptr ? gDefaultSpriteMaterial.GetInstanceID() : 0;
    SetMaterial(material, 0);
}

Sprite* SpriteRenderer::GetSprite() const
{
    return m_Sprite.Dereference();
}

void SpriteRenderer::SetSprite(int32_t spriteInstanceID)
{
    if (m_Sprite.GetInstanceID() == spriteInstanceID)
        return;
    m_Sprite = PPtr<Sprite>(spriteInstanceID);
    SetDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::SetFlipX(bool flip)
{
    if (GetFlipX() == flip)
        return;
    m_FlipX = flip ? 1 : 0;
    SetDirty();
}

void SpriteRenderer::SetFlipY(bool flip)
{
    if (GetFlipY() == flip)
        return;
    m_FlipY = flip ? 1 : 0;
    SetDirty();
}

void SpriteRenderer::UpdateSpriteProperties()
{
    Sprite* sprite = GetSprite();
    if (sprite == nullptr)
        return;
    ShaderPropertySheet& sheet = GetOrCreatePropertySheet();
    sheet.Reserve(3);
    const SpriteRenderData& data = sprite->GetRenderData();
    Texture2D* texture = data.texture.Dereference();
    if (texture != nullptr)
    {
        sheet.SetTextureID(gMainTex, texture->GetNonScaledTextureID(), kTextureDimension2D);
        sheet.SetVector(gMainTexTexelSize,
                        Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetSourceWidth()),
                                 float(texture->GetSourceHeight())),
                        false);
    }
    else
    {
        sheet.SetTextureID(gMainTex, 0, kTextureDimension2D);
        sheet.SetVector(gMainTexTexelSize, Vector4f(0.0f, 0.0f, 0.0f, 0.0f), false);
    }
    Texture2D* alpha = data.alphaTexture.IsNull() ? nullptr : data.alphaTexture.Dereference();
    if (alpha != nullptr)
        sheet.SetTextureID(gAlphaTex, alpha->GetNonScaledTextureID(), kTextureDimension2D);
    sheet.UpdateHash();

    // The keyword lives on the material itself, which other renderers may share.
    for (int32_t i = 0; i < GetMaterialCount(); ++i)
    {
        Material* material = GetMaterial(i).Dereference();
        if (material == nullptr)
            continue;
        if (alpha != nullptr)
            material->EnableKeyword(kSpriteExternalAlphaKeyword);
        else
            material->DisableKeyword(kSpriteExternalAlphaKeyword);
    }
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = GetSprite();
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds(Vector2f(0.0f, 0.0f), GetFlipX(), GetFlipY())
                                                  : AABB::zero;
}

void SpriteRenderer::UpdateTransformInfo()
{
    if (m_TransformDirty != 0)
    {
        Transform* transform = GetRenderTransform();
        int32_t type = 0;
        if (transform != nullptr)
            type = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
            m_TransformInfo.worldMatrix.SetIdentity();
        // A sprite counts as non-uniformly scaled and never as mirrored: flips are in its vertices.
        m_TransformInfo.transformType = (type & ~7) | 2;
    }
    if (m_BoundsDirty != 0)
        UpdateLocalAABB();
    TransformAABBByCorners(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix, m_TransformInfo.worldAABB);
}

ColorRGBA32 SpriteRenderer::GetVertexColor() const
{
    return SpriteVertexColor(m_Color, GetEffectiveColorSpace() == 1);
}

void SpriteRenderer::Render(int32_t subsetIndex, const VertexInputBindings& bindings)
{
    if (subsetIndex >= 1)
    {
        char text[512];
        GameObject* gameObject = GetGameObject();
        std::snprintf(text, sizeof(text),
                      "%s has more than 1 material attached to its SpriteRenderer. Use Debug Inspector to reset the "
                      "SpriteRenderer's material list.",
                      gameObject != nullptr ? gameObject->GetName() : "");
        WarningStringObject(text, GetInstanceID());
        return;
    }
    DrawSpriteInLocalSpace(*this, bindings);
}

namespace
{
// Builds the groups of one batch and draws each: the jobs of a group write into one chunk. A
// group's jobs run while the main thread builds the next group; the device sees the groups one
// after the other (schedule, wait, draw), as if nothing overlapped.
class SpriteBatch
{
public:
    SpriteBatch(const VertexInputBindings& bindings)
        : m_Bindings(bindings),
          m_Device(*GetGfxDevice()),
          m_Mask(SpriteChannelMask(bindings.usedChannels)),
          m_Stride(SpriteVertexStrideForMask(m_Mask)),
          m_Declaration(SpriteVertexDeclaration(m_Mask, bindings.usedChannels)),
          m_Linear(GetEffectiveColorSpace() == 1)
    {
        m_Instructions = static_cast<GeometryJobDesc*>(
            ORVEX_MALLOC(kMemTempAlloc, sizeof(GeometryJobDesc) * kSpriteBatchMaxJobs));
    }
    ~SpriteBatch()
    {
        FinishScheduledGroup();
        if (m_Job != nullptr)
        {
            // Never reached: every group closes its job. Run without output so no reference leaks.
            m_Job->output = GeometryJobOutput{nullptr, nullptr, 0, 0};
            SpriteGeometryJob(m_Job);
        }
        if (m_Instructions != nullptr)
            ORVEX_FREE(kMemTempAlloc, m_Instructions);
    }
    bool IsReady() const { return m_Instructions != nullptr; }

    void Draw(const RenderNodeQueue& queue, const uint32_t* nodeIndices, uint32_t count)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device.SetWorldMatrix(identity);
        uint32_t next = 0;
        while (next < count)
        {
            BeginGroup();
            const RenderNode* first = nullptr;
            for (; next < count; ++next)
            {
                // Nodes and renderers are large and read once: ask for the parts read of the
                // node a few places on, and of the renderer of a nearer node, already at hand.
                if (next + kNodePrefetchDistance < count)
                {
                    const RenderNode& ahead = queue.GetNode(nodeIndices[next + kNodePrefetchDistance]);
                    __builtin_prefetch(&ahead.worldMatrix);
                    __builtin_prefetch(reinterpret_cast<const uint8_t*>(&ahead.worldMatrix) + 63);
                    __builtin_prefetch(&ahead.renderer);
                }
                if (next + kRendererPrefetchDistance < count)
                {
                    const RenderNode& ahead = queue.GetNode(nodeIndices[next + kRendererPrefetchDistance]);
                    if (ahead.rendererType == kRendererSprite && ahead.renderer != nullptr)
                        __builtin_prefetch(&static_cast<const SpriteRenderer*>(ahead.renderer)->GetColor());
                }
                const RenderNode& node = queue.GetNode(nodeIndices[next]);
                SpriteRenderer* renderer = SpriteOfNode(node);
                if (renderer == nullptr)
                    continue;
                const SpriteMesh& mesh = MeshOf(*renderer);
                if (mesh.data == nullptr)
                    continue;
                if (mesh.vertexCount > kSpriteBatchMaxVertices)
                {
                    // No group can hold it: drawn alone, in its own space, between the groups.
                    if (m_GroupVertices != 0)
                        break;
                    FinishScheduledGroup();
                    DrawAlone(node, *renderer);
                    continue;
                }
                if (m_GroupVertices + mesh.vertexCount > kSpriteBatchMaxVertices)
                    break;
                if (!AddSprite(node, *renderer, mesh))
                {
                    ++next;
                    break;
                }
                if (first == nullptr)
                    first = &node;
                if (m_GroupEnds)
                {
                    ++next;
                    break;
                }
            }
            EndGroup(first);
        }
        FinishScheduledGroup();
    }

private:
    // A sprite's drawable mesh, looked up once for a run of renderers showing the same sprite.
    struct SpriteMesh
    {
        int32_t spriteID = 0;
        bool known = false;
        SharedSpriteRenderData* data = nullptr;  // null when there is nothing to draw
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
    };

    // A group whose jobs were handed to the device and whose draw is still to come.
    struct ScheduledGroup
    {
        bool pending = false;
        uint32_t fence = 0;
        DynamicVBOChunkHandle chunk;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        ShaderPropertySheet* properties = nullptr;
    };

    static SpriteRenderer* SpriteOfNode(const RenderNode& node)
    {
        if (node.renderer == nullptr || node.renderer->GetRendererType() != kRendererSprite)
            return nullptr;
        return static_cast<SpriteRenderer*>(node.renderer);
    }

    // Nothing changes a sprite or its mesh while a batch is built, so the answer for one
    // sprite ID holds for the whole batch.
    const SpriteMesh& MeshOf(const SpriteRenderer& renderer)
    {
        const int32_t spriteID = renderer.GetSpriteInstanceID();
        if (m_Mesh.known && m_Mesh.spriteID == spriteID)
            return m_Mesh;
        m_Mesh = SpriteMesh();
        m_Mesh.known = true;
        m_Mesh.spriteID = spriteID;
        Sprite* sprite = renderer.GetSprite();
        SharedSpriteRenderData* data = sprite != nullptr ? sprite->GetSharedRenderData() : nullptr;
        if (data != nullptr && data->IsDrawable())
        {
            m_Mesh.data = data;
            m_Mesh.vertexCount = uint32_t(data->vertices.size());
            m_Mesh.indexCount = uint32_t(data->indices.size());
        }
        return m_Mesh;
    }

    void BeginGroup()
    {
        m_InstructionCount = 0;
        m_GroupVertices = 0;
        m_GroupIndices = 0;
        m_JobsStarted = 0;
        m_GroupEnds = false;
    }

    // False when no job record could be had: the group ends with what it holds.
    bool AddSprite(const RenderNode& node, const SpriteRenderer& renderer, const SpriteMesh& mesh)
    {
        if (m_Job == nullptr)
        {
            m_Job = static_cast<SpriteJobRecord*>(ORVEX_MALLOC(kMemTempJobAlloc, sizeof(SpriteJobRecord)));
            if (m_Job == nullptr)
                return false;
            m_Job->output = GeometryJobOutput{nullptr, nullptr, 0, 0};
            m_Job->firstVertex = m_GroupVertices;
            m_Job->channelMask = m_Mask;
            m_Job->linearColorSpace = m_Linear ? 1 : 0;
            m_Job->spriteCount = 0;
            m_Job->vertexCount = 0;
            m_Job->indexCount = 0;
            m_JobMesh = nullptr;
            ++m_JobsStarted;
        }
        SpriteJobSprite& sprite = m_Job->sprites[m_Job->spriteCount++];
        sprite.matrix = node.worldMatrix;
        sprite.tint = renderer.GetColor();
        sprite.data = mesh.data;
        uint32_t flags = (renderer.GetFlipX() ? kJobSpriteFlipX : 0) | (renderer.GetFlipY() ? kJobSpriteFlipY : 0);
        if (mesh.data != m_JobMesh)
        {
            mesh.data->AddRef();
            flags |= kJobSpriteOwnsReference;
            m_JobMesh = mesh.data;
        }
        sprite.flags = flags;
        m_Job->vertexCount += mesh.vertexCount;
        m_Job->indexCount += mesh.indexCount;
        m_GroupVertices += mesh.vertexCount;
        m_GroupIndices += mesh.indexCount;
        if (m_Job->spriteCount == kSpriteBatchSpritesPerJob)
            CloseJob();
        if (m_JobsStarted == kSpriteBatchMaxJobs)
            m_GroupEnds = true;
        return true;
    }

    void CloseJob()
    {
        if (m_Job == nullptr)
            return;
        if (m_InstructionCount >= kSpriteBatchMaxJobs)
        {
            // Never reached: a group ends at its last job. Kept so no reference can leak.
            SpriteGeometryJob(m_Job);
            m_Job = nullptr;
            return;
        }
        GeometryJobDesc& job = m_Instructions[m_InstructionCount++];
        job = GeometryJobDesc{};
        job.output = &m_Job->output;
        job.vertexStride = int32_t(m_Stride);
        job.vertexCount = int32_t(m_Job->vertexCount);
        job.indexCount = int32_t(m_Job->indexCount);
        m_Job = nullptr;
    }

    // Hands the group's jobs to the device once the group before it is drawn; its own draw
    // waits until the next group is built.
    void EndGroup(const RenderNode* first)
    {
        CloseJob();
        FinishScheduledGroup();
        if (m_InstructionCount == 0)
            return;
        const uint32_t fence = m_Device.AllocateGeometryJobFence();
        for (uint32_t i = 0; i < m_InstructionCount; ++i)
            m_Instructions[i].fence = fence;
        ScheduledGroup& group = m_Scheduled;
        group.pending = true;
        group.fence = fence;
        group.vertexCount = m_GroupVertices;
        group.indexCount = m_GroupIndices;
        group.properties = first != nullptr ? first->customProperties : nullptr;
        m_Device.ScheduleDynamicVBOGeometryJobs(&SpriteGeometryJob, m_Instructions, int32_t(m_InstructionCount),
                                                kPrimitiveTriangles, group.chunk);
        m_InstructionCount = 0;
    }

    void FinishScheduledGroup()
    {
        ScheduledGroup& group = m_Scheduled;
        if (!group.pending)
            return;
        group.pending = false;
        m_Device.EndGeometryJob(group.fence);
        DynamicVBO* vbo = m_Device.GetDynamicVBO();
        if (vbo == nullptr || group.chunk.vertexData == nullptr || group.chunk.indexData == nullptr)
            return;
        if (group.properties != nullptr)
            m_Device.SetShaderPropertiesShared(*group.properties);
        const DynamicVBODrawRange range{m_Stride, 0, group.vertexCount, 0, group.indexCount};
        vbo->DrawChunk(group.chunk, m_Bindings, m_Mask, m_Declaration, &range, 1);
    }

    void DrawAlone(const RenderNode& node, SpriteRenderer& renderer)
    {
        m_Device.SetWorldMatrix(node.worldMatrix);
        DrawSpriteInLocalSpace(renderer, m_Bindings);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device.SetWorldMatrix(identity);
    }

    const VertexInputBindings& m_Bindings;
    GfxDevice& m_Device;
    uint32_t m_Mask;
    uint32_t m_Stride;
    VertexDeclaration* m_Declaration;
    bool m_Linear;
    GeometryJobDesc* m_Instructions = nullptr;
    uint32_t m_InstructionCount = 0;
    SpriteJobRecord* m_Job = nullptr;
    const SharedSpriteRenderData* m_JobMesh = nullptr;
    SpriteMesh m_Mesh;
    ScheduledGroup m_Scheduled;
    uint32_t m_GroupVertices = 0;
    uint32_t m_GroupIndices = 0;
    uint32_t m_JobsStarted = 0;
    bool m_GroupEnds = false;
};
}  // namespace

void SpriteRenderer::DrawBatch(const RenderNodeQueue& queue, const uint32_t* nodeIndices, uint32_t count,
                               const VertexInputBindings& bindings)
{
    if (count == 0 || GetGfxDevice() == nullptr)
        return;
    SpriteBatch batch(bindings);
    if (!batch.IsReady())
        return;
    batch.Draw(queue, nodeIndices, count);
}
