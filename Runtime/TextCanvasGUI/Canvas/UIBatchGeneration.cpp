/*
 * Turns a canvas's elements into sorted batches and fills the vertex and index buffers for them,
 * on jobs where a scheduler exists. CreateUIBatchGeneration allocates one shared state block;
 * StartUIBatchGeneration then runs prepare, combine, sort and generate over it, and a last
 * geometry job writes the buffers and frees the block. The stages pass records, totals and bounds
 * on through that block without locks, so their order must not change. Mesh data is referenced
 * while preparing and released at the very end. The element array is not copied and has to stay
 * valid until preparation is done.
 */
#include "Runtime/TextCanvasGUI/Canvas/UIBatchGeneration.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasElement.h"
#include "Runtime/TextCanvasGUI/Canvas/UIBatchRecord.h"
#include "Runtime/TextCanvasGUI/Canvas/UIShaderProperties.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"

namespace UI
{
constexpr int64_t kMinimumElementsPerPrepareJob = 1024;

// One preparation job's share of the elements and what it found there.
struct UIPrepareJobRange
{
    int32_t firstElement;
    int32_t elementCount;
    int32_t firstRecord;  // where the job's records go: the records of the elements before it
    // Counts and bounds are kept per job and added up later, so parallel jobs never write to the
    // same totals.
    int32_t visibleCount;
    int32_t vertexSum;
    int32_t indexSum;
    MinMaxAABB bounds;
};

// One sorted record as the geometry job writes it.
struct UIDrawRecord
{
    SharedMeshData* meshData;
    int32_t firstVertex;
    int32_t vertexCount;
    int32_t firstIndexByte;
    int32_t indexCount;
    Matrix4x4f canvasSpaceMatrix;
    ColorRGBA color;
    int32_t baseVertex;
    bool valid;
};

struct UIBatchGeneration
{
    GeometryJobOutput output;  // first: the geometry job receives a pointer to it
    // Not owned; it has to outlive the jobs, which write batches, draw ranges and bounds into it.
    CanvasBatchData* batchData;
    const CanvasElement* elements;
    int32_t elementCount;
    bool screenSpace;
    bool linearColorSpace;
    float sortingBucket;
    int32_t minimumCell;
    ColorRGBA32 tint;
    int32_t bufferVertexTotal;  // what the mapped buffers hold
    int32_t bufferIndexTotal;
    int32_t jobCount;
    UIPrepareJobRange ranges[kMaxJobRanges];
    // The build state shared by the jobs, one after the other.
    int32_t vertexTotal;
    // Like vertexTotal, used twice: the combine stage stores the sum over all visible records
    // here, then the generate stage restarts at 0 and uses it as its write position.
    int32_t indexTotal;
    int32_t recordCount;
    UIBatchRecord* records;
    UIBatchRecord* sorted;
    UIDrawRecord* draws;
    int32_t drawCount;
    MinMaxAABB bounds;
};

namespace
{
float DecodeIfLinear(float value, bool linear)
{
    return linear ? SRGBToLinearValue(value) : value;
}

int32_t RecordSlotsOf(const CanvasElement& element)
{
    // An element with 0 sub-meshes still gives 1 slot, since a nested placeholder needs a record
    // even without a mesh; counts above kMaxCanvasSubMeshes are cut to it.
    return std::max(1, std::min(element.subMeshCount, kMaxCanvasSubMeshes));
}

// Every element gives one record per sub-mesh (at least one), so this is all a job can fill.
size_t CountRecordSlots(const CanvasElement* elements, int32_t first, int32_t count)
{
    size_t slots = 0;
    for (int32_t e = first; e < first + count; ++e)
        slots += size_t(RecordSlotsOf(elements[e]));
    return slots;
}

void FillUIBatchRecord(const CanvasElement& element, int32_t subMesh, UIBatchRecord& record)
{
    // False only for an element without sub-meshes, whose single record then gets material 0 and a
    // default sub-mesh. That material keeps it invisible unless it is a nested placeholder.
    const bool hasSubMesh = subMesh < element.subMeshCount;
    record.material = hasSubMesh ? element.materials[subMesh] : 0;
    record.textureID = element.textureID;
    record.texelWidth = element.texelWidth;
    record.texelHeight = element.texelHeight;
    record.textureWidth = element.textureWidth;
    record.textureHeight = element.textureHeight;
    record.meshData = element.meshData;
    record.subMesh = hasSubMesh ? element.subMeshes[subMesh] : SubMesh();
    if (!hasSubMesh)
        record.subMesh.localAABB = AABB::zero;
    record.index = 0;
    record.canvasSpaceMatrix = element.canvasSpaceMatrix;
    record.rectangleVectors[0] = element.rectangleVectors[0];
    record.rectangleVectors[1] = element.rectangleVectors[1];
    record.canvasBounds = element.canvasBounds;
    record.color = element.color;
    record.inheritedAlpha = element.inheritedAlpha;
    record.clipRect = element.clipRect;
    record.alphaTexture = element.alphaTexture;
    record.clipEnabled = element.clipEnabled;
    record.nestedPlaceholder = element.nestedPlaceholder;
    record.flat = element.flat;
    record.cull = element.cull;
    record.visible = false;
}

// Whether a material is loaded, asked of the object registry once per run of equal materials.
struct LoadedMaterialCache
{
    int32_t material = 0;
    bool loaded = false;

    bool IsLoaded(int32_t id)
    {
        // Answered without touching the cached entry: for the IDs 5, 0, 5 the registry is asked
        // once.
        if (id == 0)
            return false;
        if (id != material)
        {
            material = id;
            loaded = Object::IDToPointerThreadSafe(id, 0) != nullptr;
        }
        return loaded;
    }
};

bool IsUIBatchRecordVisible(const UIBatchRecord& record, bool screenSpace, LoadedMaterialCache& materials)
{
    // Accepted before the other tests, so a placeholder needs neither mesh nor material. Its
    // record has to survive, as the drawing code pairs nested batches with child canvases by their
    // order.
    if (record.nestedPlaceholder)
        return true;
    // Written as a negated "less than", so that an empty rectangle and a NaN both count as
    // invisible. Outside screen space the bounds are not tested.
    if (screenSpace && !(record.canvasBounds.m_Min.x < record.canvasBounds.m_Max.x &&
                         record.canvasBounds.m_Min.y < record.canvasBounds.m_Max.y))
        return false;
    // A single record of more than a 16-bit range cannot be drawn; its renderer warned.
    if (record.meshData == nullptr || record.subMesh.vertexCount == 0 || record.subMesh.indexCount == 0 ||
        record.subMesh.vertexCount > uint32_t(kMaxUIDrawRangeVertices))
        return false;
    // The negated comparisons also reject NaN. An alpha of 0 hides the record here, so no vertices
    // are spent on it.
    if (record.cull || !(record.inheritedAlpha > 0.0f) || !(record.color.a > 0.0f))
        return false;
    return materials.IsLoaded(record.material);
}

void PrepareUIBatchRecordsJob(void* data, uint32_t jobIndex)
{
    UIBatchGeneration& generation = *static_cast<UIBatchGeneration*>(data);
    UIPrepareJobRange& range = generation.ranges[jobIndex];
    // Each job writes only into its own stretch of the record array, starting after the slots
    // counted for the elements before it.
    UIBatchRecord* out = generation.records + range.firstRecord;
    range.visibleCount = 0;
    range.vertexSum = 0;
    range.indexSum = 0;
    range.bounds = EmptyCanvasBounds();
    LoadedMaterialCache materials;
    for (int32_t e = range.firstElement; e < range.firstElement + range.elementCount; ++e)
    {
        const CanvasElement& element = generation.elements[e];
        const int32_t subMeshes = RecordSlotsOf(element);
        for (int32_t k = 0; k < subMeshes; ++k)
        {
            // This is always the next free place: a rejected record is not counted, and the next
            // one overwrites it. If the second of three is hidden, the third lands in out[1].
            UIBatchRecord& record = out[range.visibleCount];
            FillUIBatchRecord(element, k, record);
            if (!IsUIBatchRecordVisible(record, generation.screenSpace, materials))
                continue;
            record.visible = true;
            if (!record.nestedPlaceholder)
            {
                // Keeps the mesh data alive until the geometry job has read it, even if the
                // renderer drops its own reference in the meantime. The reference travels with the
                // pointer into the draw record and is released in FreeUIBatchGeneration.
                record.meshData->AddRef();
                range.vertexSum += int32_t(record.subMesh.vertexCount);
                range.indexSum += int32_t(record.subMesh.indexCount);
            }
            UniteCanvasBounds(range.bounds, record.canvasBounds);
            ++range.visibleCount;
        }
    }
}

void CombineUIBatchRecordsJob(void* data)
{
    UIBatchGeneration& generation = *static_cast<UIBatchGeneration*>(data);
    int32_t count = 0;
    generation.vertexTotal = 0;
    generation.indexTotal = 0;
    generation.bounds = EmptyCanvasBounds();
    for (int32_t j = 0; j < generation.jobCount; ++j)
    {
        const UIPrepareJobRange& range = generation.ranges[j];
        const UIBatchRecord* part = generation.records + range.firstRecord;
        // Closes the gaps that hidden records left between the jobs' stretches. With 1024 slots
        // for job 0 and 900 visible records in it, the records of job 1 move from 1024 to 900.
        // Source and target can overlap, which memmove allows and memcpy does not.
        if (part != generation.records + count && range.visibleCount > 0)
            std::memmove(static_cast<void*>(generation.records + count), part,
                         sizeof(UIBatchRecord) * size_t(range.visibleCount));
        count += range.visibleCount;
        generation.vertexTotal += range.vertexSum;
        generation.indexTotal += range.indexSum;
        UniteCanvasBounds(generation.bounds, range.bounds);
    }
    for (int32_t i = 0; i < count; ++i)
        generation.records[i].index = i;
    generation.recordCount = count;
}

void SortUIBatchRecordsJob(void* data)
{
    UIBatchGeneration& generation = *static_cast<UIBatchGeneration*>(data);
    const MinMaxAABB& b = generation.bounds;
    const float extent = std::max(b.m_Max.x - b.m_Min.x, b.m_Max.y - b.m_Min.y);
    const float scaled = generation.sortingBucket * extent;
    // Turns infinite, NaN, negative and too large results into 0 before the cast, since converting
    // a float outside the int range is undefined. A bucket of 0.25 and an extent of 1920 give 480;
    // with a minimumCell of 600 the sort gets 600, and it never gets less than 1.
    const int32_t fromBounds = std::isfinite(scaled) && scaled > 0.0f && scaled < 2.0e9f ? int32_t(scaled) : 0;
    SortUIBatchRecords(generation.records, generation.recordCount, generation.sorted,
                       std::max(std::max(fromBounds, generation.minimumCell), 1));
}

// Sets the draw range's property sheet for the record that starts it.
void FillDrawRangeProperties(ShaderPropertySheet& sheet, const UIBatchRecord& record)
{
    const UIShaderPropertyNames& names = GetUIShaderPropertyNames();
    const float inf = std::numeric_limits<float>::infinity();
    // Sheets are reused from earlier runs, so the values of the previous range have to go first.
    sheet.Clear(true);
    sheet.Reserve(4);
    sheet.SetTextureIDAndSize(names.mainTex, record.textureID, int32_t(record.textureWidth),
                              int32_t(record.textureHeight), record.texelWidth, record.texelHeight);
    sheet.SetVector(names.textureSampleAdd, record.alphaTexture ? Vector4f(1, 1, 1, 0) : Vector4f(0, 0, 0, 0), false);
    sheet.SetFloat(names.useClipRect, record.clipEnabled ? 1.0f : 0.0f, false);
    const Rectf& clip = record.clipRect;
    // The rectangle is passed as corners, not as a size: x 10, y 20, width 100 and height 50
    // become (10, 20, 110, 70). Without clipping the corners are infinite, so every finite point
    // lies inside.
    sheet.SetVector(names.clipRect,
                    record.clipEnabled ? Vector4f(clip.x, clip.y, clip.x + clip.width, clip.y + clip.height)
                                       : Vector4f(-inf, -inf, inf, inf),
                    false);
}

UIDrawRange& NextDrawRange(CanvasBatchData& batchData)
{
    dynamic_array<UIDrawRange>& ranges = batchData.WritableDrawRanges();
    int32_t& used = batchData.WritableUsedRangeCount();
    // Grows the list only when all entries are taken; earlier ones keep their property sheet and
    // are handed out again. The returned reference is good until the next call, because push_back
    // can move the entries.
    if (size_t(used) >= ranges.size())
    {
        UIDrawRange fresh = {};
        fresh.properties = NewLabeled<ShaderPropertySheet>(kMemShader, kMemShader);
        fresh.range.topology = -1;
        ranges.push_back(fresh);
    }
    return ranges[size_t(used++)];
}

ColorRGBA DrawRecordColor(const ColorRGBA& tint, const UIBatchRecord& record, bool linear)
{
    ColorRGBA color;
    color.r = DecodeIfLinear(tint.r, linear) * DecodeIfLinear(record.color.r, linear);
    color.g = DecodeIfLinear(tint.g, linear) * DecodeIfLinear(record.color.g, linear);
    color.b = DecodeIfLinear(tint.b, linear) * DecodeIfLinear(record.color.b, linear);
    // Alpha is multiplied undecoded in both colour spaces: tint 1, colour 0.5 and inherited alpha
    // 0.5 give 0.25.
    color.a = tint.a * record.color.a * record.inheritedAlpha;
    return color;
}

// Fills one draw range from record `first` on; returns the record after the last one taken.
int32_t GenerateDrawRange(UIBatchGeneration& generation, int32_t first, const ColorRGBA& tint)
{
    const UIBatchRecord* sorted = generation.sorted;
    const UIBatchRecord& start = sorted[first];
    UIDrawRange& drawRange = NextDrawRange(*generation.batchData);
    if (drawRange.properties != nullptr)
        FillDrawRangeProperties(*drawRange.properties, start);
    DrawBuffersRange& range = drawRange.range;
    // Starts where the previous range ended. The index offset is in bytes at two per index, so
    // after 600 indices firstByte is 1200.
    range = DrawBuffersRange{0, uint32_t(generation.indexTotal) * 2u, 0, generation.vertexTotal, 0, 0, 0};
    int32_t r = first;
    int32_t rangeVertices = 0;
    MinMaxAABB& bounds = generation.batchData->WritableBounds();
    while (r < generation.recordCount)
    {
        const UIBatchRecord& record = sorted[r];
        // The first record is taken without any test, so each call moves on by at least one record
        // and the caller's loop ends.
        if (r != first && (record.nestedPlaceholder || !UIRecordsShareDrawState(start, record)))
            break;
        // Indices are 16 bits wide and relative to baseVertex, so a range has to stay within
        // kMaxUIDrawRangeVertices. A single record above that was already dropped while preparing.
        if (r != first && rangeVertices + int32_t(record.subMesh.vertexCount) > kMaxUIDrawRangeVertices)
            break;
        UIDrawRecord& draw = generation.draws[generation.drawCount++];
        draw.meshData = record.meshData;
        draw.firstVertex = int32_t(record.subMesh.firstVertex);
        draw.vertexCount = int32_t(record.subMesh.vertexCount);
        draw.firstIndexByte = int32_t(record.subMesh.firstByte);
        draw.indexCount = int32_t(record.subMesh.indexCount);
        draw.canvasSpaceMatrix = record.canvasSpaceMatrix;
        draw.color = DrawRecordColor(tint, record, generation.linearColorSpace);
        draw.baseVertex = range.baseVertex;
        draw.valid = true;
        rangeVertices += draw.vertexCount;
        generation.vertexTotal += draw.vertexCount;
        generation.indexTotal += draw.indexCount;
        UniteCanvasBounds(bounds, record.canvasBounds);
        ++r;
    }
    range.vertexCount = uint32_t(generation.vertexTotal - range.baseVertex);
    // The start is converted from bytes back to indices: with firstByte 1200 and a total of 900,
    // the range has 900 - 600 = 300.
    range.indexCount = uint32_t(generation.indexTotal) - range.firstByte / 2u;
    return r;
}

void GenerateUIBatchesJob(void* data)
{
    UIBatchGeneration& generation = *static_cast<UIBatchGeneration*>(data);
    CanvasBatchData& batchData = *generation.batchData;
    const ColorRGBA tint(generation.tint.r / 255.0f, generation.tint.g / 255.0f, generation.tint.b / 255.0f,
                         generation.tint.a / 255.0f);
    generation.vertexTotal = 0;
    generation.indexTotal = 0;
    generation.drawCount = 0;
    batchData.WritableBounds() = EmptyCanvasBounds();
    // Entries are only appended: the batch list and the used range count must have been reset
    // before the run.
    dynamic_array<UIBatch>& batches = batchData.WritableBatches();
    int32_t r = 0;
    while (r < generation.recordCount)
    {
        const UIBatchRecord& record = generation.sorted[r];
        if (record.nestedPlaceholder)
        {
            // No material and no ranges: this batch only marks where the nested canvas is drawn
            // between its neighbours.
            batches.push_back(UIBatch{true, 0, batchData.GetUsedRangeCount(), 0});
            UIDrawRecord& draw = generation.draws[generation.drawCount++];
            draw = UIDrawRecord{};
            draw.valid = false;
            ++r;
            continue;
        }
        UIBatch batch{false, record.material, batchData.GetUsedRangeCount(), 0};
        // One batch can need several ranges, because the draw state changes or the vertex limit is
        // reached. Three records of one material and state with 30000 vertices each give one batch
        // with two ranges, as 90000 vertices are too many for 16-bit indices. A nested canvas or
        // another material ends the batch.
        do
        {
            r = GenerateDrawRange(generation, r, tint);
            ++batch.drawRangeCount;
        } while (r < generation.recordCount && !generation.sorted[r].nestedPlaceholder &&
                 generation.sorted[r].material == batch.materialInstanceID);
        batches.push_back(batch);
    }
}

// Uses the 3x3 part only, so translation has no effect, and takes out the scale: a matrix that
// scales by 2 comes with inverseLength 0.5, and a unit vector stays one. As the factor is a single
// number, this holds for uniform scale.
Vector3f TransformDirectionLikeNormal(const Matrix4x4f& m, const Vector3f& v, float inverseLength)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z) *
           inverseLength;
}

void WriteDrawRecordVertices(const UIDrawRecord& draw, bool linear, UIVertex* out)
{
    const VertexData& vertexData = draw.meshData->m_VertexData;
    const uint32_t first = uint32_t(draw.firstVertex);
    StrideIterator<Vector3f> positions = vertexData.GetVector3ChannelIterator(kVertexChannelPosition, first);
    StrideIterator<Vector3f> normals = vertexData.GetVector3ChannelIterator(kVertexChannelNormal, first);
    StrideIterator<ColorRGBA32> colors = vertexData.GetColorChannelIterator(kVertexChannelColor, first);
    StrideIterator<Vector2f> uv0 = vertexData.GetVector2ChannelIterator(kVertexChannelTexCoord0, first);
    StrideIterator<Vector2f> uv1 = vertexData.GetVector2ChannelIterator(kVertexChannelTexCoord1, first);
    StrideIterator<Vector4f> tangents = vertexData.GetVector4ChannelIterator(kVertexChannelTangent, first);
    const bool hasPositions = vertexData.HasChannel(kVertexChannelPosition);
    const bool hasNormals = vertexData.HasChannel(kVertexChannelNormal);
    // Colours in another format cannot be read as four bytes per entry, so such a mesh is treated
    // as white.
    const bool hasColors = vertexData.HasChannel(kVertexChannelColor) &&
                           vertexData.GetChannel(kVertexChannelColor).format == kVertexFormatColor;
    const bool hasUV0 = vertexData.HasChannel(kVertexChannelTexCoord0);
    const bool hasUV1 = vertexData.HasChannel(kVertexChannelTexCoord1);
    const bool hasTangents = vertexData.HasChannel(kVertexChannelTangent);
    const Matrix4x4f& m = draw.canvasSpaceMatrix;
    const float axisLength = Magnitude(m.GetAxis(0));
    // Measured on the x axis alone. For a collapsed axis the factor falls back to 1 instead of
    // dividing by almost zero.
    const float inverseLength = axisLength > 1e-6f ? 1.0f / axisLength : 1.0f;
    for (int32_t v = 0; v < draw.vertexCount; ++v)
    {
        UIVertex& vertex = out[v];
        const Vector3f p = hasPositions ? positions[v] : Vector3f(0, 0, 0);
        vertex.position = m.MultiplyPoint3(p);
        vertex.normal = TransformDirectionLikeNormal(m, hasNormals ? normals[v] : Vector3f(0, 0, -1), inverseLength);
        const ColorRGBA32 source = hasColors ? colors[v] : ColorRGBA32(255, 255, 255, 255);
        // draw.color is already linear when the colour space is, so the vertex colour has to be
        // decoded as well before the two are multiplied.
        const ColorRGBA color(DecodeIfLinear(source.r / 255.0f, linear) * draw.color.r,
                              DecodeIfLinear(source.g / 255.0f, linear) * draw.color.g,
                              DecodeIfLinear(source.b / 255.0f, linear) * draw.color.b,
                              source.a / 255.0f * draw.color.a);
        vertex.color = ConvertColorToRGBA32(color);
        vertex.uv0 = hasUV0 ? uv0[v] : Vector2f(0, 0);
        vertex.uv1 = hasUV1 ? uv1[v] : Vector2f(0, 0);
        const Vector4f t = hasTangents ? tangents[v] : Vector4f(1, 0, 0, -1);
        const Vector3f tangent = TransformDirectionLikeNormal(m, Vector3f(t.x, t.y, t.z), inverseLength);
        // The w component is a sign, not part of the direction, and is therefore copied unchanged.
        vertex.tangent = Vector4f(tangent.x, tangent.y, tangent.z, t.w);
    }
}

void WriteDrawRecordIndices(const UIDrawRecord& draw, int32_t vertexPosition, uint16_t* out)
{
    const SharedMeshData& mesh = *draw.meshData;
    const size_t firstIndex = size_t(draw.firstIndexByte) / 2;
    const size_t available = mesh.GetIndexCount() > firstIndex ? mesh.GetIndexCount() - firstIndex : 0;
    const size_t count = std::min(size_t(draw.indexCount), available);
    const uint16_t* source = mesh.GetIndices() + firstIndex;
    // Moves indices from the mesh's numbering to that of the range. With vertexPosition 500,
    // baseVertex 400 and firstVertex 20 the shift is 80: source index 25 becomes 105, and 105 plus
    // the base 400 is 505, the sixth vertex written for this draw.
    const int32_t shift = vertexPosition - draw.baseVertex - draw.firstVertex;
    for (size_t i = 0; i < count; ++i)
        out[i] = uint16_t(int32_t(source[i]) + shift);
    // Indices the mesh does not have are filled with the draw's first vertex: triangles made of
    // them have no area, and the draw still takes the number of indices its range counted.
    for (size_t i = count; i < size_t(draw.indexCount); ++i)
        out[i] = uint16_t(vertexPosition - draw.baseVertex);
}

void FreeUIBatchGeneration(UIBatchGeneration* generation)
{
    // If creation failed, drawCount is still 0 and no reference is released, as none was taken
    // yet.
    for (int32_t i = 0; i < generation->drawCount; ++i)
        if (generation->draws[i].valid && generation->draws[i].meshData != nullptr)
            generation->draws[i].meshData->Release(kMemVertexData);
    ORVEX_FREE(kMemTempJobAlloc, generation->records);
    ORVEX_FREE(kMemTempJobAlloc, generation->sorted);
    ORVEX_FREE(kMemTempJobAlloc, generation->draws);
    DeleteLabeled(generation, kMemTempJobAlloc);
}

bool DrawRecordFitsMesh(const UIDrawRecord& draw)
{
    const VertexData& vertexData = draw.meshData->m_VertexData;
    return uint64_t(draw.firstVertex) + uint64_t(draw.vertexCount) <= vertexData.GetVertexCount();
}

void UIGeometryJob(void* data)
{
    UIBatchGeneration* generation = static_cast<UIBatchGeneration*>(data);
    GeometryJobOutput& output = generation->output;
    auto* vertices = static_cast<UIVertex*>(output.vertices);
    uint16_t* indices = output.indices;
    const int32_t vertexCapacity = output.vertexBytesOrCount / kUIVertexStride;
    const int32_t indexCapacity = output.indexBytesOrCount / 2;
    int32_t vertexPosition = 0;
    int32_t indexPosition = 0;
    // Without buffers the loop is skipped and only the cleanup below runs; a run without a device
    // ends this way.
    for (int32_t i = 0; i < generation->drawCount && vertices != nullptr && indices != nullptr; ++i)
    {
        const UIDrawRecord& draw = generation->draws[i];
        if (!draw.valid)
            continue;
        // Stops instead of writing past the mapped buffers. Later records are placed after this
        // one, so they are not written either.
        if (vertexPosition + draw.vertexCount > vertexCapacity || indexPosition + draw.indexCount > indexCapacity)
            break;
        // Vertices that the mesh does not hold are replaced by default ones. They take up their
        // space all the same, so the following draws stay where their ranges expect them.
        if (DrawRecordFitsMesh(draw))
            WriteDrawRecordVertices(draw, generation->linearColorSpace, vertices + vertexPosition);
        else
            std::fill(vertices + vertexPosition, vertices + vertexPosition + draw.vertexCount, UIVertex());
        WriteDrawRecordIndices(draw, vertexPosition, indices + indexPosition);
        vertexPosition += draw.vertexCount;
        indexPosition += draw.indexCount;
    }
    // Reached on every path, as nothing else frees a started run. The output structure lies inside
    // the block and is gone afterwards as well.
    FreeUIBatchGeneration(generation);
}

void* AllocateRecords(size_t count, size_t size)
{
    return ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, std::max<size_t>(count, 1) * size, 16);
}
}  // namespace

UIBatchGeneration* CreateUIBatchGeneration(CanvasBatchData& batchData, const CanvasElement* elements,
                                           int32_t elementCount, int32_t vertexTotal, int32_t indexTotal,
                                           const UIBatchParameters& parameters, float canvasAlpha)
{
    UIBatchGeneration* generation = NewLabeled<UIBatchGeneration>(kMemTempJobAlloc);
    if (generation == nullptr)
        return nullptr;
    // Zeroes pointers, counts and output before anything can fail; FreeUIBatchGeneration and the
    // geometry job rely on that.
    std::memset(static_cast<void*>(generation), 0, sizeof(UIBatchGeneration));
    const size_t recordCapacity = CountRecordSlots(elements, 0, elementCount);
    generation->records = static_cast<UIBatchRecord*>(AllocateRecords(recordCapacity, sizeof(UIBatchRecord)));
    generation->sorted = static_cast<UIBatchRecord*>(AllocateRecords(recordCapacity, sizeof(UIBatchRecord)));
    generation->draws = static_cast<UIDrawRecord*>(AllocateRecords(recordCapacity, sizeof(UIDrawRecord)));
    if (generation->records == nullptr || generation->sorted == nullptr || generation->draws == nullptr)
    {
        FreeUIBatchGeneration(generation);
        return nullptr;
    }
    generation->batchData = &batchData;
    generation->bufferVertexTotal = vertexTotal;
    generation->bufferIndexTotal = indexTotal;
    generation->elements = elements;
    generation->elementCount = elementCount;
    generation->screenSpace = parameters.screenSpace;
    generation->linearColorSpace = GetEffectiveColorSpace() == 1;
    generation->sortingBucket = parameters.sortingBucket;
    generation->minimumCell = parameters.minimumCell;
    const float alpha = std::min(std::max(canvasAlpha, 0.0f), 1.0f);
    // Rounds to the nearest byte: an alpha of 0.5 gives 127.5 + 0.5 = 128. The colour is white, so
    // the tint affects opacity only.
    generation->tint = ColorRGBA32(255, 255, 255, uint8_t(std::floor(alpha * 255.0f + 0.5f)));
    JobRange ranges[kMaxJobRanges];
    generation->jobCount = PrepareRangeJobs(ranges, elementCount, kMinimumElementsPerPrepareJob);
    for (int32_t j = 0; j < generation->jobCount; ++j)
    {
        generation->ranges[j].firstElement = int32_t(ranges[j].start);
        generation->ranges[j].elementCount = int32_t(ranges[j].count);
        // A running sum of the slots before this job. If job 0 has 1024 elements with 2 slots
        // each, job 1 starts at record 2048.
        generation->ranges[j].firstRecord =
            j == 0 ? 0
                   : generation->ranges[j - 1].firstRecord +
                         int32_t(CountRecordSlots(elements, generation->ranges[j - 1].firstElement,
                                                  generation->ranges[j - 1].elementCount));
    }
    return generation;
}

uint32_t StartUIBatchGeneration(UIBatchGeneration& generation, GfxDevice* device, JobWaitHandle& generationFence)
{
    JobWaitHandle generated;
    if (HasGlobalJobScheduler())
    {
        JobWaitHandle prepared, sorted;
        // Preparation is split over the jobs, and the combine function follows once all of them
        // are done. Sort and generate then each wait for the stage before.
        ScheduleIndexedJobs(prepared, &PrepareUIBatchRecordsJob, &generation, uint32_t(generation.jobCount),
                            &CombineUIBatchRecordsJob);
        ScheduleJobAfter(sorted, &SortUIBatchRecordsJob, &generation, prepared);
        ScheduleJobAfter(generated, &GenerateUIBatchesJob, &generation, sorted);
    }
    else
    {
        for (int32_t j = 0; j < generation.jobCount; ++j)
            PrepareUIBatchRecordsJob(&generation, uint32_t(j));
        CombineUIBatchRecordsJob(&generation);
        SortUIBatchRecordsJob(&generation);
        GenerateUIBatchesJob(&generation);
    }
    // Covers the batch list, not the buffer contents; those are finished by the geometry job,
    // whose fence is returned below.
    generationFence = generated;
    CanvasBatchData& batchData = *generation.batchData;
    if (device == nullptr || batchData.GetVertexBuffer() == nullptr || batchData.GetIndexBuffer() == nullptr)
    {
        // Nothing to write into: the generation still frees itself once the batches are made.
        if (HasGlobalJobScheduler())
        {
            JobWaitHandle cleanup;
            ScheduleJobAfter(cleanup, &UIGeometryJob, &generation, generated);
            // Whoever waits on the fence then also waits for the cleanup, not just for the
            // batches.
            generationFence = cleanup;
        }
        else
            UIGeometryJob(&generation);
        return 0;
    }
    GeometryJobDesc job = {};
    job.fence = device->AllocateGeometryJobFence();
    job.output = &generation.output;
    job.dependency = generated;
    job.vertexStride = kUIVertexStride;
    job.vertexCount = generation.bufferVertexTotal;
    job.indexCount = generation.bufferIndexTotal;
    job.vertexBuffer = batchData.GetVertexBuffer();
    job.vertexWriteSize = generation.bufferVertexTotal * kUIVertexStride;
    job.indexBuffer = batchData.GetIndexBuffer();
    job.indexWriteSize = generation.bufferIndexTotal * 2;
    device->ScheduleGeometryJobs(&UIGeometryJob, &job, 1);
    // Read from the local description, because the geometry job may already have freed the
    // generation.
    return job.fence;
}
}  // namespace UI
