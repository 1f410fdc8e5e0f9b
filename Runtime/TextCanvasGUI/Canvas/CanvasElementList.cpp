/*
 * Keeps a canvas's elements in drawing order, together with pointers to the slots that refer to
 * them by index. Registering appends to both arrays, while a placeholder adds only an element.
 * Unregistering leaves a gap in both arrays, so the other slots' indices stay valid until a
 * rebuild resets the list. The list also gives up the mesh reference each element holds.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasElementList.h"

#include <cmath>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasBatchData.h"

namespace UI
{
namespace
{
constexpr float kCanvasPlaneTolerance = 0.001f;
}

void UpdateCanvasElementBounds(CanvasElement& element)
{
    // Written as a negated comparison so that a NaN bound is also treated as no geometry.
    if (!(element.localBounds.m_Min.x <= element.localBounds.m_Max.x))
    {
        // No geometry: the corners of an empty box would transform into NaN.
        element.canvasBounds = EmptyCanvasBounds();
        element.rectangleVectors[0] = element.rectangleVectors[1] = Vector4f(0, 0, 0, 0);
        element.flat = true;
        return;
    }
    TransformAABBCorners(element.localBounds, element.canvasSpaceMatrix, element.canvasBounds);
    const MinMaxAABB& b = element.canvasBounds;
    // A box from (1, 2) to (3, 5) gives (1, 2, -3, -5) and (3, 5, -1, -2). Two boxes overlap when
    // each component of one's first vector is less than the same component of the other's second.
    element.rectangleVectors[0] = Vector4f(b.m_Min.x, b.m_Min.y, -b.m_Max.x, -b.m_Max.y);
    element.rectangleVectors[1] = Vector4f(b.m_Max.x, b.m_Max.y, -b.m_Min.x, -b.m_Min.y);
    element.flat = std::fabs(b.m_Min.z) <= kCanvasPlaneTolerance && std::fabs(b.m_Max.z) <= kCanvasPlaneTolerance;
}

void ReleaseCanvasElementMesh(CanvasElement& element)
{
    if (element.meshData != nullptr)
        element.meshData->Release(kMemVertexData);
    // Nulled so that a later UnregisterAll does not release the same reference twice.
    element.meshData = nullptr;
}

CanvasElementList::CanvasElementList() : m_Slots(kMemDynamicArray), m_Elements(kMemDynamicArray)
{
    m_CanvasSpaceMatrix.SetIdentity();
}

CanvasElementList::~CanvasElementList()
{
    Release();
}

CanvasElement& CanvasElementList::Register(CanvasRendererSlot& slot)
{
    slot.list = this;
    // The two indices drift apart once there are placeholders: after two renderers and one
    // placeholder, the next slot gets element 3 and slot 2.
    slot.elementIndex = int32_t(m_Elements.size());
    slot.slotIndex = int32_t(m_Slots.size());
    m_Elements.emplace_back();
    m_Slots.push_back(&slot);
    SetFlags(kRegenerateBatches | kRebuildElements);
    // The reference points into the array, so use it before the next append, which may move the
    // elements.
    return m_Elements[m_Elements.size() - 1];
}

CanvasElement& CanvasElementList::AppendPlaceholder()
{
    CanvasElement* element = m_Elements.emplace_back();
    element->nestedPlaceholder = true;
    return *element;
}

void CanvasElementList::Unregister(CanvasRendererSlot& slot)
{
    if (slot.list != this)
        return;
    // A running generation may still be reading this mesh, so wait before dropping the reference.
    if (m_Reader != nullptr)
        m_Reader->WaitForGeometry();
    if (slot.elementIndex >= 0 && size_t(slot.elementIndex) < m_Elements.size())
        ReleaseCanvasElementMesh(m_Elements[size_t(slot.elementIndex)]);
    // Set to null, not erased, because erasing would shift the slotIndex of every later slot.
    if (slot.slotIndex >= 0 && size_t(slot.slotIndex) < m_Slots.size())
        m_Slots[size_t(slot.slotIndex)] = nullptr;
    slot = CanvasRendererSlot();
    SetFlags(kRegenerateBatches | kRebuildElements);
}

void CanvasElementList::UnregisterAll()
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        CanvasRendererSlot* slot = m_Slots[i];
        if (slot != nullptr && slot->list == this)
            *slot = CanvasRendererSlot();
    }
    // Does not wait for the jobs itself; Canvas::UpdateBatches does so before the rebuild that
    // leads here.
    for (size_t i = 0; i < m_Elements.size(); ++i)
        ReleaseCanvasElementMesh(m_Elements[i]);
    m_VertexTotal = 0;
    m_IndexTotal = 0;
}

void CanvasElementList::Reset()
{
    UnregisterAll();
    m_Slots.clear();
    m_Elements.clear();
}

void CanvasElementList::Release()
{
    UnregisterAll();
    m_Slots = dynamic_array<CanvasRendererSlot*>(kMemDynamicArray);
    m_Elements = dynamic_array<CanvasElement>(kMemDynamicArray);
}
}  // namespace UI
