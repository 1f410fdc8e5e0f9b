#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasElement.h"

namespace UI
{
class CanvasBatchData;

// The renderer slots registered with one canvas, the elements that mirror them and the
// placeholders of the nested canvases drawn inside it. Main thread only; the batch jobs read
// the elements while a generation runs.
class CanvasElementList
{
public:
    enum Flags : uint16_t
    {
        kRegenerateBatches = 2,
        kRebuildElements = 4,
    };

    CanvasElementList();
    ~CanvasElementList();
    CanvasElementList(const CanvasElementList&) = delete;
    CanvasElementList& operator=(const CanvasElementList&) = delete;

    // Appends a new element and the slot's pointer; fills in the slot's indices.
    CanvasElement& Register(CanvasRendererSlot& slot);
    CanvasElement& AppendPlaceholder();
    // Releases the element's mesh, forgets the slot and resets it; first waits for a generation
    // that may still read the elements.
    void Unregister(CanvasRendererSlot& slot);
    // The batch data whose jobs read these elements (the owning canvas's).
    void SetReader(CanvasBatchData* reader) { m_Reader = reader; }
    // Every slot unregistered, every mesh released, both arrays emptied (memory kept) and the
    // totals zeroed. Release does the same and frees the arrays.
    void Reset();
    void Release();

    void SetFlags(uint16_t flags) { m_Flags = uint16_t(m_Flags | flags); }
    void ClearFlags(uint16_t flags) { m_Flags = uint16_t(m_Flags & ~flags); }
    bool HasFlags(uint16_t flags) const { return (m_Flags & flags) != 0; }
    uint16_t GetFlags() const { return m_Flags; }

    const Matrix4x4f& GetCanvasSpaceMatrix() const { return m_CanvasSpaceMatrix; }
    void SetCanvasSpaceMatrix(const Matrix4x4f& matrix) { m_CanvasSpaceMatrix = matrix; }

    dynamic_array<CanvasElement>& GetElements() { return m_Elements; }
    const dynamic_array<CanvasElement>& GetElements() const { return m_Elements; }
    dynamic_array<CanvasRendererSlot*>& GetSlots() { return m_Slots; }
    CanvasElement& GetElement(const CanvasRendererSlot& slot) { return m_Elements[size_t(slot.elementIndex)]; }

    int32_t GetVertexTotal() const { return m_VertexTotal; }
    int32_t GetIndexTotal() const { return m_IndexTotal; }
    void AddToTotals(int32_t vertices, int32_t indices)
    {
        m_VertexTotal += vertices;
        m_IndexTotal += indices;
    }

private:
    void UnregisterAll();

    Matrix4x4f m_CanvasSpaceMatrix;
    dynamic_array<CanvasRendererSlot*> m_Slots;
    dynamic_array<CanvasElement> m_Elements;
    int32_t m_VertexTotal = 0;
    int32_t m_IndexTotal = 0;
    uint16_t m_Flags = 0;
    CanvasBatchData* m_Reader = nullptr;
};
}  // namespace UI
