// The four-lane math kernels against plain scalar loops over the same data.
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Math/SkinningKernels.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"

namespace
{
// Each kernel benchmark is paired with a scalar one that builds the same inputs from the same
// helpers, so the items per second of a pair compare directly. Inputs and outputs are allocated
// before the timing loop, which then holds only the arithmetic and a DoNotOptimize on the output
// pointer. The inputs come from fixed formulas, with no random numbers, so runs repeat the same
// work.
constexpr int kVertexCount = 4096;
constexpr int kBoneCount = 64;
// Floats in one vertex: position in 0 to 2, normal in 3 to 5, tangent in 6 to 9, its fourth
// component last.
constexpr int kPNTFloats = 10;

// Matrix i moves by (i, 1, 2), turns by (0.1 * i, 0.2, 0.3) and scales unevenly by (1, 1.5, 2), so
// the matrices differ from one another and none is a plain identity.
std::vector<Matrix4x4f> BenchmarkMatrices(int count)
{
    std::vector<Matrix4x4f> matrices(count);
    for (int i = 0; i < count; ++i)
        matrices[i].SetTRS(Vector3f(float(i), 1, 2), EulerToQuaternionWithOrder(Vector3f(0.1f * i, 0.2f, 0.3f), RotationOrder::ZXY),
                           Vector3f(1, 1.5f, 2));
    return matrices;
}

std::vector<float> BenchmarkVertices()
{
    std::vector<float> vertices(kVertexCount * kPNTFloats);
    // Values run from -2 to 2 in steps of 0.25 and repeat every 17 floats: float 8 is 0, float 16
    // is 2 and float 17 is -2 again. As 17 is no multiple of the 10 floats in a vertex,
    // neighbouring vertices differ. Normals and tangents are not of unit length.
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = float(i % 17) * 0.25f - 2;
    return vertices;
}

std::vector<BoneInfluence> BenchmarkInfluences()
{
    std::vector<BoneInfluence> influences(kVertexCount);
    // The weights add up to 1. The remainder keeps each index within the 64 bones, and the offsets
    // keep a vertex's four bones distinct: vertex 60 takes bones 60, 3, 9 and 25.
    for (int i = 0; i < kVertexCount; ++i)
        influences[i] = BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {i % kBoneCount, (i + 7) % kBoneCount, (i + 13) % kBoneCount, (i + 29) % kBoneCount}};
    return influences;
}

// Writes out while still reading a and b, so out must be neither of them.
void ScalarMultiply(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c) + a.Get(r, 3) * b.Get(3, c);
}
}  // namespace

static void BM_MultiplyMatrixArrayKernel(benchmark::State& state)
{
    const std::vector<Matrix4x4f> a = BenchmarkMatrices(kBoneCount), b = BenchmarkMatrices(kBoneCount);
    std::vector<Matrix4x4f> out(kBoneCount);
    for (auto _ : state)
    {
        MultiplyMatrixArray4x4(a.data(), b.data(), out.data(), kBoneCount);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBoneCount);
}
BENCHMARK(BM_MultiplyMatrixArrayKernel);

static void BM_MultiplyMatrixArrayScalar(benchmark::State& state)
{
    const std::vector<Matrix4x4f> a = BenchmarkMatrices(kBoneCount), b = BenchmarkMatrices(kBoneCount);
    std::vector<Matrix4x4f> out(kBoneCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kBoneCount; ++i)
            ScalarMultiply(a[i], b[i], out[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBoneCount);
}
BENCHMARK(BM_MultiplyMatrixArrayScalar);

static void BM_TransformVerticesPNTKernel(benchmark::State& state)
{
    const std::vector<float> in = BenchmarkVertices();
    std::vector<float> out(in.size());
    // Matrix 1 rather than 0, whose x offset and first angle are zero. It is copied out, as the
    // vector it comes from is a temporary.
    const Matrix4x4f m = BenchmarkMatrices(2)[1];
    // In bytes, where the other sizes here count floats: 10 floats of 4 bytes make 40.
    const int stride = kPNTFloats * 4;
    for (auto _ : state)
    {
        // The end pointer is one past the last float, and the final argument points at the first
        // vertex's tangent, 6 floats in.
        TransformVerticesKernelTable[2][0](in.data(), in.data() + in.size(), nullptr, m, out.data(), stride, in.data() + 6);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_TransformVerticesPNTKernel);

static void BM_TransformVerticesPNTScalar(benchmark::State& state)
{
    const std::vector<float> in = BenchmarkVertices();
    std::vector<float> out(in.size());
    const Matrix4x4f m = BenchmarkMatrices(2)[1];
    for (auto _ : state)
    {
        for (int v = 0; v < kVertexCount; ++v)
        {
            const float* src = &in[v * kPNTFloats];
            float* dst = &out[v * kPNTFloats];
            const Vector3f p = m.MultiplyPoint3(Vector3f(src[0], src[1], src[2]));
            // Directions take MultiplyVector3 where the position takes MultiplyPoint3, and the
            // results are not normalised afterwards.
            const Vector3f n = m.MultiplyVector3(Vector3f(src[3], src[4], src[5]));
            const Vector3f t = m.MultiplyVector3(Vector3f(src[6], src[7], src[8]));
            // The tangent's fourth component is passed through untransformed.
            const float values[kPNTFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, t.z, src[9]};
            std::memcpy(dst, values, sizeof(values));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_TransformVerticesPNTScalar);

static void BM_SkinVertices4BonesPNTKernel(benchmark::State& state)
{
    const std::vector<Matrix4x4f> bones = BenchmarkMatrices(kBoneCount);
    const std::vector<float> in = BenchmarkVertices();
    const std::vector<BoneInfluence> influences = BenchmarkInfluences();
    std::vector<float> out(in.size());
    for (auto _ : state)
    {
        // Reads one influence per vertex, in the same order as the vertices, so the influence
        // array must be as long as the vertex count.
        SkinVertices4BonesPNT(bones.data(), in.data(), in.data() + in.size(), influences.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_SkinVertices4BonesPNTKernel);

static void BM_SkinVertices4BonesPNTScalar(benchmark::State& state)
{
    const std::vector<Matrix4x4f> bones = BenchmarkMatrices(kBoneCount);
    const std::vector<float> in = BenchmarkVertices();
    const std::vector<BoneInfluence> influences = BenchmarkInfluences();
    std::vector<float> out(in.size());
    for (auto _ : state)
    {
        for (int v = 0; v < kVertexCount; ++v)
        {
            // Blends the four bone matrices into one, element by element, then transforms the
            // vertex once. For vertex 0 each element is 0.4 of bone 0's, 0.3 of bone 7's, 0.2 of
            // bone 13's and 0.1 of bone 29's. The blend is rebuilt for every vertex, since its
            // bones change with it.
            Matrix4x4f skin;
            for (int e = 0; e < 16; ++e)
            {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += influences[v].weight[k] * bones[influences[v].boneIndex[k]].m_Data[e];
                skin.m_Data[e] = sum;
            }
            const float* src = &in[v * kPNTFloats];
            const Vector3f p = skin.MultiplyPoint3(Vector3f(src[0], src[1], src[2]));
            const Vector3f n = skin.MultiplyVector3(Vector3f(src[3], src[4], src[5]));
            const Vector3f t = skin.MultiplyVector3(Vector3f(src[6], src[7], src[8]));
            const float values[kPNTFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, t.z, src[9]};
            std::memcpy(&out[v * kPNTFloats], values, sizeof(values));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_SkinVertices4BonesPNTScalar);

BENCHMARK_MAIN();
