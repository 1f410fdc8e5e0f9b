/*
 * Checks a mesh renderer in its stored form. One test builds a small scene, writes it to a file,
 * destroys the game object and loads the file, then follows the loaded renderer through its render
 * node down to the vertex streams and declaration a draw would use. The other reads the renderer's
 * type tree for the order of its last fields. The file test needs the persistent manager and a
 * current directory of its own, and undoes both at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/MeshRendererNodes.h"
#include "Runtime/MeshesRenderers/Tests/MeshUploadTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// One bit per vertex channel. The mesh built below has only positions, so asking for all three
// makes the draw set-up supply the other two.
constexpr uint32_t kPositionNormalTangent =
    (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal) | (1u << kVertexChannelTangent);

using MeshRendererStored = MeshOnRecordingDevice;
}  // namespace

// A game object with a filter and a renderer, and the mesh they name, written by the data builder
// as a scene file and read back as the player reads it.
TEST_F(MeshRendererStored, AFilterAndRendererFromAFileAppendANodeOverTheMeshsStreams)
{
    CreatePersistentManager();
    TemporaryFolder folder;
    // The file is written by its path in the folder but loaded by its bare name, which is looked
    // up from the current directory.
    SetCurrentDirectory(folder.Path());
    const std::string path = "meshes.asset";
    {
        Mesh* mesh = NewMesh(3);
        mesh->SetName("Wedge");
        SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2});
        GameObject* gameObject = CreateGameObjectWithTransform("Wedge");
        std::string error;
        auto* filter = static_cast<MeshFilter*>(AddComponent(*gameObject, MeshFilter::kClassID, &error));
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, &error));
        ASSERT_NE(renderer, nullptr) << error;
        filter->SetSharedMesh(mesh->GetInstanceID());
        renderer->SetMaterialCount(1);

        SerializedFileBuilder builder;
        // The place in this array decides the local ID, counted from 1: the lookups after loading
        // use 1 for the mesh, 2 for the game object and 5 for the renderer.
        const Object* objects[] = {mesh, gameObject, gameObject->GetTransform(), filter, renderer};
        // All five objects are mapped before the first is written, because they refer to one
        // another: the game object, written second, names components that come after it.
        for (int i = 0; i < 5; ++i)
            builder.MapInstanceID(objects[i]->GetInstanceID(), 0, i + 1);
        for (int i = 0; i < 5; ++i)
            builder.AddObject(i + 1, *const_cast<Object*>(objects[i]));
        ASSERT_TRUE(builder.WriteFile(folder.Child(path)));
        DestroyObjectImmediate(gameObject, true);
    }

    PersistentManager& manager = GetPersistentManager();
    LogCapture log;
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr));
    // The objects are looked up by instance ID only after this step has taken them over from the
    // threaded load.
    manager.IntegrateAllThreadedObjects();
    EXPECT_EQ(log.Count(), 0u);
    auto* mesh = dynamic_cast<Mesh*>(Object::IDToPointer(manager.PathAndLocalIDToInstanceID(path, 1)));
    auto* gameObject = dynamic_cast<GameObject*>(Object::IDToPointer(manager.PathAndLocalIDToInstanceID(path, 2)));
    auto* renderer = dynamic_cast<MeshRenderer*>(Object::IDToPointer(manager.PathAndLocalIDToInstanceID(path, 5)));
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(gameObject, nullptr);
    ASSERT_NE(renderer, nullptr);
    // No code here sets a mesh after loading, so the link was restored from the file alone.
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);

    RenderNodeQueue queue;
    ASSERT_EQ(renderer->AddAsRenderNode(queue, -1, -1, 0), 0);
    const MeshRenderNodeData* record = GetMeshRenderNodeData(queue, 0);
    ASSERT_NE(record, nullptr);
    PreparedMeshBuffers buffers;
    ASSERT_TRUE(SetupMeshBuffersForDraw(*record, kPositionNormalTangent, 0, buffers));
    // The mesh's one stream of positions, then one default stream for both missing channels.
    ASSERT_EQ(buffers.streamCount, 2);
    EXPECT_EQ(buffers.streams[0].buffer, mesh->GetRenderingData()->m_Streams[0].buffer);
    EXPECT_NE(buffers.streams[1].buffer, nullptr);
    EXPECT_EQ(buffers.indexBuffer, mesh->GetRenderingData()->m_IndexBuffer);
    auto* declaration = static_cast<RecordingVertexDeclaration*>(buffers.declaration);
    ASSERT_NE(declaration, nullptr);
    const VertexChannelDescriptor& normal = declaration->layout.channels[kVertexChannelNormal];
    const VertexChannelDescriptor& tangent = declaration->layout.channels[kVertexChannelTangent];
    EXPECT_EQ(int(normal.stream), 1);
    EXPECT_EQ(int(normal.offset), 0);
    EXPECT_EQ(int(tangent.stream), 1);
    // The normal takes the first 4 bytes of the default stream and the tangent follows it.
    EXPECT_EQ(int(tangent.offset), 4);
    // The node holds references to the mesh data, so the queue is emptied before the mesh goes.
    queue.Cleanup();

    DestroyObjectImmediate(gameObject, true);
    DestroyTestObject(mesh);
    ResetCurrentDirectory();
    DestroyPersistentManager();
}

TEST(MeshRendererStoredForm, TheAdditionalStreamsFollowTheRendererFields)
{
    auto* renderer =
        static_cast<MeshRenderer*>(Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    TypeTree tree;
    GenerateTypeTree(*renderer, "MeshRenderer", tree, 0);
    std::vector<std::string> names;
    uint32_t lastFlags = 0;
    // Goes over the direct children only. After the loop, lastFlags is that of the final field.
    for (TypeTreeIterator child = tree.Root().FirstChild(); child; child = child.NextSibling())
    {
        names.push_back(std::string(child.GetName()) + ":" + child.GetType());
        lastFlags = child.GetNode().m_MetaFlag;
    }
    // Guards the size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "m_SortingOrder:SInt16");
    EXPECT_EQ(names.back(), "m_AdditionalVertexStreams:PPtr<Mesh>");
    EXPECT_EQ(lastFlags & 0x1u, 0x1u);
    DeleteObject(renderer);
}
