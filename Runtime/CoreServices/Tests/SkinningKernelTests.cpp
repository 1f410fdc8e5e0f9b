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
constexpr int kPaletteSize = 6;

std::vector<Matrix4x4f> BonePalette()
{
    std::vector<Matrix4x4f> bones(kPaletteSize);
    TestRandom random;
    for (Matrix4x4f& bone : bones)
    {
        bone.SetTRS(Vector3f(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3)),
                    EulerToQuaternionWithOrder(Vector3f(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3)), RotationOrder::ZXY),
                    Vector3f(random.Next(0.5f, 2), random.Next(0.5f, 2), random.Next(0.5f, 2)));
    }
    return bones;
}

// One vertex's bones and weights, whatever the record type.
struct SkinWeights
{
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
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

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
    const size_t vertexBytes = 12 + (hasNormal ? 12 : 0) + (hasTangent ? 16 : 0);
    const size_t count = weights.size();
    std::vector<uint8_t> in(count * vertexBytes);
    TestRandom random{777u};
    for (size_t i = 0; i < in.size(); i += 4)
    {
        const float value = random.Next(-5, 5);
        std::memcpy(in.data() + i, &value, 4);
    }
    MathGuardedBuffer out(count * vertexBytes);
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
            EXPECT_EQ(0, std::memcmp(out.data() + base + 36, in.data() + base + 36, 4)) << "tangent w copied";
        }
    }
    EXPECT_TRUE(out.GuardsIntact());
}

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
    for (SkinWeights w : all)
    {
        w.count = bonesPerVertex;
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
    Matrix4x4f bones[2];
    bones[1].SetTranslate(Vector3f(4, 0, 0));
    const float vertex[10] = {0, 0, 0, 0, 1, 0, 1, 0, 0, -1};  // position, normal, tangent with w -1
    const BoneInfluence2 influence{{0.25f, 0.75f}, {0, 1}};
    float out[10 + 2];
    out[10] = out[11] = 99.0f;
    SkinVertices2BonesPNT(bones, vertex, vertex + 10, &influence, out);
    const float expected[10] = {3, 0, 0, 0, 1, 0, 1, 0, 0, -1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(out[10], 99.0f);
}
