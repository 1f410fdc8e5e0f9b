/*
 * Turns the particles of the visible renderers into vertex ranges of dynamic chunks and draws
 * those ranges later. Per view, the main thread builds a record for a renderer without current
 * geometry, collects the records in a mesh batch and a billboard batch, and schedules both; a job
 * fills its buffers and frees its own record. The two halves meet in the renderer's geometry:
 * preparing predicts the byte offsets of the output, and drawing relies on them. A view must
 * therefore be prepared before it is drawn.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/MeshParticleWriters.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBillboards.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr uint32_t kParticleVertexChannels = 0x8F;
constexpr uint32_t kBytesPerParticle = 4 * kParticleVertexStride;
constexpr int32_t kQuadTopology = 2;
constexpr int32_t kTriangleTopology = 0;

LazyMeshVertexFormat gParticleVertexFormat{kParticleVertexChannels, nullptr};

VertexDeclaration* ParticleDeclaration(const VertexInputBindings& bindings)
{
    MeshVertexFormat* format = gParticleVertexFormat.Get();
    return format != nullptr ? format->GetVertexDeclaration(bindings.usedChannels, nullptr) : nullptr;
}

// Returns null when memory runs out. The output starts with null pointers, so a job whose buffers
// were not filled in finds nothing to write to.
ParticleGeometryJobRecord* NewGeometryJobRecord()
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(ParticleGeometryJobRecord), 16);
    if (memory == nullptr)
        return nullptr;
    auto* record = new (memory) ParticleGeometryJobRecord();
    record->output = GeometryJobOutput{nullptr, nullptr, 0, 0};
    return record;
}

// Also takes records that are only partly set up: the shared reference is dropped only when
// holdsStorage says it was taken, so the index job and a record whose scratch allocation failed
// can end here too. The explicit destructor call matches the placement new.
void FreeGeometryJobRecord(ParticleGeometryJobRecord* record)
{
    ReleaseMeshParticleBatchPlan(record->plan);
    if (record->holdsStorage)
        record->shared.Release();
    ORVEX_FREE(kMemTempJobAlloc, record->scratchBlock);
    record->~ParticleGeometryJobRecord();
    ORVEX_FREE(kMemTempJobAlloc, record);
}

// Colours, sizes and (with a texture sheet) sheet positions in one block.
bool AllocateScratch(ParticleGeometryJobRecord& record, uint32_t count, bool withSheet)
{
    // The elements are four bytes wide in all the arrays, so one block splits by word offset. For
    // 100 particles with a sheet it takes 1200 bytes: colours from word 0, sizes from word 100,
    // sheet positions from word 200.
    const size_t arrays = withSheet ? 3 : 2;
    record.scratchBlock = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, size_t(count) * 4 * arrays, 16);
    if (record.scratchBlock == nullptr)
        return false;
    auto* words = static_cast<uint32_t*>(record.scratchBlock);
    record.scratch.colors = words;
    record.scratch.sizes = reinterpret_cast<float*>(words + count);
    record.scratch.sheet = withSheet ? reinterpret_cast<float*>(words + 2 * size_t(count)) : nullptr;
    return true;
}

// Splits a quad into triangles 0-1-2 and 0-2-3 of its own four vertices; quad 1 gives 4, 5, 6, 4,
// 6, 7. Sixteen bits suffice up to 16384 quads, where the last index is 4 x 16383 + 3 = 65535, and
// the caller caps the count there.
void WriteQuadIndices(uint16_t* indices, int32_t indexCount)
{
    const uint32_t quads = uint32_t(indexCount) / 6;
    for (uint32_t q = 0; q < quads; ++q)
    {
        const uint16_t first = uint16_t(4 * q);
        uint16_t* out = indices + 6 * size_t(q);
        out[0] = first;
        out[1] = uint16_t(first + 1);
        out[2] = uint16_t(first + 2);
        out[3] = first;
        out[4] = uint16_t(first + 2);
        out[5] = uint16_t(first + 3);
    }
}

// Lets a repeated request for one view reuse its chunk. The matrices are compared byte for byte,
// so even the slightest camera move means new geometry, as does a chunk handle that is no longer
// valid.
bool SameView(const ParticleRendererGeometry& geometry, const DynamicVBO& vbo, const ParticleViewForGeometry& view)
{
    return vbo.IsChunkHandleValid(geometry.chunk) && geometry.cullingMask == view.cullingMask &&
           std::memcmp(geometry.worldToClip.GetPtr(), view.worldToClip.GetPtr(), sizeof(float) * 16) == 0;
}

bool HasUsableFirstMesh(const ParticleSystemRenderer& renderer)
{
    const Mesh* first = renderer.GetCachedMesh(0);
    return first != nullptr && first->GetVertexCount() > 0;
}

// The record of one renderer's billboards or mesh copies, or null when it draws nothing for
// this view.
ParticleGeometryJobRecord* QueueRenderer(ParticleSystemRenderer& renderer, const ParticleViewForGeometry& view)
{
    ParticleRendererGeometry& geometry = renderer.GetGeometry();
    ParticleSystem* system = renderer.GetParticleSystem();
    const size_t live = system != nullptr ? system->GetParticleCount() : 0;
    // Past this many particles the vertex bytes would not fit the chunk's offsets.
    const uint32_t count = uint32_t(std::min<size_t>(live, UINT32_MAX / kBytesPerParticle));
    // Written before the early returns, so that no old plan stays behind: drawing skips a particle
    // count of zero and, in mesh mode, a planMeshCount of zero. SameView compares the matrix and
    // mask on the next request.
    geometry.particleCount = count;
    geometry.worldToClip = view.worldToClip;
    geometry.cullingMask = view.cullingMask;
    geometry.planMeshCount = 0;
    geometry.plan = MeshParticleBatchPlan{};
    const ParticleRendererSettings& settings = renderer.GetSettings();
    const bool meshMode = settings.RenderMode() == kParticleRenderMesh;
    if ((meshMode && !HasUsableFirstMesh(renderer)) || count == 0)
        return nullptr;
    ParticleGeometryJobRecord* record = NewGeometryJobRecord();
    if (record == nullptr)
        return nullptr;
    if (!AllocateScratch(*record, count, system->GetUVModule().enabled))
    {
        FreeGeometryJobRecord(record);
        return nullptr;
    }
    record->particleCount = count;
    // From here on the record owns a reference that FreeGeometryJobRecord has to give back. The
    // flag also tells ParticleGeometryJob that this is a renderer's record and not the index
    // job's.
    record->shared = system->AcquireSharedState();
    record->holdsStorage = true;
    PrepareParticleRenderParams(settings, *system, view.view, record->params);
    record->settings = settings;
    geometry.simulationToWorld = record->params.simulationToWorld;
    if (meshMode)
    {
        BuildMeshParticleBatchPlan(renderer, record->plan, system->GetParticles());
        if (record->plan.meshCount == 0 || record->plan.TotalVertices() == 0)
        {
            FreeGeometryJobRecord(record);
            return nullptr;
        }
        geometry.planMeshCount = record->plan.meshCount;
        // Drawing gets its own copy because the job frees the record, and the plan in it, once it
        // has run, which may be before the draw.
        geometry.plan = CopyMeshParticlePlanForDrawing(record->plan);
    }
    return record;
}

// The instructions of one scheduling call and the renderers they fill.
struct GeometryJobBatch
{
    dynamic_array<GeometryJobDesc> instructions{kMemTempAlloc};
    dynamic_array<ParticleSystemRenderer*> renderers{kMemTempAlloc};
    uint32_t fence = 0;
    // Bytes queued so far, handed out as the next renderer's offset. The offsets hold only while
    // instructions are added in the order in which these totals grow.
    uint32_t vertexBytes = 0;
    uint32_t indexBytes = 0;

    void Add(ParticleGeometryJobRecord& record, int32_t stride, int32_t vertices, int32_t indices)
    {
        GeometryJobDesc instruction{};
        instruction.fence = fence;
        // The instruction's only link to its record. ParticleGeometryJob casts its data pointer
        // straight to the record, so output has to remain the first member, and the record must
        // stay in place until the job runs.
        instruction.output = &record.output;
        instruction.vertexStride = stride;
        instruction.vertexCount = vertices;
        instruction.indexCount = indices;
        instructions.push_back(instruction);
    }
    // Schedules the jobs in one chunk, gives every renderer that chunk and ends the fence.
    void Schedule(GfxDevice& device, int32_t topology)
    {
        if (!instructions.empty())
        {
            DynamicVBOChunkHandle chunk;
            device.ScheduleDynamicVBOGeometryJobs(&ParticleGeometryJob, instructions.data(),
                                                  int32_t(instructions.size()), topology, chunk);
            for (ParticleSystemRenderer* renderer : renderers)
                renderer->GetGeometry().chunk = chunk;
        }
        // Ended even without instructions, because the caller allocates both fences before it
        // knows whether a batch gets any work.
        device.EndGeometryJob(fence);
    }
};

// With 520 bytes used and a stride of 64, (520 + 63) / 64 is 9 and the next range starts at 576. A
// stride of zero returns the offset unchanged instead of dividing by it.
uint32_t RoundUpToStride(uint32_t offset, uint32_t stride)
{
    return stride == 0 ? offset : (offset + stride - 1) / stride * stride;
}

void AddMeshJob(GeometryJobBatch& meshes, ParticleSystemRenderer& renderer, ParticleGeometryJobRecord& record)
{
    const MeshParticleBatchPlan& plan = record.plan;
    ParticleRendererGeometry& geometry = renderer.GetGeometry();
    // Mesh plans can differ in stride, so a range first moves up to a whole multiple of its own.
    meshes.vertexBytes = RoundUpToStride(meshes.vertexBytes, plan.vertexStride);
    meshes.Add(record, plan.vertexStride, plan.TotalVertices(), plan.TotalIndices());
    meshes.renderers.push_back(&renderer);
    geometry.vertexByteOffset = meshes.vertexBytes;
    geometry.indexByteOffset = meshes.indexBytes;
    meshes.vertexBytes += uint32_t(plan.vertexStride) * uint32_t(plan.TotalVertices());
    meshes.indexBytes += 2u * uint32_t(plan.TotalIndices());
}

// Billboards share one stride, so their ranges follow without gaps: 3 particles take 12 vertices
// and 624 bytes. They ask for no indices, since a single shared list at index byte 0 serves them.
void AddBillboardJob(GeometryJobBatch& billboards, ParticleSystemRenderer& renderer, ParticleGeometryJobRecord& record)
{
    billboards.Add(record, int32_t(kParticleVertexStride), int32_t(4 * record.particleCount), 0);
    billboards.renderers.push_back(&renderer);
    renderer.GetGeometry().vertexByteOffset = billboards.vertexBytes;
    renderer.GetGeometry().indexByteOffset = 0;
    billboards.vertexBytes += kBytesPerParticle * record.particleCount;
}

void DrawMeshParticleRenderer(GfxDevice& device, DynamicVBO& vbo, ParticleSystemRenderer& renderer,
                              const VertexInputBindings& bindings)
{
    const ParticleRendererGeometry& geometry = renderer.GetGeometry();
    const MeshParticleBatchPlan& plan = geometry.plan;
    if (geometry.particleCount == 0 || geometry.planMeshCount == 0 || plan.batchCount == 0)
        return;
    // Holds one range per batch, so batchCount must not exceed kMaxMeshParticleBatches.
    DynamicVBODrawRange ranges[kMaxMeshParticleBatches];
    int32_t rangeCount = 0;
    for (int b = 0; b < plan.batchCount; ++b)
    {
        const int32_t vertices = plan.batchVertexEnd[b] - plan.BatchVertexStart(b);
        const int32_t indices = plan.batchIndexEnd[b] - plan.BatchIndexStart(b);
        if (vertices == 0 || indices == 0)
            continue;
        ranges[rangeCount++] = DynamicVBODrawRange{
            plan.vertexStride, geometry.vertexByteOffset + uint32_t(plan.vertexStride) * uint32_t(plan.BatchVertexStart(b)),
            uint32_t(vertices), geometry.indexByteOffset + 2u * uint32_t(plan.BatchIndexStart(b)), uint32_t(indices)};
    }
    if (rangeCount == 0)
        return;
    device.SetWorldMatrixAndType(geometry.simulationToWorld, 0);
    if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
        device.SetShaderPropertiesShared(*properties);
    VertexDeclaration* declaration =
        plan.vertexFormat != nullptr ? plan.vertexFormat->GetVertexDeclaration(bindings.usedChannels, nullptr) : nullptr;
    vbo.DrawChunk(geometry.chunk, bindings, plan.channelMask, declaration, ranges, rangeCount);
}
// The frame step comes first: it may reorder the particles, completes the params and fills the
// scratch arrays, which the generators then read. A plan without meshes marks billboards; mesh
// copies are skipped when there is no index buffer for them.
void GenerateRecordGeometry(ParticleGeometryJobRecord& record)
{
    ParticleSystemParticles& particles = *record.shared.particles;
    PrepareParticleGeometryFrame(record.shared, record.scratch, particles, record.params, record.settings);
    // The main thread reserved room for the count it saw; the particles cannot have changed since.
    if (particles.Count() != record.particleCount)
        return;
    GeometryJobOutput& output = record.output;
    if (record.plan.meshCount == 0)
        GenerateParticleBillboards(record.params, record.settings, particles, record.scratch,
                                   static_cast<ParticleBillboardVertex*>(output.vertices));
    else if (output.indices != nullptr)
        GenerateMeshParticles(record.plan, record.params, record.settings, particles, record.scratch,
                              static_cast<uint8_t*>(output.vertices), output.indices);
}
}  // namespace

// Frees the record on every path, even when the buffers are null, so the scheduling code must not
// touch a record once its job is scheduled.
void ParticleGeometryJob(void* data)
{
    auto* record = static_cast<ParticleGeometryJobRecord*>(data);
    GeometryJobOutput& output = record->output;
    if (!record->holdsStorage && output.indices != nullptr)
        WriteQuadIndices(output.indices, output.indexBytesOrCount);
    else if (output.vertices != nullptr && record->holdsStorage)
        GenerateRecordGeometry(*record);
    FreeGeometryJobRecord(record);
}

void PrepareParticleRenderersForView(BaseRenderer* const* renderers, size_t count, const ParticleViewForGeometry& view)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count == 0)
        return;
    DynamicVBO* vbo = device->GetDynamicVBO();
    if (vbo == nullptr)
        return;
    GeometryJobBatch meshes;
    GeometryJobBatch billboards;
    meshes.instructions.reserve(count);
    meshes.renderers.reserve(count);
    billboards.instructions.reserve(count + 1);
    billboards.renderers.reserve(count);
    meshes.fence = device->AllocateGeometryJobFence();
    billboards.fence = device->AllocateGeometryJobFence();
    uint32_t largest = 0;
    for (size_t i = 0; i < count; ++i)
    {
        auto& renderer = *static_cast<ParticleSystemRenderer*>(renderers[i]);
        if (SameView(renderer.GetGeometry(), *vbo, view))
            continue;
        ParticleGeometryJobRecord* record = QueueRenderer(renderer, view);
        if (record == nullptr)
            continue;
        if (record->plan.meshCount != 0)
            AddMeshJob(meshes, renderer, *record);
        else
        {
            AddBillboardJob(billboards, renderer, *record);
            largest = std::max(largest, record->particleCount);
        }
    }
    const bool nativeQuads = GetGraphicsCaps().hasNativeQuads;
    // One list is enough because the ranges index from their own first vertex; it covers the
    // largest renderer only. 100 particles ask for 600 indices, 20000 are capped at 16384 quads or
    // 98304. Added last and without vertices, this job shifts no renderer's offset.
    if (!billboards.renderers.empty() && !nativeQuads)
        if (ParticleGeometryJobRecord* indexJob = NewGeometryJobRecord())
            billboards.Add(*indexJob, 1, 0, int32_t(std::min(largest, kMaxParticleQuadsPerChunk) * 6));
    const bool scheduled = !meshes.instructions.empty() || !billboards.instructions.empty();
    meshes.Schedule(*device, kTriangleTopology);
    billboards.Schedule(*device, nativeQuads ? kQuadTopology : kTriangleTopology);
    // Inserted after both batches are scheduled, so the fence comes behind the jobs of this call.
    if (scheduled)
        if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
            manager->SetRenderFence(device->InsertCPUFence());
}

void PrepareParticleRenderersForCamera(BaseRenderer* const* renderers, size_t count, Camera& camera)
{
    ParticleViewForGeometry view;
    // The far plane's width serves as the viewport width; PrepareParticleRenderParams divides it
    // by the far distance to get the width per unit of depth.
    view.view = GetParticleCameraView(camera, camera.GetFarPlaneWorldWidth());
    view.worldToClip = camera.GetWorldToClipMatrix();
    view.cullingMask = camera.GetCullingMask();
    PrepareParticleRenderersForView(renderers, count, view);
}

// Mesh renderers are drawn one by one, since format, matrix and ranges are their own; billboards
// are gathered into a single draw.
void DrawParticleRenderers(BaseRenderer* const* renderers, size_t count, const VertexInputBindings& bindings)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count == 0)
        return;
    DynamicVBO* vbo = device->GetDynamicVBO();
    if (vbo == nullptr)
        return;
    for (size_t i = 0; i < count; ++i)
    {
        auto& renderer = *static_cast<ParticleSystemRenderer*>(renderers[i]);
        if (renderer.GetSettings().RenderMode() == kParticleRenderMesh)
            DrawMeshParticleRenderer(*device, *vbo, renderer, bindings);
    }
    dynamic_array<DynamicVBODrawRange> ranges(kMemTempAlloc);
    ranges.reserve(2 * count);
    const DynamicVBOChunkHandle* chunk = nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        auto& renderer = *static_cast<ParticleSystemRenderer*>(renderers[i]);
        const ParticleRendererGeometry& geometry = renderer.GetGeometry();
        if (renderer.GetSettings().RenderMode() == kParticleRenderMesh || geometry.particleCount == 0)
            continue;
        // That single draw reads one chunk, so the billboard renderers passed here must have been
        // prepared together.
        if (chunk == nullptr)
            chunk = &geometry.chunk;
        if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
            device->SetShaderPropertiesShared(*properties);
        // Splits at the reach of the 16-bit index list. 20000 particles give ranges of 16384 and
        // 3616 quads, the second 16384 x 208 = 3407872 bytes further on; both start again at index
        // 0.
        for (uint32_t first = 0; first < geometry.particleCount; first += kMaxParticleQuadsPerChunk)
        {
            const uint32_t quads = std::min(kMaxParticleQuadsPerChunk, geometry.particleCount - first);
            ranges.push_back(DynamicVBODrawRange{kParticleVertexStride, geometry.vertexByteOffset + first * kBytesPerParticle,
                                                 4 * quads, 0, 6 * quads});
        }
    }
    if (chunk == nullptr || ranges.empty())
        return;
    device->SetWorldMatrixAndType(Matrix4x4f(), 0);
    vbo->DrawChunk(*chunk, bindings, kParticleVertexChannels, ParticleDeclaration(bindings), ranges.data(),
                   int32_t(ranges.size()));
}
