/*
 * Feeds hand-built stored meshes to the mesh readers and checks what the geometry check lets
 * through. A sound fixture must load with an empty log, while copies broken in one place must load
 * as an empty mesh with a single error giving the reason. Both tests start from the same builder
 * and loop over the reader list, so the readers have to agree on result and wording.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/MeshTransferFixtures.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Four vertices, two triangles, a skin and one blend shape: every part the check looks at.
StoredMeshFixture WellFormed()
{
    // Six 16-bit indices make 12 index bytes, which the offsets and damaged values below rely on.
    StoredMeshFixture f = PositionsFixture({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 2, 2, 1, 3});
    f.name = "door";
    // A submesh starts at a byte, not an index: the second begins at 3 * 2 = 6. Its indices 2, 1,
    // 3 lie within the vertex range that starts at 1 and holds 3.
    f.subMeshes = {{0, 3, 0, 0, 3, {}, {}}, {6, 3, 0, 1, 3, {}, {}}};
    f.skin = std::vector<BoneInfluence>(4, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    BlendShapeVertex moved;
    moved.index = 3;
    // Both frames move vertex 3, the highest valid one, so raising an index by one is enough to
    // break it.
    f.shapeVertices = {moved, moved};
    f.shapes = {{0, 1, false, false}, {1, 1, false, false}};
    // The channel spans frames 0 and 1, and each needs its own entry in the full weights.
    f.shapeChannels = {{"open", 1, 0, 2}};
    f.fullWeights = {50, 100};
    return f;
}
}  // namespace

TEST(MeshValidation, WellFormedMeshesLoadAsStored)
{
    for (const char* reader : kEveryMeshReader)
    {
        // A new capture for each reader keeps one reader's messages out of the next one's count.
        LogCapture log;
        Mesh* mesh = ReadStoredMesh(WellFormed(), reader);
        EXPECT_EQ(log.Count(), 0u) << reader;
        EXPECT_EQ(mesh->GetVertexCount(), 4u) << reader;
        EXPECT_EQ(mesh->GetSubMeshCount(), 2) << reader;
        EXPECT_EQ(mesh->GetBlendShapeData().channels.size(), 1u) << reader;
        DestroyTestObject(mesh);
    }
}

// Damaged stored geometry would send the upload, the bounds or skinning past their arrays:
// the mesh loads without it and says which mesh and why, whichever reader read it.
TEST(MeshValidation, DamagedGeometryLoadsWithoutItAndNamesTheMesh)
{
    using Damage = std::function<void(StoredMeshFixture&)>;
    struct Case
    {
        const char* name;
        Damage damage;
        const char* reason;
    };
    // The damage is kept close to the limit. Four indices from byte 6 end at 14 of 12 bytes; start
    // byte 5 would end at 11, inside the buffer, so only its odd offset is wrong; byte 10 is the
    // low byte of index 5.
    const Case cases[] = {
        {"submesh past the indices", [](StoredMeshFixture& f) { f.subMeshes[1].indexCount = 4; },
         "submesh 1 lies outside the index buffer"},
        {"submesh inside an index", [](StoredMeshFixture& f) { f.subMeshes[1].firstByte = 5; },
         "submesh 1 lies outside the index buffer"},
        {"submesh count beyond 32 bits",
         [](StoredMeshFixture& f) {
             // The start is even, and 0xFFFFFFFE + 2 * 0x7FFFFFFF = 0x1FFFFFFFC does not fit in 32
             // bits, so the end must be computed wider or compared without adding.
             f.subMeshes[0].firstByte = 0xFFFFFFFEu;
             f.subMeshes[0].indexCount = 0x7FFFFFFFu;
         },
         "submesh 0 lies outside the index buffer"},
        {"submesh past the vertices", [](StoredMeshFixture& f) { f.subMeshes[1].vertexCount = 4; },
         "submesh 1 lies outside the vertices"},
        {"topology past the primitives", [](StoredMeshFixture& f) { f.subMeshes[1].topology = 6; },
         "submesh 1 has topology 6, which names no primitive"},
        {"topology of 0xFF bytes", [](StoredMeshFixture& f) { f.subMeshes[0].topology = -1; },
         "submesh 0 has topology -1, which names no primitive"},
        // Vertex data without channels stores no bytes for any count of vertices.
        {"65536 vertices without channels",
         [](StoredMeshFixture& f) {
             // The four skin records no longer match this count either, yet the expected reason is
             // the vertex count, so that check has to come first.
             f.vertexCount = 65536;
             f.currentChannels = 0;
             f.channels = std::vector<StoredChannelEntry>(8);
             f.vertexFloats.clear();
         },
         "65536 vertices, more than 16-bit indices can name"},
        {"odd index bytes", [](StoredMeshFixture& f) { f.indexBytes.push_back(0); },
         "the index buffer ends inside an index"},
        {"index past the vertices", [](StoredMeshFixture& f) { f.indexBytes[10] = 4; }, "index 5 names vertex 4 of 4"},
        {"skin short", [](StoredMeshFixture& f) { f.skin.pop_back(); }, "m_Skin has 3 records for 4 vertices"},
        {"blend-shape vertex", [](StoredMeshFixture& f) { f.shapeVertices[1].index = 4; },
         "blend-shape vertex 1 names vertex 4 of 4"},
        {"frame past its vertices", [](StoredMeshFixture& f) { f.shapes[1].vertexCount = 2; },
         "blend-shape frame 1 lies outside the shape vertices"},
        {"channel past its frames", [](StoredMeshFixture& f) { f.shapeChannels[0].frameCount = 3; },
         "blend-shape channel 0 lies outside the frames"},
        {"channel before its frames", [](StoredMeshFixture& f) { f.shapeChannels[0].frameIndex = -1; },
         "blend-shape channel 0 lies outside the frames"},
        {"frames without full weights", [](StoredMeshFixture& f) { f.fullWeights.pop_back(); },
         "blend-shape channel 0 lies outside the frames"},
    };
    for (const Case& c : cases)
    {
        StoredMeshFixture fixture = WellFormed();
        c.damage(fixture);
        for (const char* reader : kEveryMeshReader)
        {
            LogCapture log;
            Mesh* mesh = ReadStoredMesh(fixture, reader);
            const std::string expected =
                std::string("Mesh 'door' has damaged geometry (") + c.reason + ") and is loaded without it.";
            EXPECT_TRUE(log.Contains(expected, kLogTypeError)) << c.name << " / " << reader;
            // Exactly one message: the first reason found ends the check, and dropping the
            // geometry logs nothing more.
            EXPECT_EQ(log.Count(), 1u) << c.name << " / " << reader;
            EXPECT_STREQ(mesh->GetName(), "door");
            EXPECT_EQ(mesh->GetVertexCount(), 0u) << c.name << " / " << reader;
            EXPECT_EQ(mesh->GetSharedMeshData().GetIndexCount(), 0u) << c.name << " / " << reader;
            EXPECT_TRUE(mesh->GetSharedMeshData().m_Skin.empty()) << c.name << " / " << reader;
            EXPECT_TRUE(mesh->GetBlendShapeData().vertices.empty()) << c.name << " / " << reader;
            // An emptied mesh still has one submesh, with no indices. The assertion stops the test
            // before submesh 0 is read if it is missing.
            ASSERT_EQ(mesh->GetSubMeshCount(), 1) << c.name << " / " << reader;
            EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u) << c.name << " / " << reader;
            // What is left can be walked: the bounds find nothing to include.
            mesh->RecalculateBounds();
            DestroyTestObject(mesh);
        }
    }
}
