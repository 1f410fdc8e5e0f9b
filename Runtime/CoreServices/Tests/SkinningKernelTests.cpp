/*
 * Runs the vertex skinning kernels for one, two and four bones and compares them with a blend
 * computed in double. One list of weights feeds both sides: it is converted into the record each
 * kernel reads and is also used to build the reference matrix, so an error in either shows as a
 * difference. Packed kernels are checked first against the reference. The strided entry is then
 * checked against both, with different layouts, in place, and with a bone count it must refuse.
 * Sentinel values and guarded buffers reveal writes outside the skinned attributes.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/SkinningKernels.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"
#include "Runtime/CoreServices/Tests/MathGuardedBuffer.h"

using namespace MathReference;

namespace
{
// The bone indices in the test weights run from 0 to 5, so a smaller palette would be read past
// its end.
constexpr int kPaletteSize = 6;

std::vector<Matrix4x4f> BonePalette()
{
    std::vector<Matrix4x4f> bones(kPaletteSize);
    TestRandom random;
    for (Matrix4x4f& bone : bones)
    {
        // The scale differs from axis to axis. Normals and tangents are still expected to go
        // through the same blended matrix as positions, so a kernel using the inverse transpose
        // for normals would fail.
        bone.SetTRS(Vector3f(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3)),
                    EulerToQuaternionWithOrder(Vector3f(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3)), RotationOrder::ZXY),
                    Vector3f(random.Next(0.5f, 2), random.Next(0.5f, 2), random.Next(0.5f, 2)));
    }
    return bones;
}

// One vertex's bones and weights, whatever the record type.
struct SkinWeights
{
    // Only this many entries of the two arrays count. The rest stay filled but are ignored by the
    // reference.
    int count;
    int bone[4];
    float weight[4];
};

// The blended matrix in double: the sum of weight times bone matrix.
Mat4 ReferenceSkinMatrix(const std::vector<Matrix4x4f>& bones, const SkinWeights& w)
{
    Mat4 s;
    for (int k = 0; k < w.count; ++k)
    {
        const Mat4 b = FromMatrix(bones[w.bone[k]]);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                s.m[r][c] += w.weight[k] * b.m[r][c];
    }
    return s;
}

float SkinFloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float value;
    // Copied instead of read through a cast pointer, as a byte buffer may not be accessed as a
    // float and need not be aligned for one.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// With w = 1 the translation column is added, as positions need. With w = 0 it drops out, as it
// must for directions. The result is not normalised, so a kernel that rescaled normals would be
// caught.
void ExpectSkinnedVec3(const MathGuardedBuffer& out, size_t offset, const Mat4& s, const std::vector<uint8_t>& in,
                       size_t inOffset, double w)
{
    const double x = SkinFloatAt(in, inOffset), y = SkinFloatAt(in, inOffset + 4), z = SkinFloatAt(in, inOffset + 8);
    for (int r = 0; r < 3; ++r)
    {
        const double expected = s.m[r][0] * x + s.m[r][1] * y + s.m[r][2] * z + s.m[r][3] * w;
        EXPECT_NEAR(out.FloatAt(offset + 4 * r), expected, 2e-5) << "row " << r << " at byte " << offset;
    }
}

// Runs one kernel over kCount vertices of the given channel set and checks every output byte.
template <typename Influence, typename Kernel>
void CheckSkinningKernel(Kernel kernel, const std::vector<Influence>& influences, const std::vector<SkinWeights>& weights,
                         bool hasNormal, bool hasTangent)
{
    const std::vector<Matrix4x4f> bones = BonePalette();
    // Gives 12, 24 or 40 bytes. The tangent is always looked up at byte 24 further down, so
    // hasTangent is only meaningful together with hasNormal.
    const size_t vertexBytes = 12 + (hasNormal ? 12 : 0) + (hasTangent ? 16 : 0);
    const size_t count = weights.size();
    std::vector<uint8_t> in(count * vertexBytes);
    TestRandom random{777u};
    // Every channel gets plain random floats, so normals are not of unit length and any hidden
    // normalising changes the result.
    for (size_t i = 0; i < in.size(); i += 4)
    {
        const float value = random.Next(-5, 5);
        std::memcpy(in.data() + i, &value, 4);
    }
    MathGuardedBuffer out(count * vertexBytes);
    // The third argument points just past the last input vertex. The kernel receives no count, so
    // the influences must hold one record for each vertex in that range.
    kernel(bones.data(), in.data(), in.data() + in.size(), influences.data(), out.data());

    for (size_t v = 0; v < count; ++v)
    {
        const Mat4 s = ReferenceSkinMatrix(bones, weights[v]);
        const size_t base = v * vertexBytes;
        ExpectSkinnedVec3(out, base, s, in, base, 1);
        if (hasNormal)
            ExpectSkinnedVec3(out, base + 12, s, in, base + 12, 0);
        if (hasTangent)
        {
            ExpectSkinnedVec3(out, base + 24, s, in, base + 24, 0);
            // The fourth tangent component is compared by its bits, because it must be copied and
            // take no part in the blend.
            EXPECT_EQ(0, std::memcmp(out.data() + base + 36, in.data() + base + 36, 4)) << "tangent w copied";
        }
    }
    // Checked after the values, and catches writes beyond either end of the output.
    EXPECT_TRUE(out.GuardsIntact());
}

// The second vertex names bone 5 twice, which a kernel must simply add up. Cutting the count below
// leaves the other weights as they are, so the first vertex with two bones has a total weight of
// 0.1 + 0.2 = 0.3.
std::vector<SkinWeights> TestWeights(int bonesPerVertex)
{
    // Unnormalised weights and zero weights on purpose: they are used as stored.
    const SkinWeights all[] = {
        {4, {0, 1, 2, 3}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {4, {5, 5, 0, 4}, {0.7f, 0.0f, 0.5f, 0.0f}},
        {4, {3, 2, 1, 0}, {1.0f, 0.0f, 0.0f, 0.0f}},
        {4, {4, 0, 5, 1}, {0.25f, 0.25f, 0.25f, 0.3f}},
        {4, {2, 3, 4, 5}, {0.6f, 0.4f, 0.0f, 0.0f}},
    };
    std::vector<SkinWeights> weights;
    // Taken by value, since the count and weight are changed for this call only.
    for (SkinWeights w : all)
    {
        w.count = bonesPerVertex;
        // The one-bone record is a bare index with no room for a weight, so the kernel applies the
        // matrix in full. The reference has to use 1 to match.
        if (bonesPerVertex == 1)
            w.weight[0] = 1.0f;
        weights.push_back(w);
    }
    return weights;
}
}  // namespace

TEST(SkinningKernels, OneBoneTakesTheBoneMatrix)
{
    const std::vector<SkinWeights> weights = TestWeights(1);
    // Here the influence type is a plain 32-bit integer, one for each vertex.
    std::vector<int32_t> influences;
    for (const SkinWeights& w : weights)
        influences.push_back(w.bone[0]);
    CheckSkinningKernel(SkinVertices1BoneP, influences, weights, false, false);
    CheckSkinningKernel(SkinVertices1BonePN, influences, weights, true, false);
    CheckSkinningKernel(SkinVertices1BonePNT, influences, weights, true, true);
}

TEST(SkinningKernels, TwoBonesBlendTheirMatrices)
{
    const std::vector<SkinWeights> weights = TestWeights(2);
    std::vector<BoneInfluence2> influences;
    for (const SkinWeights& w : weights)
    {
        BoneInfluence2 influence;
        for (int k = 0; k < 2; ++k)
        {
            // Weights are passed on unchanged, so kernel and reference work from the same float
            // values.
            influence.weight[k] = w.weight[k];
            influence.boneIndex[k] = w.bone[k];
        }
        influences.push_back(influence);
    }
    CheckSkinningKernel(SkinVertices2BonesP, influences, weights, false, false);
    CheckSkinningKernel(SkinVertices2BonesPN, influences, weights, true, false);
    CheckSkinningKernel(SkinVertices2BonesPNT, influences, weights, true, true);
}

TEST(SkinningKernels, FourBonesBlendTheirMatrices)
{
    const std::vector<SkinWeights> weights = TestWeights(4);
    std::vector<BoneInfluence> influences;
    for (const SkinWeights& w : weights)
    {
        BoneInfluence influence;
        for (int k = 0; k < 4; ++k)
        {
            influence.weight[k] = w.weight[k];
            influence.boneIndex[k] = w.bone[k];
        }
        influences.push_back(influence);
    }
    CheckSkinningKernel(SkinVertices4BonesP, influences, weights, false, false);
    CheckSkinningKernel(SkinVertices4BonesPN, influences, weights, true, false);
    CheckSkinningKernel(SkinVertices4BonesPNT, influences, weights, true, true);
}

TEST(SkinningKernels, QuarterAndThreeQuarterWeightsMoveTheOrigin)
{
    // The first bone is left as constructed and acts as the identity. The second moves x by 4, so
    // the origin lands at 0.25 * 0 + 0.75 * 4 = 3.
    Matrix4x4f bones[2];
    bones[1].SetTranslate(Vector3f(4, 0, 0));
    const float vertex[10] = {0, 0, 0, 0, 1, 0, 1, 0, 0, -1};  // position, normal, tangent with w -1
    const BoneInfluence2 influence{{0.25f, 0.75f}, {0, 1}};
    float out[10 + 2];
    // Marks the space behind the single vertex, to show whether the kernel writes past its ten
    // floats.
    out[10] = out[11] = 99.0f;
    SkinVertices2BonesPNT(bones, vertex, vertex + 10, &influence, out);
    // The normal and tangent stay put, since directions ignore the translation and 0.25 + 0.75 is
    // 1. All these values are exact in binary, which permits comparison without a tolerance.
    const float expected[10] = {3, 0, 0, 0, 1, 0, 1, 0, 0, -1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(out[10], 99.0f);
}

namespace
{
// The three weight records of one vertex list, built from the same SkinWeights.
struct InfluenceSets
{
    std::vector<int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;
    // The pointer loses its type, so the bone count given to the kernel must be the one used here.
    // Anything other than 1 or 2 selects the four-bone records. The pointer is valid only while
    // this object lives and its vectors are not changed.
    const void* For(int bonesPerVertex) const
    {
        return bonesPerVertex == 1 ? static_cast<const void*>(one.data())
               : bonesPerVertex == 2 ? static_cast<const void*>(two.data())
                                     : static_cast<const void*>(four.data());
    }
};

// Fills all three lists in vertex order, so index v refers to the same vertex in each of them.
InfluenceSets MakeInfluences(const std::vector<SkinWeights>& weights)
{
    InfluenceSets sets;
    for (const SkinWeights& w : weights)
    {
        sets.one.push_back(w.bone[0]);
        BoneInfluence2 two;
        BoneInfluence four;
        for (int k = 0; k < 4; ++k)
        {
            if (k < 2)
            {
                two.weight[k] = w.weight[k];
                two.boneIndex[k] = w.bone[k];
            }
            four.weight[k] = w.weight[k];
            four.boneIndex[k] = w.bone[k];
        }
        sets.two.push_back(two);
        sets.four.push_back(four);
    }
    return sets;
}

using PackedKernel = void (*)(const Matrix4x4f*, const void*, const void*, const void*, void*);
// Wraps a typed kernel so that all of them share one signature and fit in one table. The cast
// happens on the weights pointer inside the call, because calling a function through a pointer of
// another function type would be undefined.
template <typename Influence, void (*Kernel)(const Matrix4x4f*, const void*, const void*, const Influence*, void*)>
void CallKernel(const Matrix4x4f* bones, const void* in, const void* end, const void* weights, void* out)
{
    Kernel(bones, in, end, static_cast<const Influence*>(weights), out);
}
}  // namespace

// The strided entry serves meshes whose stream 0 is not packed; it must give the packed kernels'
// values bit for bit (same arithmetic) and the double-precision blend within 1e-5, for all nine
// layouts, and write nothing but the skinned attributes.
TEST(SkinningKernels, StridedVariantsAgreeWithPackedKernelsAndTheReference)
{
    // The first index follows the bone counts 1, 2 and 4, the second the channel sets: position,
    // then with normal, then with normal and tangent.
    const PackedKernel kPacked[3][3] = {
        {CallKernel<int32_t, SkinVertices1BoneP>, CallKernel<int32_t, SkinVertices1BonePN>,
         CallKernel<int32_t, SkinVertices1BonePNT>},
        {CallKernel<BoneInfluence2, SkinVertices2BonesP>, CallKernel<BoneInfluence2, SkinVertices2BonesPN>,
         CallKernel<BoneInfluence2, SkinVertices2BonesPNT>},
        {CallKernel<BoneInfluence, SkinVertices4BonesP>, CallKernel<BoneInfluence, SkinVertices4BonesPN>,
         CallKernel<BoneInfluence, SkinVertices4BonesPNT>},
    };
    // Must stay in the same order as the table's rows, as both are read with the same index.
    const int kBoneCounts[3] = {1, 2, 4};
    const std::vector<Matrix4x4f> bones = BonePalette();
    for (int b = 0; b < 3; ++b)
        for (int channels = 0; channels < 3; ++channels)
        {
            const int bonesPerVertex = kBoneCounts[b];
            const bool hasNormal = channels >= 1, hasTangent = channels == 2;
            SCOPED_TRACE(testing::Message() << bonesPerVertex << " bones, channel set " << channels);
            const std::vector<SkinWeights> weights = TestWeights(bonesPerVertex);
            const InfluenceSets influences = MakeInfluences(weights);
            const size_t count = weights.size();

            // Packed input, and the same vertices spread with 4 spare bytes after each attribute.
            const size_t packedBytes = 12 + (hasNormal ? 12 : 0) + (hasTangent ? 16 : 0);
            const size_t normalOffset = 16, tangentOffset = hasNormal ? 32 : 16;
            // With all channels the position fills bytes 0 to 11, the normal 16 to 27 and the
            // tangent 32 to 47. Four spare bytes after that give the stride of 52.
            const size_t stride = hasTangent ? 52 : hasNormal ? 32 : 20;
            std::vector<uint8_t> packed(count * packedBytes), spread(count * stride, 0xAB);
            TestRandom random{4242u};
            for (size_t v = 0; v < count; ++v)
            {
                for (size_t i = 0; i < packedBytes; i += 4)
                {
                    const float value = random.Next(-5, 5);
                    std::memcpy(packed.data() + v * packedBytes + i, &value, 4);
                }
                // Both inputs are copied from the same bytes. Without that, the bit-for-bit
                // comparison of the two outputs would mean nothing.
                std::memcpy(spread.data() + v * stride, packed.data() + v * packedBytes, 12);
                if (hasNormal)
                    std::memcpy(spread.data() + v * stride + normalOffset, packed.data() + v * packedBytes + 12, 12);
                if (hasTangent)
                    std::memcpy(spread.data() + v * stride + tangentOffset, packed.data() + v * packedBytes + 24, 16);
            }

            std::vector<uint8_t> packedOut(packed.size());
            kPacked[b][channels](bones.data(), packed.data(), packed.data() + packed.size(), influences.For(bonesPerVertex),
                                 packedOut.data());
            MathGuardedBuffer spreadOut(count * stride);
            // The fill differs from the 0xAB in the input gaps, so a kernel that copied whole
            // vertices would leave a visible trace in the spare bytes.
            std::memset(spreadOut.data(), 0x11, count * stride);
            // The values are matched to the fields by position: input and its stride, output and
            // its stride, vertex count, normal and tangent offsets, then the two flags.
            const SkinningStreams streams{spread.data(), stride, spreadOut.data(), stride, count,
                                          normalOffset,  tangentOffset, hasNormal, hasTangent};
            ASSERT_TRUE(SkinVerticesStrided(bones.data(), influences.For(bonesPerVertex), bonesPerVertex, streams));
            EXPECT_TRUE(spreadOut.GuardsIntactAround(count * stride));

            for (size_t v = 0; v < count; ++v)
            {
                const Mat4 s = ReferenceSkinMatrix(bones, weights[v]);
                // Pairs the place of one attribute in the packed layout with its place in the
                // spread one. The last field is 1 for positions and 0 for directions.
                struct Attribute { size_t packedAt, spreadAt; double w; };
                std::vector<Attribute> attributes = {{0, 0, 1}};
                if (hasNormal)
                    attributes.push_back({12, normalOffset, 0});
                if (hasTangent)
                    attributes.push_back({24, tangentOffset, 0});
                for (const Attribute& a : attributes)
                    for (int r = 0; r < 3; ++r)
                    {
                        const float fromPacked = SkinFloatAt(packedOut, v * packedBytes + a.packedAt + 4 * r);
                        const float fromSpread = spreadOut.FloatAt(v * stride + a.spreadAt + 4 * r);
                        // No tolerance here: both routes must do the same operations in the same
                        // order, or rounding would tell them apart.
                        EXPECT_EQ(fromPacked, fromSpread) << "vertex " << v << " attribute at " << a.spreadAt;
                        double expected = s.m[r][3] * a.w;
                        for (int c = 0; c < 3; ++c)
                            expected += s.m[r][c] * SkinFloatAt(packed, v * packedBytes + a.packedAt + 4 * c);
                        // The allowance is absolute for small results and grows with large ones:
                        // an expected value of 20 may be off by 2e-4.
                        EXPECT_NEAR(fromSpread, expected, 1e-5 * std::max(1.0, std::abs(expected)));
                    }
                if (hasTangent)
                    EXPECT_EQ(0, std::memcmp(spreadOut.data() + v * stride + tangentOffset + 12,
                                             spread.data() + v * stride + tangentOffset + 12, 4));
                // The spare bytes after the position are not the kernel's to write.
                EXPECT_EQ(spreadOut.data()[v * stride + 12], 0x11);
            }
        }
}

TEST(SkinningKernels, StridedSkinningInPlaceAndOddLayouts)
{
    const std::vector<Matrix4x4f> bones = BonePalette();
    const std::vector<SkinWeights> weights = TestWeights(4);
    const InfluenceSets influences = MakeInfluences(weights);
    const size_t count = weights.size();

    // In place over a packed PNT stream gives what a separate output gets.
    std::vector<float> vertices(count * 10);
    TestRandom random{99u};
    for (float& f : vertices)
        f = random.Next(-2, 2);
    std::vector<float> separate(vertices.size());
    // Has to run before the in-place call, which overwrites the vertices that this one reads.
    SkinVertices4BonesPNT(bones.data(), vertices.data(), vertices.data() + vertices.size(), influences.four.data(),
                          separate.data());
    // Input and output are the same memory with the same stride of 40, ten floats for each vertex.
    // This works only if a vertex is fully read before its results replace it.
    SkinningStreams streams{vertices.data(), 40, vertices.data(), 40, count, 12, 24, true, true};
    ASSERT_TRUE(SkinVerticesStrided(bones.data(), influences.four.data(), 4, streams));
    EXPECT_EQ(vertices, separate);

    // Tangents without normals: positions skinned, tangents passed through as they were.
    std::vector<float> pt(count * 7);
    for (float& f : pt)
        f = random.Next(-2, 2);
    std::vector<float> out(pt.size(), 0.0f);
    // The normal offset of 0 would point at the position, but it has no effect while the normal
    // flag is false.
    SkinningStreams tangentOnly{pt.data(), 28, out.data(), 28, count, 0, 12, false, true};
    ASSERT_TRUE(SkinVerticesStrided(bones.data(), influences.four.data(), 4, tangentOnly));
    for (size_t v = 0; v < count; ++v)
    {
        // The output started as zeros, so equality shows that the tangents were copied and not
        // just skipped. Although the tangent flag is set, they are not skinned without normals.
        for (int i = 3; i < 7; ++i)
            EXPECT_EQ(out[v * 7 + i], pt[v * 7 + i]) << "vertex " << v;
        const Mat4 s = ReferenceSkinMatrix(bones, weights[v]);
        // Only the x row is worked out, with the translation added in full because this is a
        // position.
        const double expectedX = s.m[0][0] * pt[v * 7] + s.m[0][1] * pt[v * 7 + 1] + s.m[0][2] * pt[v * 7 + 2] + s.m[0][3];
        EXPECT_NEAR(out[v * 7], expectedX, 1e-5 * std::max(1.0, std::abs(expectedX)));
    }

    // A bone count the weights cannot have touches nothing.
    std::vector<float> untouched(out.size(), 7.0f);
    SkinningStreams three{pt.data(), 28, untouched.data(), 28, count, 0, 12, false, true};
    // Three is refused even though four-bone records are supplied. The return value reports it,
    // and the sevens in the output must all survive.
    EXPECT_FALSE(SkinVerticesStrided(bones.data(), influences.four.data(), 3, three));
    EXPECT_EQ(untouched, std::vector<float>(out.size(), 7.0f));
}
