/*
 * Follows mesh data on its way to PhysX: extraction into welded positions and 16-bit indices,
 * cooking into a convex or triangle mesh, baking to bytes and back, and the cache a mesh keeps of
 * its results. The fixture makes the meshes in memory and deletes them at the end. Tests that
 * expect a refusal also compare the logged text where one is due. Collision meshes come back as an
 * opaque type, so each test casts to the PhysX class that matches the kind it asked for and
 * releases the result itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshCollisionCache.h"
#include "Runtime/PhysicsIntegration/CollisionMeshData.h"
#include "Runtime/PhysicsIntegration/MemoryStream.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class CollisionMeshTest : public PhysicsTest
{
protected:
    // Runs before the base fixture's destructor, so the meshes go while the physics setup still
    // stands.
    ~CollisionMeshTest() override
    {
        for (Mesh* mesh : meshes)
            DeleteObject(mesh);
    }
    Mesh& NewMesh(const std::vector<Vector3f>& positions, const char* name = "Rock")
    {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Produce gives a bare object; Reset and AfterLoad take it through the usual start of life
        // before any data is set.
        mesh->Reset();
        mesh->AfterLoad(4);
        mesh->SetName(name);
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        // The fixture keeps the pointer and frees it, so tests hold plain references and must not
        // delete them.
        meshes.push_back(mesh);
        return *mesh;
    }
    // Each pair is the topology followed by the indices; the calls below use 0 for a triangle
    // list, 1 for a strip, 2 for quads and 3 for lines.
    void SetSubMeshes(Mesh& mesh, const std::vector<std::pair<int32_t, std::vector<int32_t>>>& subMeshes)
    {
        // The count comes first, because SetTriangles addresses a submesh by its index.
        mesh.SetSubMeshCount(uint32_t(subMeshes.size()), false);
        for (size_t i = 0; i < subMeshes.size(); ++i)
            mesh.SetTriangles(subMeshes[i].second.data(), uint32_t(subMeshes[i].second.size()), uint32_t(i),
                              subMeshes[i].first);
    }
    std::vector<Mesh*> meshes;
};

// The index spells the corner: bit 0 is x, bit 1 is y and bit 2 is z, with a set bit for +1. Index
// 5, binary 101, is (1, -1, 1).
const std::vector<Vector3f> kCube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
// Two triangles for each of the six faces: 36 indices, 12 triangles.
const std::vector<int32_t> kCubeTriangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
const std::string kRockDescription = ", Mesh asset path \"\" Mesh name \"Rock\"";
}  // namespace

TEST_F(CollisionMeshTest, AnUnreadableMeshIsRefusedWithTheMeshDescription)
{
    Mesh& mesh = NewMesh(kCube);
    SetSubMeshes(mesh, {{0, kCubeTriangles}});
    // Cleared after the data is in place, so the refusal comes from the flag and not from an empty
    // mesh.
    mesh.SetIsReadable(false);
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices, remap;
    LogCapture log;
    EXPECT_FALSE(ExtractCollisionMeshData(mesh, positions, indices, remap));
    EXPECT_TRUE(log.Contains("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible. " +
                                 kRockDescription,
                             kLogTypeError));
}

TEST_F(CollisionMeshTest, OnlyTheFirstNonFiniteVertexIsReportedAndExtractionGoesOn)
{
    std::vector<Vector3f> positions = kCube;
    positions[3].x = std::numeric_limits<float>::quiet_NaN();
    positions[7].y = std::numeric_limits<float>::infinity();
    Mesh& mesh = NewMesh(positions);
    SetSubMeshes(mesh, {{0, kCubeTriangles}});
    dynamic_array<Vector3f> out;
    dynamic_array<uint16_t> indices, remap;
    LogCapture log;
    EXPECT_TRUE(ExtractCollisionMeshData(mesh, out, indices, remap));
    // Vertices 3 and 7 are both bad, yet one entry is logged: reporting stops at the first, so a
    // broken mesh can't flood the log.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].type, kLogTypeWarning);
    // rfind with position 0 tests for a prefix, so text after it doesn't matter. Vertex 3 of the
    // cube is (1, 1, -1), and its x was replaced by NaN.
    EXPECT_EQ(log.Entries()[0].message.rfind("Collision mesh vertex at index 3 contains a non-finite value (nan, 1.000000, "
                                             "-1.000000). This might cause a crash.",
                                             0),
              0u);
}

TEST_F(CollisionMeshTest, UnsupportedTopologiesAreRefusedWithTheirNames)
{
    struct Case { int32_t topology; std::string message; };
    const std::string hint = " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
    const Case cases[] = {
        {2, "Failed to extract collision data: Submesh 0 uses unsupported primitive type \"Quads\". Please use either "
            "\"TriangleStrip\" or \"Triangles\"." + hint},
        {3, "Failed to extract collision data: Submesh 0 uses unsupported primitive type \"Lines\". Please use either "
            "\"TriangleStrip\" or \"Triangles\"."},
    };
    for (const Case& c : cases)
    {
        Mesh& mesh = NewMesh(kCube);
        // Four indices make one whole quad or two whole lines, so the topology is the thing at
        // fault and not the count.
        SetSubMeshes(mesh, {{c.topology, {0, 1, 2, 3}}});
        dynamic_array<Vector3f> positions;
        dynamic_array<uint16_t> indices, remap;
        LogCapture log;
        EXPECT_FALSE(ExtractCollisionMeshData(mesh, positions, indices, remap));
        EXPECT_TRUE(log.Contains(c.message + " " + kRockDescription, kLogTypeError)) << c.topology;
    }
}

TEST_F(CollisionMeshTest, AStripThenATriangleListGiveOneListAndEqualPositionsWeld)
{
    // The first and last vertices share a position.
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}};
    Mesh& mesh = NewMesh(positions);
    SetSubMeshes(mesh, {{1, {0, 1, 2, 3}}, {0, {4, 1, 3}}});
    dynamic_array<Vector3f> out;
    dynamic_array<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionMeshData(mesh, out, indices, remap));
    // Five vertices go in and four come out, since vertex 4 repeats vertex 0.
    EXPECT_EQ(out.size(), 4u);
    // The strip's triangles (the second turned back to keep the winding), then the list, welded.
    const std::vector<uint16_t> expected = {0, 1, 2, 2, 1, 3, 0, 1, 3};
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), expected);
    // The remap has one entry for each source vertex, not for each welded one; it is what turns
    // the list (4, 1, 3) into (0, 1, 3).
    ASSERT_EQ(remap.size(), 5u);
    EXPECT_EQ(remap[4], 0u);
}

TEST_F(CollisionMeshTest, AnOwnedStreamGrowsByTheFixedOrTheDoubledAmount)
{
    std::vector<uint8_t> bytes(5000, 7);
    // With a null buffer the stream allocates its own memory and can grow.
    MemoryStream small(nullptr, 0);
    small.write(bytes.data(), 4096);
    // A write that fits the fixed step of 4096 takes just that step.
    EXPECT_EQ(small.GetCapacity(), 4096u);
    MemoryStream large(nullptr, 0);
    large.write(bytes.data(), 5000);
    // 5000 bytes don't fit the fixed step, so the capacity becomes twice the needed size.
    EXPECT_EQ(large.GetCapacity(), 10000u);
    // Reads end at the bytes written.
    std::vector<uint8_t> back(6000, 0);
    // The limit is the 5000 bytes written, not the capacity of 10000; the rest was never filled.
    EXPECT_EQ(large.read(back.data(), 6000), 5000u);
    MemoryStream given(bytes.data(), 16);
    EXPECT_EQ(given.read(back.data(), 100), 16u);
    // The first read used up all 16 bytes, so the end shows as a count of 0.
    EXPECT_EQ(given.read(back.data(), 100), 0u);
}

TEST_F(CollisionMeshTest, ACubeCooksToAnEightVertexHullAndTooManyVerticesAreRefused)
{
    Mesh& cube = NewMesh(kCube);
    SetSubMeshes(cube, {{0, kCubeTriangles}});
    Matrix4x4f identity;
    identity.SetIdentity();
    CollisionMesh* hull = CreateCollisionMesh(cube, true, identity, 0);
    ASSERT_NE(hull, nullptr);
    // The cast is right because the second argument asked for a convex mesh; the opaque pointer
    // itself doesn't tell which kind it is.
    EXPECT_EQ(reinterpret_cast<physx::PxConvexMesh*>(hull)->getNbVertices(), 8u);
    reinterpret_cast<physx::PxConvexMesh*>(hull)->release();

    std::vector<Vector3f> sphere;
    std::vector<int32_t> triangles;
    // Spreads 300 points over a unit sphere, turning by the golden angle each time. As each lies
    // on the sphere, the hull can't drop inner points, and 300 is more than the 255 vertices a
    // PhysX convex mesh can have.
    for (int i = 0; i < 300; ++i)
    {
        const float theta = 2.399963f * float(i);
        // The half step keeps y off the poles: it runs from about 0.9967 down to -0.9967, so 1 - y
        // * y stays positive under the root.
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / 300.0f;
        const float r = std::sqrt(1.0f - y * y);
        sphere.emplace_back(r * std::cos(theta), y, r * std::sin(theta));
    }
    // Groups the points into 100 separate triangles. They form no closed surface, but each vertex
    // is used.
    for (int i = 0; i + 2 < 300; i += 3)
        triangles.insert(triangles.end(), {i, i + 1, i + 2});
    Mesh& round = NewMesh(sphere, "Ball");
    SetSubMeshes(round, {{0, triangles}});
    EXPECT_EQ(CreateCollisionMesh(round, true, identity, 0), nullptr);
    // The same mesh cooks as a triangle mesh, which shows that the refusal above came from the
    // convex limit and not from bad input.
    CollisionMesh* triangleMesh = CreateCollisionMesh(round, false, identity, 0);
    ASSERT_NE(triangleMesh, nullptr);
    reinterpret_cast<physx::PxTriangleMesh*>(triangleMesh)->release();
}

TEST_F(CollisionMeshTest, BakedBytesComeBackAsAMeshAndForeignBytesAreRefused)
{
    Mesh& cube = NewMesh(kCube);
    SetSubMeshes(cube, {{0, kCubeTriangles}});
    dynamic_array<uint8_t> bytes;
    BakeCollisionMesh(cube, false, 3, bytes);
    ASSERT_FALSE(bytes.empty());
    // The kind must be the one that was baked, here triangles; the bytes are not turned from one
    // kind into the other.
    CollisionMesh* mesh = CreateCollisionMeshFromData(false, bytes.data(), bytes.size());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(reinterpret_cast<physx::PxTriangleMesh*>(mesh)->getNbTriangles(), 12u);
    reinterpret_cast<physx::PxTriangleMesh*>(mesh)->release();
    // Truncated bytes and a convex reading of triangle bytes are refused.
    EXPECT_EQ(CreateCollisionMeshFromData(false, bytes.data(), bytes.size() - 1), nullptr);
    EXPECT_EQ(CreateCollisionMeshFromData(true, bytes.data(), bytes.size()), nullptr);
    const uint8_t device[8] = {'N', 'X', 'S', 0, 'M', 'E', 'S', 'H'};
    EXPECT_EQ(CreateCollisionMeshFromData(false, device, sizeof(device)), nullptr);
}

TEST_F(CollisionMeshTest, TheMeshsCollisionCacheNowHoldsRealCollisionMeshes)
{
    PhysicsModule module;
    SetPhysicsInterface(&module);
    struct Unpublish
    {
        // Declared after the module and so destroyed before it: the global pointer is cleared
        // while the module still exists, even when an ASSERT leaves the test early.
        ~Unpublish() { SetPhysicsInterface(nullptr); }
    } unpublish;
    Mesh& cube = NewMesh(kCube);
    SetSubMeshes(cube, {{0, kCubeTriangles}});
    // Both bits are set because the test expects a triangle mesh and a convex mesh from one
    // request.
    cube.SetMeshUsageFlags(2 | 4);
    // The accessor gives a const reference, while creating and releasing change the cache.
    MeshCollisionCache& cache = const_cast<MeshCollisionCache&>(cube.GetCollisionCache());
    cache.CreateRequested(cube);
    ASSERT_NE(cache.GetTriangleMesh(), nullptr);
    ASSERT_NE(cache.GetConvexMesh(), nullptr);
    EXPECT_EQ(reinterpret_cast<physx::PxTriangleMesh*>(cache.GetTriangleMesh())->getNbTriangles(), 12u);
    EXPECT_EQ(reinterpret_cast<physx::PxConvexMesh*>(cache.GetConvexMesh())->getNbVertices(), 8u);
    // Releases the PhysX meshes while the physics interface is still published; the fixture
    // deletes the mesh itself later.
    cache.Release();
}
