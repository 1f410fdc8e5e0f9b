/*
 * Plans how mesh particles are split into batches and what their output vertices look like.
 * Building first records the usable meshes, holding a reference to their shared data and a private
 * copy of their indices, then walks the particles to place the batch ends, and last derives the
 * vertex layout from what the meshes offer. The plan owns those references and copies until it is
 * released, while a copy made for drawing carries just the numbers.
 */
#include "Runtime/ParticleSystems/Rendering/MeshParticleBatchPlan.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/MeshesRenderers/VertexChannelFormats.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
// 16-bit indices address at most this many vertices of one mesh.
constexpr uint32_t kMaxMeshParticleVertices = 0xFFFF;

bool HasFloatChannel(const VertexData& vertices, int channel, uint8_t dimension)
{
    const ChannelInfo& info = vertices.GetChannel(channel);
    return vertices.HasChannel(channel) && info.format == kVertexFormatFloat && info.dimension == dimension;
}

// A mesh a particle can be drawn with: vertices whose positions are three floats.
bool IsUsableParticleMesh(const Mesh* mesh)
{
    if (mesh == nullptr)
        return false;
    const VertexData& vertices = mesh->GetVertexData();
    return vertices.GetVertexCount() > 0 && vertices.GetVertexCount() <= kMaxMeshParticleVertices &&
           vertices.GetDataPtr() != nullptr && HasFloatChannel(vertices, kVertexChannelPosition, 3);
}

// Returns 0 for a set that is absent or not stored as floats, which the callers take as "not
// there"; wider channels count as 4.
uint8_t TexCoordDimension(const VertexData& vertices, int set)
{
    const int channel = kVertexChannelTexCoord0 + set;
    const ChannelInfo& info = vertices.GetChannel(channel);
    if (!vertices.HasChannel(channel) || info.format != kVertexFormatFloat)
        return 0;
    return std::min<uint8_t>(info.dimension, 4);
}

int32_t NormalTangentMaskOf(const VertexData& vertices)
{
    if (HasFloatChannel(vertices, kVertexChannelTangent, 4))
        return kMeshNormalTangentBoth;
    return HasFloatChannel(vertices, kVertexChannelNormal, 3) ? kMeshNormalTangentNormals : kMeshNormalTangentNone;
}

// The cached triangles whose three corners lie inside the mesh's current vertices, so that a
// mesh edited since the renderer cached them never makes a job read past its data.
int32_t CopyTrianglesInside(const dynamic_array<uint16_t>& cached, int32_t vertexCount, uint16_t* out)
{
    int32_t written = 0;
    // The bound drops an incomplete triangle at the end: of 7 cached indices the first 6 are
    // looked at.
    for (size_t t = 0; t + 2 < cached.size(); t += 3)
    {
        const uint16_t a = cached[t], b = cached[t + 1], c = cached[t + 2];
        // The whole triangle is dropped if one corner is outside, which keeps the written count a
        // multiple of three.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        out[written++] = a;
        out[written++] = b;
        out[written++] = c;
    }
    return written;
}

bool RecordMesh(const ParticleSystemRenderer& renderer, int k, Mesh& mesh, MeshParticleMeshRecord& record)
{
    const dynamic_array<uint16_t>& cached = renderer.GetCachedIndices(k);
    // Two bytes per index, with room for at least one so that an empty cache doesn't ask for zero
    // bytes. The cached size is enough because filtering can only shorten the list.
    auto* indices = static_cast<uint16_t*>(ORVEX_MALLOC(kMemTempJobAlloc, std::max<size_t>(cached.size(), 1) * 2));
    // Fails before the shared data is acquired, so there is no reference to give back.
    if (indices == nullptr)
        return false;
    record.data = mesh.AcquireSharedMeshData();
    const VertexData& vertices = record.data->m_VertexData;
    record.vertexCount = int32_t(vertices.GetVertexCount());
    for (int set = 0; set < kMaxParticleMeshTexCoords; ++set)
        record.texCoordDimensions[set] = TexCoordDimension(vertices, set);
    record.indices = indices;
    record.indexCount = CopyTrianglesInside(cached, record.vertexCount, indices);
    return true;
}

void WalkBatches(const ParticleSystemParticles& particles, MeshParticleBatchPlan& plan)
{
    // The vertex and index counts run on across batches, so the stored ends are totals from the
    // first particle on; batchStart holds the vertex total at which the current batch began.
    int32_t vertices = 0, indices = 0, batchStart = 0;
    const int32_t count = int32_t(std::min<size_t>(particles.Count(), INT32_MAX));
    for (int32_t i = 0; i < count; ++i)
    {
        const int k = plan.meshCount == 1 ? 0 : ChooseParticleMesh(particles.randomSeed[size_t(i)], plan.meshCount);
        // A particle without a mesh adds no vertices or indices but still lies inside its batch's
        // particle span, so code that walks the batch must make the same choice and skip it too.
        if (k < 0)
            continue;
        const MeshParticleMeshRecord& mesh = plan.meshes[k];
        // Were the limit 100 and each mesh 40 vertices, particles 0 and 1 would bring the total to
        // 80, and particle 2 would close the batch because 120 reaches the limit. The batch then
        // ends at particle 2 and vertex 80, and particle 2 is counted in the next one.
        if (vertices + mesh.vertexCount >= batchStart + kMeshParticleBatchVertexLimit)
        {
            plan.batchParticleEnd[plan.batchCount] = i;
            plan.batchVertexEnd[plan.batchCount] = vertices;
            plan.batchIndexEnd[plan.batchCount] = indices;
            batchStart = vertices;
            // With the last slot used, the walk must stop here, since closing another batch would
            // write past the arrays.
            if (++plan.batchCount == kMaxMeshParticleBatches)
            {
                WarningString("Mesh particle system has too many vertices - some particles will be ignored");
                return;
            }
        }
        vertices += mesh.vertexCount;
        indices += mesh.indexCount;
    }
    // Closes the batch still open. With no particles this gives one batch whose ends are all 0.
    plan.batchParticleEnd[plan.batchCount] = count;
    plan.batchVertexEnd[plan.batchCount] = vertices;
    plan.batchIndexEnd[plan.batchCount] = indices;
    ++plan.batchCount;
}

void BuildOutputLayout(MeshParticleBatchPlan& plan, const uint8_t* raisedDimensions)
{
    ChannelFormat formats[kVertexChannelCount];
    std::copy(kDefaultChannelFormats, kDefaultChannelFormats + kVertexChannelCount, formats);
    // Starts from the default formats and only widens them, so the output has room for the widest
    // texture coordinates found among the meshes.
    for (int set = 0; set < kMaxParticleMeshTexCoords; ++set)
        formats[kVertexChannelTexCoord0 + set].dimension =
            std::max(formats[kVertexChannelTexCoord0 + set].dimension, raisedDimensions[set]);
    // Gives one bit per set from bit 3 upward: 2 sets give 32 - 8 = 24, bits 3 and 4, and no sets
    // give 0.
    const uint32_t texCoordBits = (8u << plan.texCoordChannelCount) - 8u;
    plan.channelMask = 5u | uint32_t(plan.normalTangentMask) | texCoordBits;
    plan.layout = VertexChannelLayout{};
    plan.vertexStride = uint16_t(BuildPackedChannelLayout(plan.channelMask, formats, plan.layout.channels));
    MeshVertexFormatManager* manager = GetMeshVertexFormatManager();
    plan.vertexFormat = manager != nullptr ? manager->GetVertexFormat(plan.layout) : nullptr;
}
}  // namespace

float MeshChoiceValue(uint32_t randomSeed)
{
    // Depends on the seed alone, so a particle keeps its mesh as long as its seed stays the same.
    return RandomFloatFromSeed(randomSeed, ParticleRandomOffset::kMeshChoice);
}

int ChooseParticleMesh(uint32_t randomSeed, int meshCount)
{
    if (meshCount <= 1)
        return meshCount == 1 ? 0 : -1;
    const float r = MeshChoiceValue(randomSeed);
    const float count = float(meshCount);
    // Splits 0 to 1 into equal shares. Both ends of a share are included, so a value on a border
    // goes to the lower mesh: with 4 meshes, 0.5 picks mesh 1.
    for (int k = 0; k < meshCount; ++k)
        if (float(k) / count <= r && r <= float(k + 1) / count)
            return k;
    return -1;
}

void BuildMeshParticleBatchPlan(const ParticleSystemRenderer& renderer, MeshParticleBatchPlan& plan,
                                const ParticleSystemParticles& particles)
{
    // Overwrites the pointers without releasing them, so a plan that still holds meshes must be
    // released before it is built again.
    plan = MeshParticleBatchPlan{};
    uint8_t raisedDimensions[kMaxParticleMeshTexCoords] = {};
    for (int k = 0; k < kMaxParticleMeshes; ++k)
    {
        Mesh* mesh = renderer.GetCachedMesh(k);
        // Stops at the first unusable mesh instead of skipping it, so mesh numbers match the
        // renderer's slots; with slot 1 empty, slot 2 isn't used either.
        if (!IsUsableParticleMesh(mesh))
            break;
        MeshParticleMeshRecord& record = plan.meshes[k];
        if (!RecordMesh(renderer, k, *mesh, record))
            break;
        for (int set = 0; set < kMaxParticleMeshTexCoords; ++set)
            if (record.texCoordDimensions[set] != 0)
            {
                raisedDimensions[set] = std::max(raisedDimensions[set], record.texCoordDimensions[set]);
                // Counts up to the highest set in use, so a mesh that has just set 1 still gives
                // 2.
                plan.texCoordChannelCount = std::max<uint16_t>(plan.texCoordChannelCount, uint16_t(set + 1));
            }
        plan.largestVertexCount = std::max(plan.largestVertexCount, record.vertexCount);
        ++plan.meshCount;
    }
    // Without a mesh the plan keeps zero batches, and the steps below, which read the first mesh,
    // are skipped.
    if (plan.meshCount == 0)
        return;
    WalkBatches(particles, plan);
    // The first mesh alone decides on normals and tangents for the whole plan. The layout step
    // reads this mask, so it has to be set before it.
    plan.normalTangentMask = NormalTangentMaskOf(plan.meshes[0].data->m_VertexData);
    BuildOutputLayout(plan, raisedDimensions);
}

void ReleaseMeshParticleBatchPlan(MeshParticleBatchPlan& plan)
{
    for (MeshParticleMeshRecord& mesh : plan.meshes)
    {
        if (mesh.data != nullptr)
            mesh.data->Release(kMemVertexData);
        ORVEX_FREE(kMemTempJobAlloc, mesh.indices);
        // Clearing the pointers keeps a second release from giving up the same reference again.
        mesh.data = nullptr;
        mesh.indices = nullptr;
    }
}

MeshParticleBatchPlan CopyMeshParticlePlanForDrawing(const MeshParticleBatchPlan& plan)
{
    MeshParticleBatchPlan copy = plan;
    // The copy owns nothing, so the original must still be released, and the copy can't be used to
    // reach vertex or index data.
    for (MeshParticleMeshRecord& mesh : copy.meshes)
    {
        mesh.data = nullptr;
        mesh.indices = nullptr;
    }
    return copy;
}
