/*
 * Holds the state of one UI element between the moment it is set and the moment its canvas picks
 * it up. Which parts are out of date is kept as a bit mask in m_DirtyBits, so repeated changes to
 * one part cost a single flag. A renderer can occupy two places in a canvas, m_MainSlot and
 * m_PopSlot; each has its own material list, while mesh, colour, texture and clipping exist once.
 * The canvas is held by plain pointer, with no reference counted here.
 */
#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/SubMesh.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasElement.h"

class Material;
class Mesh;
class SharedMeshData;
class Texture;

namespace UI
{
class Canvas;

// Pending changes of a canvas renderer, applied to its elements once per frame.
enum CanvasRendererDirtyBits : uint16_t
{
    // Each value is a separate bit, so masks can be ored together; the highest, 0x800, still fits
    // the uint16_t that holds them.
    kCanvasDirtyCanvasBounds = 0x001,
    kCanvasDirtyMatrix = 0x002,
    kCanvasDirtyLocalBounds = 0x004,
    kCanvasDirtyMaterials = 0x008,
    kCanvasDirtyClipping = 0x010,
    kCanvasDirtyMesh = 0x020,
    kCanvasDirtyColor = 0x040,
    kCanvasDirtyInheritedAlpha = 0x080,
    kCanvasDirtyRegenerate = 0x100,
    kCanvasDirtyCull = 0x200,
    kCanvasDirtyApplyWhileInactive = 0x400,
    kCanvasDirtyRequestBatches = 0x800,
};

// The native half of a UI element: it keeps what the managed UI hands it (mesh, colour,
// materials, texture, clipping, cull) and mirrors it lazily into its canvas's elements. Main
// thread only.
class CanvasRenderer : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(CanvasRenderer, Component, 222)
public:
    CanvasRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void WillDestroyComponent() override;

    static void InitializeClass();

    void SetColor(const ColorRGBA& color);
    const ColorRGBA& GetColor() const { return m_Color; }
    void SetMesh(Mesh* mesh);
    void SetMaterialCount(int32_t count);
    void SetPopMaterialCount(int32_t count);
    int32_t GetMaterialCount() const { return int32_t(m_Materials.size()); }
    int32_t GetPopMaterialCount() const { return int32_t(m_PopMaterials.size()); }
    // The instance ID of material `index`, 0 for none or an index out of range.
    int32_t GetMaterialID(int32_t index) const
    {
        return index >= 0 && index < GetMaterialCount() ? m_Materials[size_t(index)] : 0;
    }
    void SetMaterial(Material* material, int32_t index);
    void SetPopMaterial(Material* material, int32_t index);
    void SetTexture(Texture* texture);
    void EnableRectClipping(const Rectf& rect);
    void DisableRectClipping();
    void SetCull(bool cull);
    bool GetCull() const { return m_Cull; }
    void SetHasPopInstruction(bool value);
    bool GetHasPopInstruction() const { return m_HasPopInstruction; }
    void Clear();
    // The depth means something only while the main slot is registered, so -1 is returned
    // otherwise; the pop slot is not asked.
    int32_t GetAbsoluteDepth() const { return m_MainSlot.IsRegistered() ? m_MainSlot.absoluteDepth : -1; }
    // 0x407 is 0x400 + 0x004 + 0x002 + 0x001: the apply-while-inactive, local bounds, matrix and
    // canvas bounds bits. A pending colour change alone, 0x040, gives false. The mask is a plain
    // number, so it must follow any renumbering of the enum.
    bool GetHasMoved() const { return (m_DirtyBits & 0x407) != 0; }

    uint16_t GetDirtyBits() const { return m_DirtyBits; }
    Canvas* GetCanvas() const { return m_Canvas; }
    // Hands out the slot itself, not a copy; it is a member, so the reference is valid for as long
    // as the renderer lives.
    CanvasRendererSlot& GetMainSlot() { return m_MainSlot; }
    CanvasRendererSlot& GetPopSlot() { return m_PopSlot; }
    int32_t GetVertexContribution() const { return m_VertexContribution; }
    int32_t GetIndexContribution() const { return m_IndexContribution; }
    // Kept apart from the dirty bits, so GetHasMoved does not report it.
    void SetCanvasMoved() { m_CanvasMoved = true; }

    void RegisterInCanvas(Canvas& canvas, bool pop);
    void UnregisterSlot(CanvasRendererSlot& slot);
    void ApplyChanges();
    // Clears the pointer only: slots, totals and dirty bits keep their values.
    void ForgetCanvas() { m_Canvas = nullptr; }

    // Messages.
    void OnTransformChanged(uint32_t mask);
    void OnCanvasHierarchyChanged();

private:
    void Mark(uint16_t bits);
    // The list is a parameter, so the same code can serve m_Materials and m_PopMaterials.
    void SetMaterialAt(dynamic_array<int32_t>& materials, Material* material, int32_t index);
    void ResizeMaterials(dynamic_array<int32_t>& materials, int32_t count);
    void ApplyToSlot(CanvasRendererSlot& slot, const dynamic_array<int32_t>& materials, uint16_t bits);
    void UpdateTotals();
    void ResolveCanvas();
    void RemoveFromDirtySet();

    ColorRGBA m_Color;
    SharedMeshData* m_MeshData;  // one reference held
    MinMaxAABB m_LocalBounds;
    dynamic_array<SubMesh> m_SubMeshes;
    // Instance IDs instead of pointers: an entry does not keep its material alive, and 0 marks an
    // empty place.
    dynamic_array<int32_t> m_Materials;
    dynamic_array<int32_t> m_PopMaterials;
    int32_t m_TextureID;
    float m_TexelWidth, m_TexelHeight, m_TextureWidth, m_TextureHeight;
    bool m_AlphaTexture;
    uint16_t m_DirtyBits;
    bool m_Cull;
    bool m_RectClipping;
    Rectf m_ClipRect;
    bool m_HasPopInstruction;
    Canvas* m_Canvas;
    int32_t m_VertexContribution;
    int32_t m_IndexContribution;
    bool m_CanvasMoved;
    CanvasRendererSlot m_MainSlot;
    CanvasRendererSlot m_PopSlot;
};

// Flags every ancestor canvas of `canvas` (itself included) for an element-list rebuild,
// stopping after the first one that has elements.
void MarkCanvasAncestorsForRebuild(Canvas* canvas);
}  // namespace UI
