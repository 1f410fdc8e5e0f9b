/*
 * Runs a mesh filter on a real game object and checks three things: the mesh it instantiates, what
 * it passes to a renderer beside it, and how its mesh reference is stored and loaded. The fixture
 * puts a pair of functions between filter and renderer that log each mesh and then forward it, so
 * a test sees both the call and its effect. The functions, the log and the play query are global
 * rather than per filter, so set-up and teardown reset them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/ObjectCloning.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Every mesh the mesh renderer was told, by renderer instance ID; the calls go on to it.
std::vector<std::pair<int32_t, int32_t>> gRendererMeshes;

int32_t RendererMesh(Component& renderer)
{
    return static_cast<MeshRenderer&>(renderer).GetSharedMeshID();
}

// The entry is added before the call goes on, so the log holds what the filter asked for, whatever
// the renderer then does with it.
void TellRendererMesh(Component& renderer, int32_t mesh)
{
    gRendererMeshes.emplace_back(renderer.GetInstanceID(), mesh);
    static_cast<MeshRenderer&>(renderer).SetSharedMesh(mesh);
}

class MeshFilterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gRendererMeshes.clear();
        SetMeshFilterRendererFunctions({&RendererMesh, &TellRendererMesh});
        m_GameObject = CreateGameObjectWithTransform("Boulder");
        ASSERT_NE(m_GameObject, nullptr);
        std::string error;
        m_Filter = static_cast<MeshFilter*>(AddComponent(*m_GameObject, MeshFilter::kClassID, &error));
        ASSERT_NE(m_Filter, nullptr) << error;
    }
    void TearDown() override
    {
        // The game object goes first and takes the filter with it, so no filter is left naming the
        // meshes destroyed next.
        DestroyObjectImmediate(m_GameObject, true);
        for (Mesh* mesh : m_Meshes)
            DestroyTestObject(mesh);
        // Takes the recorders out again. The null below drops the query that the edit-mode test
        // installs.
        InstallMeshRendererFilterFunctions();
        SetMeshFilterIsPlayingQuery(nullptr);
    }

    Mesh* Rock()
    {
        Mesh* mesh = Track(NewTestMesh());
        mesh->SetName("Rock");
        const std::vector<Vector3f> positions = GridPositions(4);
        mesh->SetVertices(positions.data(), 4);
        // Vertices must be in place before this call, because indices past the vertex count are
        // refused. The two triangles share the edge between vertices 1 and 2.
        const int32_t indices[] = {0, 1, 2, 2, 1, 3};
        mesh->SetTriangles(indices, 6, 0, 0);
        return mesh;
    }
    // Returns its argument so a creating call can be wrapped in place. A mesh may be entered only
    // once, since teardown destroys each entry.
    Mesh* Track(Mesh* mesh)
    {
        m_Meshes.push_back(mesh);
        return mesh;
    }

    GameObject* m_GameObject = nullptr;
    MeshFilter* m_Filter = nullptr;
    std::vector<Mesh*> m_Meshes;
};

// A mesh filter as older files store it, the mesh under "m_LodMesh".
struct OldStoredMeshFilter
{
    struct Reference
    {
        int32_t instanceID = 0;
        const char* typeName;
        const char* GetTypeString() const { return typeName; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            TransferPPtr(instanceID, transfer);
        }
    };
    // The static function hides the base's, so a transfer that knows the member by this type reads
    // the fixed type string.
    struct GameObjectReference : Reference
    {
        static const char* GetTypeString() { return "PPtr<GameObject>"; }
    };
    struct MeshReference : Reference
    {
        static const char* GetTypeString() { return "PPtr<Mesh>"; }
    };
    GameObjectReference gameObject;
    MeshReference mesh;

    // The type tree and the bytes in the loading test both come from this function, so they agree
    // on the names and order of the fields.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(mesh, "m_LodMesh");
    }
};

}  // namespace

TEST_F(MeshFilterTest, TheInstantiatedMeshIsACopyNamedAfterItsSourceAndOwnedByTheFilter)
{
    Mesh* rock = Rock();
    m_Filter->SetSharedMesh(rock->GetInstanceID());
    Mesh* instance = Track(m_Filter->GetInstantiatedMesh());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, rock);
    EXPECT_STREQ(instance->GetName(), "Rock Instance");
    EXPECT_EQ(instance->GetOwnerID(), m_Filter->GetInstanceID());
    // The read also changes the filter: its reference now names the copy instead of the source.
    EXPECT_EQ(m_Filter->GetSharedMeshInstanceID(), instance->GetInstanceID());
    EXPECT_STREQ(rock->GetName(), "Rock");
    // The second read finds the filter's own mesh.
    EXPECT_EQ(m_Filter->GetInstantiatedMesh(), instance);
}

TEST_F(MeshFilterTest, TheInstantiatedMeshHasTheSourceGeometry)
{
    Mesh* rock = Rock();
    m_Filter->SetSharedMesh(rock->GetInstanceID());
    Mesh* instance = Track(m_Filter->GetInstantiatedMesh());
    ASSERT_NE(instance, nullptr);
    dynamic_array<int32_t> sourceIndices(kMemTempAlloc);
    dynamic_array<int32_t> copiedIndices(kMemTempAlloc);
    rock->GetIndices(0, sourceIndices);
    instance->GetIndices(0, copiedIndices);
    EXPECT_EQ(std::vector<int32_t>(copiedIndices.begin(), copiedIndices.end()),
              std::vector<int32_t>(sourceIndices.begin(), sourceIndices.end()));
    // Has to stop the test on failure: GetVertices fills a buffer with room for four, and a larger
    // mesh would write past it.
    ASSERT_EQ(instance->GetVertexCount(), 4u);
    std::vector<Vector3f> positions(4);
    instance->GetVertices(positions.data());
    EXPECT_EQ(positions, GridPositions(4));
    EXPECT_EQ(instance->GetSubMeshCount(), rock->GetSubMeshCount());
}

TEST_F(MeshFilterTest, WithoutAMeshTheFilterGetsAnEmptyMeshNamedAfterItsGameObject)
{
    Mesh* instance = Track(m_Filter->GetInstantiatedMesh());
    ASSERT_NE(instance, nullptr);
    // The bare name, without the " Instance" suffix that a copied mesh gets.
    EXPECT_STREQ(instance->GetName(), "Boulder");
    EXPECT_EQ(instance->GetVertexCount(), 0u);
    EXPECT_EQ(instance->GetOwnerID(), m_Filter->GetInstanceID());
    EXPECT_EQ(m_Filter->GetSharedMeshInstanceID(), instance->GetInstanceID());
}

TEST_F(MeshFilterTest, OutsidePlayTheCopyIsMadeWithAWarningOfTheLeak)
{
    SetMeshFilterIsPlayingQuery([] { return false; });
    m_Filter->SetSharedMesh(Rock()->GetInstanceID());
    // Capturing starts after the play query is replaced, so the count covers the assignment's
    // result and the instantiation alone.
    LogCapture log;
    Track(m_Filter->GetInstantiatedMesh());
    EXPECT_EQ(log.CountOf("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead."),
              1u);
}

TEST_F(MeshFilterTest, TheMeshRendererOfTheGameObjectIsToldTheMesh)
{
    Mesh* rock = Rock();
    m_Filter->SetSharedMesh(rock->GetInstanceID());
    // A renderer added after the filter hears of the mesh through the added-component message.
    std::string error;
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*m_GameObject, MeshRenderer::kClassID, &error));
    ASSERT_NE(renderer, nullptr) << error;
    // The test itself gives the renderer no mesh, so this ID can only have come from the filter.
    EXPECT_EQ(renderer->GetSharedMeshID(), rock->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), rock);

    // A change goes to it at once; a renderer that already has the mesh is not told again.
    Mesh* other = Rock();
    m_Filter->SetSharedMesh(other->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), other);
    // Taken after the change above, so an equal count means the explicit assignment below found
    // the renderer up to date and made no call.
    const size_t told = gRendererMeshes.size();
    m_Filter->AssignMeshToRenderer();
    EXPECT_EQ(gRendererMeshes.size(), told);
}

TEST_F(MeshFilterTest, AFileStoringTheFormerFieldNameLoadsItsMesh)
{
    OldStoredMeshFilter stored;
    stored.mesh.instanceID = 4242;
    TypeTree tree;
    GenerateTypeTree(stored, "MeshFilter", tree, 0);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    writer.TransferRoot(stored, "MeshFilter");
    // The size of the byte array is read below, so the stream has to be finished first.
    writer.GetStream().Finish();

    MeshFilter loaded(kMemBaseObject, kCreateObjectDefault);
    MemoryCacheReader source(bytes);
    // The reader is given the old tree, so the mesh arrives under "m_LodMesh" and has to be
    // matched to the filter's field by that name.
    CheckedReadTransfer reader(tree.Root(), 0);
    reader.Init(source, 0, bytes.size());
    reader.TransferRoot(loaded, "MeshFilter");
    EXPECT_EQ(loaded.GetSharedMeshInstanceID(), 4242);
}

TEST_F(MeshFilterTest, TheMeshReferenceSurvivesACopyOfTheStoredForm)
{
    Mesh* rock = Rock();
    m_Filter->SetSharedMesh(rock->GetInstanceID());
    MeshFilter* copy = static_cast<MeshFilter*>(AddComponent(*CreateGameObjectWithTransform("Copy"), MeshFilter::kClassID, nullptr));
    ASSERT_NE(copy, nullptr);
    CopySerializedData(*m_Filter, *copy);
    EXPECT_EQ(copy->GetSharedMeshInstanceID(), rock->GetInstanceID());
    // The fixture knows only its own game object, so this second one is destroyed here, and the
    // copied filter with it.
    DestroyObjectImmediate(copy->GetGameObject(), true);
}
