/*
 * Loads and saves a sprite, derives its pivot and texture coordinates, and answers queries about
 * its box, padding and UV rectangles. The vertices and indices sit in a reference-counted block
 * that others can hold while the sprite changes, so the code unshares the block before writing to
 * it. Reading fills the block, checks its indices and marks the coordinates dirty. AfterLoad then
 * works out the pivot and has RecomputeTexCoords rewrite each vertex's uv once the texture can be
 * found.
 */
#include "Runtime/MeshesRenderers/Sprite.h"

#include <cstdio>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/MeshesRenderers/MeshTransferArrays.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TexturesImages/Texture2D.h"

const char kSpriteNotRectanglePackedMessage[] = "Sprite is not rectangle-packed. TextureRect is invalid.";

// The base is built afresh instead of copied from the source, so the new block starts its own
// reference count and takes over none of the source's holders.
SharedSpriteRenderData::SharedSpriteRenderData(const SharedSpriteRenderData& source) : ThreadSharedObject()
{
    vertices.append(source.vertices.begin(), source.vertices.end());
    indices.append(source.indices.begin(), source.indices.end());
}

namespace
{
// The stored render data: its own fields with the shared mesh's arrays in their places.
struct StoredSpriteRenderData
{
    // Only a reference, so this wrapper must not outlive the sprite's render data. data.shared has
    // to be non-null before Transfer runs, as the arrays are reached through it.
    SpriteRenderData& data;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data.texture, "texture");
        transfer.Transfer(data.alphaTexture, "alphaTexture");
        transfer.Transfer(data.shared->vertices, "vertices");
        // The indices are 16 bits wide, so an odd count would leave what follows misaligned: three
        // of them take 6 bytes.
        TransferAlignedArray(transfer, data.shared->indices, "indices");
        transfer.Transfer(data.textureRect, "textureRect");
        transfer.Transfer(data.textureRectOffset, "textureRectOffset");
        transfer.Transfer(data.settingsRaw, "settingsRaw");
        transfer.Transfer(data.uvTransform, "uvTransform");
    }
};
}  // namespace

Sprite::Sprite(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_RD.shared = NewLabeled<SharedSpriteRenderData>(kMemSprites);
}

Sprite::~Sprite()
{
    // Gives up the sprite's own reference only; a block acquired by someone else lives until they
    // release it too.
    if (m_RD.shared != nullptr)
        m_RD.shared->Release(kMemSprites);
}

template <class TransferFunction>
void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_IsPolygon, "m_IsPolygon", kMetaFlagAlignBytes);
    // Draws in flight keep the mesh they took; reading fills a private one.
    if (transfer.IsReading())
        UnshareRenderData();
    else
        GetSharedRenderData();
    if (m_RD.shared == nullptr)
        return;
    StoredSpriteRenderData stored{m_RD};
    transfer.Transfer(stored, "m_RD");
    transfer.Align();
    if (transfer.IsReading())
    {
        // The uv values just read are not relied on; the flag makes the unforced
        // RecomputeTexCoords in AfterLoad derive them again.
        m_RD.texCoordsDirty = true;
        RefuseIndicesOutsideVertices();
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Sprite)

void Sprite::RefuseIndicesOutsideVertices()
{
    // With 4 vertices the indices 0 to 3 pass and 4 is refused. One bad index empties both arrays,
    // leaving an empty mesh that cannot be read out of range.
    SharedSpriteRenderData& data = *m_RD.shared;
    const size_t vertexCount = data.vertices.size();
    for (uint16_t index : data.indices)
    {
        if (index < vertexCount)
            continue;
        char text[256];
        std::snprintf(text, sizeof(text),
                      "Sprite '%s': index %u lies outside its %zu vertices; the sprite's mesh is not used", GetName(),
                      unsigned(index), vertexCount);
        ErrorStringObject(text, GetInstanceID());
        data.vertices.clear();
        data.indices.clear();
        // The loop must end here, since clearing the indices invalidates the range it walks, so
        // only the first bad index is reported.
        return;
    }
}

SharedSpriteRenderData* Sprite::GetSharedRenderData()
{
    if (m_RD.shared == nullptr)
        m_RD.shared = NewLabeled<SharedSpriteRenderData>(kMemSprites);
    return m_RD.shared;
}

// The caller owns the added reference and must release it with kMemSprites. While it is held the
// count is above 1, which makes UnshareRenderData copy the block instead of changing it.
SharedSpriteRenderData* Sprite::AcquireSharedRenderData()
{
    SharedSpriteRenderData* data = GetSharedRenderData();
    if (data != nullptr)
        data->AddRef();
    return data;
}

void Sprite::UnshareRenderData()
{
    if (m_RD.shared == nullptr)
    {
        GetSharedRenderData();
        return;
    }
    if (m_RD.shared->GetRefCount() == 1)
        return;
    // The copy is made before the release, because that release may free the block being copied.
    SharedSpriteRenderData* copy = NewLabeled<SharedSpriteRenderData>(kMemSprites, *m_RD.shared);
    if (copy == nullptr)
        return;
    m_RD.shared->Release(kMemSprites);
    m_RD.shared = copy;
}

// The returned reference is for immediate use: once someone else acquires the block, the next
// unshare replaces it.
SharedSpriteRenderData& Sprite::EditSharedRenderData()
{
    UnshareRenderData();
    return *GetSharedRenderData();
}

void Sprite::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    const Rectf& rect = m_RD.textureRect;
    // This reduces to 0.5 + offset / width: a width of 64 and an offset of 16 give (32 + 16) / 64
    // = 0.75. It has to precede RecomputeTexCoords, which uses the pivot for mirrored packings.
    m_Pivot.x = ((rect.x + rect.width * 0.5f + m_Offset.x) - rect.x) / rect.width;
    m_Pivot.y = ((rect.y + rect.height * 0.5f + m_Offset.y) - rect.y) / rect.height;
    RecomputeTexCoords(false);
}

void Sprite::RecomputeTexCoords(bool force)
{
    if (!force && !m_RD.texCoordsDirty)
        return;
    Texture2D* texture = m_RD.texture.Dereference();
    // Leaves the dirty flag set, so a later call tries again when the texture is available.
    if (texture == nullptr)
        return;
    UnshareRenderData();
    if (m_RD.shared == nullptr)
        return;
    const float width = float(texture->GetGLWidth());
    const float height = float(texture->GetGLHeight());
    // uvTransform holds scale and offset in pairs, x first and then y. They turn a vertex position
    // into texture pixels: 0.5 * 100 + 50 = 100, which is u = 0.5 on a texture 200 wide.
    const float sx = m_RD.uvTransform.x, ox = m_RD.uvTransform.y;
    const float sy = m_RD.uvTransform.z, oy = m_RD.uvTransform.w;
    const uint32_t rotation = m_RD.GetPackingRotation();
    const Rectf& rect = m_RD.textureRect;
    // The far edges of the sprite's pixels, about which mirrored packings are undone.
    const float farX = m_RD.textureRectOffset.x + rect.width + (ox - m_Rect.width * m_Pivot.x);
    // The bracket is where the full, untrimmed rect starts in the texture. Along x, ox 77, width
    // 100 and pivot 0.5 give 27; a trim offset of 5 and a textureRect width of 64 put the far edge
    // at 96.
    const float farY = m_RD.textureRectOffset.y + rect.height + (oy - m_Rect.height * m_Pivot.y);
    if (rotation <= 4)
    {
        for (SpriteVertex& vertex : m_RD.shared->vertices)
        {
            const float x = vertex.pos.x, y = vertex.pos.y;
            const float u = (x * sx + ox) / width;
            const float v = (y * sy + oy) / height;
            // Reflects u between the near and far edges. With farX 96, a rect width of 64 and a
            // texture width of 128 the edges are 0.25 and 0.75, so 0.25 becomes 0.75 and the
            // reverse.
            const float mirroredU = (farX - rect.width) / width + (farX / width - u);
            const float mirroredV = (farY - rect.height) / height + (farY / height - v);
            switch (rotation)
            {
                case 0: vertex.uv = Vector2f(u, v); break;
                case 1: vertex.uv = Vector2f(mirroredU, v); break;
                case 2: vertex.uv = Vector2f(u, mirroredV); break;
                case 3: vertex.uv = Vector2f(mirroredU, mirroredV); break;
                // Rotation 4 swaps the axes, feeding y into u and x into v. Values above 4 never
                // reach this loop and keep their stored uv.
                default: vertex.uv = Vector2f((y * sx + ox) / width, (x * sy + oy) / height); break;
            }
        }
    }
    m_RD.texCoordsDirty = false;
}

// Works in units, with the pivot at the origin. Flips mirror about that origin after the offset is
// added, so the offset is mirrored as well: -0.75 to 0.25 becomes -0.25 to 0.75.
AABB Sprite::GetBounds(const Vector2f& offset, bool flipX, bool flipY) const
{
    const float p = m_PixelsToUnits;
    const float w = m_Rect.width / p, h = m_Rect.height / p;
    const float a = m_Offset.x / p, b = m_Offset.y / p;
    float left = -w * 0.5f - a + offset.x, right = w * 0.5f - a + offset.x;
    float bottom = -h * 0.5f - b + offset.y, top = h * 0.5f - b + offset.y;
    if (flipX)
    {
        const float oldLeft = left;
        left = -right;
        right = -oldLeft;
    }
    if (flipY)
    {
        const float oldBottom = bottom;
        bottom = -top;
        top = -oldBottom;
    }
    // Every sprite box is 0.2 units deep, so that flat sprites still cull and sort as volumes.
    return AABB(Vector3f((left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f),
                Vector3f((right - left) * 0.5f, (top - bottom) * 0.5f, 0.1f));
}

// Gives the trimmed margins as left, bottom, right, top in pixels. A rect 100 wide with 80 kept
// from offset 5 has 5 on the left and 15 on the right.
Vector4f Sprite::GetPadding() const
{
    const Rectf& rect = m_RD.textureRect;
    const Vector2f& offset = m_RD.textureRectOffset;
    return Vector4f(offset.x, offset.y, m_Rect.width - (offset.x + rect.width),
                    m_Rect.height - (offset.y + rect.height));
}

// Returns the minimum corner followed by the maximum corner; without a texture it is the whole 0
// to 1 range.
Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.texture.Dereference();
    if (texture == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float inverseWidth = 1.0f / float(texture->GetGLWidth());
    const float inverseHeight = 1.0f / float(texture->GetGLHeight());
    const Rectf& rect = m_RD.textureRect;
    return Vector4f(rect.x * inverseWidth, rect.y * inverseHeight, (rect.x + rect.width) * inverseWidth,
                    (rect.y + rect.height) * inverseHeight);
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.texture.Dereference();
    if (texture == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float inverseWidth = 1.0f / float(texture->GetGLWidth());
    const float inverseHeight = 1.0f / float(texture->GetGLHeight());
    const Rectf& rect = m_RD.textureRect;
    const Vector2f& offset = m_RD.textureRectOffset;
    const Vector4f padding = GetPadding();
    // Borders are measured from the untrimmed rect, so the margin already trimmed is taken off
    // each. With rect.x 20, width 80, left border 10 and padding 5, the inner left edge is pixel
    // 25; a right border of 20 and padding 15 put the right edge at 95.
    return Vector4f((rect.x + m_Border.x - offset.x) * inverseWidth, (rect.y + m_Border.y - offset.y) * inverseHeight,
                    (rect.x + rect.width - (m_Border.z - padding.z)) * inverseWidth,
                    (rect.y + rect.height - (m_Border.w - padding.w)) * inverseHeight);
}

// On failure `out` is left untouched and `error` points to a static string the caller must not
// free.
bool Sprite::GetTextureRectForScript(Rectf& out, const char*& error) const
{
    if (m_RD.IsTightlyPacked())
    {
        error = kSpriteNotRectanglePackedMessage;
        return false;
    }
    out = m_RD.textureRect;
    error = nullptr;
    return true;
}

// Computes nothing itself; each sprite's coordinates change at its next RecomputeTexCoords.
void MarkAllSpriteTexCoordsDirty()
{
    std::vector<Object*> sprites;
    Object::FindObjectsOfType(Sprite::kClassID, sprites, false);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->MarkTexCoordsDirty();
}
