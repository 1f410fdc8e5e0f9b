/*
 * Checks how a mesh is read from and written to its stored byte table, by building bytes from a
 * fixture or an old layout struct, reading them into a Mesh and comparing its fields or the bytes
 * it writes back. Older layouts go through the checked read, with small structs here that describe
 * only the fields such a mesh stored. Collision data is tested against a physics stub that logs
 * its calls as strings, so both the calls and their order can be compared. The stubs are locals of
 * their tests, so a mesh read while one is installed is destroyed before the interface is set back
 * to null.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Tests/Support/PhysicsInterfaceStub.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/MeshTransferFixtures.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Compares raw bytes, not index values: a 16-bit index 1 shows up as two entries, in the byte
// order the mesh holds in memory. The copy into a std::vector lets the tests compare it with ==
// against a literal list.
std::vector<uint8_t> IndexBytesOf(const Mesh& mesh)
{
    const dynamic_array<uint8_t>& buffer = mesh.GetSharedMeshData().m_IndexBuffer;
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

std::vector<Vector3f> VerticesOf(const Mesh& mesh)
{
    // GetVertices fills memory through a bare pointer, so the vector needs its full length before
    // the call.
    std::vector<Vector3f> out(mesh.GetVertexCount());
    mesh.GetVertices(out.data());
    return out;
}

class MeshTransferTest : public testing::Test
{
protected:
    // Runs after the test body has ended, when its locals are gone. Meshes that must be destroyed
    // while a local physics stub is still installed are therefore not passed to Keep.
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroyTestObject(mesh);
    }
    // Hands the mesh over to TearDown and returns it, so that creation and registration fit in one
    // expression. A kept mesh must not be destroyed by the test as well, or TearDown would destroy
    // it a second time.
    Mesh* Keep(Mesh* mesh)
    {
        m_Meshes.push_back(mesh);
        return mesh;
    }

    std::vector<Mesh*> m_Meshes;
};
}  // namespace

TEST_F(MeshTransferTest, RawMeshReadsEveryFieldAndWritesTheTableBytesBack)
{
    const StoredMeshFixture fixture = FullMeshFixture();
    // Built once, without the byte order argument, and used as the expected output for each
    // reader, including those that are fed swapped bytes.
    const std::vector<uint8_t> expected = StoredMeshBytes(fixture);
    for (const char* reader : kEveryMeshReader)
    {
        // A fresh capture per pass keeps the count tied to the one reader named in the failure
        // message.
        LogCapture log;
        Mesh* mesh = Keep(ReadStoredMesh(fixture, reader));
        EXPECT_EQ(log.Count(), 0u) << reader;
        EXPECT_STREQ(mesh->GetName(), "crate") << reader;
        // Asserted rather than expected, because the next line indexes element 3 and a shorter
        // vector would be read out of bounds.
        ASSERT_EQ(mesh->GetVertexCount(), 4u) << reader;
        EXPECT_EQ(VerticesOf(*mesh)[3], Vector3f(1, 1, 0.5f)) << reader;
        EXPECT_EQ(IndexBytesOf(*mesh), IndexBytes({0, 1, 2, 2, 1, 3})) << reader;
        ASSERT_EQ(mesh->GetSubMeshCount(), 2) << reader;
        // Submesh 1 starts at the fourth index, and 3 indices of 2 bytes give byte 6. Its indices
        // are 2, 1, 3, so the lowest vertex it uses is 1.
        EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u) << reader;
        EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 1u) << reader;
        EXPECT_EQ(mesh->GetSubMesh(1).localAABB.m_Extent.z, 0.25f) << reader;
        const SharedMeshData& shared = mesh->GetSharedMeshData();
        ASSERT_EQ(shared.m_Skin.size(), 4u) << reader;
        EXPECT_EQ(shared.m_Skin[3].weight[1], 0.25f) << reader;
        EXPECT_EQ(shared.m_Skin[3].boneIndex[0], 1) << reader;
        // Stored row by row, held column by column: e01 is row 0, column 1.
        ASSERT_EQ(shared.m_BindPose.size(), 1u) << reader;
        EXPECT_EQ(shared.m_BindPose[0].Get(0, 1), 2.0f) << reader;
        // The single subscript walks memory column by column, so element 1 is row 1, column 0.
        // Rows copied straight into memory would put e01, which is 2, here instead of 5.
        EXPECT_EQ(shared.m_BindPose[0][1], 5.0f) << reader;
        const BlendShapeData& shapes = mesh->GetBlendShapeData();
        ASSERT_EQ(shapes.channels.size(), 1u) << reader;
        EXPECT_EQ(shapes.channels[0].name, "smile") << reader;
        EXPECT_EQ(shapes.vertices[0].index, 3u) << reader;
        EXPECT_TRUE(shapes.shapes[0].hasNormals) << reader;
        EXPECT_FALSE(mesh->GetIsReadable()) << reader;
        EXPECT_EQ(mesh->GetLocalAABB().m_Center.z, 0.25f) << reader;
        // Whatever byte order it came in, the mesh writes the table in its own.
        EXPECT_EQ(WriteStoredMesh(*mesh), expected) << reader;
    }
}

TEST_F(MeshTransferTest, SwappedReadTurnsEachIndexAround)
{
    StoredMeshFixture fixture = PositionsFixture({0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2});
    const std::vector<uint8_t> bigEndian = StoredMeshBytes(fixture, true);
    // A big-endian 32-bit length of 4 bytes, followed by the 16-bit indices 1 and 2, high byte
    // first.
    const std::vector<uint8_t> stored = {0, 0, 0, 4, 0x00, 0x01, 0x00, 0x02};
    // Proves that the input really holds turned indices; otherwise the reads below could pass
    // without any swapping.
    EXPECT_NE(std::search(bigEndian.begin(), bigEndian.end(), stored.begin(), stored.end()), bigEndian.end());
    for (const char* reader : {"swapped", "checked swapped"})
    {
        Mesh* mesh = Keep(ReadStoredMesh(bigEndian, reader));
        // The index buffer is stored as an array of single bytes, and swapping elements of one
        // byte changes nothing. The reader has to treat the content as 16-bit values: 00 01
        // becomes 01 00.
        EXPECT_EQ(IndexBytesOf(*mesh), (std::vector<uint8_t>{0x01, 0x00, 0x02, 0x00})) << reader;
        // The vertex floats are checked too, since they must be turned in units of four bytes and
        // not two.
        EXPECT_EQ(VerticesOf(*mesh)[1], Vector3f(1, 0, 0)) << reader;
    }
}

TEST_F(MeshTransferTest, CompressedMeshStoresOnlyItsRecordAndAClonesKeepsExactGeometry)
{
    StoredMeshFixture fixture = FullMeshFixture();
    Mesh* mesh = Keep(ReadStoredMesh(fixture, "streamed"));
    // Set after the raw read, so the mesh still holds exact geometry and the loss appears only in
    // what is written next.
    mesh->SetMeshCompression(2);
    const std::vector<uint8_t> written = WriteStoredMesh(*mesh);

    // Up to the compressed record: the raw fields are empty (an index buffer and a skin of 0
    // and vertex data without vertices); after it the same tail as a raw mesh.
    StoredMeshFixture emptied = fixture;
    emptied.meshCompression = 2;
    emptied.indexBytes.clear();
    emptied.skin.clear();
    emptied.currentChannels = 0;
    emptied.vertexCount = 0;
    // The channel table keeps its eight entries even without vertices; they are merely blank. An
    // empty list here would make the expected bytes shorter than the written ones.
    emptied.channels = std::vector<StoredChannelEntry>(8);
    emptied.vertexFloats.clear();
    const std::vector<uint8_t> emptyRecord = StoredMeshBytes(emptied);
    // What follows the compressed record: six floats of bounds, the usage flags, and a zero length
    // for each of the two baked collision arrays, 36 bytes in all.
    const size_t tail = 6 * 4 + 4 + 4 + 4;
    const size_t head = emptyRecord.size() - tail - EmptyCompressedRecordBytes().size();
    // A filled record is longer than an empty one. The check also keeps the comparisons below
    // inside the written bytes.
    ASSERT_GT(written.size(), emptyRecord.size());
    EXPECT_TRUE(std::equal(emptyRecord.begin(), emptyRecord.begin() + long(head), written.begin()));
    // Measured from the end, because the length of the filled record in the middle differs from
    // that of the empty one.
    EXPECT_TRUE(std::equal(emptyRecord.end() - long(tail), emptyRecord.end(), written.end() - long(tail)));

    // Read back, the geometry is the decoding: lossy, in 16 bits over a range of 1.
    Mesh* read = Keep(ReadStoredMesh(written, "streamed"));
    ASSERT_EQ(read->GetVertexCount(), 4u);
    EXPECT_EQ(IndexBytesOf(*read), IndexBytesOf(*mesh));
    for (uint32_t v = 0; v < 4; ++v)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(VerticesOf(*read)[v][axis], VerticesOf(*mesh)[v][axis], 1.0 / 65535) << v;
    ASSERT_EQ(read->GetSharedMeshData().m_Skin.size(), 4u);
    // Weights are kept in 5 bits: 0.75 * 31 = 23.25 is rounded to 23, which reads back as 23/31,
    // about 0.742.
    EXPECT_EQ(read->GetSharedMeshData().m_Skin[0].weight[0], float(23 / 31.0));
    EXPECT_EQ(read->GetSubMeshCount(), 2);
    EXPECT_EQ(read->GetMeshCompression(), 2);

    // An in-memory clone writes and reads the raw form: exact geometry, an empty record.
    const std::vector<uint8_t> cloned = WriteStoredMesh(*mesh, kTransferOptionSkipHierarchyReferences);
    StoredMeshFixture raw = fixture;
    // The clone still carries level 2 although its geometry is raw, so the level alone does not
    // tell which form the bytes hold.
    raw.meshCompression = 2;
    EXPECT_EQ(cloned, StoredMeshBytes(raw));
    Mesh* clone = Keep(NewTestMesh());
    // The read gets the same option as the write: the stored level is 2 while the record is empty,
    // and the geometry has to come from the raw fields.
    ReadTransferBytes<StreamReadTransfer>(*clone, cloned, kTransferOptionSkipHierarchyReferences);
    EXPECT_EQ(VerticesOf(*clone), VerticesOf(*mesh));
    EXPECT_EQ(clone->GetSharedMeshData().m_Skin[0].weight[0], 0.75f);
}

TEST_F(MeshTransferTest, CorruptCompressedRecordKeepsTheGeometryTheMeshHad)
{
    // A record whose positions do not come in threes.
    StoredBytesWriter record;
    // Ten values of 8 bits each, hence ten data bytes. Ten is not a multiple of three, so the last
    // position would be incomplete.
    record.PackedFloats(10, 1.0f, 0.0f, std::vector<uint8_t>(10, 0), 8);
    const std::vector<uint8_t> empty = EmptyCompressedRecordBytes();
    // The first 20 bytes of the empty record are its own empty positions entry, which the ten
    // values replace. The remaining entries follow unchanged, so the positions are the only thing
    // wrong with the record.
    record.Raw(std::vector<uint8_t>(empty.begin() + 20, empty.end()));
    StoredMeshFixture fixture = PositionsFixture({}, {});
    fixture.meshCompression = 1;
    fixture.vertexCount = 0;
    fixture.currentChannels = 0;
    fixture.channels = std::vector<StoredChannelEntry>(8);
    fixture.subMeshes = {{0, 3, 0, 0, 3, {}, {}}};
    fixture.compressedRecord = record.Bytes();

    Mesh* mesh = Keep(NewTestMesh());
    const std::vector<Vector3f> positions = GridPositions(3);
    // The mesh gets geometry of its own before the read, so that there is something to lose.
    mesh->SetVertices(positions.data(), 3);
    const int32_t triangle[] = {0, 1, 2};
    mesh->SetTriangles(triangle, 3, 0, 0);
    // Created after the setup, so only messages from the read are counted.
    LogCapture log;
    ReadTransferBytes<StreamReadTransfer>(*mesh, StoredMeshBytes(fixture));
    EXPECT_EQ(log.CountOf("Corrupt compressed mesh"), 1u);
    // Together with the line above: one message in total, and it is the expected one.
    EXPECT_EQ(log.Count(), 1u);
    // The stored raw fields are empty as well, so these values can come neither from them nor from
    // a partial decoding; they are the ones set before the read.
    EXPECT_EQ(VerticesOf(*mesh), positions);
    EXPECT_EQ(IndexBytesOf(*mesh), IndexBytes({0, 1, 2}));
}

namespace
{
// Version-1 submeshes told strips by "isTriStrip"; some stored a topology instead.
template <bool kWithFlag>
struct VersionOneSubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t isTriStrip = 0;
    int32_t topology = 0;
    uint32_t triangleCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;

    // The type name under which the record is described, the same as for the current submesh, so
    // that version and fields are what sets the old form apart.
    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        // Exactly one of the two fields is part of the layout, in the same place between the index
        // count and the triangle count. The choice is made at compile time, so the other name
        // never reaches the transfer.
        if constexpr (kWithFlag)
            transfer.Transfer(isTriStrip, "isTriStrip");
        else
            transfer.Transfer(topology, "topology");
        transfer.Transfer(triangleCount, "triangleCount");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
};

template <class SubMeshRecord>
struct SubMeshesOnlyLayout
{
    std::string name = "old";
    // One zeroed submesh is present from the start, so a test can set a field of element 0
    // directly.
    std::vector<SubMeshRecord> subMeshes = std::vector<SubMeshRecord>(1);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        // The mesh itself is at version 8 and only the submesh record is old, which confines the
        // conversion under test to the submesh.
        transfer.SetVersion(8);
        transfer.Transfer(subMeshes, "m_SubMeshes");
    }
};

// Meshes up to version 5 kept one array per attribute instead of "m_VertexData".
struct VersionFiveLayout
{
    std::string name = "old";
    uint8_t meshCompression = 0;
    // Each array has its own length. The tests leave some empty or shorter than the vertices to
    // see how the mesh fills the gap.
    std::vector<Vector3f> vertices;
    std::vector<Vector2f> uv;
    std::vector<Vector2f> uv1;
    std::vector<Vector4f> tangents;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.SetVersion(5);
        // The single byte is padded after it is written, so the array that follows starts on an
        // aligned position.
        transfer.Transfer(meshCompression, "m_MeshCompression", kMetaFlagAlignBytes);
        transfer.Transfer(vertices, "m_Vertices");
        transfer.Transfer(uv, "m_UV");
        transfer.Transfer(uv1, "m_UV1");
        transfer.Transfer(tangents, "m_Tangents");
        transfer.Transfer(normals, "m_Normals");
        transfer.Transfer(colors, "m_Colors");
    }
};
}  // namespace

TEST_F(MeshTransferTest, CheckedReadTakesTheTopologyOfVersionOneSubMeshes)
{
    // The flag is a 32-bit number, and 5 shows that a nonzero value other than 1 counts as a strip
    // too. Zero gives topology 0, the triangle list.
    for (uint32_t flag : {5u, 0u})
    {
        SubMeshesOnlyLayout<VersionOneSubMesh<true>> stored;
        stored.subMeshes[0].isTriStrip = flag;
        Mesh* mesh = Keep(NewTestMesh());
        CheckedReadTransferBytes(stored, *mesh, 0, "Mesh");
        EXPECT_EQ(mesh->GetSubMesh(0).topology, flag != 0 ? 1 : 0) << flag;
    }
    SubMeshesOnlyLayout<VersionOneSubMesh<false>> withoutFlag;
    // The flag can only lead to 0 or 1 in the loop above, so a result of 2 shows that the stored
    // topology itself was taken.
    withoutFlag.subMeshes[0].topology = 2;
    Mesh* mesh = Keep(NewTestMesh());
    CheckedReadTransferBytes(withoutFlag, *mesh, 0, "Mesh");
    EXPECT_EQ(mesh->GetSubMesh(0).topology, 2);
}

TEST_F(MeshTransferTest, CheckedReadOfVersionFiveCopiesThePerAttributeArrays)
{
    VersionFiveLayout stored;
    stored.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Two coordinates for three vertices: the array is deliberately one short.
    stored.uv = {{0.5f, 0.25f}, {1, 1}};
    Mesh* mesh = Keep(NewTestMesh());
    LogCapture log;
    CheckedReadTransferBytes(stored, *mesh, 0, "Mesh");
    EXPECT_EQ(log.Count(), 0u);
    ASSERT_EQ(mesh->GetVertexCount(), 3u);
    // Only the arrays that hold something become channels; the empty second UV set, tangents,
    // normals and colours add no bit.
    EXPECT_EQ(mesh->GetChannelMask(), (1u << kVertexChannelPosition) | (1u << kVertexChannelTexCoord0));
    EXPECT_EQ(VerticesOf(*mesh)[2], Vector3f(7, 8, 9));
    // Filled with -1 so that a value left unwritten differs from a written zero. The third vertex
    // has no stored coordinate and must come out as 0, 0.
    std::vector<float> uv(6, -1.0f);
    mesh->GetUvs(0, uv.data(), 2);
    EXPECT_EQ(uv, (std::vector<float>{0.5f, 0.25f, 1, 1, 0, 0}));

    VersionFiveLayout more;
    more.vertices = {{1, 0, 0}, {0, 1, 0}};
    more.normals = {{0, 0, 1}, {0, 1, 0}};
    // One tangent for two vertices; the second must read as zero, which is checked through its x
    // below.
    more.tangents = {{1, 0, 0, -1}};
    more.colors = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(5, 6, 7, 8)};
    Mesh* other = Keep(NewTestMesh());
    CheckedReadTransferBytes(more, *other, 0, "Mesh");
    EXPECT_EQ(other->GetChannelMask(), (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal) |
                                           (1u << kVertexChannelTangent) | (1u << kVertexChannelColor));
    EXPECT_EQ(other->GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3)[1], Vector3f(0, 1, 0));
    StrideIterator<Vector4f> tangents = other->GetVector4ChannelIterator(kVertexChannelTangent, kVertexFormatFloat, 4);
    EXPECT_EQ(tangents[0].w, -1.0f);
    EXPECT_EQ(tangents[1].x, 0.0f);
    std::vector<ColorRGBA32> colors(2);
    other->GetColors32(colors.data());
    EXPECT_EQ(colors[1], ColorRGBA32(5, 6, 7, 8));
}

namespace
{
// A compressed mesh stored before the record existed.
struct CompressedWithoutRecordLayout
{
    std::string name = "old";
    // The level claims compression, yet the layout has no compressed record among its fields.
    uint8_t meshCompression = 2;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.SetVersion(8);
        transfer.Transfer(meshCompression, "m_MeshCompression", kMetaFlagAlignBytes);
    }
};
}  // namespace

TEST_F(MeshTransferTest, CheckedReadDecodesOnlyARecordTheStoredTreeHas)
{
    Mesh* mesh = Keep(NewTestMesh());
    const std::vector<Vector3f> positions = GridPositions(3);
    // Without geometry of its own the mesh could not show whether a missing record was decoded as
    // an empty one and wiped the vertices.
    mesh->SetVertices(positions.data(), 3);
    CompressedWithoutRecordLayout stored;
    LogCapture log;
    CheckedReadTransferBytes(stored, *mesh, 0, "Mesh");
    EXPECT_EQ(log.Count(), 0u);
    // The level is taken from the stored data even though no decoding followed.
    EXPECT_EQ(mesh->GetMeshCompression(), 2);
    EXPECT_EQ(VerticesOf(*mesh), positions);
}

// The level table ends at 3; a higher stored level is written with the bits of level 3, so the
// geometry it stands for is never lost on reading.
TEST_F(MeshTransferTest, LevelsAboveThreeAreWrittenAsLevelThree)
{
    Mesh* mesh = Keep(ReadStoredMesh(FullMeshFixture(), "streamed"));
    mesh->SetMeshCompression(7);
    Mesh* read = Keep(ReadStoredMesh(WriteStoredMesh(*mesh), "streamed"));
    // The level itself survives the round trip as 7; only the choice of bit sizes is limited to 3.
    EXPECT_EQ(read->GetMeshCompression(), 7);
    ASSERT_EQ(read->GetVertexCount(), 4u);
    // The tolerance is one step of 10 bits over a range of 1, since 2^10 - 1 = 1023. That is
    // coarser than the 16 bits used by level 2.
    for (uint32_t v = 0; v < 4; ++v)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(VerticesOf(*read)[v][axis], VerticesOf(*mesh)[v][axis], 1.0 / 1023) << v;
}

namespace
{
// Hands out collision meshes for baked bytes (or refuses them) and records every call.
class BakedDataPhysics : public PhysicsInterfaceStub
{
public:
    CollisionMesh* CreateCollisionMesh(Mesh&, bool convex, const Matrix4x4f&, int) override
    {
        calls.push_back(convex ? "cook convex" : "cook triangle");
        return Handle();
    }
    CollisionMesh* CreateCollisionMeshFromData(bool convex, const void* bytes, size_t count) override
    {
        const auto* first = static_cast<const uint8_t*>(bytes);
        // Logs kind, length and first byte, so that the bytes 9, 8, 7, 6, 5 give "baked triangle 5
        // 9". Reading the first byte requires at least one byte of data.
        calls.push_back(std::string(convex ? "baked convex " : "baked triangle ") + std::to_string(count) + " " +
                        std::to_string(first[0]));
        // The attempt is already logged at this point, so a refusal still shows up in the list of
        // calls.
        return refuseBakedData ? nullptr : Handle();
    }
    void ReleaseTriangleMesh(CollisionMesh*) override { calls.push_back("release triangle"); }
    void ReleaseConvexMesh(CollisionMesh*) override { calls.push_back("release convex"); }

    std::vector<std::string> calls;
    bool refuseBakedData = false;

private:
    // Collision meshes are opaque here, so the address of a char serves as a non-null handle that
    // must not be dereferenced. Eight handles are distinct; the ninth call returns the first
    // address again.
    CollisionMesh* Handle() { return reinterpret_cast<CollisionMesh*>(&m_Handles[m_Next++ % 8]); }
    char m_Handles[8] = {};
    int m_Next = 0;
};

using Calls = std::vector<std::string>;
}  // namespace

TEST_F(MeshTransferTest, BakedCollisionBytesSpareTheCookingAfterLoad)
{
    StoredMeshFixture fixture = PositionsFixture({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
    fixture.bakedTriangles = {9, 8, 7, 6, 5};
    // With these flags both kinds of collision mesh are wanted, as the calls below show, while
    // bytes are supplied for the triangle mesh only.
    fixture.meshUsageFlags = 6;
    for (const char* reader : kEveryMeshReader)
    {
        BakedDataPhysics physics;
        SetPhysicsInterface(&physics);
        // Not passed to Keep: the stub lives only for this pass, and the mesh has to be gone
        // before it.
        Mesh* mesh = ReadStoredMesh(fixture, reader);
        mesh->AfterLoadPrepare();
        // The baked bytes are used up during the read, and AfterLoadPrepare then cooks only what
        // is still absent, here the convex mesh.
        EXPECT_EQ(physics.calls, (Calls{"baked triangle 5 9", "cook convex"})) << reader;
        EXPECT_NE(mesh->GetCollisionCache().GetTriangleMesh(), nullptr) << reader;
        // Written, the baked data is gone: the mesh writes the table with empty arrays.
        StoredMeshFixture written = fixture;
        written.bakedTriangles.clear();
        EXPECT_EQ(WriteStoredMesh(*mesh), StoredMeshBytes(written)) << reader;
        // The mesh goes first and the interface second, so collision meshes can still be released
        // through the stub that made them.
        DestroyTestObject(mesh);
        SetPhysicsInterface(nullptr);
    }

    // A physics module that cannot read the bytes: both meshes are cooked after loading.
    BakedDataPhysics refusing;
    refusing.refuseBakedData = true;
    SetPhysicsInterface(&refusing);
    Mesh* mesh = ReadStoredMesh(fixture, "streamed");
    mesh->AfterLoadPrepare();
    // The refused attempt comes first, from the read; the cooking of both kinds follows in
    // AfterLoadPrepare.
    EXPECT_EQ(refusing.calls, (Calls{"baked triangle 5 9", "cook triangle", "cook convex"}));
    DestroyTestObject(mesh);
    SetPhysicsInterface(nullptr);

    // No physics module at all: the bytes are ignored.
    LogCapture log;
    // Keep is fine here, since no stub is installed and the mesh holds nothing that belongs to
    // one.
    Mesh* alone = Keep(ReadStoredMesh(fixture, "streamed"));
    alone->AfterLoadPrepare();
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(alone->GetCollisionCache().HasCollisionMesh());
}

TEST_F(MeshTransferTest, ReadingBakedDataAgainReleasesTheMeshItReplaces)
{
    StoredMeshFixture fixture = PositionsFixture({0, 0, 0}, {0});
    fixture.bakedConvex = {1, 2};
    BakedDataPhysics physics;
    SetPhysicsInterface(&physics);
    Mesh* mesh = ReadStoredMesh(fixture, "streamed");
    // A second read into the same mesh, which already owns a convex mesh from the first.
    ReadTransferBytes<StreamReadTransfer>(*mesh, StoredMeshBytes(fixture));
    // The replacement is created before the old mesh is released. The list is compared before the
    // mesh is destroyed, so calls made by the destruction play no part in it.
    EXPECT_EQ(physics.calls, (Calls{"baked convex 2 1", "baked convex 2 1", "release convex"}));
    DestroyTestObject(mesh);
    SetPhysicsInterface(nullptr);
}

TEST_F(MeshTransferTest, TypeTreeDescribesTheTableWhateverTheLevel)
{
    Mesh* raw = Keep(NewTestMesh());
    Mesh* compressed = Keep(NewTestMesh());
    compressed->SetMeshCompression(3);
    TypeTree rawTree;
    TypeTree compressedTree;
    GenerateTypeTree(*raw, "Mesh", rawTree, 0);
    GenerateTypeTree(*compressed, "Mesh", compressedTree, 0);
    std::vector<std::string> rawNodes;
    std::vector<std::string> compressedNodes;
    // A lambda cannot refer to itself by name while its type is being deduced, so it receives
    // itself as a parameter. The explicit void return type is what permits the recursive call
    // inside the body.
    auto describe = [](TypeTreeIterator node, std::vector<std::string>& out, auto& self) -> void {
        for (; node; node = node.NextSibling())
        {
            // One string per node, name, type, meta flags and version joined by colons, so a
            // difference in any of the four makes the two lists differ.
            out.push_back(std::string(node.GetName()) + ":" + node.GetType() + ":" +
                          std::to_string(node.GetNode().m_MetaFlag) + ":" + std::to_string(node.GetNode().m_Version));
            // Children are listed right after their parent and before its next sibling, so a
            // changed order of fields shows up as well.
            self(node.FirstChild(), out, self);
        }
    };
    describe(rawTree.Root(), rawNodes, describe);
    describe(compressedTree.Root(), compressedNodes, describe);
    EXPECT_EQ(rawNodes, compressedNodes);
    EXPECT_EQ(rawTree.Root().GetNode().m_Version, 8);

    // Looks only at the direct fields of the mesh, not deeper, and returns an empty iterator if
    // the name is not found.
    auto find = [&](const char* name) {
        for (TypeTreeIterator field = rawTree.Root().FirstChild(); field; field = field.NextSibling())
            if (std::string(field.GetName()) == name)
                return field;
        return TypeTreeIterator();
    };
    const char* const fields[] = {"m_SubMeshes", "m_Shapes", "m_BindPose", "m_BoneNameHashes", "m_RootBoneNameHash",
                                  "m_MeshCompression", "m_IsReadable", "m_KeepVertices", "m_KeepIndices",
                                  "m_IndexBuffer", "m_Skin", "m_VertexData", "m_CompressedMesh", "m_LocalAABB",
                                  "m_MeshUsageFlags", "m_BakedConvexCollisionMesh", "m_BakedTriangleCollisionMesh"};
    // Looked up once and then advanced by one sibling per name, so a field that is added, dropped
    // or moved within this run breaks the match.
    TypeTreeIterator field = find("m_SubMeshes");
    for (const char* name : fields)
    {
        // Must stop the test, since a run that ends early leaves an iterator without a node to ask
        // for a name.
        ASSERT_TRUE(field) << name;
        EXPECT_STREQ(field.GetName(), name);
        EXPECT_NE(field.GetNode().m_MetaFlag & kMetaFlagHidden, 0u) << name;
        field = field.NextSibling();
    }
    // Aligned vectors carry the mark on their array node; the run of four bytes on its last field.
    EXPECT_NE(find("m_IndexBuffer").FirstChild().GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    EXPECT_EQ(find("m_IndexBuffer").GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    EXPECT_NE(find("m_KeepIndices").GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    EXPECT_EQ(find("m_KeepVertices").GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    EXPECT_NE(find("m_VertexData").GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    // The path goes from the vector to its array node, then to the array's length, and on to the
    // sibling that describes one element. The submesh element carries version 2, one above the old
    // layout tested earlier.
    EXPECT_EQ(find("m_SubMeshes").FirstChild().FirstChild().NextSibling().GetNode().m_Version, 2);
    // One level deeper than for the submeshes: the first child of the shapes is the vertex vector,
    // then come its array, the length and the element. The type check below confirms that the walk
    // ended on the right node.
    TypeTreeIterator shapeVertex = find("m_Shapes").FirstChild().FirstChild().FirstChild().NextSibling();
    ASSERT_STREQ(shapeVertex.GetType(), "BlendShapeVertex");
    EXPECT_EQ(shapeVertex.FirstChild().GetNode().m_MetaFlag, 0x200001u);
}
