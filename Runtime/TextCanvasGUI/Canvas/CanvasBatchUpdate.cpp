// The element-list rebuild and the per-frame batch update of a canvas.
#include <algorithm>
#include <cmath>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"

namespace UI
{
namespace
{
constexpr float kDefaultSortingBucket = 0.1f;
constexpr int32_t kMinimumCellWithoutRect = 120;

// The nested canvas drawn inside `canvas` that `nested` belongs to.
Canvas* NestedChildOf(Canvas& canvas, Canvas* nested)
{
    // Climbs until the parent is `canvas`. With A holding B and B holding C, a call for A and C
    // moves from C to B and returns B. If `canvas` is not among the ancestors, the result is the
    // topmost one, so the caller has to check the parent again.
    Canvas* current = nested;
    while (current != nullptr && current->GetParentCanvas() != nullptr && current->GetParentCanvas() != &canvas)
        current = current->GetParentCanvas();
    return current;
}

void AppendNestedPlaceholder(Canvas& canvas, Canvas& nested)
{
    CanvasElementList& list = canvas.GetElementList();
    CanvasElement& element = list.AppendPlaceholder();
    Transform* transform = static_cast<Transform*>(nested.GetGameObject()->GetTransform());
    // The placeholder is already in the list at this point and keeps its place in the order, with
    // empty bounds.
    if (transform == nullptr)
        return;
    // Local points go to world space first, then into the space of the outer canvas.
    element.canvasSpaceMatrix = list.GetCanvasSpaceMatrix();
    element.canvasSpaceMatrix *= transform->GetLocalToWorldMatrix();
    if (auto* rect = dynamic_cast<RectTransform*>(transform))
    {
        const Rectf r = rect->GetRect();
        element.localBounds = MinMaxAABB(Vector3f(r.x, r.y, 0.0f), Vector3f(r.x + r.width, r.y + r.height, 0.0f));
    }
    UpdateCanvasElementBounds(element);
}

// Walks the hierarchy depth first, in sibling order, and appends to the element list as it goes.
// The order of the visit is therefore the order of the elements: a parent comes before its
// children.
struct ElementWalk
{
    Canvas& canvas;
    float placeholderCounter = 0.0f;

    void Visit(Transform& transform)
    {
        GameObject* gameObject = transform.GetGameObject();
        auto* renderer = gameObject != nullptr
                             ? static_cast<CanvasRenderer*>(gameObject->FindComponentByExactClassID(CanvasRenderer::kClassID))
                             : nullptr;
        // An object without a renderer adds no element, but renderers below it still belong in the
        // list.
        if (renderer == nullptr)
        {
            VisitChildren(transform);
            return;
        }
        Canvas* nearest = static_cast<Canvas*>(FindComponentInParents(*gameObject, Canvas::kClassID));
        if (nearest == &canvas)
        {
            // The pop entry goes in after all descendants, so the renderer's two entries enclose
            // its subtree in the list.
            renderer->RegisterInCanvas(canvas, false);
            VisitChildren(transform);
            if (renderer->GetHasPopInstruction())
                renderer->RegisterInCanvas(canvas, true);
            return;
        }
        Canvas* nested = NestedChildOf(canvas, nearest);
        // Only a direct child canvas without its own sorting gets a placeholder, and only once: -1
        // means not placed yet. The first renderer found inside it places it, with order 0 for the
        // first such canvas and 1 for the next; later renderers of the same canvas then fail this
        // test. The walk does not go below a renderer of another canvas.
        if (nested != nullptr && nested != &canvas && nested->GetParentCanvas() == &canvas &&
            nested->GetNestedOrder() == -1.0f && !nested->GetOverrideSorting())
        {
            AppendNestedPlaceholder(canvas, *nested);
            nested->SetNestedOrder(placeholderCounter);
            placeholderCounter += 1.0f;
        }
    }

    void VisitChildren(Transform& transform)
    {
        for (int i = 0; i < transform.GetChildrenCount(); ++i)
            Visit(transform.GetChild(i));
    }
};

// Orders by sorting layer (not for overlay canvases), then sorting order, then nested order, with
// unplaced children last: nested orders 1, -1, 0 sort as 0, 1, -1. Two unplaced children compare
// as equal, which std::sort needs for a consistent ordering.
bool ChildDrawsBefore(Canvas* a, Canvas* b)
{
    if (a->GetRenderMode() != kCanvasRenderOverlay && a->GetSortingLayerValue() != b->GetSortingLayerValue())
        return a->GetSortingLayerValue() < b->GetSortingLayerValue();
    const int32_t orderA = a->GetSortingOrder(), orderB = b->GetSortingOrder();
    if (orderA != orderB)
        return orderA < orderB;
    if (a->GetNestedOrder() == -1.0f)
        return false;
    return b->GetNestedOrder() == -1.0f || a->GetNestedOrder() < b->GetNestedOrder();
}

// Numbers the canvas's registered slots in element order, recursing into the nested canvas of
// each placeholder.
void NumberAbsoluteDepths(Canvas& canvas, int32_t& next)
{
    CanvasElementList& list = canvas.GetElementList();
    CanvasPointerList& children = canvas.GetChildren();
    size_t childCursor = 0;
    // Inverts the slots' element indices. An entry stays -1 for a placeholder or for an element
    // whose slot was unregistered.
    dynamic_array<int32_t> slotOfElement(kMemTempAlloc);
    slotOfElement.resize(list.GetElements().size());
    std::fill(slotOfElement.begin(), slotOfElement.end(), -1);
    dynamic_array<CanvasRendererSlot*>& slots = list.GetSlots();
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s] != nullptr && slots[s]->elementIndex >= 0 && size_t(slots[s]->elementIndex) < slotOfElement.size())
            slotOfElement[size_t(slots[s]->elementIndex)] = int32_t(s);
    // For a renderer, a placeholder and another renderer, where the nested canvas has two
    // renderers, the depths are 0, then 1 and 2 inside the nested canvas, then 3.
    for (size_t e = 0; e < slotOfElement.size(); ++e)
    {
        if (slotOfElement[e] >= 0)
        {
            slots[size_t(slotOfElement[e])]->absoluteDepth = next++;
            continue;
        }
        // A placeholder takes the next child in list order; it holds no link to a particular
        // canvas.
        if (list.GetElements()[e].nestedPlaceholder && childCursor < children.size())
            NumberAbsoluteDepths(*children[childCursor++], next);
    }
    // Children left without a placeholder are numbered after all of this canvas's elements.
    while (childCursor < children.size())
        NumberAbsoluteDepths(*children[childCursor++], next);
}

int32_t MinimumCellOf(Canvas& canvas, float bucket)
{
    GameObject* gameObject = canvas.GetGameObject();
    auto* rect = gameObject != nullptr ? dynamic_cast<RectTransform*>(static_cast<Transform*>(gameObject->GetTransform()))
                                       : nullptr;
    if (rect == nullptr)
        return kMinimumCellWithoutRect;
    const Rectf r = rect->GetRect();
    const float scaled = std::max(r.width, r.height) * bucket;
    // An 800 by 600 rectangle with a bucket of 0.1 gives 80. The upper limit keeps the conversion
    // within int32_t; anything outside the range gives 0.
    return std::isfinite(scaled) && scaled > 0.0f && scaled < 2.0e9f ? int32_t(scaled) : 0;
}

float SortingBucketOf(Canvas& canvas)
{
    // Read from the root canvas, so all canvases nested under one root use the same size.
    const float stored = canvas.GetRootCanvas().GetSortingBucketNormalizedSize();
    // A stored size that is negative or not a number counts as unset.
    return std::isfinite(stored) && stored > 0.0f ? stored : kDefaultSortingBucket;
}
}  // namespace

void Canvas::RebuildElementList(Canvas& canvas)
{
    CanvasElementList& list = canvas.GetElementList();
    if (!list.HasFlags(CanvasElementList::kRebuildElements))
        return;
    // Empties the list and marks all children unplaced before the walk; an order left from the
    // last rebuild would make the walk skip that child's placeholder.
    list.Reset();
    for (Canvas* child : canvas.GetChildren())
        child->SetNestedOrder(-1.0f);
    GameObject* gameObject = canvas.GetGameObject();
    if (Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr)
    {
        ElementWalk walk{canvas};
        walk.Visit(*transform);
    }
    // Has to follow the walk, because the comparison reads the nested orders the walk has just
    // given out.
    std::sort(canvas.GetChildren().begin(), canvas.GetChildren().end(), &ChildDrawsBefore);
    int32_t next = 0;
    // Numbering restarts from the sorting root, since a change in this canvas shifts the depths of
    // whatever comes after it.
    Canvas& sortingRoot = canvas.GetSortingRoot();
    NumberAbsoluteDepths(sortingRoot, next);
    // Cleared only now because CanvasElementList::Register raises this flag again for each slot it
    // adds.
    list.ClearFlags(CanvasElementList::kRebuildElements);
    list.SetFlags(CanvasElementList::kRegenerateBatches);
}

void Canvas::UpdateBatches(Canvas& canvas, bool refit)
{
    if (refit || canvas.m_RefitPending)
    {
        FitToScreen(canvas, true);
        canvas.m_RefitPending = false;
        // Also carries the refit down to the children in the loop at the end.
        refit = true;
    }
    const float alpha = canvas.GetCanvasAlpha();
    // The jobs read the element list, so they must be done before the rebuild empties it or dirty
    // renderers are applied.
    canvas.m_BatchData.WaitForGeometry();
    RebuildElementList(canvas);
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->ApplyDirtyRenderers(canvas);
    CanvasElementList& list = canvas.m_ElementList;
    if (list.HasFlags(CanvasElementList::kRegenerateBatches))
    {
        UIBatchParameters parameters;
        parameters.screenSpace = canvas.GetRenderMode() != kCanvasRenderWorld;
        parameters.sortingBucket = SortingBucketOf(canvas);
        parameters.minimumCell = MinimumCellOf(canvas, parameters.sortingBucket);
        // A fully transparent canvas passes no elements, so ScheduleGeneration clears the old
        // batches and starts no job.
        const int32_t count = alpha > 0.0f ? int32_t(list.GetElements().size()) : 0;
        canvas.m_BatchData.ScheduleGeneration(count, list.GetElements().data(), list.GetVertexTotal(),
                                              list.GetIndexTotal(), parameters, alpha);
        list.ClearFlags(CanvasElementList::kRegenerateBatches);
        canvas.SetBoundsDirtyUpwards();
    }
    // A child's update may change the children vector (its handlers run): walk a copy.
    const CanvasPointerList children = canvas.m_Children;
    for (Canvas* child : children)
        UpdateBatches(*child, refit);
}
}  // namespace UI
