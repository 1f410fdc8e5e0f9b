#include "Runtime/ParticleSystems/Rendering/MeshParticleWriters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
constexpr float kMinMeshAxisLength = 1e-5f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

enum class MeshColorSource
{
    White,
    Bytes,
    Floats,
};

// Where one mesh's channels are read; absent channels read as the writers' defaults.
struct MeshSource
{
    StrideIterator<Vector3f> positions;
    StrideIterator<Vector3f> normals;
    StrideIterator<Vector4f> tangents;
    StrideIterator<uint8_t> colors;
    MeshColorSource colorSource = MeshColorSource::White;
    StrideIterator<uint8_t> texCoords[kMaxParticleMeshTexCoords];
    uint8_t texCoordDimensions[kMaxParticleMeshTexCoords] = {};
    bool hasNormals = false;
    bool hasTangents = false;
};

bool IsFloatChannel(const VertexData& data, int channel, uint8_t dimension)
{
    return data.HasChannel(channel) && data.GetChannel(channel).format == kVertexFormatFloat &&
           data.GetChannel(channel).dimension == dimension;
}

MeshSource SourceOf(const MeshParticleMeshRecord& mesh)
{
    MeshSource source;
    const VertexData& data = mesh.data->m_VertexData;
    source.positions = data.GetVector3ChannelIterator(kVertexChannelPosition, 0);
    source.hasNormals = IsFloatChannel(data, kVertexChannelNormal, 3);
    source.normals = data.GetVector3ChannelIterator(kVertexChannelNormal, 0);
    source.hasTangents = IsFloatChannel(data, kVertexChannelTangent, 4);
    source.tangents = data.GetVector4ChannelIterator(kVertexChannelTangent, 0);
    source.colors = data.GetChannelIterator(kVertexChannelColor, 0);
    if (data.HasChannel(kVertexChannelColor))
    {
        const ChannelInfo& color = data.GetChannel(kVertexChannelColor);
        if (color.format == kVertexFormatColor)
            source.colorSource = MeshColorSource::Bytes;
        else if (color.format == kVertexFormatFloat && color.dimension == 4)
            source.colorSource = MeshColorSource::Floats;
    }
    for (int set = 0; set < kMaxParticleMeshTexCoords; ++set)
    {
        source.texCoordDimensions[set] = mesh.texCoordDimensions[set];
        source.texCoords[set] = data.GetChannelIterator(kVertexChannelTexCoord0 + set, 0);
    }
    return source;
}

uint32_t MeshColor(const MeshSource& source, int32_t v)
{
    switch (source.colorSource)
    {
    case MeshColorSource::Bytes:
    {
        uint32_t packed;
        std::memcpy(&packed, &source.colors[v], sizeof(packed));
        return packed;
    }
    case MeshColorSource::Floats:
    {
        float c[4];
        std::memcpy(c, &source.colors[v], sizeof(c));
        return uint32_t(ConvertColorChannelToByte(c[0])) | uint32_t(ConvertColorChannelToByte(c[1])) << 8 | uint32_t(ConvertColorChannelToByte(c[2])) << 16 |
               uint32_t(ConvertColorChannelToByte(c[3])) << 24;
    }
    default:
        return kOpaqueWhite;
    }
}

// The sheet frame of one particle: the tile's scale and offset, and the blend to the next frame.
struct SheetMapping
{
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    float blend = 0.0f;
};

SheetMapping SheetMappingOf(const ParticleRenderParams& params, float sheetPosition)
{
    const float f = sheetPosition * params.frameCount;
    const uint32_t frame = uint32_t(f);
    const uint32_t tilesX = params.tilesX != 0 ? params.tilesX : 1;
    SheetMapping mapping;
    mapping.blend = f - float(frame);
    mapping.offsetU = float(frame % tilesX) * params.inverseTilesX;
    mapping.offsetV = 1.0f - params.inverseTilesY - float(frame / tilesX) * params.inverseTilesY;
    return mapping;
}

// Output vertices start at multiples of their stride, which is whole floats, in 16-byte aligned
// chunk memory: every channel of them is float aligned.

// One particle's output layout: the byte offsets and dimensions of its texture channels.
struct TexCoordLayout
{
    int count = 0;
    uint8_t offsets[kMaxParticleMeshTexCoords] = {};
    uint8_t dimensions[kMaxParticleMeshTexCoords] = {};
};

// The texture channels of one mesh vertex as the output holds them, before any sheet frame.
void WriteTexCoords(const MeshSource& source, const TexCoordLayout& layout, int32_t v, uint8_t* out)
{
    for (int set = 0; set < layout.count; ++set)
    {
        float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const uint8_t sourceDimension = source.texCoordDimensions[set];
        // The stored channel need not be float aligned.
        const uint8_t* stored = &source.texCoords[set][v];
        for (int c = 0; c < sourceDimension; ++c)
            std::memcpy(&value[c], stored + sizeof(float) * size_t(c), sizeof(float));
        float* channel = reinterpret_cast<float*>(out + layout.offsets[set]);
        for (int c = 0; c < layout.dimensions[set]; ++c)
            channel[c] = value[c];
    }
}

// Moves texture channels already in the output onto the particle's sheet frame.
void ApplySheetFrame(const MeshSource& source, const TexCoordLayout& layout, const ParticleRenderParams& params,
                     const SheetMapping& sheet, uint8_t* out)
{
    for (int set = 0; set < layout.count; ++set)
    {
        const uint8_t sourceDimension = source.texCoordDimensions[set];
        if (sourceDimension == 0)
            continue;
        float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float* channel = reinterpret_cast<float*>(out + layout.offsets[set]);
        for (int c = 0; c < layout.dimensions[set]; ++c)
            value[c] = channel[c];
        value[0] = value[0] * params.inverseTilesX + sheet.offsetU;
        value[1] = value[1] * params.inverseTilesY + sheet.offsetV;
        value[2] = sourceDimension >= 3 ? sheet.blend : 0.0f;
        value[3] = 0.0f;
        for (int c = 0; c < layout.dimensions[set]; ++c)
            channel[c] = value[c];
    }
}

// The part of a copy's vertices that is the same for every particle: the texture channels and
// the unmodulated mesh colours, in the output layout. Every copy starts as a plain copy of it,
// so the per-vertex work left is the transforms and the colour modulation. Empty when the
// memory cannot be had.
dynamic_array<uint8_t> BuildCopyTemplate(const MeshSource& source, int32_t vertexCount, const TexCoordLayout& layout,
                                         uint16_t stride, const VertexChannelLayout& channels, bool withTangents)
{
    dynamic_array<uint8_t> block(kMemTempAlloc);
    const size_t bytes = size_t(std::max(vertexCount, 0)) * stride;
    block.resize(bytes);
    if (block.size() != bytes)
    {
        block.clear();
        return block;
    }
    const uint8_t colorOffset = channels.channels[kVertexChannelColor].offset;
    const uint8_t tangentOffset = channels.channels[kVertexChannelTangent].offset;
    uint8_t* out = block.data();
    for (int32_t v = 0; v < vertexCount; ++v, out += stride)
    {
        WriteTexCoords(source, layout, v, out);
        const uint32_t color = MeshColor(source, v);
        std::memcpy(out + colorOffset, &color, sizeof(color));
        if (withTangents && source.hasTangents)
        {
            const float w = source.tangents.Load(v).w;
            std::memcpy(out + tangentOffset + 3 * sizeof(float), &w, sizeof(w));
        }
    }
    return block;
}


// What stays the same for every vertex of one particle's copy.
struct ParticleCopy
{
    Matrix4x4f scaled;
    Matrix4x4f rotation;
    Vector3f pivot;
    uint32_t color;
    SheetMapping sheet;
};

// Channel walks as plain bytes and a stride held in locals: the output's stores cannot alias them.
struct ChannelBytes
{
    const uint8_t* data;
    size_t stride;

    template <class T>
    explicit ChannelBytes(const StrideIterator<T>& channel)
        : data(static_cast<const uint8_t*>(channel.GetPointer())), stride(size_t(channel.GetStride()))
    {
    }
};

// The particle's positions, M * (p + pivot), and with kNormals its normals through the rotation;
// the same order of operations as MultiplyPoint3 and MultiplyVector3.
template <bool kNormals>
void TransformCopyVertices(const MeshSource& source, int32_t vertexCount, const ParticleCopy& copy, uint16_t stride,
                           uint8_t normalOffset, uint8_t* out)
{
    const MathLanes::Float4Columns scaled = MathLanes::LoadColumns(copy.scaled.GetPtr());
    const MathLanes::Float4Columns rotation = MathLanes::LoadColumns(copy.rotation.GetPtr());
    const Vector3f pivot = copy.pivot;
    const ChannelBytes positions(source.positions);
    const ChannelBytes normals(source.normals);
    for (int32_t v = 0; v < vertexCount; ++v, out += stride)
    {
        float p[3];
        MathLanes::ReadFloat3(positions.data + size_t(v) * positions.stride, p);
        MathLanes::StoreFloat3(reinterpret_cast<float*>(out),
                               MathLanes::TransformPoint(scaled, p[0] + pivot.x, p[1] + pivot.y, p[2] + pivot.z));
        if (kNormals)
        {
            float n[3];
            MathLanes::ReadFloat3(normals.data + size_t(v) * normals.stride, n);
            MathLanes::StoreFloat3(reinterpret_cast<float*>(out + normalOffset),
                                   MathLanes::TransformDirection(rotation, n[0], n[1], n[2]));
        }
    }
}

// Directions through the matrix's upper 3x3, as MultiplyVector3 does.
void TurnCopyDirections(const StrideIterator<Vector3f>& directions, int32_t vertexCount, const Matrix4x4f& matrix,
                        uint16_t stride, uint8_t* out)
{
    const MathLanes::Float4Columns m = MathLanes::LoadColumns(matrix.GetPtr());
    const ChannelBytes source(directions);
    for (int32_t v = 0; v < vertexCount; ++v, out += stride)
    {
        float d[3];
        MathLanes::ReadFloat3(source.data + size_t(v) * source.stride, d);
        MathLanes::StoreFloat3(reinterpret_cast<float*>(out), MathLanes::TransformDirection(m, d[0], d[1], d[2]));
    }
}

void ColorCopy(bool meshColors, uint32_t particleColor, int32_t vertexCount, uint16_t stride, uint8_t* out)
{
    // Without mesh colours every vertex of the copy has the particle's colour.
    const uint32_t whiteColor = ModulateParticleColor(particleColor, kOpaqueWhite);
    for (int32_t v = 0; v < vertexCount; ++v, out += stride)
    {
        uint32_t* color = reinterpret_cast<uint32_t*>(out);
        *color = meshColors ? ModulateParticleColor(particleColor, *color) : whiteColor;
    }
}

// One writer per (sheet, normal/tangent mask), so that no vertex tests which channels it has.
// The copy starts as the mesh's template; each channel that depends on the particle is then
// written in its own pass over the copy, which stays in the cache between passes.
template <bool kSheet, int32_t kMask>
uint8_t* WriteMeshCopy(const MeshSource& source, const uint8_t* copyTemplate, int32_t vertexCount,
                       const ParticleCopy& copy, const TexCoordLayout& layout, const ParticleRenderParams& params,
                       uint16_t stride, const VertexChannelLayout& channels, uint8_t* out)
{
    constexpr bool kNormals = kMask != kMeshNormalTangentNone;
    constexpr bool kTangents = kMask == kMeshNormalTangentBoth;
    std::memcpy(out, copyTemplate, size_t(vertexCount) * stride);
    // Absent normals and tangents stay as the template's zeros.
    const uint8_t normalOffset = channels.channels[kVertexChannelNormal].offset;
    if (kNormals && source.hasNormals)
        TransformCopyVertices<true>(source, vertexCount, copy, stride, normalOffset, out);
    else
        TransformCopyVertices<false>(source, vertexCount, copy, stride, normalOffset, out);
    ColorCopy(source.colorSource != MeshColorSource::White, copy.color, vertexCount, stride,
              out + channels.channels[kVertexChannelColor].offset);
    if (kSheet)
    {
        uint8_t* vertex = out;
        for (int32_t v = 0; v < vertexCount; ++v, vertex += stride)
            ApplySheetFrame(source, layout, params, copy.sheet, vertex);
    }
    if (kTangents && source.hasTangents)
    {
        // The tangent's w rides in the template; its direction turns with the particle.
        const StrideIterator<Vector3f> directions(source.tangents.GetPointer(), source.tangents.GetStride());
        TurnCopyDirections(directions, vertexCount, copy.rotation, stride, out + channels.channels[kVertexChannelTangent].offset);
    }
    return out + size_t(vertexCount) * stride;
}

using MeshCopyWriter = uint8_t* (*)(const MeshSource&, const uint8_t*, int32_t, const ParticleCopy&,
                                    const TexCoordLayout&, const ParticleRenderParams&, uint16_t,
                                    const VertexChannelLayout&, uint8_t*);

template <bool kSheet>
MeshCopyWriter WriterForMask(int32_t mask)
{
    switch (mask)
    {
    case kMeshNormalTangentBoth: return &WriteMeshCopy<kSheet, kMeshNormalTangentBoth>;
    case kMeshNormalTangentNormals: return &WriteMeshCopy<kSheet, kMeshNormalTangentNormals>;
    case kMeshNormalTangentNone: return &WriteMeshCopy<kSheet, kMeshNormalTangentNone>;
    default: return nullptr;
    }
}

Quaternionf ParticleRotation(const ParticleSystemParticles& particles, size_t i)
{
    if (particles.Has3DRotation())
        return EulerToQuaternionWithOrder(Vector3f(particles.rotationX[i], particles.rotationY[i], particles.rotation[i]),
                                          RotationOrder::ZXY);
    Vector3f axis(0.0f, 1.0f, 0.0f);
    if (particles.HasAxisOfRotation())
    {
        const float length = Magnitude(particles.axisOfRotation[i]);
        if (length > kMinMeshAxisLength)
            axis = particles.axisOfRotation[i] / length;
    }
    const float half = particles.rotation[i] * 0.5f;
    const float s = std::sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

ParticleCopy CopyOf(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                    const ParticleSystemParticles& particles, const ParticleRenderScratch& scratch, size_t i)
{
    ParticleCopy copy;
    const float size = scratch.sizes[i];
    copy.pivot = Vector3f(settings.pivot.x * size, -settings.pivot.z * size, settings.pivot.y * size);
    const Quaternionf q = ParticleRotation(particles, i);
    const Vector3f& position = particles.position[i];
    copy.rotation.SetTRS(position, q, Vector3f(1.0f, 1.0f, 1.0f));
    copy.scaled.SetTRS(position, q, params.particleScale * size);
    copy.color = scratch.colors[i];
    if (params.HasSheet() && scratch.sheet != nullptr)
        copy.sheet = SheetMappingOf(params, scratch.sheet[i]);
    return copy;
}

TexCoordLayout TexCoordLayoutOf(const MeshParticleBatchPlan& plan)
{
    TexCoordLayout layout;
    layout.count = std::min<int>(plan.texCoordChannelCount, kMaxParticleMeshTexCoords);
    for (int set = 0; set < layout.count; ++set)
    {
        const VertexChannelDescriptor& channel = plan.layout.channels[kVertexChannelTexCoord0 + set];
        layout.offsets[set] = channel.offset;
        layout.dimensions[set] = std::min<uint8_t>(channel.dimension, 4);
    }
    return layout;
}

// The running place of the writes inside the plan's batches.
struct BatchCursor
{
    int batch = 0;
    int32_t vertex = 0;
    int32_t index = 0;
};

// Leaves the rest of the cursor's batch as zero vertices and degenerate triangles and moves on
// to the next batch.
void CloseBatch(const MeshParticleBatchPlan& plan, BatchCursor& cursor, uint8_t* vertices, uint16_t* indices)
{
    const int32_t vertexEnd = plan.batchVertexEnd[cursor.batch];
    const int32_t indexEnd = plan.batchIndexEnd[cursor.batch];
    std::memset(vertices + size_t(cursor.vertex) * plan.vertexStride, 0,
                size_t(vertexEnd - cursor.vertex) * plan.vertexStride);
    std::fill(indices + cursor.index, indices + indexEnd, uint16_t(0));
    cursor.vertex = vertexEnd;
    cursor.index = indexEnd;
    ++cursor.batch;
}

// Moves the cursor to the first batch from its own on with room for the copy; false when none
// has room.
bool FindRoom(const MeshParticleBatchPlan& plan, const MeshParticleMeshRecord& mesh, BatchCursor& cursor,
              uint8_t* vertices, uint16_t* indices)
{
    while (cursor.batch < plan.batchCount)
    {
        if (cursor.vertex + mesh.vertexCount <= plan.batchVertexEnd[cursor.batch] &&
            cursor.index + mesh.indexCount <= plan.batchIndexEnd[cursor.batch])
            return true;
        CloseBatch(plan, cursor, vertices, indices);
    }
    return false;
}

void WriteCopyIndices(const MeshParticleMeshRecord& mesh, uint16_t base, uint16_t* out)
{
    for (int32_t k = 0; k < mesh.indexCount; ++k)
        out[k] = uint16_t(mesh.indices[k] + base);
}
}  // namespace

void GenerateMeshParticles(const MeshParticleBatchPlan& plan, const ParticleRenderParams& params,
                           const ParticleRendererSettings& settings, const ParticleSystemParticles& particles,
                           const ParticleRenderScratch& scratch, uint8_t* vertices, uint16_t* indices)
{
    if (plan.meshCount == 0 || plan.batchCount == 0)
        return;
    const bool sheet = params.HasSheet() && scratch.sheet != nullptr;
    const MeshCopyWriter writer =
        sheet ? WriterForMask<true>(plan.normalTangentMask) : WriterForMask<false>(plan.normalTangentMask);
    MeshSource sources[kMaxParticleMeshes];
    const TexCoordLayout layout = TexCoordLayoutOf(plan);
    dynamic_array<uint8_t> templates[kMaxParticleMeshes];
    for (int k = 0; k < plan.meshCount; ++k)
    {
        sources[k] = SourceOf(plan.meshes[k]);
        templates[k] = BuildCopyTemplate(sources[k], plan.meshes[k].vertexCount, layout, plan.vertexStride, plan.layout,
                                         plan.normalTangentMask == kMeshNormalTangentBoth);
    }
    BatchCursor cursor;
    const size_t count = particles.Count();
    for (size_t i = 0; i < count; ++i)
    {
        const int k = plan.meshCount == 1 ? 0 : ChooseParticleMesh(particles.randomSeed[i], plan.meshCount);
        if (k < 0)
            continue;
        if (writer == nullptr)
        {
            ErrorString("Invalid normalTangentMask");
            continue;
        }
        const MeshParticleMeshRecord& mesh = plan.meshes[k];
        // A copy whose template could not be allocated stays as the batch's unused room.
        if (templates[k].size() != size_t(std::max(mesh.vertexCount, 0)) * plan.vertexStride)
            continue;
        if (!FindRoom(plan, mesh, cursor, vertices, indices))
            return;
        const ParticleCopy copy = CopyOf(params, settings, particles, scratch, i);
        writer(sources[k], templates[k].data(), mesh.vertexCount, copy, layout, params, plan.vertexStride, plan.layout,
               vertices + size_t(cursor.vertex) * plan.vertexStride);
        WriteCopyIndices(mesh, uint16_t(cursor.vertex - plan.BatchVertexStart(cursor.batch)), indices + cursor.index);
        cursor.vertex += mesh.vertexCount;
        cursor.index += mesh.indexCount;
    }
    // Fewer particles came than planned (or some wrote nothing): the room left stays harmless.
    while (cursor.batch < plan.batchCount)
        CloseBatch(plan, cursor, vertices, indices);
}
