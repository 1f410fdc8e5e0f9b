/*
 * Keeps a trail of timed positions behind a moving object and draws it as a line strip. A
 * transform message sets a flag; the scene update then drops expired points, adds a new one if the
 * object has moved far enough, and widens the bounds. Points live in a ring buffer that grows only
 * when full, running from m_Oldest to m_Newest. For drawing, geometry is prepared for a camera
 * first, through a callback registered per renderer type, and the draw calls then use the same
 * strip sources.
 */
#include "Runtime/MeshesRenderers/TrailRenderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/RendererScene/RenderingCameraSeam.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr uint32_t kTrailMetaFlags = 0x800;
// Points taking fewer bytes than this are copied through the stack when the ring grows; from this
// size on, a temporary heap block is used.
constexpr size_t kStackScratchBytes = 2000;
// Runs at the next pass of due delayed calls.
constexpr float kDestroyAtOnceDelay = -100.0f;

double GameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

// The source of time for ageing points. It is never null, because SetTrailClock puts GameTime back
// when given null.
TrailClockFunction gTrailClock = &GameTime;

void HandleTrailTransformChanged(Object* receiver, int, MessageData&)
{
    // The cast is unchecked and relies on the callback being registered for this class's ID.
    static_cast<TrailRenderer*>(receiver)->TransformChanged();
}

Transform* GetOwnTransform(Renderer& renderer)
{
    GameObject* gameObject = renderer.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}
}  // namespace

void SetTrailClock(TrailClockFunction clock)
{
    gTrailClock = clock != nullptr ? clock : &GameTime;
}

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kTrailMetaFlags);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", kTrailMetaFlags);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", kTrailMetaFlags);
    transfer.Transfer(m_Colors, "m_Colors", kTrailMetaFlags);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    // The field is an integer flag but is stored as a bool, so it passes through a local in both
    // directions.
    bool autodestruct = m_Autodestruct != 0;
    transfer.Transfer(autodestruct, "m_Autodestruct");
    m_Autodestruct = autodestruct ? 1 : 0;
    // Loading with autodestruct off forgets that the trail once had two points, so turning it on
    // later does not destroy the object until the trail has formed again.
    if (transfer.IsReading() && m_Autodestruct == 0)
        m_HasHadTwoPoints = 0;
}

ORVEX_IMPLEMENT_OBJECT_CLASS(TrailRenderer)

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererTrail, label, mode),
      m_TransformChanged(0),
      m_HasHadTwoPoints(0),
      m_Ring(kMemRenderer),
      m_Newest(0),
      m_Oldest(0),
      m_PointCount(0),
      m_Bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0)),
      m_Time(0.0f),
      m_MinVertexDistance(0.0f),
      m_Autodestruct(0)
{
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTrailTransformChanged, 0);
    // CleanupClass must unregister this same function, so change the two together.
    GetGlobalCallbacks().rendererType[kRendererTrail].Register(&TrailRenderer::PrepareGeometry);
}

void TrailRenderer::CleanupClass()
{
    GetGlobalCallbacks().rendererType[kRendererTrail].Unregister(&TrailRenderer::PrepareGeometry);
}

void TrailRenderer::Reset()
{
    Renderer::Reset();
    for (int i = 0; i < 4; ++i)
        m_Colors.keys[i] = ColorRGBA32(255, 255, 255, 255);
    // Four opaque white keys and a last one with zero alpha.
    m_Colors.keys[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    // Counts as a move, so the next update places a first point without waiting for a transform
    // message.
    m_TransformChanged = 1;
    m_MinVertexDistance = 0.1f;
    m_Ring = dynamic_array<TrailPoint>(kMemRenderer);
    // The indices must be cleared along with the ring, since they would otherwise point into
    // storage that is gone.
    m_Newest = m_Oldest = m_PointCount = 0;
}

void TrailRenderer::TransformChanged()
{
    MarkTransformChanged();
    m_TransformChanged = 1;
}

// Age 0 is the oldest point and m_PointCount - 1 the newest. The ring must not be empty, as its
// size is the divisor.
const TrailPoint& TrailRenderer::GetPoint(int32_t age) const
{
    return m_Ring[size_t((m_Oldest + age) % int32_t(m_Ring.size()))];
}

// Keeps m_Newest at (m_Oldest + m_PointCount - 1) % length. If memory cannot be had, it returns
// with the count and indices as they were, and the point is dropped.
void TrailRenderer::AddPoint(const Vector3f& position, float now)
{
    const int32_t length = int32_t(m_Ring.size());
    if (m_PointCount == length)
    {
        // Full (or empty): lay the points out oldest first and make room for one more.
        const size_t bytes = size_t(m_PointCount) * sizeof(TrailPoint);
        alignas(16) unsigned char stack[kStackScratchBytes];
        void* heap = nullptr;
        TrailPoint* scratch = reinterpret_cast<TrailPoint*>(stack);
        if (bytes >= kStackScratchBytes)
        {
            heap = ORVEX_MALLOC_ALIGNED(kMemTempAlloc, bytes, alignof(TrailPoint));
            if (heap == nullptr)
                return;
            scratch = static_cast<TrailPoint*>(heap);
        }
        // Unwraps the ring. With length 3 and m_Oldest 1, slots 1, 2, 0 are copied in that order;
        // the ring grows to 4, m_Oldest becomes 0 and the new point goes into slot 3. Growing
        // without this would leave the free slot in the middle of the sequence.
        for (int32_t k = 0; k < m_PointCount; ++k)
            scratch[k] = m_Ring[size_t((m_Oldest + k) % length)];
        m_Ring.push_back(TrailPoint{});
        // An unchanged size means the ring could not grow. Its contents are still intact here,
        // because the copy back comes later.
        if (int32_t(m_Ring.size()) != length + 1)
        {
            ORVEX_FREE(kMemTempAlloc, heap);
            return;
        }
        std::memcpy(m_Ring.data(), scratch, bytes);
        ORVEX_FREE(kMemTempAlloc, heap);
        m_Oldest = 0;
        m_Newest = m_PointCount;
    }
    else
    {
        m_Newest = (m_Newest + 1) % length;
    }
    ++m_PointCount;
    m_Ring[size_t(m_Newest)] = TrailPoint{position, now};
}

void TrailRenderer::UpdatePoints()
{
    const float now = float(gTrailClock());
    // Points are stored in time order, so checking the oldest is enough. With m_Time 5, a point
    // made at 2 survives at exactly 7 and goes after that.
    while (m_PointCount > 0 && now > m_Ring[size_t(m_Oldest)].time + m_Time)
    {
        m_Oldest = (m_Oldest + 1) % int32_t(m_Ring.size());
        --m_PointCount;
    }

    if (m_TransformChanged != 0)
    {
        if (Transform* transform = GetOwnTransform(*this))
        {
            const Vector3f position = transform->GetPosition();
            // Compares squared lengths to avoid a square root: a minimum distance of 0.1 becomes
            // 0.01. An empty trail takes a point whatever the distance.
            if (m_PointCount == 0 ||
                SqrMagnitude(m_Ring[size_t(m_Newest)].position - position) > m_MinVertexDistance * m_MinVertexDistance)
                AddPoint(position, now);
            // AddPoint can fail on an empty trail, so the count is tested again before m_Newest is
            // read.
            if (m_PointCount > 0)
            {
                // Half the wider end pads the bounds, so the strip's width is covered as well as
                // its centre line.
                const float half = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
                const Vector3f q = m_Ring[size_t(m_Newest)].position;
                for (int axis = 0; axis < 3; ++axis)
                {
                    m_Bounds.m_Min[axis] = std::min(m_Bounds.m_Min[axis], q[axis] - half);
                    m_Bounds.m_Max[axis] = std::max(m_Bounds.m_Max[axis], q[axis] + half);
                }
            }
            SetDirty();
        }
    }

    // Autodestruct waits until the trail has had two points and then shrunk below two, so an
    // object that has not yet moved is not destroyed. Outside play mode nothing is destroyed.
    if (m_PointCount >= 2)
        m_HasHadTwoPoints = 1;
    else if (m_Autodestruct != 0 && m_HasHadTwoPoints != 0 && IsGamePlaying())
        if (GameObject* gameObject = GetGameObject())
            DestroyObjectDelayed(gameObject, kDestroyAtOnceDelay);

    // Queued whether or not the object moved, because points also expire through time alone.
    QueueSceneUpdate(true);
    m_TransformChanged = 0;
}

void TrailRenderer::UpdateSceneRegistration()
{
    Renderer::UpdateSceneRegistration();
    UpdatePoints();
}

void TrailRenderer::UpdateTransformInfo()
{
    Transform* transform = GetOwnTransform(*this);
    Vector3f position(0, 0, 0);
    Quaternionf rotation;
    if (transform != nullptr)
    {
        m_TransformInfo.transformType = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        transform->GetPositionAndRotation(position, rotation);
    }
    else
    {
        m_TransformInfo.worldMatrix.SetIdentity();
        m_TransformInfo.transformType = 0;
    }
    // The world box comes from the collected points, not from the transform, since the trail stays
    // behind where the object has been. The local box is derived from it.
    m_TransformInfo.worldAABB = AABB(m_Bounds.GetCenter(), m_Bounds.GetExtent());
    InverseTransformAABB(m_TransformInfo.worldAABB, position, rotation, m_TransformInfo.localAABB);
}

uint32_t TrailRenderer::GetStripPointCount()
{
    // One more than the stored points, for the object's current position at the head: 3 points
    // give 4. Below two points there is no strip.
    return m_PointCount < 2 ? 0 : uint32_t(m_PointCount + 1);
}

// The points array needs room for m_PointCount + 1 entries, matching GetStripPointCount.
void TrailRenderer::FillStripJob(LineStripJob& job, Vector3f* points)
{
    // The strip starts at the object itself, then runs from the newest point to the oldest.
    Transform* transform = GetOwnTransform(*this);
    points[0] = transform != nullptr ? transform->GetPosition() : (m_PointCount > 0 ? m_Ring[size_t(m_Newest)].position : Vector3f(0, 0, 0));
    // With 3 stored points this reads ages 2, 1, 0 into entries 1, 2, 3.
    for (int32_t k = 0; k < m_PointCount; ++k)
        points[1 + k] = GetPoint(m_PointCount - 1 - k).position;
    job.parameters = m_Parameters;
    std::copy(m_Colors.keys, m_Colors.keys + 5, job.parameters.colorKeys);
    job.parameters.gradient = 1;
}

void TrailRenderer::PrepareGeometry(BaseRenderer* const* renderers, size_t count, Camera& camera)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count == 0)
        return;
    std::vector<LineStripSource*> sources(count);
    for (size_t i = 0; i < count; ++i)
        sources[i] = static_cast<TrailRenderer*>(renderers[i]);
    PrepareLineStrips(*device, sources.data(), count, GetLineStripView(camera));
}

void TrailRenderer::Render(int32_t, const VertexInputBindings& bindings)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || m_PointCount < 2)
        return;
    if (Camera* camera = GetCurrentRenderingCamera())
    {
        // Prepares this trail as a batch of one through the registered callback, which must happen
        // before the draw below. With no current camera, this step is skipped and the draw call is
        // still made.
        BaseRenderer* self = this;
        GetGlobalCallbacks().rendererType[kRendererTrail].Invoke(&self, size_t(1), *camera);
    }
    DrawLineStrip(*device, *this, bindings);
}

// Prepares nothing itself, unlike Render, so PrepareGeometry has to have run for these renderers
// beforehand.
void TrailRenderer::DrawBatch(BaseRenderer* const* renderers, size_t count, const VertexInputBindings& bindings)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count == 0)
        return;
    std::vector<LineStripSource*> sources(count);
    for (size_t i = 0; i < count; ++i)
        sources[i] = static_cast<TrailRenderer*>(renderers[i]);
    DrawLineStripBatch(*device, sources.data(), count, bindings);
}
