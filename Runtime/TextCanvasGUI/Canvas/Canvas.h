/*
 * Holds the state of a UI canvas: its place in the canvas tree, its sorting and screen settings,
 * and the elements and batches made from its subtree. Getters that take no const usually walk up
 * to the root or sorting root, while the inline setters write this canvas alone and refresh
 * nothing. Changes are gathered as flags on the element list, the bounds and the pending refit, so
 * several changes can share one rebuild. The tree is linked by raw pointers that own nothing,
 * which the lifecycle methods must keep in step with the manager's list.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/RendererScene/IntermediateRenderer.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasBatchData.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasElementList.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"

class Camera;
class Material;
class RectTransform;

namespace UI
{
// Loaded data can hold other numbers, so the member is a plain integer and GetRenderMode turns
// unknown values into kCanvasRenderWorld.
enum CanvasRenderMode : int32_t
{
    kCanvasRenderOverlay = 0,
    kCanvasRenderCamera = 1,
    kCanvasRenderWorld = 2,
};

// Turns the UI elements of a transform subtree into batches. A canvas without an enabled canvas
// above it is a root; root canvases and nested canvases that override sorting are listed in the
// canvas manager and drawn on their own, the other nested canvases are drawn inside their
// parent. Main thread only.
class Canvas : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(Canvas, Behaviour, 223)
public:
    Canvas(MemoryLabel label, ObjectCreationMode mode);
    ~Canvas() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    virtual void ReleaseBatchData();

    static void InitializeClass();
    static void CleanupClass();

    // ---- The canvas tree ----
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    Canvas& GetRootCanvas();
    Canvas& GetSortingRoot();
    // A nested canvas that overrides sorting is listed and drawn on its own but is still not a
    // root: camera, scale and display come from the canvas at the top.
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    // Leaves out nested canvases that override sorting; those are found in the manager's list.
    CanvasPointerList& GetChildren() { return m_Children; }
    void UpdateParentCanvas();

    // ---- Values, most of them the root's or the sorting root's ----
    CanvasRenderMode GetRenderMode();
    // The raw value of this canvas, which can differ from GetRenderMode: a nested canvas follows
    // its root, and camera mode without a camera acts as overlay.
    int32_t GetStoredRenderMode() const { return m_RenderMode; }
    // Stores only; fitting and sorting are not triggered.
    void SetStoredRenderMode(int32_t mode) { m_RenderMode = mode; }
    Camera* GetCamera();
    void SetCamera(Camera* camera);
    bool GetPixelPerfect();
    void SetPixelPerfectFlag(bool value) { m_PixelPerfect = value; }
    int32_t GetSortingOrder();
    int32_t GetSortingLayerID();
    // This canvas's own cached value, while GetSortingLayerID walks to the sorting root.
    int32_t GetSortingLayerValue() const { return m_SortingLayerValue; }
    int32_t GetTargetDisplay();
    // Written here, but GetTargetDisplay reads the root's.
    void SetTargetDisplay(int8_t display) { m_TargetDisplay = display; }
    float GetScaleFactor();
    float GetReferencePixelsPerUnit();
    int32_t GetRenderOrder();
    float GetPlaneDistance() const { return m_PlaneDistance; }
    // Takes effect at the next fit in camera mode, not at once.
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    bool GetOverridePixelPerfect() const { return m_OverridePixelPerfect; }
    float GetSortingBucketNormalizedSize() const { return m_SortingBucketNormalizedSize; }
    Matrix4x4f GetCanvasSpaceMatrix();
    Matrix4x4f GetRootLocalToWorld();
    float GetCanvasAlpha();
    const MinMaxAABB& GetBounds();
    float GetNestedOrder() const { return m_NestedOrder; }
    void SetNestedOrder(float order) { m_NestedOrder = order; }

    void SetScaleFactor(float value);
    void SetReferencePixelsPerUnit(float value);
    void SetOverrideSorting(bool value);
    void SetSortingOrder(int32_t value);
    void SetSortingLayerID(int32_t id);

    // ---- Screen placement ----
    static void FitToScreen(Canvas& canvas, bool placeCamera);
    // Adds position and rotation bits to `mask` and sends no notice; announcing the change is up
    // to the caller.
    static void PlaceInFrontOfCamera(Canvas& canvas, uint32_t& mask);

    // ---- Elements and batches ----
    CanvasElementList& GetElementList() { return m_ElementList; }
    CanvasBatchData& GetBatchData() { return m_BatchData; }
    IntermediateRendererOwnerList& GetBatchRenderers() { return m_BatchRenderers; }
    void RefreshCanvasSpaceMatrix();
    // Sets both flags for a change in the canvas itself. When a nested canvas joins or leaves, the
    // parent may get kRebuildElements alone.
    void MarkElementsDirty() { m_ElementList.SetFlags(CanvasElementList::kRegenerateBatches | CanvasElementList::kRebuildElements); }
    void SetBoundsDirtyUpwards();
    void SetRefitPending() { m_RefitPending = true; }
    static void UpdateBatches(Canvas& canvas, bool refit);
    static void RebuildElementList(Canvas& canvas);

    // ---- Drawing ----
    Matrix4x4f GetOverlayProjection();
    static void DrawOverlay(Canvas& canvas);
    static void SubmitForCamera(Canvas& canvas, Camera& camera, uint16_t& counter, bool explicitRender);

    // Messages.
    void OnTransformChanged(uint32_t mask);
    void OnCanvasHierarchyChanged();

private:
    void SendToSubtree(const MessageIdentifier& message);
    void RecomputeSortingLayerValue();
    void JoinParentOrManager(Canvas* parent);
    // Must run with the old parent, before m_ParentCanvas is replaced and JoinParentOrManager is
    // called with the new one.
    void LeaveParentOrManager(Canvas* parent);
    static void DrawBatch(Canvas& canvas, const UIBatch& batch);
    static void CreateBatchRenderer(Canvas& canvas, const UIBatch& batch, const Matrix4x4f& matrix, int32_t layer,
                                    Camera& camera, uint16_t counter);

    int32_t m_RenderMode;
    PPtr<Camera> m_Camera;
    Matrix4x4f m_OverlayProjection;
    CanvasElementList m_ElementList;
    CanvasBatchData m_BatchData;
    // Not owned. Null for a root; a parent being destroyed clears it in its children and in the
    // canvases the manager lists.
    Canvas* m_ParentCanvas;
    float m_NestedOrder;
    // Kept above zero by the setter and by CheckConsistency, because sizes are divided by it.
    float m_ScaleFactor;
    float m_ReferencePixelsPerUnit;
    bool m_PixelPerfect;
    bool m_OverridePixelPerfect;
    bool m_ReceivesEvents;
    float m_PlaneDistance;
    int32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    int8_t m_TargetDisplay;
    bool m_OverrideSorting;
    MinMaxAABB m_Bounds;
    // When this is set the ancestors must be dirty too, which is why SetBoundsDirtyUpwards sets it
    // along the whole chain.
    bool m_BoundsDirty;
    bool m_RefitPending;
    float m_SortingBucketNormalizedSize;
    // Derived from m_SortingLayerID and not stored with the object, so it is recomputed after a
    // load and after a change of the ID.
    int16_t m_SortingLayerValue;
    // Holds a nested canvas exactly while it has this parent and does not override sorting;
    // CheckConsistency restores that after a load.
    CanvasPointerList m_Children;
    IntermediateRendererOwnerList m_BatchRenderers;
};

// The material a canvas renderer without one draws with: "UI/Default" (or the default shader),
// made once and kept for the life of the process.
Material* GetDefaultCanvasMaterial();
}  // namespace UI
