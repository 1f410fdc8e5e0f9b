#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

class Camera;

namespace UI
{
class Canvas;
class CanvasRenderer;

using CanvasPointerList = std::vector<Canvas*, FixedLabelStlAllocator<Canvas*, kMemRenderer>>;

// The canvases drawn on their own (enabled roots and nested canvases that override sorting), in
// drawing order, and the renderers whose changes wait for their canvas's next batch update.
// One per process, from the Canvas class's initialisation to its cleanup. Main thread only.
class CanvasManager
{
public:
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Stable: canvases of one render mode in their order, modes never mixed.
    void SortCanvases();
    void MarkAllForRebuild();
    const CanvasPointerList& GetCanvases() const { return m_Canvases; }
    bool Contains(const Canvas& canvas) const;

    void MarkRendererDirty(Canvas* canvas, CanvasRenderer& renderer);
    void ForgetRenderer(Canvas* canvas, CanvasRenderer& renderer);
    void ForgetCanvas(Canvas& canvas);
    void ApplyDirtyRenderers(Canvas& canvas);
    size_t GetDirtyRendererCount(Canvas& canvas) const;

    void FitAllToScreen();
    void PlaceAllInFrontOfCameras();
    void WillRenderCanvases();
    void DrawOverlayCanvases(int displayIndex);
    void SubmitWorldCanvases();
    void SubmitCameraCanvases();
    void SubmitCanvasesForCamera(Camera& camera);

private:
    using RendererSet = std::set<CanvasRenderer*, std::less<CanvasRenderer*>, FixedLabelStlAllocator<CanvasRenderer*, kMemRenderer>>;
    using DirtyRendererMap = std::map<Canvas*, RendererSet, std::less<Canvas*>,
                                      FixedLabelStlAllocator<std::pair<Canvas* const, RendererSet>, kMemRenderer>>;

    CanvasPointerList m_Canvases;
    DirtyRendererMap m_DirtyRenderers;
};

// Null before the Canvas class initialises and after its cleanup.
CanvasManager* GetCanvasManagerPtr();
void CreateCanvasManager();
void DestroyCanvasManager();

// The managed "will render" notice, run before the batch updates; the scripting bindings
// install it (null: none).
using WillRenderCanvasesCallback = void (*)();
void SetWillRenderCanvasesCallback(WillRenderCanvasesCallback callback);
}  // namespace UI
