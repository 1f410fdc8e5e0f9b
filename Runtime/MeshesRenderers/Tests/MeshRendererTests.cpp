/*
 * Checks what a mesh renderer hands to drawing, from the render node it appends down to the
 * buffers and draws a recording device receives. Appending a node uploads pending geometry and
 * takes references to the mesh's data, so the node can draw after the mesh has changed or gone;
 * cleaning the queue gives them back. The callbacks and the batcher then turn nodes into single,
 * static-batch or dynamic draws. Tests tell these apart by two logs on the device: the list of
 * draws, and the calls, where "GetChunk" marks dynamic batching.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/MeshRendererNodes.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Tests/Support/LogCapture.h"
#include "Runtime/MeshesRenderers/Tests/MeshUploadTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
constexpr uint32_t kPositionOnly = 1u << kVertexChannelPosition;
constexpr uint32_t kPositionNormalTangent =
    (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal) | (1u << kVertexChannelTangent);

VertexInputBindings Bindings(uint32_t channels)
{
    VertexInputBindings bindings;
    bindings.usedChannels = channels;
    return bindings;
}

// Mesh renderers on game objects, with meshes drawn on the recording device.
class MeshRendererTest : public MeshOnRecordingDevice
{
protected:
    void TearDown() override
    {
        // The nodes hold references to mesh data and go first, then the renderers, then the meshes
        // in the base class. A test may have cleaned the queue already; a second pass finds
        // nothing to give back.
        m_Queue.Cleanup();
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject, true);
        MeshOnRecordingDevice::TearDown();
    }

    MeshRenderer* NewRenderer(Mesh* mesh, int32_t materials = 1)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Drawn");
        m_GameObjects.push_back(gameObject);
        std::string error;
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, &error));
        EXPECT_NE(renderer, nullptr) << error;
        renderer->SetMaterialCount(materials);
        if (mesh != nullptr)
            renderer->SetSharedMesh(mesh->GetInstanceID());
        return renderer;
    }

    // Two triangles as two submeshes, the first over x in [0, 1], the second over [2, 3].
    Mesh* TwoPartMesh()
    {
        Mesh* mesh = NewTestMesh();
        m_Meshes.push_back(mesh);
        // The gap between x = 1 and x = 2 lets the bounds tell one submesh, the other and their
        // union apart.
        const std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0),
                                                 Vector3f(2, 0, 0), Vector3f(3, 1, 0), Vector3f(3, 0, 0)};
        mesh->SetVertices(positions.data(), 6);
        // Needed before submesh 1 can be filled. Each submesh then takes 3 * 2 = 6 bytes of the
        // index buffer, so the second starts at byte 6.
        mesh->SetSubMeshCount(2, false);
        SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2});
        SetIndices(*mesh, 1, kPrimitiveTriangles, {3, 4, 5});
        return mesh;
    }

    // A missing record is reported and replaced by an empty one, so the caller's checks go on
    // without following a null pointer. ASSERT_NE cannot be used here because the function returns
    // a value.
    const MeshRenderNodeData& Record(int32_t node)
    {
        const MeshRenderNodeData* record = GetMeshRenderNodeData(m_Queue, uint32_t(node));
        EXPECT_NE(record, nullptr);
        static const MeshRenderNodeData kNone = {};
        return record != nullptr ? *record : kNone;
    }

    RenderNodeQueue m_Queue;
    std::vector<GameObject*> m_GameObjects;
};
}  // namespace

TEST_F(MeshRendererTest, ANodeHoldsTheMeshDataAndTheQueueGivesItBack)
{
    Mesh* mesh = TwoPartMesh();
    MeshRenderer* renderer = NewRenderer(mesh, 2);
    // The mesh data may have other holders, so the node's share is measured against this starting
    // count.
    const int32_t dataCount = mesh->GetSharedMeshData().GetRefCount();

    const int32_t node = renderer->AddAsRenderNode(m_Queue, 3, 4, 0);
    ASSERT_EQ(node, 0);
    // The pending geometry was uploaded for the node.
    EXPECT_EQ(mesh->GetStateBits() & (Mesh::kVertexDataChanged | Mesh::kIndexDataChanged), 0);
    const RenderNode& appended = m_Queue.GetNode(0);
    EXPECT_EQ(appended.rendererType, uint32_t(kRendererMesh));
    EXPECT_EQ(appended.meshIndex, int32_t(mesh->GetMeshID()));
    // 0 stands for no mesh, which is what GetMeshIndex returns once the mesh is deleted.
    EXPECT_NE(appended.meshIndex, 0);
    // No submesh map was set, so the node belongs to no static batch.
    EXPECT_EQ(appended.staticBatchKey, 0);
    EXPECT_EQ(appended.flags & kRenderNodeCanBatch, kRenderNodeCanBatch);
    EXPECT_EQ(appended.renderCallback, &DrawMeshRenderNode);
    EXPECT_EQ(appended.batchCallback, &DrawMeshNodeBatch);
    EXPECT_EQ(appended.cleanupCallback, &CleanupMeshRenderNode);

    const MeshRenderNodeData& record = Record(node);
    EXPECT_EQ(record.meshData, &mesh->GetSharedMeshData());
    EXPECT_EQ(record.renderingData, mesh->GetRenderingData());
    EXPECT_EQ(record.additionalMeshData, nullptr);
    EXPECT_EQ(record.additionalRenderingData, nullptr);
    EXPECT_EQ(record.rendererInstanceID, renderer->GetInstanceID());
    EXPECT_EQ(record.stream0Override, nullptr);
    // The node adds one reference to each record. The rendering data goes from the mesh's own 1 to
    // 2, and cleaning the queue brings both counts back.
    EXPECT_EQ(mesh->GetSharedMeshData().GetRefCount(), dataCount + 1);
    EXPECT_EQ(mesh->GetRenderingData()->GetRefCount(), 2);

    m_Queue.Cleanup();
    EXPECT_EQ(mesh->GetSharedMeshData().GetRefCount(), dataCount);
    EXPECT_EQ(mesh->GetRenderingData()->GetRefCount(), 1);
}

TEST_F(MeshRendererTest, ANodeDrawsTheBuffersOfItsTimeAfterTheMeshChangedAndWent)
{
    Mesh* mesh = NewMesh(3);
    SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2});
    MeshRenderer* renderer = NewRenderer(mesh);
    const int32_t node = renderer->AddAsRenderNode(m_Queue, -1, -1, 0);
    ASSERT_EQ(node, 0);
    // Kept to recognise the old buffer later. The node still refers to it, so it cannot be freed
    // and its address used again by the new upload.
    VertexBuffer* drawnBuffer = mesh->GetRenderingData()->m_Streams[0].buffer;
    ASSERT_NE(drawnBuffer, nullptr);

    // A new geometry goes to new buffers; the node keeps the old record.
    const std::vector<Vector3f> positions = GridPositions(4);
    mesh->SetVertices(positions.data(), 4);
    SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2, 2, 1, 3});
    // Uploaded by hand, because no further node is appended for the changed mesh to do it.
    mesh->UploadMeshData();
    EXPECT_NE(mesh->GetRenderingData()->m_Streams[0].buffer, drawnBuffer);
    DestroyTestObject(mesh);
    // Already destroyed, so teardown must not find it in the list.
    m_Meshes.clear();
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->AddAsRenderNode(m_Queue, -1, -1, 0), -1);

    device.draws.clear();
    m_Queue.GetNode(0).renderCallback(m_Queue, 0, Bindings(kPositionOnly), 0);
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].streams.size(), 1u);
    EXPECT_EQ(device.draws[0].streams[0].buffer, drawnBuffer);
    ASSERT_EQ(device.draws[0].ranges.size(), 1u);
    // The old triangle's 3 indices, not the 6 of the new geometry.
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 3u);
    // The old record's buffers go with the last holder.
    m_Queue.Cleanup();
    EXPECT_EQ(m_Queue.GetNodeCount(), 0u);
}

TEST_F(MeshRendererTest, TheSingleNodeDrawClampsTheSubsetAndUsesTheNodeMatrix)
{
    Mesh* mesh = TwoPartMesh();
    MeshRenderer* renderer = NewRenderer(mesh, 2);
    // Away from the origin, so a world matrix left at identity would fail the check below.
    static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetPosition(Vector3f(5, 6, 7));
    const int32_t node = renderer->AddAsRenderNode(m_Queue, -1, -1, 0);
    ASSERT_EQ(node, 0);
    // 1 is the last real submesh. As unsigned, -1 becomes 4294967295, so one upper clamp catches
    // it along with 7.
    for (int32_t subset : {1, 7, -1})
    {
        SCOPED_TRACE(subset);
        device.draws.clear();
        DrawMeshRenderNode(m_Queue, 0, Bindings(kPositionOnly), subset);
        ASSERT_EQ(device.draws.size(), 1u);
        // Past the end, and negative as unsigned, is the last submesh: bytes 6 to 12.
        EXPECT_EQ(device.draws[0].ranges[0].firstByte, 6u);
    }
    EXPECT_EQ(device.GetWorldMatrix().GetPosition(), Vector3f(5, 6, 7));
    // An index past the queue, or a node of another renderer, draws nothing.
    device.draws.clear();
    DrawMeshRenderNode(m_Queue, 9, Bindings(kPositionOnly), 0);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(MeshRendererTest, MissingNormalAndTangentComeFromOneDefaultStream)
{
    Mesh* mesh = NewMesh(3);
    SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2});
    MeshRenderer* renderer = NewRenderer(mesh);
    ASSERT_EQ(renderer->AddAsRenderNode(m_Queue, -1, -1, 0), 0);
    PreparedMeshBuffers buffers;
    ASSERT_TRUE(SetupMeshBuffersForDraw(Record(0), kPositionNormalTangent, 0, buffers));
    ASSERT_EQ(buffers.streamCount, 2);
    EXPECT_EQ(buffers.streams[0].buffer, mesh->GetRenderingData()->m_Streams[0].buffer);
    // Three floats of position make 12 bytes; the default stream packs normal and tangent at 4
    // bytes each into 8.
    EXPECT_EQ(buffers.streams[0].stride, 12u);
    EXPECT_EQ(buffers.streams[1].stride, 8u);
    auto* declaration = static_cast<RecordingVertexDeclaration*>(buffers.declaration);
    ASSERT_NE(declaration, nullptr);
    const VertexChannelDescriptor normal = declaration->layout.channels[kVertexChannelNormal];
    const VertexChannelDescriptor tangent = declaration->layout.channels[kVertexChannelTangent];
    EXPECT_EQ(normal.stream, 1);
    EXPECT_EQ(normal.offset, 0);
    EXPECT_EQ(tangent.stream, 1);
    EXPECT_EQ(tangent.offset, 4);

    // Without defaults: the mesh's stream alone and no declaration; appending keeps what is there.
    PreparedMeshBuffers bare;
    ASSERT_TRUE(SetupMeshBuffersForDraw(Record(0), kPositionNormalTangent, kMeshSetupWithoutDefaults, bare));
    EXPECT_EQ(bare.streamCount, 1);
    EXPECT_EQ(bare.declaration, nullptr);
    EXPECT_EQ(bare.indexBuffer, nullptr);
    // Passing the same struct again adds after the streams already there, going from 1 to 2, so a
    // caller who wants a fresh set must start with an empty struct.
    ASSERT_TRUE(SetupMeshBuffersForDraw(Record(0), kPositionOnly, kMeshSetupWithoutDefaults, bare));
    EXPECT_EQ(bare.streamCount, 2);
}

TEST_F(MeshRendererTest, AdditionalStreamsFollowTheMeshsOwnUnlessTheyAreEmpty)
{
    Mesh* mesh = NewMesh(3);
    SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2});
    Mesh* empty = NewTestMesh();
    m_Meshes.push_back(empty);
    Mesh* colours = NewMesh(3);
    const std::vector<ColorRGBA32> white(3, ColorRGBA32(255, 255, 255, 255));
    colours->SetColors32(white.data(), 3);
    colours->UploadMeshData();
    empty->UploadMeshData();
    // The drawn mesh has no colours, so this channel must come from a default stream or from the
    // additional mesh.
    const uint32_t channels = kPositionOnly | (1u << kVertexChannelColor);

    MeshRenderer* plain = NewRenderer(mesh);
    ASSERT_EQ(plain->AddAsRenderNode(m_Queue, -1, -1, 0), 0);
    PreparedMeshBuffers without;
    // The baseline for the empty case below: the same mesh with no additional streams at all.
    ASSERT_TRUE(SetupMeshBuffersForDraw(Record(0), channels, 0, without));

    MeshRenderer* withEmpty = NewRenderer(mesh);
    withEmpty->SetAdditionalVertexStreams(empty->GetInstanceID());
    ASSERT_EQ(withEmpty->AddAsRenderNode(m_Queue, -1, -1, 0), 1);
    PreparedMeshBuffers emptyExtra;
    ASSERT_TRUE(SetupMeshBuffersForDraw(Record(1), channels, 0, emptyExtra));
    EXPECT_EQ(emptyExtra.streamCount, without.streamCount);
    EXPECT_EQ(emptyExtra.declaration, without.declaration);

    MeshRenderer* withColours = NewRenderer(mesh);
    withColours->SetAdditionalVertexStreams(colours->GetInstanceID());
    ASSERT_EQ(withColours->AddAsRenderNode(m_Queue, -1, -1, 0), 2);
    // The record carries the second mesh's rendering data, and set-up works from the record
    // without asking the renderer.
    EXPECT_EQ(Record(2).additionalRenderingData, colours->GetRenderingData());
    PreparedMeshBuffers extra;
    ASSERT_TRUE(SetupMeshBuffersForDraw(Record(2), channels, 0, extra));
    // The colours come from the second mesh's stream, so no default colour stream is added.
    ASSERT_EQ(extra.streamCount, 2);
    EXPECT_EQ(extra.streams[1].buffer, colours->GetRenderingData()->m_Streams[0].buffer);
    auto* declaration = static_cast<RecordingVertexDeclaration*>(extra.declaration);
    ASSERT_NE(declaration, nullptr);
    // Colour is read from stream 1, the additional mesh's; stream 0 stays the drawn mesh's.
    EXPECT_EQ(declaration->layout.channels[kVertexChannelColor].stream, 1);
}

TEST_F(MeshRendererTest, TheCachedMeshFollowsTheReferenceAndItsMessages)
{
    Mesh* first = TwoPartMesh();
    Mesh* second = TwoPartMesh();
    MeshRenderer* renderer = NewRenderer(first, 2);
    EXPECT_EQ(renderer->GetCachedMesh(), first);

    // Setting the same mesh again marks nothing.
    renderer->GetWorldAABB();
    renderer->SetSharedMesh(first->GetInstanceID());
    // The bounds were read just before, which cleared both flags, so any new marking would show
    // here.
    EXPECT_FALSE(renderer->IsBoundsDirty());
    EXPECT_FALSE(renderer->IsTransformDirty());

    // The mesh's change messages make both the matrix and the bounds stale.
    first->RecalculateBounds();
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_TRUE(renderer->IsTransformDirty());

    // A new mesh drops the static-batch map made for the old one.
    renderer->SetSubsetIndices({1, 0});
    // The renderer remembers which mesh the map was made for; this goes back to 0 when the map is
    // dropped.
    EXPECT_EQ(renderer->GetStaticBatchMeshID(), first->GetInstanceID());
    renderer->SetSharedMesh(second->GetInstanceID());
    EXPECT_TRUE(renderer->GetSubsetIndices().empty());
    EXPECT_EQ(renderer->GetStaticBatchMeshID(), 0);
    EXPECT_EQ(renderer->GetMeshIndex(), int32_t(second->GetMeshID()));

    // Only the current mesh's messages reach it.
    renderer->GetWorldAABB();
    // The renderer now follows the second mesh, so this change must pass it by.
    first->RecalculateBounds();
    EXPECT_FALSE(renderer->IsBoundsDirty());

    // Deletion clears the pointer, not the reference, and the bounds collapse.
    const int32_t secondID = second->GetInstanceID();
    DestroyTestObject(second);
    // The second mesh was the last one added, so this removes exactly the entry just destroyed.
    m_Meshes.pop_back();
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    // The ID is kept though nothing lives under it any more, so the pointer and the mesh index are
    // what show that the mesh is gone.
    EXPECT_EQ(renderer->GetSharedMeshID(), secondID);
    EXPECT_EQ(renderer->GetMeshIndex(), 0);
    EXPECT_EQ(renderer->AddAsRenderNode(m_Queue, -1, -1, 0), -1);
    const AABB bounds = renderer->GetLocalAABB();
    EXPECT_EQ(bounds.m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(0, 0, 0));
}

TEST_F(MeshRendererTest, LocalBoundsComeFromTheMeshOrTheMappedSubmeshes)
{
    struct Case
    {
        int32_t materials;
        std::vector<uint32_t> subsets;
        float centreX;
        float extentX;
    };
    // Submesh 0 spans x from 0 to 1, so centre and extent are 0.5; submesh 1 spans 2 to 3, giving
    // 2.5 and 0.5; together they span 0 to 3, giving 1.5 and 1.5.
    const Case cases[] = {
        {2, {}, 1.5f, 1.5f},            // the mesh's own bounds
        {2, {0, 1}, 1.5f, 1.5f},        // the union of [0, 1] and [2, 3]
        {1, {1}, 2.5f, 0.5f},           // one material: its submesh alone
        {1, {0}, 0.5f, 0.5f},
        {2, {0, 5}, 1.5f, 1.5f},        // past the submesh count: the last submesh
        {1, {0xFFFFFFFFu}, 2.5f, 0.5f}, // stored as unsigned: still past the end
        {2, {0, 0}, 0.5f, 0.5f},
    };
    Mesh* mesh = TwoPartMesh();
    for (const Case& c : cases)
    {
        // Shows the second map entry, else the first, else -1 for no map. The int64_t keeps
        // 0xFFFFFFFF from printing as -1.
        SCOPED_TRACE(c.subsets.size() > 1 ? c.subsets[1] : (c.subsets.empty() ? -1 : int64_t(c.subsets[0])));
        MeshRenderer* renderer = NewRenderer(mesh, c.materials);
        renderer->SetSubsetIndices(c.subsets);
        renderer->SetDirty();
        const AABB bounds = renderer->GetLocalAABB();
        EXPECT_FLOAT_EQ(bounds.m_Center.x, c.centreX);
        EXPECT_FLOAT_EQ(bounds.m_Extent.x, c.extentX);
    }
}

TEST_F(MeshRendererTest, NodeBatchesDrawStaticRunsAsOneDrawAndSmallMeshesDynamically)
{
    Mesh* combined = TwoPartMesh();
    MeshRenderer* left = NewRenderer(combined);
    MeshRenderer* right = NewRenderer(combined);
    // Each of the two renderers draws one submesh of the shared mesh, and having a map is what
    // gives a node the mesh's ID as static batch key.
    left->SetSubsetIndices({0});
    right->SetSubsetIndices({1});
    Mesh* small = NewMesh(3);
    SetIndices(*small, 0, kPrimitiveTriangles, {0, 1, 2});
    MeshRenderer* a = NewRenderer(small);
    MeshRenderer* b = NewRenderer(small);
    for (MeshRenderer* renderer : {left, right, a, b})
        renderer->AddAsRenderNode(m_Queue, -1, -1, 0);
    EXPECT_EQ(m_Queue.GetNode(0).staticBatchKey, combined->GetInstanceID());

    auto entry = [&](int32_t node, int32_t subMesh) {
        MeshBatchEntry e;
        e.worldMatrix = m_Queue.GetNode(size_t(node)).worldMatrix;
        e.nodeIndex = node;
        e.subMeshIndex = subMesh;
        return e;
    };
    // Nodes 0 and 1 form the static run. Nodes 2 and 3 draw the small mesh with no map, so they
    // can only be joined dynamically.
    const MeshBatchEntry entries[] = {entry(0, 0), entry(1, 1), entry(2, 0), entry(3, 0)};
    MeshBatchList list{entries, 4, true};
    device.draws.clear();
    device.ClearCalls();
    // The callback of the first node gets the whole list, including entries of other nodes, and
    // splits it into runs itself.
    m_Queue.GetNode(0).batchCallback(m_Queue, list, Bindings(kPositionOnly), true);
    // Only the static run is logged as a draw; the small meshes went through the chunk counted
    // below.
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].ranges.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[1].firstByte, 6u);
    EXPECT_EQ(device.CallsStartingWith("GetChunk").size(), 1u);

    // Without dynamic batching the small ones draw one by one, each through its node.
    list.dynamicBatchingAllowed = false;
    device.draws.clear();
    device.ClearCalls();
    DrawMeshNodeBatch(m_Queue, list, Bindings(kPositionOnly), true);
    // One for the static run, which does not depend on dynamic batching, and one for each small
    // mesh.
    EXPECT_EQ(device.draws.size(), 3u);
    EXPECT_TRUE(device.CallsStartingWith("GetChunk").empty());
}

TEST_F(MeshRendererTest, BatcherRunsOfRenderersDrawThroughTheBatchWalk)
{
    Mesh* combined = TwoPartMesh();
    MeshRenderer* left = NewRenderer(combined);
    MeshRenderer* right = NewRenderer(combined);
    left->SetSubsetIndices({0});
    right->SetSubsetIndices({1});
    // The batcher is given a pointer to this, so it has to outlive the batcher's scope.
    const VertexInputBindings pass = Bindings(kPositionOnly);
    auto nodeOf = [](MeshRenderer* renderer) {
        VisibleNode node;
        node.transformInfo = renderer->GetTransformInfo();
        node.renderer = renderer;
        return node;
    };
    device.draws.clear();
    {
        DrawBatcher batcher(device, nullptr);
        batcher.Add(*left, nodeOf(left), 0, &pass);
        batcher.Add(*right, nodeOf(right), 1, &pass);
        batcher.Flush();
    }
    // One static-batch draw of both submeshes' ranges rather than two draws.
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges.size(), 2u);

    Mesh* small = NewMesh(3);
    SetIndices(*small, 0, kPrimitiveTriangles, {0, 1, 2});
    MeshRenderer* a = NewRenderer(small);
    MeshRenderer* b = NewRenderer(small);
    const BatchEntry entries[] = {{a->GetTransformInfo().worldMatrix, a, -1, 0, 0},
                                  {b->GetTransformInfo().worldMatrix, b, -1, 0, 0}};
    device.draws.clear();
    device.ClearCalls();
    // The two hand-overs differ only in the last member: 1 lets the pair share a chunk, 0 draws
    // them singly.
    a->RenderBatch(BatchHandOver{entries, 2, 1}, pass);
    EXPECT_EQ(device.CallsStartingWith("GetChunk").size(), 1u);
    device.ClearCalls();
    a->RenderBatch(BatchHandOver{entries, 2, 0}, pass);
    EXPECT_TRUE(device.CallsStartingWith("GetChunk").empty());
    // The draws were not cleared between the hand-overs, so a total of 2 also shows that the chunk
    // path logged none.
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(MeshRendererTest, ANodesOwnPropertiesAreAppliedSharedOrCopied)
{
    Mesh* mesh = NewMesh(3);
    SetIndices(*mesh, 0, kPrimitiveTriangles, {0, 1, 2});
    MeshRenderer* renderer = NewRenderer(mesh);
    // Gives the renderer properties of its own before the node is appended, so that the node has a
    // sheet to apply.
    renderer->GetOrCreatePropertySheet();
    renderer->AddAsRenderNode(m_Queue, -1, -1, 0);
    // Only the node index is filled in; a single entry has nothing to be batched with.
    MeshBatchEntry single;
    single.nodeIndex = 0;
    MeshBatchList list{&single, 1, true};
    for (bool shared : {true, false})
    {
        SCOPED_TRACE(shared);
        device.ClearCalls();
        DrawMeshNodeBatch(m_Queue, list, Bindings(kPositionOnly), shared);
        // The recording device takes shared sheets as copies, so the count tells them apart:
        // the run's sheet, the single entry's, and the node draw's own shared one.
        EXPECT_EQ(device.CallsStartingWith("SetShaderPropertiesCopied").size(), 3u);
        EXPECT_EQ(device.CallsStartingWith("DrawBuffers").size(), 1u);
    }
}

TEST_F(MeshRendererTest, StreamsBeyondTheFourABufferSetHoldsDrawNothingWithOneError)
{
    // Four streams of the mesh's own and one of the additional mesh's.
    MeshVertexFormat* format = GetMeshVertexFormatManager()->GetVertexFormatForMask(kPositionOnly);
    // These records are made by hand and belong to no mesh or queue, so each is released once at
    // the end of the test.
    auto* rendering = NewLabeled<SharedMeshRenderingData>(kMemVertexData);
    auto* additional = NewLabeled<SharedMeshRenderingData>(kMemVertexData);
    for (int32_t s = 0; s < 4; ++s)
    {
        rendering->CreateVertexStream(s);
        rendering->m_Streams[s].stride = 12;
    }
    additional->CreateVertexStream(0);
    additional->m_Streams[0].stride = 4;
    for (SharedMeshRenderingData* record : {rendering, additional})
    {
        record->m_VertexFormat = format;
        record->m_VertexCount = 3;
    }
    auto* data = NewLabeled<SharedMeshData>(kMemVertexData, kMemVertexData);
    // In field order: mesh data, no additional mesh data, both rendering records, the renderer's
    // instance ID and no override for stream 0.
    const MeshRenderNodeData record = {data, nullptr, rendering, additional, 77, nullptr};

    LogCapture log;
    PreparedMeshBuffers buffers;
    // 4 + 1 = 5 streams, one more than fits.
    EXPECT_FALSE(SetupMeshBuffersForDraw(record, kPositionOnly, 0, buffers));
    // A refusal leaves the result empty, not half filled with the first four streams.
    EXPECT_EQ(buffers.streamCount, 0);
    EXPECT_EQ(buffers.indexBuffer, nullptr);
    EXPECT_EQ(log.CountOf("A mesh drawn by this renderer needs more than 4 vertex streams; it is not drawn."), 1u);
    // Together with the check above, this shows that the message comes once and nothing else is
    // logged.
    EXPECT_EQ(log.Count(), 1u);
    data->Release(kMemVertexData);
    rendering->Release(kMemVertexData);
    additional->Release(kMemVertexData);
}
