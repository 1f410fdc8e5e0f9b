/*
 * Holds the process-wide list of separately drawn canvases and, for each canvas, the set of
 * renderers with changes to apply. Renderers queue themselves through MarkRendererDirty, and
 * ApplyDirtyRenderers later empties a canvas's set by calling ApplyChanges on its members. Both
 * containers hold plain pointers they do not own, so canvases and renderers must be taken out
 * before they die. Before rendering, WillRenderCanvases runs the installed callback first and then
 * updates the batches of the canvases still listed.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"

#include <algorithm>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"

namespace UI
{
namespace
{
CanvasManager* gCanvasManager = nullptr;
WillRenderCanvasesCallback gWillRenderCanvases = nullptr;

void MarkSubtreeForRebuild(Canvas& canvas)
{
    // Nested canvases have element lists of their own, so each one down the tree needs its own
    // flag.
    canvas.GetElementList().SetFlags(CanvasElementList::kRebuildElements);
    for (Canvas* child : canvas.GetChildren())
        MarkSubtreeForRebuild(*child);
}

// Orders by effective render mode first, then by each mode's own key, so the comparison is a
// strict weak ordering over any mix of canvases.
bool CanvasDrawsBefore(Canvas* a, Canvas* b)
{
    const CanvasRenderMode modeA = a->GetRenderMode();
    const CanvasRenderMode modeB = b->GetRenderMode();
    if (modeA != modeB)
        return modeA < modeB;
    // Farther planes sort first, so a canvas at distance 100 comes before one at 10 and the nearer
    // one is drawn over it.
    if (modeA == kCanvasRenderCamera)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (modeA == kCanvasRenderOverlay)
        return a->GetSortingOrder() < b->GetSortingOrder();
    // Canvases in the remaining mode compare as equal, and the stable sort keeps their present
    // order.
    return false;
}
}  // namespace

CanvasManager* GetCanvasManagerPtr()
{
    return gCanvasManager;
}

void CreateCanvasManager()
{
    if (gCanvasManager == nullptr)
        gCanvasManager = NewLabeled<CanvasManager>(kMemRenderer);
}

void DestroyCanvasManager()
{
    DeleteLabeled(gCanvasManager, kMemRenderer);
    // Renderers and canvases test this pointer for null, so it must not outlive the manager;
    // clearing it also lets CreateCanvasManager run again.
    gCanvasManager = nullptr;
}

void SetWillRenderCanvasesCallback(WillRenderCanvasesCallback callback)
{
    gWillRenderCanvases = callback;
}

void CanvasManager::AddCanvas(Canvas& canvas)
{
    if (Contains(canvas))
        return;
    if (canvas.GetRenderMode() != kCanvasRenderOverlay)
    {
        m_Canvases.push_back(&canvas);
        return;
    }
    const int32_t order = canvas.GetSortingOrder();
    // The test is strictly greater, so equal orders keep their order of arrival: among overlay
    // canvases with orders 1, 3, 3, a new 2 goes before the first 3 and a new 3 goes last.
    auto place = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                              [order](Canvas* listed) { return listed->GetSortingOrder() > order; });
    m_Canvases.insert(place, &canvas);
}

void CanvasManager::RemoveCanvas(Canvas& canvas)
{
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), &canvas), m_Canvases.end());
    // Only the queue entry goes; the renderers keep their own dirty bits.
    m_DirtyRenderers.erase(&canvas);
}

bool CanvasManager::Contains(const Canvas& canvas) const
{
    // Compares addresses only and reads nothing from the canvas.
    return std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) != m_Canvases.end();
}

void CanvasManager::SortCanvases()
{
    std::stable_sort(m_Canvases.begin(), m_Canvases.end(), &CanvasDrawsBefore);
}

void CanvasManager::MarkAllForRebuild()
{
    for (Canvas* canvas : m_Canvases)
        MarkSubtreeForRebuild(*canvas);
}

void CanvasManager::MarkRendererDirty(Canvas* canvas, CanvasRenderer& renderer)
{
    if (canvas == nullptr)
        return;
    GameObject* gameObject = canvas->GetGameObject();
    // Nothing is queued for an inactive canvas, but the renderer has already stored its bits in
    // Mark, so a later mark carries them along.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    m_DirtyRenderers[canvas].insert(&renderer);
}

void CanvasManager::ForgetRenderer(Canvas* canvas, CanvasRenderer& renderer)
{
    if (canvas == nullptr)
        return;
    auto found = m_DirtyRenderers.find(canvas);
    // May leave an empty set under the canvas, which GetDirtyRendererCount reports as 0, just like
    // no entry.
    if (found != m_DirtyRenderers.end())
        found->second.erase(&renderer);
}

void CanvasManager::ForgetCanvas(Canvas& canvas)
{
    m_DirtyRenderers.erase(&canvas);
}

size_t CanvasManager::GetDirtyRendererCount(Canvas& canvas) const
{
    auto found = m_DirtyRenderers.find(&canvas);
    return found != m_DirtyRenderers.end() ? found->second.size() : 0;
}

void CanvasManager::ApplyDirtyRenderers(Canvas& canvas)
{
    auto found = m_DirtyRenderers.find(&canvas);
    if (found == m_DirtyRenderers.end())
        return;
    // Taken out first: applying may mark renderers again.
    RendererSet renderers;
    renderers.swap(found->second);
    m_DirtyRenderers.erase(found);
    for (CanvasRenderer* renderer : renderers)
        renderer->ApplyChanges();
}

void CanvasManager::FitAllToScreen()
{
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        Canvas::FitToScreen(*m_Canvases[i], false);
}

void CanvasManager::PlaceAllInFrontOfCameras()
{
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        Canvas& canvas = *m_Canvases[i];
        if (canvas.GetRenderMode() != kCanvasRenderCamera)
            continue;
        // Starts at zero for each canvas, so the transform message goes out only for a canvas
        // whose placement reported a change.
        uint32_t mask = 0;
        Canvas::PlaceInFrontOfCamera(canvas, mask);
        if (mask != 0)
            if (Transform* transform = static_cast<Transform*>(canvas.GetGameObject()->GetTransform()))
                transform->SendTransformChanged(mask);
    }
}

void CanvasManager::WillRenderCanvases()
{
    if (gWillRenderCanvases != nullptr)
        gWillRenderCanvases();
    // The managed handlers may have destroyed canvases: walk a copy that is re-checked.
    const CanvasPointerList canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (Contains(*canvas))
            Canvas::UpdateBatches(*canvas, false);
}
}  // namespace UI
