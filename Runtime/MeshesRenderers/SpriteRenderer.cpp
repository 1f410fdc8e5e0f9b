/*
 * Turns a sprite, a tint and two flips into a draw, and keeps the state that draw depends on
 * current. Loading and SetSprite push the sprite's textures into the property sheet and a keyword
 * into the materials, so that a draw mainly has to write vertices. DrawSpriteInLocalSpace mirrors
 * the positions and copies the triangles into a dynamic buffer chunk, while the world matrix
 * leaves the flips out. The flips therefore have to reach both the vertices and the local bounds,
 * or the two disagree. The default material is looked up from a graphics callback and is empty
 * until that has run.
 */
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

#include <cstdio>
#include <cstring>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/MeshesRenderers/SpriteRendererAnimationBinding.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/BatchVertexWriters.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteDrawing.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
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

// Mirrors about the sprite's local origin by negating a diagonal entry: with flipX alone, the
// vertex (1, 2, 0) becomes (-1, 2, 0).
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

void InitializedGraphics()
{
    SpriteRenderer::LoadDefaultSpriteMaterial();
}
}  // namespace

// Alpha is not converted. The conversion runs on the float values before they are packed, so no
// precision is lost to 8 bits first.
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

VertexDeclaration* SpriteVertexDeclaration(uint32_t channelMask, uint32_t passChannels)
{
    MeshVertexFormatManager* formats = GetMeshVertexFormatManager();
    MeshVertexFormat* format = formats != nullptr ? formats->GetVertexFormatForMask(channelMask) : nullptr;
    return format != nullptr ? format->GetVertexDeclaration(passChannels, nullptr) : nullptr;
}

void DrawSpriteInLocalSpace(SpriteRenderer& renderer, const VertexInputBindings& bindings)
{
    Sprite* sprite = renderer.GetSprite();
    if (sprite == nullptr)
        return;
    // From here on this function holds the data, so every later path has to reach the Release at
    // the end. A null result holds nothing and can return at once.
    SharedSpriteRenderData* data = sprite->AcquireSharedRenderData();
    if (data == nullptr)
        return;
    GfxDevice* device = GetGfxDevice();
    DynamicVBO* vbo = device != nullptr ? device->GetDynamicVBO() : nullptr;
    const uint32_t vertexCount = uint32_t(data->vertices.size());
    const uint32_t indexCount = uint32_t(data->indices.size());
    const uint32_t passChannels = bindings.usedChannels;
    // The mask decides the layout, not the pass alone: position, colour and texture coordinate are
    // in it even when the pass asks for none of them, which gives 24 bytes a vertex. A pass
    // reading normals gets 36, one reading normals and tangents 52.
    const uint32_t mask = SpriteChannelMask(passChannels);
    const uint32_t stride = SpriteVertexStrideForMask(mask);
    DynamicVBOChunkHandle chunk;
    // GetChunk stands last in the condition, so a chunk is taken only for drawable data and is
    // then filled, released and drawn within this block.
    if (vbo != nullptr && data->IsDrawable() && vbo->GetChunk(stride, vertexCount, indexCount, kPrimitiveTriangles, chunk))
    {
        const Matrix4x4f flip = FlipMatrix(renderer.GetFlipX(), renderer.GetFlipY());
        WriteSpriteVertices(chunk.vertexData, flip, vertexCount, data->vertices.data(), renderer.GetVertexColor(),
                            (mask & (1u << kVertexChannelNormal)) != 0, (mask & (1u << kVertexChannelTangent)) != 0);
        // The 16-bit indices are copied unchanged, so they count from the chunk's first vertex. A
        // quad of 6 indices takes 12 bytes.
        std::memcpy(chunk.indexData, data->indices.data(), size_t(indexCount) * sizeof(uint16_t));
        vbo->ReleaseChunk(chunk, vertexCount, indexCount);
        if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
            device->SetShaderPropertiesShared(*properties);
        vbo->DrawChunk(chunk, bindings, mask, SpriteVertexDeclaration(mask, passChannels), nullptr, 0);
    }
    data->Release(kMemSprites);
}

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
    // The calls fix the order and names of the stored fields, base class first. Reordering them
    // would make a plain stream read put bytes into the wrong members.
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
    RegisterSpriteRendererAnimationBinding();
}

void SpriteRenderer::CleanupClass()
{
    GetGlobalCallbacks().initializedEngineGraphics.Unregister(&InitializedGraphics);
    CleanupSpriteRendererAnimationBinding();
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
    // Compared by ID, so an unchanged value dereferences no sprite. Setting the same sprite again
    // refreshes nothing.
    if (m_Sprite.GetInstanceID() == spriteInstanceID)
        return;
    m_Sprite = PPtr<Sprite>(spriteInstanceID);
    SetDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::SetFlipX(bool flip)
{
    // GetFlipX reads the byte as a boolean: a loaded value of 5 already counts as flipped, and
    // setting true leaves it at 5.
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
    // Without a sprite the sheet and the keywords keep their earlier values;
    // DrawSpriteInLocalSpace draws nothing in that state.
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
        // The zero ID and zero size overwrite the previous sprite's values, which the sheet would
        // otherwise keep.
        sheet.SetTextureID(gMainTex, 0, kTextureDimension2D);
        sheet.SetVector(gMainTexTexelSize, Vector4f(0.0f, 0.0f, 0.0f, 0.0f), false);
    }
    Texture2D* alpha = data.alphaTexture.IsNull() ? nullptr : data.alphaTexture.Dereference();
    if (alpha != nullptr)
        sheet.SetTextureID(gAlphaTex, alpha->GetNonScaledTextureID(), kTextureDimension2D);
    // Runs after the last set, so that the hash covers all the entries written above.
    sheet.UpdateHash();

    // The keyword lives on the material itself, which other renderers may share.
    for (int32_t i = 0; i < GetMaterialCount(); ++i)
    {
        Material* material = GetMaterial(i).Dereference();
        if (material == nullptr)
            continue;
        // Switched off explicitly as well, since the material may still have the keyword from an
        // earlier sprite with separate alpha.
        if (alpha != nullptr)
            material->EnableKeyword(kSpriteExternalAlphaKeyword);
        else
            material->DisableKeyword(kSpriteExternalAlphaKeyword);
    }
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = GetSprite();
    // The flips are passed in because they are written into the vertices and are missing from the
    // world matrix. Without them the box of an off-centre sprite would lie on the wrong side.
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds(Vector2f(0.0f, 0.0f), GetFlipX(), GetFlipY())
                                                  : AABB::zero;
}

// The world box is rebuilt on every call, while the matrix and the local box it comes from are
// refreshed only when their dirty flags are set. Both refreshes have to come before the final
// transform. The flags are read here, not cleared.
void SpriteRenderer::UpdateTransformInfo()
{
    if (m_TransformDirty != 0)
    {
        Transform* transform = GetRenderTransform();
        // The low three bits of the type are replaced by 2 and the rest kept: 9 becomes 10, and
        // the 0 used without a transform becomes 2.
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

int32_t SpriteRenderer::AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID)
{
    const int32_t index = Renderer::AddAsRenderNode(queue, listIndex, nodeIndex, tagID);
    if (index < 0)
        return index;
    RenderNode& node = queue.GetNode(size_t(index));
    node.batchCallback = &DrawSpriteNodeBatch;
    // A sprite node's geometry is its sprite: the batch tells runs apart by it without reading
    // the renderer.
    node.meshIndex = GetSpriteInstanceID();
    return index;
}

void SpriteRenderer::Render(int32_t subsetIndex, const VertexInputBindings& bindings)
{
    if (subsetIndex >= 1)
    {
        char text[512];
        GameObject* gameObject = GetGameObject();
        // A long name is cut so that the text fits 512 bytes with its terminator. Without a game
        // object the name is empty, and the instance ID passed below still identifies the
        // renderer.
        std::snprintf(text, sizeof(text),
                      "%s has more than 1 material attached to its SpriteRenderer. Use Debug Inspector to reset the "
                      "SpriteRenderer's material list.",
                      gameObject != nullptr ? gameObject->GetName() : "");
        WarningStringObject(text, GetInstanceID());
        return;
    }
    DrawSpriteInLocalSpace(*this, bindings);
}
