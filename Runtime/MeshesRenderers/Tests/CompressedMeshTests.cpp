/*
 * Tests packing a Mesh into a CompressedMesh record and decoding it again. Some tests compress a
 * real mesh and compare the result within the step size of the chosen bit counts; others hand-pack
 * a small record, set or damage its fields, and decode that. Decompress must either fill the
 * target mesh or refuse, log once and leave the mesh as it was. The fixture destroys the meshes
 * that a test has kept, and the helpers pack and unpack vectors and read geometry back for
 * comparison.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/CompressedMesh.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/MeshTransferFixtures.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class CompressedMeshTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // gtest runs TearDown even after a fatal ASSERT has left the test early, so meshes are
        // freed here and not at the end of each test. A mesh made other than through NewMesh has
        // to go through Keep to be included.
        for (Mesh* mesh : m_Meshes)
            DestroyTestObject(mesh);
    }
    Mesh* Keep(Mesh* mesh)
    {
        m_Meshes.push_back(mesh);
        return mesh;
    }
    Mesh* NewMesh() { return Keep(NewTestMesh()); }

    std::vector<Mesh*> m_Meshes;
};

// The values are tightly packed, itemsPerChunk floats to a chunk. The chunk count is an integer
// division, so a length that is no multiple of itemsPerChunk would lose its tail.
void PackFloats(PackedFloatVector& vector, const std::vector<float>& values, int32_t bits, int32_t itemsPerChunk = 1)
{
    vector = PackedFloatVector();
    vector.PackFloats(values.data(), itemsPerChunk, itemsPerChunk * int32_t(sizeof(float)),
                      int32_t(values.size()) / itemsPerChunk, bits, false);
}

void PackInts(PackedIntVector& vector, const std::vector<uint32_t>& values)
{
    vector = PackedIntVector();
    vector.PackInts(values.data(), uint32_t(values.size()));
}

std::vector<uint32_t> Unpacked(const PackedIntVector& vector)
{
    std::vector<uint32_t> out(vector.m_NumItems);
    vector.UnpackInts(out.data());
    return out;
}

// Two vertices with positions, one texture-coordinate set of two and a triangle.
CompressedMesh SmallRecord()
{
    // Baseline for the hand-made records, with V = 2. The triangle repeats vertex 1 because 0 and
    // 1 are the only valid indices, so index 2 is the first one out of range.
    CompressedMesh record;
    PackFloats(record.m_Vertices, {0, 0, 0, 1, 2, 3}, 16);
    PackFloats(record.m_UV, {0.0f, 0.5f, 1.0f, 0.25f}, 10);
    record.m_UVInfo = 0x5;
    PackInts(record.m_Triangles, {0, 1, 1});
    return record;
}

std::vector<uint8_t> IndexBytesOf(const Mesh& mesh)
{
    const dynamic_array<uint8_t>& buffer = mesh.GetSharedMeshData().m_IndexBuffer;
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

std::vector<Vector3f> VerticesOf(const Mesh& mesh)
{
    std::vector<Vector3f> out(mesh.GetVertexCount());
    mesh.GetVertices(out.data());
    return out;
}
}  // namespace

TEST_F(CompressedMeshTest, LevelThreeRoundTripStaysWithinItsQuantisation)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> positions = GridPositions(30);
    std::vector<Vector3f> normals;
    std::vector<Vector4f> tangents;
    std::vector<ColorRGBA32> colors;
    std::vector<float> uvs;
    for (uint32_t v = 0; v < positions.size(); ++v)
    {
        const float a = float(v) * 0.4f;
        // With z at ±0.3 the x and y parts have length 0.954. Six-bit rounding cannot push that
        // past 1, so the decoder can still find a non-zero z and its sign can be checked.
        const float z = (v % 2 == 0 ? 1.0f : -1.0f) * 0.3f;
        const float r = std::sqrt(1.0f - z * z);
        normals.emplace_back(r * std::cos(a), r * std::sin(a), z);
        tangents.emplace_back(r * std::sin(a), -r * std::cos(a), -z, v % 3 == 0 ? -1.0f : 1.0f);
        colors.emplace_back(uint8_t(v * 8), 255, uint8_t(255 - v * 8), 128);
        uvs.push_back(float(v) / 29.0f);
        uvs.push_back(1.0f - float(v) / 29.0f);
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTangents(tangents.data(), uint32_t(tangents.size()));
    mesh->SetColors32(colors.data(), uint32_t(colors.size()));
    mesh->SetUvs(0, uvs.data(), 2, uint32_t(positions.size()));
    const int32_t triangles[] = {0, 1, 2, 2, 1, 29, 28, 27, 3};
    ASSERT_TRUE(mesh->SetTriangles(triangles, 9, 0, 0));

    CompressedMesh record;
    record.Compress(*mesh, GetMeshCompressionSettings(3));
    EXPECT_EQ(record.m_Vertices.m_BitSize, 10);
    EXPECT_EQ(record.m_Normals.m_BitSize, 6);
    EXPECT_EQ(record.m_UVInfo, 0x5u);
    Mesh* decoded = NewMesh();
    ASSERT_TRUE(record.Decompress(*decoded));

    ASSERT_EQ(decoded->GetVertexCount(), 30u);
    const uint32_t expectedChannels = (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal) |
                                      (1u << kVertexChannelTangent) | (1u << kVertexChannelColor) |
                                      (1u << kVertexChannelTexCoord0);
    EXPECT_EQ(decoded->GetChannelMask(), expectedChannels);
    EXPECT_EQ(decoded->GetVertexData().GetChannel(kVertexChannelColor).format, kVertexFormatColor);
    EXPECT_EQ(IndexBytesOf(*decoded), IndexBytesOf(*mesh));

    // Positions share one range over every coordinate (here -1 .. 6).
    const double positionTolerance = 7.0 / 1023;
    // Ten bits give 1023 steps over that range of 7, about 0.0068 a step.
    const std::vector<Vector3f> back = VerticesOf(*decoded);
    StrideIterator<Vector3f> n = decoded->GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
    StrideIterator<Vector4f> t = decoded->GetVector4ChannelIterator(kVertexChannelTangent, kVertexFormatFloat, 4);
    std::vector<ColorRGBA32> colorsBack(30);
    decoded->GetColors32(colorsBack.data());
    std::vector<float> uvsBack(60);
    decoded->GetUvs(0, uvsBack.data(), 2);
    for (uint32_t v = 0; v < 30; ++v, ++n, ++t)
    {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(back[v][axis], positions[v][axis], positionTolerance) << v;
        EXPECT_NEAR(n->x, normals[v].x, 2.0 / 63) << v;
        EXPECT_NEAR(n->y, normals[v].y, 2.0 / 63) << v;
        EXPECT_EQ(n->z > 0, normals[v].z > 0) << v;
        // Length is held to 1e-5, far tighter than the quantisation step, because z is worked out
        // from x and y and not stored as a value.
        EXPECT_NEAR(SqrMagnitude(*n), 1.0, 1e-5) << v;
        EXPECT_NEAR(t->x, tangents[v].x, 2.0 / 63) << v;
        EXPECT_EQ(t->z > 0, tangents[v].z > 0) << v;
        EXPECT_EQ(t->w, tangents[v].w) << v;
        // Four bits of colour: within half a step of 255 / 15.
        EXPECT_NEAR(colorsBack[v].r, colors[v].r, 9) << v;
        EXPECT_EQ(colorsBack[v].g, 255) << v;
        EXPECT_NEAR(uvsBack[2 * v], uvs[2 * v], 1.0 / 255) << v;
    }
}

TEST_F(CompressedMeshTest, SkinWeightsAreStoredInThirtyFirsts)
{
    struct Case
    {
        BoneInfluence influence;
        // Stored weights of a vertex end once they add up to 31. Two halves are 15.5 each and are
        // stored as 15 and 16; the zero weights after them, and bones 3 and 4, take no space.
        std::vector<uint32_t> weights;
        std::vector<uint32_t> bones;
        // Decoded weights in 31sts, and bone indices.
        uint32_t decoded[4];
        // Slots that were not stored decode to weight 0 and bone 0, not to the source's bone
        // numbers.
        int32_t decodedBones[4];
    };
    const Case cases[] = {
        {{{0.5f, 0.5f, 0, 0}, {1, 2, 3, 4}}, {15, 16}, {1, 2}, {15, 16, 0, 0}, {1, 2, 0, 0}},
        {{{1, 0, 0, 0}, {6, 7, 8, 9}}, {31}, {6}, {31, 0, 0, 0}, {6, 0, 0, 0}},
        // The fourth weight is implied by what the first three leave.
        {{{0.25f, 0.25f, 0.25f, 0.25f}, {1, 2, 3, 4}}, {7, 7, 7}, {1, 2, 3, 4}, {7, 7, 7, 10}, {1, 2, 3, 4}},
        // No weight at all becomes the whole weight on the first bone.
        {{{0, 0, 0, 0}, {5, 6, 7, 8}}, {31}, {5}, {31, 0, 0, 0}, {5, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        StoredMeshFixture fixture = PositionsFixture({0, 0, 0}, {0});
        fixture.skin = {c.influence};
        Mesh* mesh = Keep(ReadStoredMesh(fixture, "streamed"));
        ASSERT_EQ(mesh->GetSharedMeshData().m_Skin.size(), 1u);
        CompressedMesh record;
        record.Compress(*mesh, GetMeshCompressionSettings(2));
        // Quarter weights give 7.75, stored as 7 three times; the fourth is 31 - 21 = 10. It is
        // not stored, yet its bone is, so four bones go with three weights.
        EXPECT_EQ(Unpacked(record.m_Weights), c.weights) << c.influence.weight[0];
        EXPECT_EQ(Unpacked(record.m_BoneIndices), c.bones) << c.influence.weight[0];

        Mesh* decoded = NewMesh();
        ASSERT_TRUE(record.Decompress(*decoded));
        ASSERT_EQ(decoded->GetSharedMeshData().m_Skin.size(), 1u);
        const BoneInfluence& back = decoded->GetSharedMeshData().m_Skin[0];
        for (int slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(back.weight[slot], float(c.decoded[slot] / 31.0)) << slot;
            EXPECT_EQ(back.boneIndex[slot], c.decodedBones[slot]) << slot;
        }
    }
}

TEST_F(CompressedMeshTest, TextureCoordinateSetsFollowTheirInfo)
{
    struct Case
    {
        // One hex digit per set, the lowest for set 0: in 0x65 the 5 means two components and the
        // 6 means three. Two vertices then need 2 × 2 + 2 × 3 = 10 items.
        uint32_t uvInfo;
        std::vector<float> uvs;
        uint8_t dimension0;
        uint8_t dimension1;
        float set1First;
    };
    const Case cases[] = {
        // Set 0 of two components, set 1 of three starting at item 2V = 4.
        {0x65, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}, 2, 3, 0.4f},
        // Without the info: 4V items are two sets of two, 2V items one.
        {0, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, 2, 2, 0.4f},
        {0, {0, 0.1f, 0.2f, 0.3f}, 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        CompressedMesh record = SmallRecord();
        // 32 bits keep the values close enough to the input for the float comparisons below, which
        // allow only a few units in the last place.
        PackFloats(record.m_UV, c.uvs, 32);
        record.m_UVInfo = c.uvInfo;
        Mesh* mesh = NewMesh();
        ASSERT_TRUE(record.Decompress(*mesh)) << c.uvInfo;
        const VertexData& data = mesh->GetVertexData();
        EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord0).dimension, c.dimension0);
        EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord1).dimension, c.dimension1);
        EXPECT_EQ(data.HasChannel(kVertexChannelTexCoord1), c.dimension1 != 0);
        std::vector<float> set0(4);
        mesh->GetUvs(0, set0.data(), 2);
        EXPECT_FLOAT_EQ(set0[3], 0.3f);
        if (c.dimension1 != 0)
        {
            std::vector<float> set1(size_t(2) * c.dimension1);
            mesh->GetUvs(1, set1.data(), c.dimension1);
            EXPECT_FLOAT_EQ(set1[0], c.set1First) << c.uvInfo;
            EXPECT_FLOAT_EQ(set1.back(), c.uvs.back()) << c.uvInfo;
        }
    }
}

TEST_F(CompressedMeshTest, ColoursOutsideZeroToOneDecodeAsFloats)
{
    CompressedMesh inRange = SmallRecord();
    // Chunks of four make two vertices. At 8 bits over 0..1 the stored numbers are the byte
    // values: 0.5 × 255 = 127.5 becomes 128 and 0.2 × 255 = 51.
    PackFloats(inRange.m_FloatColors, {0, 0.5f, 1, 1, 1, 1, 1, 0.2f}, 8, 4);
    Mesh* bytes = NewMesh();
    ASSERT_TRUE(inRange.Decompress(*bytes));
    EXPECT_EQ(bytes->GetVertexData().GetChannel(kVertexChannelColor).format, kVertexFormatColor);
    std::vector<ColorRGBA32> colors(2);
    bytes->GetColors32(colors.data());
    EXPECT_EQ(colors[0], ColorRGBA32(0, 128, 255, 255));
    EXPECT_EQ(colors[1], ColorRGBA32(255, 255, 255, 51));

    for (float outside : {1.2f, -0.5f})
    {
        CompressedMesh record = SmallRecord();
        // One component out of eight is outside, which is enough to make the whole channel float;
        // a byte could not hold 1.2 or -0.5.
        PackFloats(record.m_FloatColors, {0, 0.5f, 1, 1, 1, 1, outside, 0}, 32, 4);
        Mesh* floats = NewMesh();
        ASSERT_TRUE(record.Decompress(*floats));
        const ChannelInfo& color = floats->GetVertexData().GetChannel(kVertexChannelColor);
        EXPECT_EQ(color.format, kVertexFormatFloat) << outside;
        std::vector<ColorRGBAf> back(2);
        floats->GetColors(back.data());
        EXPECT_FLOAT_EQ(back[1].b, outside);
    }
}

TEST_F(CompressedMeshTest, NormalsOutsideTheUnitCircleLieInThePlane)
{
    for (uint32_t sign : {1u, 0u})
    {
        CompressedMesh record;
        PackFloats(record.m_Vertices, {1, 2, 3}, 8);
        // 0.8² + 0.8² = 1.28 leaves no real z, so z becomes 0 and the rest is scaled to unit
        // length: 0.8 / √1.28 = 0.7071.
        PackFloats(record.m_Normals, {0.8f, 0.8f}, 8);
        PackInts(record.m_NormalSigns, {sign});
        Mesh* mesh = NewMesh();
        ASSERT_TRUE(record.Decompress(*mesh));
        const Vector3f normal = *mesh->GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
        EXPECT_NEAR(normal.x, 0.70710678, 1e-6);
        EXPECT_NEAR(normal.y, 0.70710678, 1e-6);
        EXPECT_EQ(normal.z, 0.0f);
        // -0.0 equals 0.0, so the check above cannot tell them apart. A stored sign of 0 still
        // marks z as negative.
        EXPECT_EQ(std::signbit(normal.z), sign == 0);
    }
}

// Stored records are outside input: any that claims more than it holds is refused before the
// mesh changes, whatever part of it is wrong.
TEST_F(CompressedMeshTest, InconsistentRecordsAreRefusedAndTheMeshKeepsItsGeometry)
{
    using Damage = std::function<void(CompressedMesh&)>;
    struct Case
    {
        const char* name;
        Damage damage;
    };
    // Each entry damages a valid record that has V = 2. Index 65537 cut to 16 bits would become 1,
    // which is valid, so the range check has to see the full value.
    const Case cases[] = {
        {"ten position items", [](CompressedMesh& r) { PackFloats(r.m_Vertices, std::vector<float>(10, 1.0f), 8); }},
        {"normal signs V - 1",
         [](CompressedMesh& r) {
             PackFloats(r.m_Normals, {0, 0, 1, 0}, 8);
             PackInts(r.m_NormalSigns, {1});
         }},
        {"tangent signs V",
         [](CompressedMesh& r) {
             // Tangents need two signs per vertex, one for z and one for w, so two vertices need
             // four and not two.
             PackFloats(r.m_Tangents, {0, 0, 1, 0}, 8);
             PackInts(r.m_TangentSigns, {1, 1});
         }},
        {"colours 3V", [](CompressedMesh& r) { PackFloats(r.m_FloatColors, std::vector<float>(6, 0.5f), 8); }},
        {"position data short", [](CompressedMesh& r) { r.m_Vertices.m_Data.resize(r.m_Vertices.m_Data.size() - 1); }},
        {"bit size 40", [](CompressedMesh& r) { r.m_Triangles.m_BitSize = 40; }},
        {"m_UV short of its sets", [](CompressedMesh& r) { PackFloats(r.m_UV, {0, 0.5f, 1}, 8); }},
        {"m_UV short without info",
         [](CompressedMesh& r) {
             r.m_UVInfo = 0;
             // Three items fit neither 2V = 4 nor 4V = 8, the two layouts assumed when there is no
             // info.
             PackFloats(r.m_UV, {0, 0.5f, 1}, 8);
         }},
        {"weights for one of two vertices",
         [](CompressedMesh& r) {
             PackInts(r.m_Weights, {31});
             PackInts(r.m_BoneIndices, {0});
         }},
        {"weights for three of two vertices",
         [](CompressedMesh& r) {
             PackInts(r.m_Weights, {31, 31, 31});
             PackInts(r.m_BoneIndices, {0, 1, 2});
         }},
        {"bones run out",
         [](CompressedMesh& r) {
             // The first 31 completes vertex 0; the second needs a bone for vertex 1, and none is
             // left.
             PackInts(r.m_Weights, {31, 31});
             PackInts(r.m_BoneIndices, {0});
         }},
        {"last vertex unfinished",
         [](CompressedMesh& r) {
             // 31 completes vertex 0, but vertex 1 stops at 10 of 31 when the weights run out.
             PackInts(r.m_Weights, {31, 10});
             PackInts(r.m_BoneIndices, {0, 1});
         }},
        {"triangle index V", [](CompressedMesh& r) { PackInts(r.m_Triangles, {0, 1, 2}); }},
        {"wide triangle index",
         [](CompressedMesh& r) { PackInts(r.m_Triangles, {0, 1, 65536 + 1}); }},
        // Bit size 0 needs no data, so these counts cost nothing to store: they must not drive
        // an allocation.
        {"65536 vertices",
         [](CompressedMesh& r) {
             r.m_Vertices = PackedFloatVector();
             // Setting the count by hand leaves the data empty, so a check of data length alone
             // would let 65536 vertices through.
             r.m_Vertices.m_NumItems = 3 * 65536;
         }},
        {"2^25 indices",
         [](CompressedMesh& r) {
             r.m_Triangles = PackedIntVector();
             r.m_Triangles.m_NumItems = 1u << 25;
         }},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> positions = GridPositions(3);
        // Three vertices against the record's two, so an overwritten mesh would show in the count.
        mesh->SetVertices(positions.data(), 3);
        const int32_t triangle[] = {0, 1, 2};
        mesh->SetTriangles(triangle, 3, 0, 0);
        const std::vector<uint8_t> indicesBefore = IndexBytesOf(*mesh);

        CompressedMesh record = SmallRecord();
        // The record is valid before the damage, so the refusal below is due to that damage.
        ASSERT_TRUE(record.IsValid()) << c.name;
        c.damage(record);
        LogCapture log;
        EXPECT_FALSE(record.Decompress(*mesh)) << c.name;
        EXPECT_EQ(log.CountOf("Corrupt compressed mesh"), 1u) << c.name;
        EXPECT_EQ(mesh->GetVertexCount(), 3u) << c.name;
        EXPECT_EQ(IndexBytesOf(*mesh), indicesBefore) << c.name;
    }

    // Signs without normals are never read.
    CompressedMesh signsOnly = SmallRecord();
    // Five signs fit no count for two vertices, yet the record passes because m_Normals is empty.
    PackInts(signsOnly.m_NormalSigns, {1, 1, 1, 1, 1});
    EXPECT_TRUE(signsOnly.IsValid());
}
