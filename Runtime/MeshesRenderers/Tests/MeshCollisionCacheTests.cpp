/*
 * Checks when a mesh cooks, keeps, marks dirty and releases its collision meshes. A recording
 * physics interface is installed globally and writes each cook and release into a list of strings,
 * so tests can compare both the number and the order of calls. Cooking is started by
 * AfterLoadPrepare according to the usage flags of the mesh, and destroying the mesh releases what
 * was cooked. The last test runs with no physics interface at all.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Tests/Support/PhysicsInterfaceStub.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"

namespace
{
// Records the cooking calls; hands out distinct fake handles, or null while `failCooks` is set.
class RecordingPhysics : public PhysicsInterfaceStub
{
public:
    CollisionMesh* CreateCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags) override
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        // A bytewise comparison, so only a matrix with exactly the identity's bits counts as
        // unmoved.
        const bool isIdentity = std::memcmp(&transform, &identity, sizeof(identity)) == 0;
        calls.push_back(std::string(convex ? "cook convex" : "cook triangle") + (isIdentity ? "" : " (moved)") +
                        (flags != 0 ? " (flags)" : ""));
        // The call is recorded before this exit, so failed attempts appear in the list too.
        if (failCooks)
            return nullptr;
        // The handles are just addresses inside a member array and must not be dereferenced as
        // collision meshes. They repeat after eight cooks.
        return reinterpret_cast<CollisionMesh*>(&handles[next++ % 8]);
    }
    void ReleaseTriangleMesh(CollisionMesh*) override { calls.push_back("release triangle"); }
    void ReleaseConvexMesh(CollisionMesh*) override { calls.push_back("release convex"); }

    std::vector<std::string> calls;
    bool failCooks = false;

private:
    char handles[8] = {};
    int next = 0;
};

class MeshCollisionCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetPhysicsInterface(&physics);
        mesh = NewTestMesh();
    }
    void TearDown() override
    {
        // The mesh goes first, while the recorder is still installed to take its releases. A test
        // that destroyed the mesh itself sets the pointer to null.
        if (mesh != nullptr)
            DestroyTestObject(mesh);
        SetPhysicsInterface(nullptr);
    }

    RecordingPhysics physics;
    Mesh* mesh = nullptr;
};

using Calls = std::vector<std::string>;
}  // namespace

TEST_F(MeshCollisionCacheTest, UsageFlagsSixCookBothMeshesOnceTriangleFirst)
{
    // 6 is 2 and 4 together: 2 alone cooks the convex mesh, as the retry test shows, and 4 adds
    // the triangle mesh.
    mesh->SetMeshUsageFlags(6);
    mesh->AfterLoadPrepare();
    mesh->AfterLoadPrepare();
    EXPECT_EQ(physics.calls, (Calls{"cook triangle", "cook convex"}));
    EXPECT_NE(mesh->GetCollisionCache().GetTriangleMesh(), nullptr);
    EXPECT_NE(mesh->GetCollisionCache().GetConvexMesh(), nullptr);

    DestroyTestObject(mesh);
    mesh = nullptr;
    EXPECT_EQ(physics.calls, (Calls{"cook triangle", "cook convex", "release triangle", "release convex"}));
}

TEST_F(MeshCollisionCacheTest, AFailedCookIsTriedAgainOnTheNextCall)
{
    mesh->SetMeshUsageFlags(2);
    physics.failCooks = true;
    mesh->AfterLoadPrepare();
    EXPECT_EQ(mesh->GetCollisionCache().GetConvexMesh(), nullptr);
    physics.failCooks = false;
    mesh->AfterLoadPrepare();
    EXPECT_EQ(physics.calls, (Calls{"cook convex", "cook convex"}));
    EXPECT_NE(mesh->GetCollisionCache().GetConvexMesh(), nullptr);
}

TEST_F(MeshCollisionCacheTest, GeometryChangesMarkDirtyOnlyWhileACollisionMeshExists)
{
    const std::vector<Vector3f> positions = GridPositions(3);
    // Nothing has been cooked yet, so there is no collision mesh that new vertices could make
    // outdated.
    mesh->SetVertices(positions.data(), 3);
    EXPECT_FALSE(mesh->GetCollisionCache().IsDirty());

    mesh->SetMeshUsageFlags(4);
    mesh->AfterLoadPrepare();
    const std::vector<Vector3f> normals(3, Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), 3);
    EXPECT_FALSE(mesh->GetCollisionCache().IsDirty());  // normals are not collision geometry
    const int32_t triangle[] = {0, 1, 2};
    mesh->SetTriangles(triangle, 3, 0, 0);
    EXPECT_TRUE(mesh->GetCollisionCache().IsDirty());
}

TEST(MeshCollisionCacheWithoutPhysics, CooksAndReleasesNothing)
{
    // Relies on other tests clearing the interface again, as the fixture above does in TearDown.
    ASSERT_EQ(GetPhysicsInterface(), nullptr);
    Mesh* mesh = NewTestMesh();
    mesh->SetMeshUsageFlags(6);
    mesh->AfterLoadPrepare();
    EXPECT_FALSE(mesh->GetCollisionCache().HasCollisionMesh());
    DestroyTestObject(mesh);
}
