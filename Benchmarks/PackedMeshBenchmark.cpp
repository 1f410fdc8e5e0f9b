// Packed vectors and compressed meshes: packing and unpacking a mesh-sized stream, against a
// plain loop that turns 16-bit integers into floats (the least any decoder does per item), and
// decoding a whole compressed mesh of 65535 vertices.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/MeshesRenderers/CompressedMesh.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
// The highest index is 65534, so the indices fit in 16 bits. Three coordinates each make 196,605
// floats per stream.
constexpr uint32_t kVertexCount = 65535;

// A smooth sine between -10 and 10, the same on each call, so packing and unpacking work on equal
// data.
std::vector<float> Coordinates()
{
    std::vector<float> values(size_t(kVertexCount) * 3);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = std::sin(float(i) * 0.01f) * 10.0f;
    return values;
}

void BM_PackFloats16Bits(benchmark::State& state)
{
    const std::vector<float> values = Coordinates();
    for (auto _ : state)
    {
        // A new vector per iteration, so allocating its storage is part of the packing time.
        PackedFloatVector vector;
        // Three floats, 12 bytes, per vertex, stored at 16 bits each.
        vector.PackFloats(values.data(), 3, 12, int32_t(kVertexCount), 16, false);
        benchmark::DoNotOptimize(vector.m_Data.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_PackFloats16Bits);

void BM_UnpackFloats16Bits(benchmark::State& state)
{
    const std::vector<float> values = Coordinates();
    PackedFloatVector vector;
    vector.PackFloats(values.data(), 3, 12, int32_t(kVertexCount), 16, false);
    // Allocated once outside the loop, so unlike packing, unpacking is timed without its output's
    // allocation.
    std::vector<float> out(values.size());
    for (auto _ : state)
    {
        vector.UnpackFloats(out.data(), 3, 12, 0, -1);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_UnpackFloats16Bits);

// The reference: 16-bit integers already in memory, scaled to floats.
void BM_ScaleUInt16ToFloats(benchmark::State& state)
{
    std::vector<uint16_t> quantised(size_t(kVertexCount) * 3);
    // The cast wraps modulo 65536, which spreads the values over the 16-bit range: item 9363 gives
    // 65541, stored as 5.
    for (size_t i = 0; i < quantised.size(); ++i)
        quantised[i] = uint16_t(i * 7);
    std::vector<float> out(quantised.size());
    for (auto _ : state)
    {
        // Maps 0 to -10 and 65535 to 10, the range of Coordinates. The sum is done in double and
        // narrowed once per item.
        for (size_t i = 0; i < quantised.size(); ++i)
            out[i] = float(double(quantised[i]) * (20.0 / 65535.0) - 10.0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(quantised.size()));
}
BENCHMARK(BM_ScaleUInt16ToFloats);

// Returns a mesh the caller must free with DeleteObject. The first call also starts the runtime,
// once per process, and the order matters there: classes are registered before they are
// initialised, and the handler tables are built last.
Mesh* NewMesh()
{
    static const bool started = [] {
        RuntimeInitialize();
        RegisterMeshClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        return true;
    }();
    (void)started;
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(4);
    return mesh;
}

void BM_DecompressMeshLevel2(benchmark::State& state)
{
    Mesh* source = NewMesh();
    const std::vector<float> coordinates = Coordinates();
    std::vector<Vector3f> positions(kVertexCount);
    std::vector<Vector3f> normals(kVertexCount);
    std::vector<float> uvs(size_t(kVertexCount) * 2);
    for (uint32_t v = 0; v < kVertexCount; ++v)
    {
        positions[v] = Vector3f(coordinates[3 * v], coordinates[3 * v + 1], coordinates[3 * v + 2]);
        const float a = float(v) * 0.001f;
        // Unit length for every angle, as 0.36 + 0.64 = 1.
        normals[v] = Vector3f(std::cos(a) * 0.6f, std::sin(a) * 0.6f, 0.8f);
        // Lays the vertices on a grid 256 wide with both coordinates from 0 to 1: vertex 300 gets
        // 44/255 and 1/255.
        uvs[2 * v] = float(v % 256) / 255.0f;
        uvs[2 * v + 1] = float(v / 256) / 255.0f;
    }
    source->SetVertices(positions.data(), kVertexCount);
    source->SetNormals(normals.data(), kVertexCount);
    source->SetUvs(0, uvs.data(), 2, kVertexCount);
    std::vector<int32_t> triangles;
    // Each triangle shares two vertices with the one before, which gives 65533 triangles. The
    // bound on v + 2 keeps the last index at 65534.
    for (uint32_t v = 0; v + 2 < kVertexCount; ++v)
        triangles.insert(triangles.end(), {int32_t(v), int32_t(v + 1), int32_t(v + 2)});
    source->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, 0);
    CompressedMesh record;
    // Compression happens once, before timing; the loop then decodes the same record into the same
    // target again and again.
    record.Compress(*source, GetMeshCompressionSettings(2));
    Mesh* target = NewMesh();
    for (auto _ : state)
        benchmark::DoNotOptimize(record.Decompress(*target));
    // Items are vertices here, but single floats in the benchmarks above, so the rates don't
    // compare directly.
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertexCount);
    DeleteObject(target);
    DeleteObject(source);
}
BENCHMARK(BM_DecompressMeshLevel2)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
