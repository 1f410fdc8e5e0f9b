#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/MeshesRenderers/Renderer.h"

class RenderNodeQueue;
class Sprite;

// Draws a Sprite in the plane of its transform (class 212, renderer type 4), tinted through the
// vertex colour and optionally mirrored on x and y. The sprite's textures go to the material
// through the renderer's property sheet; its mesh is written into the device's dynamic vertex
// buffer at every draw, alone in local space (Render) or, for a run of sprite nodes, many at
// once in world space by geometry jobs on the job workers (DrawBatch). Main thread only.
class SpriteRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(SpriteRenderer, Renderer, 212)
public:
    SpriteRenderer(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(int mode) override;
    void ResetWithDefaults() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    bool CanBatch() const override { return true; }
    // The node a loop draws from; runs of sprite nodes reach DrawBatch through its batch drawer.
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID) override;
    // Draws the sprite for material slot `subsetIndex`; only slot 0 draws, others warn.
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;

    // Draws a run of sprite render nodes with one dynamic-VBO chunk and one draw per group of
    // at most 128 jobs of 64 sprites and 32767 vertices; the device's world matrix is identity
    // afterwards. A sprite too big for any group is drawn alone in its own space.
    static void DrawBatch(const RenderNodeQueue& queue, const uint32_t* nodeIndices, uint32_t count,
                          const VertexInputBindings& bindings);

    void SetSprite(int32_t spriteInstanceID);
    Sprite* GetSprite() const;
    int32_t GetSpriteInstanceID() const { return m_Sprite.GetInstanceID(); }
    // Takes effect at the next draw; marks nothing.
    void SetColor(const ColorRGBA& color) { m_Color = color; }
    const ColorRGBA& GetColor() const { return m_Color; }
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);
    bool GetFlipX() const { return m_FlipX != 0; }
    bool GetFlipY() const { return m_FlipY != 0; }
    // The sprite's textures into the property sheet and the separate-alpha keyword into the
    // materials; after loading and whenever the sprite changes.
    void UpdateSpriteProperties();

    // The colour written into the vertices: converted to linear in a linear colour space.
    ColorRGBA32 GetVertexColor() const;

    // The default material given at reset, "Sprites-Default.mat", looked up once graphics is up.
    static void LoadDefaultSpriteMaterial();
    static int32_t GetDefaultSpriteMaterialID();

private:
    PPtr<Sprite> m_Sprite;
    ColorRGBA m_Color;
    uint8_t m_FlipX;
    uint8_t m_FlipY;
};

// The keyword a material gets while the sprite has a separate alpha texture.
extern const char kSpriteExternalAlphaKeyword[];
// Vertices a batch group holds at most, so that every index of the group fits 16 bits signed.
constexpr uint32_t kSpriteBatchMaxVertices = 32767;
constexpr uint32_t kSpriteBatchSpritesPerJob = 64;
constexpr uint32_t kSpriteBatchMaxJobs = 128;
