// Drawing: overlay canvases straight on the device after their display's cameras, camera and
// world canvases handed to the cameras as one batch renderer per batch.
#include <limits>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/UIShaderProperties.h"

namespace UI
{
namespace
{
// Compare-function values of the UI depth test.
constexpr float kGUIZTestAlways = 8.0f;
constexpr float kGUIZTestLessEqual = 4.0f;
constexpr int32_t kSortingKeyBias = 0x7FFF8000;

GfxDevice* DrawingDevice()
{
    return HasGfxDevice() ? GetGfxDevice() : nullptr;
}

// The depth test is one global shader property, not a per-canvas one, so each drawing step below
// sets it before its first canvas, and the last value set stays in force.
void SetGUIZTestMode(float mode)
{
    if (PassGlobals* globals = GetPassGlobals())
        globals->properties.SetFloat(GetUIShaderPropertyNames().guiZTestMode, mode, false);
}

Vector2f ScreenSize()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? Vector2f(float(screen->GetWidth()), float(screen->GetHeight())) : Vector2f(0, 0);
}

// Looks the row up once and keeps it in a static; as long as the result is negative the lookup is
// repeated, and the caller must test for that.
int ScreenParamsRow()
{
    static int row = -1;
    if (row < 0)
        IsBuiltinVectorParam("_ScreenParams", &row);
    return row;
}

bool IsCameraActiveAndEnabled(Camera& camera)
{
    return camera.IsAddedToManager();
}

// Walks the batches of a canvas, handing nested batches to the next child in the children
// vector and the others to `drawBatch`; a canvas without batches hands over all its children.
template <class ChildFunction, class BatchFunction>
void WalkBatches(Canvas& canvas, ChildFunction&& drawChild, BatchFunction&& drawBatch)
{
    const dynamic_array<UIBatch>& batches = canvas.GetBatchData().GetBatches();
    CanvasPointerList& children = canvas.GetChildren();
    // Counts the children already handed out. Nested batches carry no child pointer, so the n-th
    // nested batch stands for the n-th child and both lists must be in the same order.
    size_t cursor = 0;
    if (batches.empty())
    {
        for (size_t i = 0; i < children.size(); ++i)
            drawChild(*children[i]);
        return;
    }
    for (size_t b = 0; b < batches.size(); ++b)
    {
        // A nested batch with no child left goes to drawBatch; it has no draw ranges, so nothing
        // gets drawn for it.
        if (batches[b].nested && cursor < children.size())
            drawChild(*children[cursor++]);
        else
            drawBatch(batches[b]);
    }
}
}  // namespace

Matrix4x4f Canvas::GetOverlayProjection()
{
    const Vector2f screen = ScreenSize();
    Matrix4x4f projection;
    // Maps x from 0 to the screen width and y from 0 to its height onto the clip range: on a 1920
    // pixel wide screen x = 960 lands in the middle. Multiplying by the root matrix afterwards
    // means that vertices enter in the root canvas's space.
    projection.SetOrtho(0.0f, screen.x, 0.0f, screen.y, -1000.0f, 1000.0f);
    projection *= GetRootLocalToWorld();
    m_OverlayProjection = projection;
    return projection;
}

void Canvas::DrawBatch(Canvas& canvas, const UIBatch& batch)
{
    Material* material = PPtr<Material>(batch.materialInstanceID).Dereference();
    GfxDevice* device = DrawingDevice();
    PassGlobals* globals = GetPassGlobals();
    CanvasBatchData& data = canvas.m_BatchData;
    if (material == nullptr || device == nullptr || globals == nullptr)
        return;
    if (data.GetVertexBuffer() == nullptr || data.GetIndexBuffer() == nullptr)
        return;
    const int32_t passCount = material->GetPassCount();
    for (int32_t pass = 0; pass < passCount; ++pass)
    {
        const VertexInputBindings* bindings = material->SetPass(pass, *globals);
        if (bindings == nullptr)
            continue;
        for (int32_t r = batch.firstDrawRange; r < batch.firstDrawRange + batch.drawRangeCount; ++r)
        {
            const UIDrawRange& range = data.GetDrawRanges()[size_t(r)];
            // Applied per range and after SetPass, since the ranges of one batch share the
            // material but can differ in texture and clip rectangle.
            if (range.properties != nullptr)
                device->SetShaderPropertiesShared(*range.properties);
            const VertexStreamSource stream{data.GetVertexBuffer(), uint32_t(data.GetVertexStride()), 0};
            // Ranges are generated with an instance count of 0; the copy gets 1 and the stored
            // range stays as generated.
            DrawBuffersRange draw = range.range;
            draw.instanceCount = 1;
            device->DrawBuffers(data.GetIndexBuffer(), &stream, 1, &draw, 1, data.GetVertexDeclaration(), *bindings);
        }
    }
}

void Canvas::DrawOverlay(Canvas& canvas)
{
    // The batches and draw ranges read below are written by jobs, so those must have finished
    // first.
    canvas.m_BatchData.WaitForGeometry();
    WalkBatches(
        canvas, [](Canvas& child) { DrawOverlay(child); },
        [&canvas](const UIBatch& batch) {
            if (GfxDevice* device = DrawingDevice())
            {
                Matrix4x4f identity;
                identity.SetIdentity();
                // Set again for each batch, because a nested child drawn in between leaves its own
                // matrices on the device. World and view stay identity, as the projection already
                // contains the root's transform.
                device->SetProjectionMatrix(canvas.GetOverlayProjection());
                device->SetWorldMatrix(identity);
                device->SetViewMatrix(identity);
            }
            DrawBatch(canvas, batch);
        });
}

void Canvas::CreateBatchRenderer(Canvas& canvas, const UIBatch& batch, const Matrix4x4f& matrix, int32_t layer,
                                 Camera& camera, uint16_t counter)
{
    Canvas& sortingRoot = canvas.GetSortingRoot();
    // Bounds, sorting layer and order all come from the sorting root, while the geometry comes
    // from the canvas itself.
    const MinMaxAABB& bounds = sortingRoot.GetBounds();
    const float inf = std::numeric_limits<float>::infinity();
    // A minimum of infinity or a maximum of minus infinity encloses no point, so there is nothing
    // to show and no renderer is made.
    if ((bounds.m_Min.x == inf && bounds.m_Min.y == inf && bounds.m_Min.z == inf) ||
        (bounds.m_Max.x == -inf && bounds.m_Max.y == -inf && bounds.m_Max.z == -inf))
        return;
    CanvasBatchData& data = canvas.m_BatchData;
    CanvasBatchGeometry geometry;
    geometry.declaration = data.GetVertexDeclaration();
    geometry.vertexStream = VertexStreamSource{data.GetVertexBuffer(), uint32_t(data.GetVertexStride()), 0};
    geometry.indexBuffer = data.GetIndexBuffer();
    geometry.channelMask = kUIVertexChannels;
    const AABB localBounds(bounds.GetCenter(), bounds.GetExtent());
    CanvasBatchIntermediateRenderer* renderer =
        CreateCanvasBatchRenderer(&canvas.m_BatchRenderers, geometry, matrix, localBounds,
                                  PPtr<Material>(batch.materialInstanceID), layer, 0, false,
                                  camera.GetIntermediateRenderers());
    if (renderer == nullptr)
        return;
    renderer->SetSortValue(counter);
    const int32_t layerValue = sortingRoot.GetSortingLayerValue();
    const int32_t order = sortingRoot.GetSortingOrder();
    // Puts the layer above the order, which fills the lower 16 bits: layer 0 with order 0 gives
    // 0x80008000, order 5 gives 0x80008005, and layer 1 with order 0 gives 0x80018000. The
    // multiplication is done unsigned, where wrapping is defined.
    renderer->SetSortingKey(uint32_t(int32_t(uint32_t(layerValue) * 65536u + uint32_t(order)) - kSortingKeyBias));
    // A nested batch gets here only when it found no child; it keeps its renderer but has no
    // ranges to add.
    if (batch.nested)
        return;
    for (int32_t r = batch.firstDrawRange; r < batch.firstDrawRange + batch.drawRangeCount; ++r)
    {
        const UIDrawRange& range = data.GetDrawRanges()[size_t(r)];
        const CanvasDrawRange draw{range.range.firstByte, range.range.indexCount, range.range.baseVertex,
                                   range.range.vertexCount};
        renderer->AddDrawCall(draw, 0, 0, range.properties);
    }
}

void Canvas::SubmitForCamera(Canvas& canvas, Camera& camera, uint16_t& counter, bool explicitRender)
{
    canvas.m_BatchData.WaitForGeometry();
    // An explicit request also works for a camera that is not registered with the manager; in the
    // regular steps such a camera is skipped.
    if (!explicitRender && !IsCameraActiveAndEnabled(camera))
        return;
    GameObject* gameObject = canvas.GetGameObject();
    const int32_t layer = gameObject != nullptr ? int32_t(gameObject->GetLayer()) : 0;
    const Matrix4x4f matrix = canvas.GetRootLocalToWorld();
    WalkBatches(
        canvas, [&](Canvas& child) { SubmitForCamera(child, camera, counter, explicitRender); },
        [&](const UIBatch& batch) {
            // Raised before use, so the first batch of a step gets 1. Being passed by reference,
            // the counter runs on through nested canvases in drawing order.
            ++counter;
            CreateBatchRenderer(canvas, batch, matrix, layer, camera, counter);
        });
}

// ---- The manager's drawing steps ----

void CanvasManager::DrawOverlayCanvases(int displayIndex)
{
    if (GfxDevice* device = DrawingDevice())
    {
        const Vector2f screen = ScreenSize();
        const GfxRect viewport = RoundRectfToRectInt(Rectf(0.0f, 0.0f, screen.x, screen.y));
        device->SetViewport(viewport);
        const int row = ScreenParamsRow();
        // A negative row means the parameter was not found, and the size test keeps the divisions
        // below from dividing by zero. A width of 100 gives 1.01 as the third component.
        if (row >= 0 && viewport.width > 0 && viewport.height > 0)
        {
            const float w = float(viewport.width), h = float(viewport.height);
            device->GetBuiltinParamValues().SetVector(row, Vector4f(w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h));
        }
    }
    SetGUIZTestMode(kGUIZTestAlways);
    // Works on a copy of the list, so changes to m_Canvases during drawing do not disturb the
    // loop.
    const CanvasPointerList canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetTargetDisplay() == displayIndex && canvas->GetRenderMode() == kCanvasRenderOverlay)
            Canvas::DrawOverlay(*canvas);
}

void CanvasManager::SubmitWorldCanvases()
{
    SetGUIZTestMode(kGUIZTestLessEqual);
    RenderManager* renderManager = TryGetRenderManager();
    if (renderManager == nullptr)
        return;
    const RenderManager::CameraList cameras = renderManager->GetOnscreenCameras();
    // One counter for the whole step: it runs on over all canvases and cameras and is not reset
    // per camera.
    uint16_t counter = 0;
    const CanvasPointerList canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        if (canvas->GetRenderMode() != kCanvasRenderWorld)
            continue;
        for (const PPtr<Camera>& entry : cameras)
            if (Camera* camera = entry.Dereference())
                Canvas::SubmitForCamera(*canvas, *camera, counter, false);
    }
}

void CanvasManager::SubmitCameraCanvases()
{
    SetGUIZTestMode(kGUIZTestLessEqual);
    uint16_t counter = 0;
    const CanvasPointerList canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        if (canvas->GetRenderMode() != kCanvasRenderCamera)
            continue;
        if (Camera* camera = canvas->GetCamera())
            Canvas::SubmitForCamera(*canvas, *camera, counter, false);
    }
}

void CanvasManager::SubmitCanvasesForCamera(Camera& camera)
{
    SetGUIZTestMode(kGUIZTestLessEqual);
    uint16_t counter = 0;
    const CanvasPointerList canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        const CanvasRenderMode mode = canvas->GetRenderMode();
        // World canvases go to whichever camera asks, camera canvases only to their own, and
        // overlay canvases are left to DrawOverlayCanvases.
        if (mode == kCanvasRenderWorld || (mode == kCanvasRenderCamera && canvas->GetCamera() == &camera))
            Canvas::SubmitForCamera(*canvas, camera, counter, true);
    }
}
}  // namespace UI
