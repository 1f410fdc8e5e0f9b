/*
 * Turns a list of points into a ribbon of vertex pairs facing the camera, and draws such ribbons
 * from the dynamic vertex buffer. Control runs in two phases: PrepareLineStrips copies each
 * source's points and parameters into a job block, and LineStripGeometryJob hands them to
 * BuildLineStrip; later DrawLineStrip or DrawLineStripBatch issues the draws. The phases meet only
 * in each source's LineStripCache, which holds the chunk and byte offset, so preparation for a
 * camera has to come before drawing for it. A strip whose chunk is still valid for the same camera
 * is kept rather than built again.
 */
#include "Runtime/MeshesRenderers/LineStrip.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/RenderingCameraSeam.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"

namespace
{
// Scratch lists live on the stack while they are small; larger ones come from TempAlloc.
constexpr size_t kStackScratchBytes = 2000;
constexpr size_t kStackRanges = 99;

// A temporary array of count elements that picks stack or heap once, at construction. The elements
// are raw memory with no constructor run, so each must be assigned before it is read. Get() is
// null when the heap allocation failed, which callers test before use.
template <class T, size_t StackBytes>
class ScratchArray
{
public:
    explicit ScratchArray(size_t count)
    {
        // The 15 spare bytes count against the limit. The batch's array of 99 x size + 16 bytes
        // therefore takes 99 ranges on the stack (99 x size + 15 is below it) and goes to the heap
        // from 100.
        if (count * sizeof(T) + 15 < StackBytes)
            m_Data = reinterpret_cast<T*>(m_Stack);
        else
            m_Data = static_cast<T*>(m_Heap = ORVEX_MALLOC_ALIGNED(kMemTempAlloc, count * sizeof(T), alignof(T)));
    }
    ~ScratchArray() { ORVEX_FREE(kMemTempAlloc, m_Heap); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;
    T* Get() { return m_Data; }

private:
    alignas(16) unsigned char m_Stack[StackBytes];
    T* m_Data = nullptr;
    void* m_Heap = nullptr;
};

// Two handles are the same chunk only if ID, frame stamp and data pointer all match; an ID alone
// could be reused in another frame.
bool HandlesEqual(const DynamicVBOChunkHandle& a, const DynamicVBOChunkHandle& b)
{
    return a.chunkID == b.chunkID && a.frameStamp == b.frameStamp && a.vertexData == b.vertexData;
}

LazyMeshVertexFormat gStripFormat{kLineStripChannelMask, nullptr};

// Picks the declaration for the channels the bound shader inputs use. It is null when the strip
// format is not available, and that null is passed on to DrawChunk.
VertexDeclaration* StripDeclaration(const VertexInputBindings& bindings)
{
    MeshVertexFormat* format = gStripFormat.Get();
    return format != nullptr ? format->GetVertexDeclaration(bindings.usedChannels, nullptr) : nullptr;
}
}  // namespace

// Blends two neighbouring keys, two channels per multiplication. The top bits of the position
// choose the segment and the next eight the weight f: position 131071 gives segment 1 and f = 255,
// almost keys[2].
ColorRGBA32 EvaluateColorKeys(const ColorRGBA32 keys[5], uint32_t position)
{
    // Segment and fraction come from the fixed-point position; past the last segment the blend
    // stays in the last one, so any position gives a defined colour.
    uint32_t segment = position >> 16;
    // keys[segment + 1] is read below, so segment must stop at 3 to keep within the five keys.
    if (segment > 3)
        segment = 3;
    const uint32_t f = (position >> 8) & 255u;
    const uint32_t a = keys[segment].Packed();
    const uint32_t b = keys[segment + 1].Packed();
    // The differences may wrap below zero; the unsigned arithmetic and the final mask still leave
    // the right bytes. With f = 255, a channel going from 0 to 255 gives 255 x 255 >> 8 = 254.
    const uint32_t redBlue = ((a & 0x00FF00FFu) + ((((b & 0x00FF00FFu) - (a & 0x00FF00FFu)) * f) >> 8)) & 0x00FF00FFu;
    // Here b and a are shifted down by 8 before the subtraction, so multiplying by f puts the
    // result straight into the green and alpha bytes and needs no shift afterwards.
    const uint32_t greenAlpha =
        ((a & 0xFF00FF00u) + f * (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return ColorRGBA32::FromPacked(redBlue | greenAlpha);
}

void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int32_t count)
{
    // Below two points there is no segment to take a direction from, and last would be 0 and
    // divide t by zero.
    if (count < 2 || parameters.vertexOutput == nullptr)
        return;
    auto* out = static_cast<LineStripVertex*>(parameters.vertexOutput);
    const Matrix4x4f& view = parameters.worldToCamera;
    const Matrix4x4f& back = parameters.cameraToWorld;
    const float last = float(count - 1);
    Vector3f direction(0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < count; ++i)
    {
        // In camera space the camera is at the origin, so v is also the line of sight to this
        // point. The cross product below relies on that.
        const Vector3f v = view.MultiplyPoint3(points[i]);
        // The last point keeps the direction of the last segment.
        if (i < count - 1)
            direction = v - view.MultiplyPoint3(points[i + 1]);
        const float t = float(i) / last;
        const float half = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        // The x and y of v cross direction: a side vector at right angles to both the line of
        // sight and the segment. Its z is dropped, so the strip widens only across the view plane.
        float sideX = v.y * direction.z - v.z * direction.y;
        float sideY = v.z * direction.x - v.x * direction.z;
        const float lengthSquared = sideX * sideX + sideY * sideY;
        // The side is zero when the segment runs along the line of sight or two points coincide.
        // It then stays zero and both vertices fall on the centre point, instead of dividing by
        // zero.
        if (lengthSquared != 0.0f)
        {
            const float length = std::sqrt(lengthSquared);
            sideX /= length;
            sideY /= length;
        }
        const float offsetX = half * sideX;
        const float offsetY = half * sideY;

        ColorRGBA32 color;
        if (parameters.gradient != 0)
        {
            // t reaches 1 at the last point, giving 262143, the largest 18-bit position, which
            // still lies in segment 3.
            color = EvaluateColorKeys(parameters.colorKeys, uint32_t(int32_t(t * 262143.0f)));
        }
        else
        {
            const ColorRGBA32& s = parameters.startColor;
            const ColorRGBA32& e = parameters.endColor;
            ColorRGBA blended;
            blended.r = (1.0f - t) * (float(s.r) / 255.0f) + t * (float(e.r) / 255.0f);
            blended.g = (1.0f - t) * (float(s.g) / 255.0f) + t * (float(e.g) / 255.0f);
            blended.b = (1.0f - t) * (float(s.b) / 255.0f) + t * (float(e.b) / 255.0f);
            blended.a = (1.0f - t) * (float(s.a) / 255.0f) + t * (float(e.a) / 255.0f);
            color = ConvertColorToRGBA32(blended);
        }

        // The pair goes back to world space, which is why strips are drawn with an identity world
        // matrix. u runs along the line and v is 1 on one edge and 0 on the other.
        out[0].position = back.MultiplyPoint3(Vector3f(v.x - offsetX, v.y - offsetY, v.z));
        out[0].color = color;
        out[0].u = t;
        out[0].v = 1.0f;
        out[1].position = back.MultiplyPoint3(Vector3f(v.x + offsetX, v.y + offsetY, v.z));
        out[1].color = color;
        out[1].u = t;
        out[1].v = 0.0f;
        out += 2;

        if (MinMaxAABB* bounds = parameters.boundsOutput)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                bounds->m_Min[axis] = std::min(bounds->m_Min[axis], points[i][axis]);
                bounds->m_Max[axis] = std::max(bounds->m_Max[axis], points[i][axis]);
            }
        }
    }
}

LineStripView GetLineStripView(Camera& camera)
{
    const RenderingCameraView camerasView = GetRenderingCameraView(camera);
    LineStripView view;
    view.worldToCamera = camerasView.worldToCamera;
    view.worldToClip = camerasView.worldToClip;
    view.cameraToWorld = camerasView.cameraToWorld;
    view.cullingMask = camerasView.cullingMask;
    return view;
}

void LineStripGeometryJob(void* jobData)
{
    auto* job = static_cast<LineStripJob*>(jobData);
    // Without an output there is nothing to build, but the job data must still be freed below.
    if (job->output.vertices != nullptr)
    {
        LineParameters parameters = job->parameters;
        MinMaxAABB bounds(Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::infinity()),
                          Vector3f(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity()));
        parameters.vertexOutput = job->output.vertices;
        parameters.boundsOutput = &bounds;
        Vector3f* points = GetLineStripJobPoints(*job);
        // The device's count is the one the chunk was sized for; never more than the job holds.
        uint32_t count = uint32_t(job->output.vertexBytesOrCount) / 2;
        if (count > job->pointCount)
            count = job->pointCount;
        // Local points become world points in place before building, because worldToCamera expects
        // world coordinates.
        if (job->transformPoints != 0)
            for (uint32_t i = 0; i < count; ++i)
                points[i] = job->pointMatrix.MultiplyPoint3(points[i]);
        BuildLineStrip(parameters, points, int32_t(count));
    }
    // The block came from PrepareLineStrips and holds the points as well, so this one call
    // releases both.
    ORVEX_FREE(kMemTempJobAlloc, jobData);
}

void PrepareLineStrips(GfxDevice& device, LineStripSource* const* sources, size_t count, const LineStripView& view)
{
    if (count == 0)
        return;
    ScratchArray<GeometryJobDesc, kStackScratchBytes> instructions(count);
    ScratchArray<LineStripSource*, kStackScratchBytes> built(count);
    if (instructions.Get() == nullptr || built.Get() == nullptr)
        return;
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    // From here on there is no early return: the fence must reach EndGeometryJob even if no strip
    // was made.
    const uint32_t fence = device.AllocateGeometryJobFence();

    size_t made = 0;
    uint32_t byteOffset = 0;
    for (size_t i = 0; i < count; ++i)
    {
        LineStripSource& source = *sources[i];
        LineStripCache& cache = source.GetStripCache();
        // The matrices are compared bit by bit, so the slightest camera change rebuilds the strip.
        if (vbo->IsChunkHandleValid(cache.chunk) && cache.cullingMask == view.cullingMask &&
            std::memcmp(cache.worldToClip.GetPtr(), view.worldToClip.GetPtr(), sizeof(float) * 16) == 0)
            continue;
        const uint32_t points = source.GetStripPointCount();
        if (points < 2)
            continue;
        const size_t bytes = kLineStripJobPointsOffset + size_t(points) * sizeof(Vector3f);
        void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, bytes, 16);
        if (memory == nullptr)
            continue;
        auto* job = new (memory) LineStripJob();
        job->pointCount = points;
        // Cleared before FillStripJob, so that a source with local points can set it.
        job->transformPoints = 0;
        source.FillStripJob(*job, GetLineStripJobPoints(*job));
        // Written after FillStripJob, so whatever the source copied into the camera matrices is
        // replaced.
        job->parameters.worldToCamera = view.worldToCamera;
        job->parameters.cameraToWorld = view.cameraToWorld;
        job->parameters.vertexOutput = nullptr;
        job->parameters.boundsOutput = nullptr;

        GeometryJobDesc& instruction = instructions.Get()[made];
        instruction = GeometryJobDesc{};
        instruction.fence = fence;
        instruction.output = &job->output;
        instruction.vertexStride = int32_t(kLineStripVertexStride);
        instruction.vertexCount = int32_t(points * 2);
        instruction.indexCount = 0;
        built.Get()[made] = &source;
        ++made;

        cache.vertexByteOffset = byteOffset;
        cache.worldToClip = view.worldToClip;
        cache.cullingMask = view.cullingMask;
        // A point makes two vertices of 24 bytes. Strips of 5 and 3 points start at 0 and 240, and
        // the next at 384, so offsets must follow the order of the instructions.
        byteOffset += 48u * points;
    }

    if (made != 0)
    {
        DynamicVBOChunkHandle chunk;
        device.ScheduleDynamicVBOGeometryJobs(&LineStripGeometryJob, instructions.Get(), int32_t(made), 1, chunk);
        // The chunk is known only after scheduling, so the caches of the strips built now receive
        // it last.
        for (size_t i = 0; i < made; ++i)
            built.Get()[i]->GetStripCache().chunk = chunk;
    }
    device.EndGeometryJob(fence);
}

namespace
{
// Describes a strip as a range without indices. The point count is asked for again here while the
// offset is from preparation, so a source's point count must not change in between.
bool AppendRange(LineStripSource& source, DynamicVBODrawRange& range)
{
    const uint32_t points = source.GetStripPointCount();
    if (points < 2)
        return false;
    range.stride = kLineStripVertexStride;
    range.vertexOffset = source.GetStripCache().vertexByteOffset;
    range.vertexCount = points * 2;
    range.indexOffset = 0;
    range.indexCount = 0;
    return true;
}
}  // namespace

void DrawLineStrip(GfxDevice& device, LineStripSource& source, const VertexInputBindings& bindings)
{
    DynamicVBODrawRange range;
    if (!AppendRange(source, range))
        return;
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    device.SetWorldMatrixAndType(Matrix4x4f(), 0);
    if (ShaderPropertySheet* properties = source.GetStripProperties())
        device.SetShaderPropertiesShared(*properties);
    vbo->DrawChunk(source.GetStripCache().chunk, bindings, kLineStripChannelMask, StripDeclaration(bindings), &range, 1);
}

void DrawLineStripBatch(GfxDevice& device, LineStripSource* const* sources, size_t count,
                        const VertexInputBindings& bindings)
{
    if (count == 0)
        return;
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    ScratchArray<DynamicVBODrawRange, kStackRanges * sizeof(DynamicVBODrawRange) + 16> ranges(count);
    if (ranges.Get() == nullptr)
        return;
    device.SetWorldMatrixAndType(Matrix4x4f(), 0);
    VertexDeclaration* declaration = StripDeclaration(bindings);

    // Shadow casters and camera views may have built the batch's strips into different chunks:
    // a range is drawn from its own chunk, so a new draw starts wherever the chunk changes.
    DynamicVBOChunkHandle chunk;
    int32_t pending = 0;
    for (size_t i = 0; i < count; ++i)
    {
        LineStripSource& source = *sources[i];
        DynamicVBODrawRange range;
        if (!AppendRange(source, range))
            continue;
        const DynamicVBOChunkHandle& own = source.GetStripCache().chunk;
        // Strips in chunks A, A, B become two draws: the pending ranges are flushed before the
        // first range of B is stored. A source without a strip is skipped and does not split a
        // run.
        if (pending != 0 && !HandlesEqual(own, chunk))
        {
            vbo->DrawChunk(chunk, bindings, kLineStripChannelMask, declaration, ranges.Get(), pending);
            pending = 0;
        }
        if (pending == 0)
            chunk = own;
        if (ShaderPropertySheet* properties = source.GetStripProperties())
            device.SetShaderPropertiesShared(*properties);
        ranges.Get()[pending++] = range;
    }
    // The last run has no chunk change after it to flush it, so it is drawn here.
    if (pending != 0)
        vbo->DrawChunk(chunk, bindings, kLineStripChannelMask, declaration, ranges.Get(), pending);
}
