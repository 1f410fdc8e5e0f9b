/*
 * Exercises a mesh's vertex channels through its setters, getters and typed iterators: limits on
 * the count, length checks, layout changes, bounds and derived normals. Each test works on a fresh
 * mesh from the fixture, usually filled with grid positions first, because the other channels are
 * measured against that vertex count. Adding a channel repacks the interleaved vertex, so several
 * tests check the stride and then read the data back. Others check that refused calls leave the
 * old contents in place and that edits do not reach data someone else holds.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Owns one mesh per test, created before the body and destroyed after it. Extra meshes made inside
// a test must be destroyed there.
class MeshVertices : public testing::Test
{
protected:
    void SetUp() override { mesh = NewTestMesh(); }
    void TearDown() override { DestroyTestObject(mesh); }

    void SetGrid(uint32_t count)
    {
        const std::vector<Vector3f> positions = GridPositions(count);
        mesh->SetVertices(positions.data(), count);
    }
    // Collects the normals by walking the channel's stride. Load is used rather than a plain
    // dereference because a vertex may start off float alignment. With vertices present, the mesh
    // needs a three-float normal channel, as the iterator is null for any other format.
    std::vector<Vector3f> Normals() const
    {
        std::vector<Vector3f> normals;
        StrideIterator<Vector3f> it = mesh->GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
        for (uint32_t v = 0; v < mesh->GetVertexCount(); ++v, ++it)
            normals.push_back(it.Load());
        return normals;
    }

    Mesh* mesh = nullptr;
};

// These texts are matched against the log, so a change to the mesh's wording must be made here
// too.
const char* const kTooLarge = "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";
const char* const kTooSmall = "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                              "referenced by the triangles array.";
}  // namespace

TEST_F(MeshVertices, SixteenBitIndicesLimitTheVertexCount)
{
    LogCapture log;
    // 65535 is the largest count accepted; one more is refused below.
    SetGrid(65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    EXPECT_EQ(log.Count(), 0u);

    // The refused positions differ from the grid's last one, so a partial write before the refusal
    // would show in the final comparison.
    const std::vector<Vector3f> tooMany(65536, Vector3f(1, 1, 1));
    mesh->SetVertices(tooMany.data(), 65536);
    EXPECT_TRUE(log.Contains(kTooLarge, kLogTypeError));
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    Vector3f last;
    std::vector<Vector3f> read(65535);
    mesh->GetVertices(read.data());
    last = read.back();
    EXPECT_EQ(last, GridPositions(65535).back());
}

TEST_F(MeshVertices, ShrinkingBelowAUsedIndexIsRefusedUntilClear)
{
    SetGrid(4);
    // Index 3 is in use, so the mesh needs at least 3 + 1 = 4 vertices while this triangle exists.
    const int32_t triangle[] = {0, 1, 3};
    ASSERT_TRUE(mesh->SetTriangles(triangle, 3, 0, 0));
    LogCapture log;
    SetGrid(3);
    EXPECT_TRUE(log.Contains(kTooSmall, kLogTypeError));
    EXPECT_EQ(mesh->GetVertexCount(), 4u);

    // Clearing removes the triangles along with the vertices, so three vertices no longer leave an
    // index dangling. The log is emptied as well, since it still holds the refusal.
    mesh->Clear(true);
    log.Clear();
    SetGrid(3);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
}

TEST_F(MeshVertices, BoundsFollowACountChangeOnly)
{
    SetGrid(3);  // (0,0,-1), (1,0,0), (2,0,1)
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(1, 0, 0));
    // The extent is half the size: x runs from 0 to 2 and z from -1 to 1, giving 1 on both axes.
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(1, 0, 1));
    const std::vector<Vector3f> moved(3, Vector3f(10, 10, 10));
    // Replacing positions without changing their number leaves the bounds stale, so a caller that
    // moves vertices has to recalculate them.
    mesh->SetVertices(moved.data(), 3);
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(1, 0, 0));  // same count: bounds kept
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(10, 10, 10));
    // Three identical points span nothing, so the extent is zero.
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(0, 0, 0));
}

TEST_F(MeshVertices, GrowingInitialisesTheOtherChannelsOfNewVertices)
{
    SetGrid(2);
    const ColorRGBA32 red[] = {{255, 0, 0, 255}, {255, 0, 0, 255}};
    mesh->SetColors32(red, 2);
    const std::vector<Vector3f> normals(2, Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), 2);
    // Growing from 2 to 3 keeps the existing values and fills the new vertex with defaults: white
    // for the colour, zero for the normal.
    SetGrid(3);
    std::vector<ColorRGBA32> colors(3);
    mesh->GetColors32(colors.data());
    EXPECT_EQ(colors[0].Packed(), red[0].Packed());
    EXPECT_EQ(colors[2].Packed(), 0xFFFFFFFFu);  // white
    EXPECT_EQ(Normals()[2], Vector3f(0, 0, 0));
}

TEST_F(MeshVertices, ChannelSettersCheckLengthAndRemoveOnEmpty)
{
    SetGrid(3);
    const std::vector<Vector3f> normals(3, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 3);

    LogCapture log;
    const std::vector<Vector3f> shortNormals(2, Vector3f(1, 0, 0));
    // Two normals for three vertices are refused with one error, and the old normals stay.
    mesh->SetNormals(shortNormals.data(), 2);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Mesh.normals is out of bounds. The supplied array needs to be the same size "
                                        "as the Mesh.vertices array.");
    EXPECT_EQ(Normals(), normals);

    const float uvs[12] = {};
    log.Clear();
    // Unlike a wrong length, an unusable coordinate set (4 or -1) or dimension (5) is ignored
    // without a message, and no channel is created.
    mesh->SetUvs(4, uvs, 2, 3);
    mesh->SetUvs(0, uvs, 5, 3);
    mesh->SetUvs(-1, uvs, 2, 3);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelTexCoord0));
    // Set 1 appears as uv2 in the message because the names there count from one. The dimension is
    // the third argument and the vertex count the fourth.
    mesh->SetUvs(1, uvs, 2, 1);
    EXPECT_EQ(log.Entries().at(0).message, "Mesh.uv2 is out of bounds. The supplied array needs to be the same size "
                                           "as the Mesh.vertices array.");
    mesh->SetUvs(2, uvs, 3, 3);
    EXPECT_EQ(mesh->GetVertexData().GetChannel(kVertexChannelTexCoord2).dimension, 3);

    // Zero elements do not match three vertices either, but an empty array means removal, not a
    // length error.
    mesh->SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
}

TEST_F(MeshVertices, FloatColoursReadBackAsClampedBytes)
{
    SetGrid(1);
    const ColorRGBAf color = {1.5f, -0.2f, 0.5f, 0.25f};
    mesh->SetColors(&color, 1);
    EXPECT_EQ(mesh->GetVertexData().GetChannel(kVertexChannelColor).format, kVertexFormatFloat);
    ColorRGBA32 bytes;
    mesh->GetColors32(&bytes);
    // Values are clamped, scaled by 255 and rounded: 1.5 gives 255, -0.2 gives 0, 0.5 gives 127.5
    // and so 128, 0.25 gives 63.75 and so 64.
    EXPECT_EQ(bytes.Packed(), ColorRGBA32(255, 0, 128, 64).Packed());
    ColorRGBAf back;
    mesh->GetColors(&back);
    // Clamping happens only when reading bytes; the float channel keeps values outside 0 to 1.
    EXPECT_EQ(back.r, 1.5f);  // stored as given

    const ColorRGBA32 gray = {51, 102, 153, 255};
    mesh->SetColors32(&gray, 1);
    mesh->GetColors(&back);
    // Bytes read as floats are divided by 255, so 102 comes back as 0.4.
    EXPECT_EQ(back.g, 102.0f / 255.0f);
}

TEST_F(MeshVertices, ClearKeepsOrDropsTheLayoutAndKeepsTheBounds)
{
    SetGrid(3);
    const std::vector<Vector3f> normals(3, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 3);
    const AABB bounds = mesh->GetLocalAABB();
    mesh->Clear(true);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    // Position and normal, bits 0 and 1, stay in the layout although no vertex is left.
    EXPECT_EQ(mesh->GetChannelMask(), 0x3u);
    // A cleared mesh still has one submesh.
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, bounds.m_Center);

    SetGrid(3);
    // Passing false drops the channels too, leaving an empty mask, but the bounds survive either
    // way.
    mesh->Clear(false);
    EXPECT_EQ(mesh->GetChannelMask(), 0u);
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, bounds.m_Extent);
}

// A render node keeps reading the data it took a reference to; the mesh edits a private copy.
TEST_F(MeshVertices, AcquiredSharedDataKeepsTheOldNormals)
{
    SetGrid(3);
    const std::vector<Vector3f> up(3, Vector3f(0, 1, 0));
    mesh->SetNormals(up.data(), 3);
    SharedMeshData* held = mesh->AcquireSharedMeshData();
    // One reference belongs to the mesh and one to the holder.
    EXPECT_EQ(held->GetRefCount(), 2);

    const std::vector<Vector3f> side(3, Vector3f(1, 0, 0));
    // Writing while the data is shared makes the mesh switch to its own copy and give up its
    // reference, which leaves the holder's count at 1.
    mesh->SetNormals(side.data(), 3);
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_NE(&mesh->GetSharedMeshData(), held);
    // The second argument picks the starting vertex, so this reads the held normal of vertex 2.
    EXPECT_EQ(*held->m_VertexData.GetVector3ChannelIterator(kVertexChannelNormal, 2), Vector3f(0, 1, 0));
    EXPECT_EQ(Normals()[2], Vector3f(1, 0, 0));
    // The holder's reference is now the last one and must be released here, or the old data would
    // leak.
    held->Release(kMemVertexData);
}

TEST_F(MeshVertices, RecalculateNormalsCreatesTheChannelFromTheTriangles)
{
    // The fourth vertex belongs to no triangle. Its normal is expected to be zero, not a division
    // by a zero length.
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 3, 3}};
    mesh->SetVertices(positions, 4);
    const int32_t triangle[] = {0, 1, 2};
    mesh->SetTriangles(triangle, 3, 0, 0);
    mesh->RecalculateNormals();
    EXPECT_EQ(Normals(), (std::vector<Vector3f>{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}));
}

// A half-float channel after the normals makes a 26-byte vertex: every other vertex's floats
// start off their alignment, and the mesh's own walks over them still read and write them.
TEST_F(MeshVertices, ChannelsOfAnOddStrideAreReadAndWrittenWhereverTheyStart)
{
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
    mesh->SetVertices(positions, 4);
    const int32_t triangles[] = {0, 1, 2, 1, 3, 2};
    mesh->SetTriangles(triangles, 6, 0, 0);
    // The formats are added in this order to reach 12 + 12 + 2 = 26 bytes, so vertex 1 starts at
    // byte 26, which is not a multiple of 4.
    mesh->FormatChannel(kVertexChannelNormal, kVertexFormatFloat, 3);
    mesh->FormatChannel(kVertexChannelTexCoord0, kVertexFormatFloat16, 1);
    ASSERT_EQ(mesh->GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3).GetStride(), 26);

    mesh->RecalculateNormals();
    const std::vector<Vector3f> normals = Normals();
    EXPECT_EQ(normals[0], Vector3f(0, 0, 1));
    // Vertex 3 is used only by triangle 1, 3, 2. Its edges (-1, 0, 2) and (-1, 1, 0) have the
    // cross product (-2, -2, -1) of length 3, hence the thirds.
    EXPECT_NEAR(normals[3].x, -2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(normals[3].y, -2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(normals[3].z, -1.0f / 3.0f, 1e-6f);
    mesh->RecalculateBounds();
    // The positions span (0, 0, 0) to (1, 1, 2), and the centre is halfway.
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(0.5f, 0.5f, 1.0f));

    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Element 12 is the x translation, so the matrix is stored by columns.
    matrix.m_Data[12] = 10.0f;
    Mesh* copy = NewTestMesh();
    copy->CopyTransformed(*mesh, matrix);
    std::vector<Vector3f> moved(4);
    copy->GetVertices(moved.data());
    EXPECT_EQ(moved[3], Vector3f(10, 0, 2));
    DestroyTestObject(copy);
}

TEST_F(MeshVertices, TypedIteratorsCheckFormatAndDimension)
{
    SetGrid(3);
    // The normal channel exists, but as half floats; asking for full floats must give a null
    // iterator with zero stride, not misread bytes.
    mesh->FormatChannel(kVertexChannelNormal, kVertexFormatFloat16, 3);
    StrideIterator<Vector3f> normals = mesh->GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
    EXPECT_EQ(normals.GetPointer(), nullptr);
    EXPECT_EQ(normals.GetStride(), 0);
    // Covers an index below the range, one above it and a valid channel this mesh lacks.
    for (int channel : {-1, 8, int(kVertexChannelTangent)})
    {
        EXPECT_EQ(mesh->GetVector4ChannelIterator(channel, kVertexFormatFloat, 4).GetPointer(), nullptr) << channel;
        EXPECT_EQ(mesh->GetVector4ChannelIterator(channel, kVertexFormatFloat, 4).GetStride(), 0) << channel;
    }
    StrideIterator<Vector3f> positions = mesh->GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3);
    EXPECT_EQ(positions.GetPointer(), mesh->GetVertexData().GetDataPtr());
    EXPECT_EQ(positions.GetStride(), 18);  // 12 position bytes and 6 half-normal bytes
    // Asking for fewer components than stored is allowed, and the stride stays that of the whole
    // vertex. Asking for more is refused, since the fourth float would belong to the next channel.
    EXPECT_EQ(mesh->GetVector2ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 2).GetStride(), 18);
    EXPECT_EQ(mesh->GetVector4ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 4).GetPointer(), nullptr);
}

TEST_F(MeshVertices, CopyTransformedMovesPointsAndTurnsNormals)
{
    SetGrid(2);
    const std::vector<Vector3f> normals(2, Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), 2);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.m_Data[0] = 2.0f;    // scale x by 2
    matrix.m_Data[5] = 4.0f;    // scale y by 4
    matrix.m_Data[12] = 10.0f;  // move x by 10
    Mesh* copy = NewTestMesh();
    copy->CopyTransformed(*mesh, matrix);
    std::vector<Vector3f> positions(2);
    copy->GetVertices(positions.data());
    // The scale applies before the move: 1 * 2 + 10 = 12.
    EXPECT_EQ(positions[1], Vector3f(12, 0, 0));
    // The y scale of 4 must not show in the normal's length, which stays 1.
    EXPECT_EQ(*copy->GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3), Vector3f(0, 1, 0));
    // The copy's bounds do not fit its moved points until they are recalculated.
    EXPECT_EQ(copy->GetLocalAABB().m_Center, mesh->GetLocalAABB().m_Center);  // copied, not transformed
    DestroyTestObject(copy);
}

// Channels of every element size share one interleaved vertex (3, 4, 2, 1 and 4 floats: a
// 56-byte stride) and each reads back what its setter was given; positions alone are one
// packed block. A new count measures the new positions for the bounds.
TEST_F(MeshVertices, InterleavedChannelsReadBackWhatWasSetAndANewCountMeasuresThePositions)
{
    constexpr uint32_t kCount = 5;
    std::vector<Vector3f> positions;
    std::vector<ColorRGBAf> colours;
    std::vector<Vector2f> uvs;
    std::vector<float> uv2;
    std::vector<Vector4f> tangents;
    for (uint32_t v = 0; v < kCount; ++v)
    {
        const float f = float(v);
        positions.emplace_back(f, 2 * f, 3 * f);
        colours.push_back(ColorRGBAf{0.1f * f, 0.2f, 0.3f, 1.0f});
        uvs.emplace_back(f, -f);
        uv2.push_back(7 + f);
        tangents.emplace_back(f, 0.0f, 1.0f, -1.0f);
    }
    mesh->SetVertices(positions.data(), kCount);
    // This stride is checked before other channels are added, so both the packed and the
    // interleaved paths are known to be in use.
    ASSERT_EQ(mesh->GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3).GetStride(), 12);
    mesh->SetColors(colours.data(), kCount);
    mesh->SetUv(0, uvs.data(), kCount);
    mesh->SetUvs(1, uv2.data(), 1, kCount);
    mesh->SetTangents(tangents.data(), kCount);
    ASSERT_EQ(mesh->GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3).GetStride(), 56);

    std::vector<Vector3f> readPositions(kCount);
    std::vector<ColorRGBAf> readColours(kCount);
    std::vector<Vector2f> readUvs(kCount);
    std::vector<float> readUv2(kCount);
    mesh->GetVertices(readPositions.data());
    mesh->GetColors(readColours.data());
    // Each Vector2f is filled as two consecutive floats; the last argument is the dimension to
    // read.
    mesh->GetUvs(0, reinterpret_cast<float*>(readUvs.data()), 2);
    mesh->GetUvs(1, readUv2.data(), 1);
    StrideIterator<Vector4f> readTangents = mesh->GetVector4ChannelIterator(kVertexChannelTangent, kVertexFormatFloat, 4);
    for (uint32_t v = 0; v < kCount; ++v)
    {
        SCOPED_TRACE(v);
        EXPECT_EQ(readPositions[v], positions[v]);
        // Comparing the bytes demands that colours come back bit for bit, with no conversion on
        // the way.
        EXPECT_EQ(std::memcmp(&readColours[v], &colours[v], sizeof(ColorRGBAf)), 0);
        EXPECT_EQ(readUvs[v], uvs[v]);
        EXPECT_EQ(readUv2[v], uv2[v]);
        EXPECT_EQ(readTangents.Load(int32_t(v)), tangents[v]);
    }

    // Cleared and given seven positions: least (-1, -4, -6), greatest (3, 2, 5).
    mesh->Clear(true);
    const Vector3f moved[] = {{0, 0, 0}, {3, 1, 1}, {-1, 2, 0}, {0, -4, 5}, {1, 1, -6}, {2, 0, 0}, {0, 0, 1}};
    mesh->SetVertices(moved, 7);
    // The centre is half the sum of the extremes: x (-1 + 3) / 2 = 1, y (-4 + 2) / 2 = -1, z (-6 +
    // 5) / 2 = -0.5. The extremes are spread over vertices 1 to 4, so skipping one of these would
    // change the result.
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(1.0f, -1.0f, -0.5f));
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(2.0f, 3.0f, 5.5f));
}
