/*
 * Exercises the skinning record and the CPU deformation that works from it, with vertices few
 * enough to check by hand. A test allocates a record for its bone and blend shape counts, points
 * it at input and output buffers, fills in matrices, weights or shape data, and then runs
 * ApplyBlendShapes, DeformSkinnedMesh or SkinMeshJob. Where InfoHolder owns the record, the deform
 * calls leave it alive; SkinMeshJob frees the record itself, so its test keeps a bare pointer.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/MeshesRenderers/BlendShapeData.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"

namespace
{
// Vertices of position, normal and tangent (10 floats).
struct PNT
{
    // Floats alone leave no padding, so the normal starts at byte 12, the tangent at 24 and the
    // next vertex at 40, the defaults Describe fills in.
    float p[3], n[3], t[4];
};

// A record for `count` PNT vertices in `in`, writing to `out`, owned by the test.
struct InfoHolder
{
    SkinMeshInfo* info;
    InfoHolder(int32_t bones, int32_t shapes) : info(AllocateSkinMeshInfo(bones, shapes)) {}
    // Frees the record at the end of the scope. A holder's record must therefore not go to
    // SkinMeshJob with freeAfterJob still set, as it is after allocation, or it would be freed
    // twice.
    ~InfoHolder() { FreeSkinMeshInfo(info); }
    // Stores the pointers without copying, so both buffers have to outlive the deform call. The
    // normal and tangent settings are overwritten with those of PNT, which is why tests with
    // another layout change them afterwards.
    void Describe(const void* in, void* out, int32_t count, int32_t stride = 40)
    {
        info->inVertices = in;
        info->outVertices = out;
        info->vertexCount = count;
        info->inStride = info->outStride = stride;
        info->hasNormals = info->hasTangents = true;
        info->normalOffset = 12;
        info->tangentOffset = 24;
    }
};

// One channel of two frames at full weights 50 and 100, both moving vertex 0: frame 0 by
// (1, 0, 0) and normal (0, 1, 0), frame 1 by (0, 1, 0) and tangent (0, 0, 1).
BlendShapeData TwoFrameChannel()
{
    BlendShapeData data;
    BlendShapeVertex a;
    a.vertex = Vector3f(1, 0, 0);
    a.normal = Vector3f(0, 1, 0);
    a.index = 0;
    BlendShapeVertex b;
    b.vertex = Vector3f(0, 1, 0);
    // The normal of this delta keeps its default, which has to be zero for the result to be back
    // at (0, 0, 1) at weight 100.
    b.tangent = Vector3f(0, 0, 1);
    b.index = 0;
    data.vertices.push_back(a);
    data.vertices.push_back(b);
    // The first two values pick the deltas, start and count, and the flags say whether normals and
    // tangents take part. Frame 0 uses delta 0 with normals only, frame 1 uses delta 1 with both.
    MeshBlendShape frame0{0, 1, true, false};
    MeshBlendShape frame1{1, 1, true, true};
    data.shapes.push_back(frame0);
    data.shapes.push_back(frame1);
    MeshBlendShapeChannel channel;
    channel.name = "smile";
    channel.frameIndex = 0;
    channel.frameCount = 2;
    data.channels.push_back(channel);
    data.fullWeights.push_back(50.0f);
    data.fullWeights.push_back(100.0f);
    return data;
}
}  // namespace

TEST(SkinMeshInfo, OneBlockHoldsTheRecordMatricesAndWeights)
{
    SkinMeshInfo* info = AllocateSkinMeshInfo(3, 2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(info) % 64, 0u);
    EXPECT_EQ(info->boneCount, 3);
    EXPECT_EQ(info->blendShapeCount, 2);
    EXPECT_TRUE(info->freeAfterJob);
    EXPECT_EQ(info->outVertices, nullptr);
    EXPECT_EQ(info->sharedMeshData, nullptr);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(info);
    EXPECT_GE(reinterpret_cast<const uint8_t*>(info->boneMatrices), begin + sizeof(SkinMeshInfo));
    // The weights start right after the third matrix, in the same block, so one free releases the
    // record together with both arrays.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(info->blendShapeWeights),
              reinterpret_cast<const uint8_t*>(info->boneMatrices + 3));
    FreeSkinMeshInfo(info);

    // Without bones and blend shapes one matrix is still there; counts of 0 give null pointers.
    SkinMeshInfo* empty = AllocateSkinMeshInfo(0, 0);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->boneMatrices, nullptr);
    const Matrix4x4f identity;
    EXPECT_EQ(0, std::memcmp(empty->boneMatrices[0].m_Data, identity.m_Data, sizeof identity.m_Data));
    EXPECT_EQ(empty->blendShapeWeights, nullptr);
    FreeSkinMeshInfo(empty);
    // The spare matrix is there when both counts are 0; a single blend shape is enough to leave
    // boneMatrices null.
    SkinMeshInfo* shapesOnly = AllocateSkinMeshInfo(0, 1);
    EXPECT_EQ(shapesOnly->boneMatrices, nullptr);
    FreeSkinMeshInfo(shapesOnly);
    FreeSkinMeshInfo(nullptr);
}

// The expected values are the deformed vertex 0, which starts at the origin with normal (0, 0, 1)
// and tangent (1, 0, 0). At 75 the mix is (75 - 50) / (100 - 50) = 0.5, giving half of each
// frame's delta. The weight 0.00005 must count as none at all: divided by 50 it would leave
// 0.000001, which EXPECT_FLOAT_EQ does not accept as 0.
TEST(SkinMeshInfo, BlendShapeWeightsPickAndMixFrames)
{
    struct Case
    {
        float weight;
        Vector3f position, normal, tangent;
    };
    // Frame 0 at w/50 below its full weight; between 50 and 100 the two frames mix linearly;
    // past the last full weight the last frame applies in full (no frame beyond the channel).
    const Case kCases[] = {
        {0.00005f, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {25.0f, {0.5f, 0, 0}, {0, 0.5f, 1}, {1, 0, 0}},
        {50.0f, {1, 0, 0}, {0, 1, 1}, {1, 0, 0}},
        {75.0f, {0.5f, 0.5f, 0}, {0, 0.5f, 1}, {1, 0, 0.5f}},
        {100.0f, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
        {150.0f, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
        {1e9f, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
    };
    const BlendShapeData data = TwoFrameChannel();
    for (const Case& c : kCases)
    {
        const PNT in[2] = {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0, -1}}, {{5, 5, 5}, {0, 0, 1}, {1, 0, 0, 1}}};
        PNT out[2];
        InfoHolder holder(0, 1);
        holder.Describe(in, out, 2);
        holder.info->blendShapes = &data;
        holder.info->blendShapeWeights[0] = c.weight;
        ApplyBlendShapes(*holder.info, out);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(out[0].p[i], (&c.position.x)[i]) << "weight " << c.weight << " position " << i;
            EXPECT_FLOAT_EQ(out[0].n[i], (&c.normal.x)[i]) << "weight " << c.weight << " normal " << i;
            EXPECT_FLOAT_EQ(out[0].t[i], (&c.tangent.x)[i]) << "weight " << c.weight << " tangent " << i;
        }
        // A delta has three tangent components, so the fourth, here -1, must come through
        // unchanged.
        EXPECT_EQ(out[0].t[3], -1.0f);
        EXPECT_EQ(0, std::memcmp(&out[1], &in[1], sizeof(PNT))) << "an unmoved vertex is copied";
    }
}

TEST(SkinMeshInfo, BlendShapeDeltasStayInsideTheMesh)
{
    BlendShapeData data = TwoFrameChannel();
    // Vertex indices past the mesh, a frame claiming more deltas than exist, and a channel whose
    // frames lie outside the frame list: none may write outside the two vertices.
    data.vertices[0].index = 2;
    // The index 2 is the first one past the two vertices. 0xFFFFFFFF is the largest index and
    // would be -1 if it were compared as a signed number.
    data.vertices[1].index = 0xFFFFFFFFu;
    data.shapes[1].vertexCount = 1000;
    MeshBlendShapeChannel stray;
    stray.frameIndex = 1;
    stray.frameCount = 5;
    data.channels.push_back(stray);
    MeshBlendShapeChannel negative;
    negative.frameIndex = -1;
    negative.frameCount = 1;
    data.channels.push_back(negative);

    std::vector<PNT> in(2, PNT{{1, 2, 3}, {0, 0, 1}, {1, 0, 0, 1}});
    std::vector<PNT> out(2);
    InfoHolder holder(0, 3);
    holder.Describe(in.data(), out.data(), 2);
    holder.info->blendShapes = &data;
    // At 75 the first channel reaches both of its frames, so both bad indices and the count of
    // 1000 are met.
    for (int i = 0; i < 3; ++i)
        holder.info->blendShapeWeights[i] = 75.0f;
    ApplyBlendShapes(*holder.info, out.data());
    EXPECT_EQ(0, std::memcmp(out.data(), in.data(), 2 * sizeof(PNT)));
}

TEST(SkinMeshInfo, BlendShapesSkipNormalsAndTangentsTheOutputLacks)
{
    const BlendShapeData data = TwoFrameChannel();
    const float in[3] = {0, 0, 0};  // positions only
    float out[3];
    InfoHolder holder(0, 1);
    holder.Describe(in, out, 1, 12);
    // Set after Describe, which turns both on. The frames do carry normals and tangents, but out
    // holds three floats and a write at offset 12 would fall past its end.
    holder.info->hasNormals = holder.info->hasTangents = false;
    holder.info->blendShapes = &data;
    holder.info->blendShapeWeights[0] = 75.0f;
    DeformSkinnedMesh(*holder.info);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
}

TEST(SkinMeshInfo, TwoBonesBlendPositionsNormalsAndTangents)
{
    InfoHolder holder(2, 0);
    holder.info->boneMatrices[0].SetTranslate(Vector3f(4, 0, 0));
    holder.info->boneMatrices[1].SetTranslate(Vector3f(0, 4, 0));
    // Scaling after the translation leaves the offset at 4, so the origin moves to 0.25 x 4 = 1 in
    // x and 0.75 x 4 = 3 in y.
    holder.info->boneMatrices[1].Scale(Vector3f(2, 2, 2));
    const BoneInfluence2 weights[1] = {{{0.25f, 0.75f}, {0, 1}}};
    const PNT in[1] = {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0, -1}}};
    PNT out[1];
    holder.Describe(in, out, 1);
    // bonesPerVertex decides how boneWeights is read: BoneInfluence2 for 2, BoneInfluence for 4
    // and a bare int32_t bone index for 1, so the two must be set as a pair.
    holder.info->bonesPerVertex = 2;
    holder.info->boneWeights = weights;
    DeformSkinnedMesh(*holder.info);
    const PNT expected = {{1, 3, 0}, {0, 1.75f, 0}, {1.75f, 0, 0, -1}};  // 0.25 x 1 + 0.75 x 2: not normalised
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(out[0].p[i], expected.p[i]) << i;
        EXPECT_FLOAT_EQ(out[0].n[i], expected.n[i]) << i;
        EXPECT_FLOAT_EQ(out[0].t[i], expected.t[i]) << i;
    }
    EXPECT_EQ(out[0].t[3], -1.0f);
}

TEST(SkinMeshInfo, UnpackedStreamsTakeTheGenericPathWithTheSameResult)
{
    // Stream 0 with a spare float after every attribute: the packed kernels cannot take it.
    struct Spread
    {
        float p[3], padP, n[3], padN, t[4], padT;
    };
    const BoneInfluence weights[2] = {{{0.5f, 0.25f, 0.25f, 0}, {0, 1, 2, 0}}, {{1, 0, 0, 0}, {2, 0, 0, 0}}};
    const PNT packedIn[2] = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, 1}}, {{-1, 0, 2}, {1, 0, 0}, {0, 0, 1, -1}}};
    Spread spreadIn[2];
    for (int v = 0; v < 2; ++v)
    {
        std::memcpy(spreadIn[v].p, packedIn[v].p, 12);
        std::memcpy(spreadIn[v].n, packedIn[v].n, 12);
        std::memcpy(spreadIn[v].t, packedIn[v].t, 16);
        spreadIn[v].padP = spreadIn[v].padN = spreadIn[v].padT = 9;
    }
    auto fill = [](SkinMeshInfo& info) {
        info.boneMatrices[0].SetTRS(Vector3f(1, 2, 3), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 2, 1));
        info.boneMatrices[1].SetTranslate(Vector3f(-2, 0, 5));
        info.boneMatrices[2].SetScale(Vector3f(3, 1, 0.5f));
    };
    InfoHolder packed(3, 0), spread(3, 0);
    fill(*packed.info);
    fill(*spread.info);
    PNT packedOut[2];
    Spread spreadOut[2];
    std::memset(spreadOut, 0, sizeof spreadOut);
    packed.Describe(packedIn, packedOut, 2);
    spread.Describe(spreadIn, spreadOut, 2, sizeof(Spread));
    // The spare floats shift the normal to byte 16 and the tangent to 32 in a stride of 52;
    // Describe has just written 12 and 24.
    spread.info->normalOffset = 16;
    spread.info->tangentOffset = 32;
    for (InfoHolder* h : {&packed, &spread})
    {
        h->info->bonesPerVertex = 4;
        h->info->boneWeights = weights;
        DeformSkinnedMesh(*h->info);
    }
    for (int v = 0; v < 2; ++v)
    {
        // Compared bit for bit, so the generic path has to arrive at exactly the packed result and
        // not merely come close. The spare floats are left out of the comparison.
        EXPECT_EQ(0, std::memcmp(spreadOut[v].p, packedOut[v].p, 12)) << v;
        EXPECT_EQ(0, std::memcmp(spreadOut[v].n, packedOut[v].n, 12)) << v;
        EXPECT_EQ(0, std::memcmp(spreadOut[v].t, packedOut[v].t, 16)) << v;
    }
}

TEST(SkinMeshInfo, WithoutBonesAndShapesTheReservedMatrixTurnsPositions)
{
    InfoHolder holder(0, 0);
    holder.info->boneMatrices[0].SetTRS(Vector3f(10, 10, 10), Quaternionf(0, 0, 0, 1), Vector3f(2, 3, 4));
    const PNT in[2] = {{{1, 1, 1}, {0, 1, 0}, {1, 0, 0, 1}}, {{0, -1, 2}, {1, 0, 0}, {0, 1, 0, -1}}};
    PNT out[2];
    holder.Describe(in, out, 2);
    DeformSkinnedMesh(*holder.info);
    // Upper-left 3x3 only: no translation; the other channels are copied.
    EXPECT_FLOAT_EQ(out[0].p[0], 2);
    EXPECT_FLOAT_EQ(out[0].p[1], 3);
    EXPECT_FLOAT_EQ(out[0].p[2], 4);
    EXPECT_FLOAT_EQ(out[1].p[1], -3);
    EXPECT_FLOAT_EQ(out[1].p[2], 8);
    // The 28 bytes run from the normal through the tangent. The scale of (2, 3, 4) must not reach
    // them, so the normal stays (1, 0, 0).
    EXPECT_EQ(0, std::memcmp(out[1].n, in[1].n, 28));
}

TEST(SkinMeshInfo, AnUnknownBoneCountDeformsNothing)
{
    InfoHolder holder(1, 0);
    const BoneInfluence weights[1] = {};
    const PNT in[1] = {{{1, 1, 1}, {0, 1, 0}, {1, 0, 0, 1}}};
    PNT out[1];
    // The pattern makes a write visible: with 3 bones per vertex not even a copy of the input may
    // reach the output.
    std::memset(out, 0x5A, sizeof out);
    holder.Describe(in, out, 1);
    holder.info->bonesPerVertex = 3;
    holder.info->boneWeights = weights;
    DeformSkinnedMesh(*holder.info);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(out);
    for (size_t i = 0; i < sizeof out; ++i)
        EXPECT_EQ(bytes[i], 0x5A);
}

TEST(SkinMeshInfo, TheJobWritesToTheOverrideAndFreesItsRecord)
{
    SkinMeshInfo* info = AllocateSkinMeshInfo(1, 0);
    info->boneMatrices[0].SetTranslate(Vector3f(0, 0, 7));
    const int32_t weights[1] = {0};
    const float in[3] = {1, 2, 3};
    float notHere[3] = {0, 0, 0}, here[3] = {0, 0, 0};
    info->inVertices = in;
    info->outVertices = notHere;
    // When geometryOutput.vertices is set it takes the place of outVertices. The z of 3 plus the
    // bone's 7 arrives in here, and notHere stays at 0.
    info->geometryOutput.vertices = here;
    info->vertexCount = 1;
    info->inStride = info->outStride = 12;
    info->bonesPerVertex = 1;
    info->boneWeights = weights;
    SkinMeshJob(info);  // frees the record: the leak checker sees the rest
    EXPECT_EQ(here[2], 10.0f);
    EXPECT_EQ(notHere[2], 0.0f);
}
