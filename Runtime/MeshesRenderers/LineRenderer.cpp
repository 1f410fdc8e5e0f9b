/*
 * Presents a list of positions as a renderer and hands it to the shared line-strip code. Changes
 * to the positions queue a scene update, and UpdateTransformInfo then derives both bounding boxes
 * from the points. PrepareGeometry, registered as the callback for this renderer type, builds
 * strips for a camera; Render and DrawBatch draw them. A line needs at least two points, a rule
 * applied when it is loaded, resized, counted and drawn.
 */
#include "Runtime/MeshesRenderers/LineRenderer.h"

#include <limits>

#include "Runtime/RendererScene/RenderingCameraSeam.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr uint32_t kLineMetaFlags = 0x800;
constexpr ColorRGBA32 kOpaqueWhite(255, 255, 255, 255);
}  // namespace

template <class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions", kLineMetaFlags);
    transfer.Transfer(m_Parameters, "m_Parameters", kLineMetaFlags);
    // The flag is kept as a number but serialised as a bool. Transfer both reads and writes, so
    // the value goes through a local and comes back as exactly 0 or 1.
    bool world = m_UseWorldSpace != 0;
    transfer.Transfer(world, "m_UseWorldSpace");
    m_UseWorldSpace = world ? 1 : 0;
}

ORVEX_IMPLEMENT_OBJECT_CLASS(LineRenderer)

LineRenderer::LineRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererLine, label, mode), m_UseWorldSpace(1)
{
    // A new line has no points yet; AfterLoad, Reset or SetVertexCount turns rendering on.
    SetRenderable(false);
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::InitializeClass()
{
    // Lets data that stores the flag under its other name, m_WorldSpace, load into
    // m_UseWorldSpace.
    RegisterRenamedField("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
    GetGlobalCallbacks().rendererType[kRendererLine].Register(&LineRenderer::PrepareGeometry);
}

void LineRenderer::CleanupClass()
{
    GetGlobalCallbacks().rendererType[kRendererLine].Unregister(&LineRenderer::PrepareGeometry);
}

void LineRenderer::AfterLoad(int mode)
{
    Renderer::AfterLoad(mode);
    SetRenderable(m_Positions.size() > 1);
    if ((mode & 0x1) == 0)
        SetDirty();
}

void LineRenderer::Reset()
{
    Renderer::Reset();
    m_UseWorldSpace = 1;
    // The default is a segment one unit long on the z axis, enough points for the line to be
    // renderable at once.
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.startColor = kOpaqueWhite;
    m_Parameters.endColor = kOpaqueWhite;
    SetRenderable(true);
}

// Brings the matrix up to date before the bounds, because whichever box is not measured directly
// is computed through it.
void LineRenderer::UpdateTransformInfo()
{
    if (m_TransformDirty != 0)
    {
        Transform* transform = GetRenderTransform();
        if (transform != nullptr)
            m_TransformInfo.transformType = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
            m_TransformInfo.worldMatrix.SetIdentity(), m_TransformInfo.transformType = 0;
    }
    if (m_BoundsDirty == 0)
        return;
    // The box covers the centre line only: widths are not added.
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f minimum(inf, inf, inf);
    Vector3f maximum(-inf, -inf, -inf);
    for (const Vector3f& p : m_Positions)
        for (int axis = 0; axis < 3; ++axis)
        {
            minimum[axis] = std::min(minimum[axis], p[axis]);
            maximum[axis] = std::max(maximum[axis], p[axis]);
        }
    // Centre and half size: points at z = 0 and z = 4 give centre 2 and half size 2 on that axis.
    const AABB box((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
    // The measured box is in the space of the positions. Local points give the local box and the
    // matrix yields the world one; world points work the other way round, through the inverse
    // matrix.
    if (m_UseWorldSpace == 0)
    {
        m_TransformInfo.localAABB = box;
        TransformAABB(box, m_TransformInfo.worldMatrix, m_TransformInfo.worldAABB);
    }
    else
    {
        m_TransformInfo.worldAABB = box;
        Matrix4x4f inverse;
        m_TransformInfo.worldMatrix.InvertAffine(inverse);
        TransformAABB(box, inverse, m_TransformInfo.localAABB);
    }
}

void LineRenderer::UpdateSceneRegistration()
{
    Renderer::UpdateSceneRegistration();
    if (m_BoundsDirty != 0)
        SetDirty();
}

// Resizes the line, keeping the positions that still fit. A negative count is reported and then
// treated as 0, which empties the line and stops it rendering.
void LineRenderer::SetVertexCount(int32_t count)
{
    if (count < 0)
    {
        ErrorStringObject("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!", GetInstanceID());
        count = 0;
    }
    QueueSceneUpdate(true);
    // New positions start at the origin: they feed the bounds and the GPU before a script sets them.
    m_Positions.resize(size_t(count), Vector3f(0.0f, 0.0f, 0.0f));
    SetRenderable(count > 1);
    SetDirty();
}

void LineRenderer::SetPosition(int32_t index, const Vector3f& position)
{
    QueueSceneUpdate(true);
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // number. A bad index is reported and no position changes.
    if (index < 0 || size_t(index) >= m_Positions.size())
        ErrorStringObject("LineRenderer.SetPosition index out of bounds!", GetInstanceID());
    else
        m_Positions[size_t(index)] = position;
    SetDirty();
}

uint32_t LineRenderer::GetStripPointCount()
{
    // A single point forms no segment, so it counts as an empty strip.
    return m_Positions.size() < 2 ? 0 : uint32_t(m_Positions.size());
}

// Writes every position, so points must have room for all of them. In world space the job's
// pointMatrix and transformPoints are left as the caller set them.
void LineRenderer::FillStripJob(LineStripJob& job, Vector3f* points)
{
    std::copy(m_Positions.begin(), m_Positions.end(), points);
    if (m_UseWorldSpace == 0)
    {
        job.pointMatrix = GetTransformInfo().worldMatrix;
        job.transformPoints = 1;
    }
    job.parameters = m_Parameters;
    // Clears the field in the job's copy only; the renderer's own parameters stay as they are.
    job.parameters.gradient = 0;
}

void LineRenderer::PrepareGeometry(BaseRenderer* const* renderers, size_t count, Camera& camera)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count == 0)
        return;
    std::vector<LineStripSource*> sources(count);
    // The downcast is valid because this callback is registered for line renderers only. A
    // separate array is needed because converting to LineStripSource may change the pointer's
    // value, so the incoming array cannot simply be reinterpreted.
    for (size_t i = 0; i < count; ++i)
        sources[i] = static_cast<LineRenderer*>(renderers[i]);
    PrepareLineStrips(*device, sources.data(), count, GetLineStripView(camera));
}

void LineRenderer::Render(int32_t, const VertexInputBindings& bindings)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || m_Positions.size() < 2)
        return;
    // The strip of the camera now rendering; costs nothing when it was built already.
    if (Camera* camera = GetCurrentRenderingCamera())
    {
        BaseRenderer* self = this;
        // Goes through the type's callback, the same route that prepares many lines, with this
        // renderer as a list of one.
        GetGlobalCallbacks().rendererType[kRendererLine].Invoke(&self, size_t(1), *camera);
    }
    DrawLineStrip(*device, *this, bindings);
}

// Draws several lines in one call. Unlike Render, it does not invoke the callback that builds
// strips, so it counts on their having been prepared beforehand.
void LineRenderer::DrawBatch(BaseRenderer* const* renderers, size_t count, const VertexInputBindings& bindings)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count == 0)
        return;
    std::vector<LineStripSource*> sources(count);
    for (size_t i = 0; i < count; ++i)
        sources[i] = static_cast<LineRenderer*>(renderers[i]);
    DrawLineStripBatch(*device, sources.data(), count, bindings);
}
