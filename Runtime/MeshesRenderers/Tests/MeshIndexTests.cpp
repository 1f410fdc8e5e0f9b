/*
 * Checks how a mesh keeps the index lists of its submeshes and what it derives from them: triangle
 * lists, vertex ranges and bounds. The lists lie back to back in one buffer of 16-bit indices, so
 * a byte offset here is twice the number of indices before it, and resizing one submesh shifts
 * those after it. The fixture writes through Set and reads back through the mesh's own getters.
 * Its eight vertices make 0 to 7 the valid indices unless a test sets others.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MeshIndices : public testing::Test
{
protected:
    void SetUp() override
    {
        mesh = NewTestMesh();
        const std::vector<Vector3f> positions = GridPositions(8);
        mesh->SetVertices(positions.data(), 8);
    }
    void TearDown() override { DestroyTestObject(mesh); }

    // Topology 0 is a triangle list; the tests also pass 1 for a strip, 2 for quads and 3 for
    // lines.
    bool Set(const std::vector<int32_t>& indices, uint32_t subMesh, int32_t topology = 0)
    {
        return mesh->SetTriangles(indices.data(), uint32_t(indices.size()), subMesh, topology);
    }
    std::vector<int32_t> Indices(int32_t subMesh) const
    {
        dynamic_array<int32_t> out(kMemTempAlloc);
        mesh->GetIndices(subMesh, out);
        return std::vector<int32_t>(out.begin(), out.end());
    }
    std::vector<int32_t> Triangles() const
    {
        dynamic_array<int32_t> out(kMemTempAlloc);
        mesh->GetTriangles(out);
        return std::vector<int32_t>(out.begin(), out.end());
    }

    Mesh* mesh = nullptr;
};

using Ints = std::vector<int32_t>;
}  // namespace

TEST_F(MeshIndices, SubMeshRangesFollowOneAnotherAsTheyGrowAndShrink)
{
    // A submesh has to exist before it can be filled; a submesh index past the count is refused.
    mesh->SetSubMeshCount(2, false);
    ASSERT_TRUE(Set({0, 1, 2}, 0));
    ASSERT_TRUE(Set({3, 4, 5, 5, 6, 7}, 1));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);

    // Growing submesh 0 by 3 indices moves submesh 1 by 6 bytes and keeps its indices.
    ASSERT_TRUE(Set({0, 1, 2, 2, 1, 3}, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(Indices(1), (Ints{3, 4, 5, 5, 6, 7}));
    // Rewriting submesh 1 moves nothing else.
    ASSERT_TRUE(Set({7, 6, 5}, 1));
    EXPECT_EQ(mesh->GetSubMesh(0).firstByte, 0u);
    EXPECT_EQ(Indices(0), (Ints{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(Indices(1), (Ints{7, 6, 5}));
    // Six indices and three, at 2 bytes each.
    EXPECT_EQ(mesh->GetSharedMeshData().m_IndexBuffer.size(), 18u);
    // Shrinking submesh 0 pulls submesh 1 back.
    ASSERT_TRUE(Set({4, 5, 6}, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(Indices(1), (Ints{7, 6, 5}));
    // The vertex range is worked out again from the new list: lowest index 4, highest 6, so 6 - 4
    // + 1 = 3 vertices.
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 4u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 3u);
}

TEST_F(MeshIndices, SubMeshCountAppendsEmptyRangesAndTruncates)
{
    std::vector<int32_t> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(i % 8);
    ASSERT_TRUE(Set(thirty, 0));
    mesh->SetSubMeshCount(3, true);
    // Submesh 0 holds 30 indices, so both new ranges start at its end, 30 * 2 = 60, with no
    // length.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 60u);
    EXPECT_EQ(mesh->GetSubMesh(2).firstByte, 60u);
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 0u);
    EXPECT_EQ(mesh->GetSubMeshIndexData(1), nullptr);

    ASSERT_TRUE(Set({1, 2, 3}, 1));
    mesh->SetSubMeshCount(1, false);
    // Dropping submesh 1 also drops its 6 bytes, from 66 back to 60.
    EXPECT_EQ(mesh->GetSharedMeshData().m_IndexBuffer.size(), 60u);
    mesh->SetSubMeshCount(0, false);
    EXPECT_EQ(mesh->GetSubMeshCount(), 0);
    EXPECT_TRUE(mesh->GetSharedMeshData().m_IndexBuffer.empty());
}

TEST_F(MeshIndices, RefusedIndicesLeaveTheMeshAsItWas)
{
    ASSERT_TRUE(Set({0, 1, 2}, 0));
    struct Case
    {
        std::vector<int32_t> indices;
        uint32_t subMesh;
        int32_t topology;
        // Passes null for the data while keeping the count of 3, so the pointer alone is the
        // reason for the refusal.
        bool nullData;
        const char* message;
    };
    const Case cases[] = {
        {{0, 1, 2}, 0, 0, true, "failed setting triangles. triangles is NULL"},
        {{0, 1, 2}, 1, 0, false, "Failed setting triangles. Submesh index is out of bounds."},
        {{0, 1, 2, 3}, 0, 0, false,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {{0, 1, 8}, 0, 0, false,
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, VertexCount: 8"},
        {{0, -1, 2}, 0, 0, false,
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, VertexCount: 8"},
    };
    for (const Case& c : cases)
    {
        // One capture per case, so the count and the first entry belong to that case alone.
        LogCapture log;
        const bool set = mesh->SetTriangles(c.nullData ? nullptr : c.indices.data(), uint32_t(c.indices.size()),
                                            c.subMesh, c.topology);
        EXPECT_FALSE(set) << c.message;
        ASSERT_EQ(log.Count(), 1u) << c.message;
        EXPECT_EQ(log.Entries()[0].message, c.message);
        EXPECT_EQ(log.Entries()[0].type, kLogTypeError);
        EXPECT_EQ(Indices(0), (Ints{0, 1, 2})) << c.message;
    }
    LogCapture log;
    EXPECT_TRUE(Indices(3).empty());
    EXPECT_TRUE(log.Contains("Failed getting indices. Submesh index is out of bounds.", kLogTypeError));
}

TEST_F(MeshIndices, TrianglesOfQuadsAndStrips)
{
    mesh->SetSubMeshCount(3, false);
    ASSERT_TRUE(Set({0, 1, 2, 3, 4, 5}, 0, 2));         // one whole quad, two indices left over
    ASSERT_TRUE(Set({0, 1, 2, 2, 3, 4}, 1, 1));         // positions 1 and 2 are degenerate
    ASSERT_TRUE(Set({5, 6, 7}, 2, 0));
    // The quad gives 0 1 2 and 0 2 3. In the strip, odd positions swap their first two indices to
    // keep the winding, so 2 3 4 at position 3 comes out as 3 2 4.
    EXPECT_EQ(Triangles(), (Ints{0, 1, 2, 0, 2, 3, 0, 1, 2, 3, 2, 4, 5, 6, 7}));

    LogCapture log;
    ASSERT_TRUE(Set({1, 2}, 2, 3));  // lines
    // The lines are reported and skipped, while the triangles of the other submeshes still come
    // back.
    EXPECT_EQ(Triangles(), (Ints{0, 1, 2, 0, 2, 3, 0, 1, 2, 3, 2, 4}));
    EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh topology is lines or points.", kLogTypeError));
    dynamic_array<int32_t> out(kMemTempAlloc);
    mesh->GetTriangles(7, out);
    EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh index is out of bounds.", kLogTypeError));
}

TEST_F(MeshIndices, SubMeshBoundsComeFromTheVerticesItUses)
{
    ASSERT_TRUE(Set({1, 2, 7}, 0));  // (1,0,0), (2,0,1), (0,1,0); vertex 0 at (0,0,-1) is not used
    const AABB& bounds = mesh->GetSubMesh(0).localAABB;
    // x runs from 0 to 2, y and z from 0 to 1. Counting vertex 0 would start z at -1 and give a z
    // centre of 0.
    EXPECT_EQ(bounds.m_Center, Vector3f(1, 0.5f, 0.5f));
    EXPECT_EQ(bounds.m_Extent, Vector3f(1, 0.5f, 0.5f));
}

// A submesh whose range reaches past the index buffer (as stored data could say) gives no index
// data to any reader, instead of a read past the buffer.
TEST_F(MeshIndices, ARangePastTheIndexBufferGivesNoIndices)
{
    ASSERT_TRUE(Set({0, 1, 2, 3, 4, 5}, 0));
    // Writing to the shared data directly gives ranges that SetTriangles would not make. The
    // reference taken here is given back by the Release at the end.
    SharedMeshData* shared = mesh->AcquireSharedMeshData();
    shared->m_SubMeshes[0].indexCount = 4;  // still inside
    EXPECT_NE(mesh->GetSubMeshIndexData(0), nullptr);
    // 7 * 2 = 14 bytes, against a buffer of 12.
    shared->m_SubMeshes[0].indexCount = 7;
    EXPECT_EQ(mesh->GetSubMeshIndexData(0), nullptr);
    EXPECT_TRUE(Indices(0).empty());
    EXPECT_TRUE(Triangles().empty());
    // One index from byte 1 ends at byte 3, well inside the buffer, so only the odd offset can be
    // the reason for the refusal.
    shared->m_SubMeshes[0].indexCount = 1;
    shared->m_SubMeshes[0].firstByte = 1;  // between two indices
    EXPECT_EQ(mesh->GetSubMeshIndexData(0), nullptr);
    shared->Release(kMemVertexData);
}

TEST_F(MeshIndices, SwapIndexBytesReversesEachIndex)
{
    ASSERT_TRUE(Set({0, 1, 2}, 0));
    mesh->SwapIndexBytes();
    // 0x0001 becomes 0x0100. The results are past the eight vertices, but reading indices back
    // does not check them.
    EXPECT_EQ(Indices(0), (Ints{0, 0x100, 0x200}));
}

// However long the list and however often it names a vertex, the submesh's range runs from its
// lowest index to its highest and its bounds hold only the vertices it names: vertices 20 to 59
// of 200, named in a scrambled order, short of and past the length where they are marked first.
TEST_F(MeshIndices, SubMeshRangeAndBoundsCoverOnlyTheNamedVerticesOfAnyLengthOfList)
{
    std::vector<Vector3f> positions;
    for (uint32_t v = 0; v < 200; ++v)
        positions.emplace_back(float(v), float(v % 7), -float(v));
    mesh->SetVertices(positions.data(), 200);
    for (const uint32_t count : {48u, 150u, 600u})
    {
        SCOPED_TRACE(count);
        std::vector<int32_t> indices;
        // 17 and 40 share no factor, so 40 steps in a row reach each of 20 to 59 once; even the
        // shortest list, of 48, names them all.
        for (uint32_t i = 0; i < count; ++i)
            indices.push_back(int32_t(20 + (i * 17) % 40));
        ASSERT_TRUE(Set(indices, 0));
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        EXPECT_EQ(subMesh.firstVertex, 20u);
        EXPECT_EQ(subMesh.vertexCount, 40u);
        // x and -z run over 20..59, y over every remainder of 7.
        EXPECT_EQ(subMesh.localAABB.m_Center, Vector3f(39.5f, 3.0f, -39.5f));
        // (59 - 20) / 2 = 19.5 for x and z, (6 - 0) / 2 = 3 for y.
        EXPECT_EQ(subMesh.localAABB.m_Extent, Vector3f(19.5f, 3.0f, 19.5f));
    }
}
