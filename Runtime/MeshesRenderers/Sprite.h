#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/SpriteVertex.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

class Texture2D;

// A sprite's mesh, shared by reference with draws in flight (geometry jobs read it on workers).
// The sprite changes only a private copy: with other holders it copies first. Made and released
// under kMemSprites.
class SharedSpriteRenderData : public ThreadSharedObject
{
public:
    SharedSpriteRenderData() = default;
    SharedSpriteRenderData(const SharedSpriteRenderData& source);

    dynamic_array<SpriteVertex> vertices{kMemDynamicArray};
    dynamic_array<uint16_t> indices{kMemDynamicArray};  // three per triangle

    bool IsDrawable() const { return !vertices.empty() && !indices.empty(); }
};

// A rectangle stored with type version 2.
struct SpriteRectf : Rectf
{
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        Rectf::Transfer(transfer);
    }
};

// Packing bits of SpriteRenderData::settingsRaw.
constexpr uint32_t kSpritePackingMask = 0x3;
constexpr uint32_t kSpriteTightPacking = 0x1;  // bit 0 without bit 1: no rectangle kept
constexpr uint32_t kSpritePackingRotationShift = 2;
constexpr uint32_t kSpritePackingRotationMask = 0xF;

// What drawing a sprite needs.
struct SpriteRenderData
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> alphaTexture;  // none when the texture holds its own alpha
    SpriteRectf textureRect;       // the sprite's pixels inside the texture
    Vector2f textureRectOffset = Vector2f(0.0f, 0.0f);  // textureRect's place inside the sprite rect
    uint32_t settingsRaw = 0;
    // Vertex position to texture pixel: x * uvTransform.x + uvTransform.y, y * .z + .w.
    Vector4f uvTransform = Vector4f(1.0f, 0.0f, 1.0f, 0.0f);
    bool texCoordsDirty = true;
    SharedSpriteRenderData* shared = nullptr;  // one reference held by the sprite

    uint32_t GetPackingRotation() const { return (settingsRaw >> kSpritePackingRotationShift) & kSpritePackingRotationMask; }
    bool IsTightlyPacked() const { return (settingsRaw & kSpritePackingMask) == kSpriteTightPacking; }
};

// The message a script gets for the texture rectangle of a tightly packed sprite.
extern const char kSpriteNotRectanglePackedMessage[];

// A 2D image asset (class 213): a rectangle of a texture or atlas, a small mesh authored with
// it, a pivot, nine-slice borders and the pixels per world unit. Loading reads the mesh's
// positions and indices; the texture coordinates are computed from the texture's uploaded size
// and the packing. Stored indices that reach past the stored vertices drop the mesh, with an
// error, since draws would read outside it. Main thread only.
class Sprite : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Sprite, NamedObject, 213)
public:
    Sprite(MemoryLabel label, ObjectCreationMode mode);
    ~Sprite() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    // The current mesh (an empty one made when missing); the sprite keeps its reference.
    SharedSpriteRenderData* GetSharedRenderData();
    // The mesh with one more reference, for a draw that outlives this call; release it with
    // ThreadSharedObject::Release(kMemSprites). Null without memory.
    SharedSpriteRenderData* AcquireSharedRenderData();

    AABB GetBounds(const Vector2f& offset, bool flipX, bool flipY) const;
    Vector4f GetPadding() const;
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    Vector2f GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }
    // False, with the script exception's message, for a tightly packed sprite.
    bool GetTextureRectForScript(Rectf& out, const char*& error) const;

    // Recomputes the texture coordinates now (force) or only when marked dirty; nothing
    // happens while the texture does not resolve, and the mark then stays.
    void RecomputeTexCoords(bool force);
    void MarkTexCoordsDirty() { m_RD.texCoordsDirty = true; }
    Vector2f GetPivot() const { return m_Pivot; }

    // Setters for code that builds sprites (and tests).
    void SetRect(const Rectf& rect) { static_cast<Rectf&>(m_Rect) = rect; }
    const Rectf& GetRect() const { return m_Rect; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetPixelsToUnits(float pixels) { m_PixelsToUnits = pixels; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    SpriteRenderData& EditRenderData() { return m_RD; }
    // The mesh made private first, for writing.
    SharedSpriteRenderData& EditSharedRenderData();

private:
    void UnshareRenderData();
    void RefuseIndicesOutsideVertices();

    SpriteRectf m_Rect;
    Vector2f m_Offset = Vector2f(0.0f, 0.0f);
    Vector4f m_Border = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    uint8_t m_IsPolygon = 0;
    Vector2f m_Pivot = Vector2f(0.0f, 0.0f);
};

// Marks every loaded sprite's texture coordinates for recomputation at its next AfterLoad,
// for when uploaded texture sizes may have changed.
void MarkAllSpriteTexCoordsDirty();
