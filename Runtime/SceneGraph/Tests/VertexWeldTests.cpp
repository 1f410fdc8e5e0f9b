/*
 * Exercises vertex welding, which merges vertices at equal positions, compacts the position array
 * and rewrites the indices through a remap from old to new vertex numbers. The tests build small
 * arrays with the helpers, call WeldVertices or WeldVerticesWithSkin, and check both the result
 * and the arrays, which are edited in place. A true result means vertices were merged; false
 * covers both a mesh with nothing to merge and input that is refused, and in either case positions
 * and indices keep their contents.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Player/VertexWelding.h"

namespace
{
dynamic_array<Vector3f> WeldPositions(std::initializer_list<Vector3f> values)
{
    dynamic_array<Vector3f> positions;
    for (const Vector3f& v : values)
        positions.push_back(v);
    return positions;
}

dynamic_array<uint16_t> WeldIndices(std::initializer_list<uint16_t> values)
{
    dynamic_array<uint16_t> indices;
    for (uint16_t v : values)
        indices.push_back(v);
    return indices;
}

std::vector<uint16_t> AsVector(const dynamic_array<uint16_t>& array)
{
    return std::vector<uint16_t>(array.begin(), array.end());
}

// Puts the weight on the first of four slots and leaves the others at weight 0 and bone 0, so two
// influences differ only in what the caller passes.
WeldSkinInfluence Influence(int32_t firstBone, float firstWeight = 1.0f)
{
    return WeldSkinInfluence{{firstWeight, 0, 0, 0}, {firstBone, 0, 0, 0}};
}
}  // namespace

TEST(VertexWeldTest, DuplicatePositionsMergeAndIndicesFollowTheRemap)
{
    auto positions = WeldPositions({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 1, 0),
                                    Vector3f(1, 0, 0)});
    auto indices = WeldIndices({0, 1, 3, 2, 4, 3});
    dynamic_array<uint16_t> remap;

    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], Vector3f(0, 0, 0));
    EXPECT_EQ(positions[1], Vector3f(1, 0, 0));
    EXPECT_EQ(positions[2], Vector3f(0, 1, 0));
    // Vertices 2 and 4 repeat 0 and 1, so vertex 3 moves down to slot 2. Sending each index
    // through this table turns {0, 1, 3, 2, 4, 3} into {0, 1, 2, 0, 1, 2}.
    EXPECT_EQ(AsVector(remap), (std::vector<uint16_t>{0, 1, 0, 2, 1}));
    EXPECT_EQ(AsVector(indices), (std::vector<uint16_t>{0, 1, 2, 0, 1, 2}));
}

TEST(VertexWeldTest, AMeshWithoutDuplicatesIsLeftUntouched)
{
    auto positions = WeldPositions({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)});
    auto indices = WeldIndices({2, 1, 0});
    dynamic_array<uint16_t> remap;

    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[2], Vector3f(0, 1, 0));
    EXPECT_EQ(AsVector(indices), (std::vector<uint16_t>{2, 1, 0}));
    // The remap is filled in even when nothing merges; each vertex then maps to itself.
    EXPECT_EQ(AsVector(remap), (std::vector<uint16_t>{0, 1, 2}));

    dynamic_array<Vector3f> none;
    dynamic_array<uint16_t> noIndices;
    EXPECT_FALSE(WeldVertices(none, noIndices, remap));
    // The remap still held three entries from the call before, so this also shows that old
    // contents are dropped.
    EXPECT_TRUE(remap.empty());
}

TEST(VertexWeldTest, DifferentBonesKeepVerticesApartOnlyWhenSkinIsCompared)
{
    auto indices = WeldIndices({0, 1});
    dynamic_array<uint16_t> remap;

    auto skinned = WeldPositions({Vector3f(2, 3, 4), Vector3f(2, 3, 4)});
    dynamic_array<WeldSkinInfluence> skin;
    skin.push_back(Influence(1));
    skin.push_back(Influence(2));
    EXPECT_FALSE(WeldVerticesWithSkin(skinned, skin, indices, remap));
    EXPECT_EQ(skinned.size(), 2u);

    // Weights within a millionth count as equal.
    skin[1] = Influence(1, 1.0f - 5e-7f);
    EXPECT_TRUE(WeldVerticesWithSkin(skinned, skin, indices, remap));
    EXPECT_EQ(skinned.size(), 1u);
    // The skin array shrinks in step with the positions, keeping one influence per remaining
    // vertex.
    EXPECT_EQ(skin.size(), 1u);

    auto plain = WeldPositions({Vector3f(2, 3, 4), Vector3f(2, 3, 4)});
    // A fresh index list is needed, since the successful weld above has already rewritten the
    // other one.
    auto plainIndices = WeldIndices({0, 1});
    EXPECT_TRUE(WeldVertices(plain, plainIndices, remap));
    EXPECT_EQ(AsVector(plainIndices), (std::vector<uint16_t>{0, 0}));
}

TEST(VertexWeldTest, NegativeAndPositiveZeroCompareEqualButMayHashApart)
{
    // Equal as floats, but their bit patterns differ, so they land in different buckets and
    // both are kept; the result is still a valid mesh.
    auto positions = WeldPositions({Vector3f(0.0f, 0, 0), Vector3f(-0.0f, 0, 0)});
    auto indices = WeldIndices({0, 1});
    dynamic_array<uint16_t> remap;
    bool welded = WeldVertices(positions, indices, remap);
    // Either outcome passes, as long as the return value agrees with the number of vertices left.
    EXPECT_EQ(positions.size(), welded ? 1u : 2u);
    for (uint16_t index : indices)
        EXPECT_LT(index, positions.size());
}

TEST(VertexWeldTest, MoreVerticesThanSixteenBitsCanNameFailsWithoutTouchingTheMesh)
{
    // 65,537 vertices, the last one a duplicate of the first: a 16-bit remap would wrap.
    dynamic_array<Vector3f> positions;
    // Floats represent whole numbers of this size exactly, so these positions are all distinct and
    // the vertex appended after the loop is the only duplicate.
    for (size_t i = 0; i < kMaxWeldVertexCount; ++i)
        positions.push_back(Vector3f(float(i), 0, 0));
    positions.push_back(Vector3f(0, 0, 0));
    auto indices = WeldIndices({0, 1, 2});
    dynamic_array<uint16_t> remap;

    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), kMaxWeldVertexCount + 1);
    EXPECT_EQ(AsVector(indices), (std::vector<uint16_t>{0, 1, 2}));
    // A refused mesh leaves the remap empty, unlike a mesh without duplicates, which gets the
    // identity table.
    EXPECT_TRUE(remap.empty());

    // Exactly 65,536 vertices still weld.
    positions.resize(kMaxWeldVertexCount);
    // The last vertex becomes a copy of vertex 0, so one vertex merges away and index 65535, the
    // largest a uint16_t can hold, is rewritten to 0.
    positions[kMaxWeldVertexCount - 1] = Vector3f(0, 0, 0);
    auto lastIndices = WeldIndices({65535});
    EXPECT_TRUE(WeldVertices(positions, lastIndices, remap));
    EXPECT_EQ(positions.size(), kMaxWeldVertexCount - 1);
    EXPECT_EQ(AsVector(lastIndices), (std::vector<uint16_t>{0}));
}

TEST(VertexWeldTest, AnIndexBeyondTheVerticesIsRefused)
{
    // The two positions are equal, so the false result comes from index 7 and not from a lack of
    // duplicates.
    auto positions = WeldPositions({Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    auto indices = WeldIndices({0, 7});
    dynamic_array<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(AsVector(indices), (std::vector<uint16_t>{0, 7}));
}
