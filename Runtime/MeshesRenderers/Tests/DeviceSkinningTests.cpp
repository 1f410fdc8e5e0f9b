/*
 * Checks device skinning against a recording device, so that calls, buffer contents and flags can
 * be compared without a GPU. The fixture installs the device, then makes one mesh and one
 * registered renderer with two bones; each test runs UpdateAllSkinnedMeshes and inspects what
 * reached the device. The tests cover the matrices and weights sent, the skin buffer for each bone
 * count, the mark on the last call, the fallback to CPU jobs and the release of the buffers. The
 * recorded calls pile up until a test clears them, so every count depends on where the last clear
 * stands.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/Tests/GeometryRecordingDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Four vertices with positions, normals and tangents (stream 0 packed: 40 bytes), two triangles,
// weighted over two bones.
Mesh* NewDeviceSkinnedMesh()
{
    Mesh* mesh = NewTestMesh();
    // Vertex 1 is the telling one: its strongest bone is 1, not 0, and its weights do not add up
    // to 1 once cut to two bones, so both a wrong index and a missing renormalisation show up.
    const BoneInfluence weights[4] = {{{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
                                      {{0.6f, 0.2f, 0.2f, 0.0f}, {1, 0, 1, 0}},
                                      {{0.5f, 0.5f, 0.0f, 0.0f}, {0, 1, 0, 0}},
                                      {{1.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}}};
    mesh->SetSkinWeights(weights, 4);
    // Position 12, normal 12 and tangent 16 bytes make the 40-byte stride the tests expect.
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vector4f tangents[4] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}, {1, 0, 0, -1}};
    mesh->SetVertices(positions, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetTangents(tangents, 4);
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles);
    Matrix4x4f bindPoses[2];
    // Bone 1 alone has a bind pose other than identity, so a pass that left bind poses out would
    // give x 3 instead of 2 for the origin.
    bindPoses[1].SetTranslate(Vector3f(-1, 0, 0));
    mesh->SetBindPoses(bindPoses, 2);
    const uint32_t hashes[2] = {1, 2};
    mesh->SetBoneNameHashes(hashes, 2, 0);
    return mesh;
}

// Compares the whole recorded text, arguments included: "DeleteBuffer" does not match an entry
// such as "DeleteBuffer(...)", and an upload is found only by its exact numbers.
size_t CountCalls(const RecordingGfxDevice& device, const std::string& call)
{
    size_t count = 0;
    for (const std::string& recorded : device.Calls())
        count += recorded == call ? 1 : 0;
    return count;
}

class DeviceSkinningTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The device is installed before the mesh and the renderer exist, so whatever they make
        // goes to the recorder.
        SetGfxDevice(&device);
        mesh = NewDeviceSkinnedMesh();
        renderer = NewRenderer("Body", mesh);
    }
    void TearDown() override
    {
        // Renderers go first, then the mesh they share, and the device is taken away last because
        // both give their buffers back to it. A test that destroys the mesh itself must set the
        // pointer to null.
        for (int id : ids)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object, true);
        if (mesh != nullptr)
            DestroyTestObject(mesh);
        SetGfxDevice(nullptr);
    }
    GameObject* NewObject(const char* name, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithHideFlags(name, true, 0, {"Transform"});
        ids.push_back(object->GetInstanceID());
        GetTransformOf(*object)->SetPositionAndRotation(position, Quaternionf(0, 0, 0, 1));
        return object;
    }
    // Makes a registered renderer ready to be skinned. The body stands at the origin, so its root
    // matrix is identity and the bone positions alone decide the result. Each call makes its own
    // two bones, whose order matches the mesh's bind poses.
    SkinnedMeshRenderer* NewRenderer(const char* name, Mesh* skinned)
    {
        GameObject* body = NewObject(name, Vector3f(0, 0, 0));
        auto* made = static_cast<SkinnedMeshRenderer*>(ProduceComponent(*body, SkinnedRendererStandIn::kClassID, nullptr));
        made->SetMesh(skinned);
        made->SetBones({GetTransformOf(*NewObject("Hip", Vector3f(0, 2, 0))),
                        GetTransformOf(*NewObject("Knee", Vector3f(3, 0, 0)))});
        made->SetQuality(4);
        made->AddToSkinnedRegistry();
        return made;
    }
    // The skin buffer handed to the device's only skinning call.
    const std::vector<uint8_t>& SkinnedBoneData()
    {
        // at(0) throws if nothing was skinned, so a missing call ends the test instead of reading
        // past the list.
        return device.BufferContents(device.skinCalls.at(0).skinBuffer);
    }

    GeometryRecordingDevice device;
    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<int> ids;
};
}  // namespace

TEST_F(DeviceSkinningTest, TheDevicePassSkinsOnTheDeviceWithTheBoneMatricesAndTheWeights)
{
    DeviceSkinningSwitch on;
    // The second round shows reuse: the first may create buffers, the second must get the same
    // results from those already there.
    for (int frame = 0; frame < 2; ++frame)
    {
        // Calls, skin calls and statistics are all reset, so each round is checked on its own.
        device.ClearCalls();
        device.skinCalls.clear();
        device.ResetFrameStats();
        std::vector<SkinnedMeshRenderer*> done;
        UpdateAllSkinnedMeshes(true, &done);
        ASSERT_EQ(done, std::vector<SkinnedMeshRenderer*>{renderer});

        // No CPU work: no geometry job, no CPU copy.
        EXPECT_EQ(renderer->GetGeometryJobFence(), 0u);
        EXPECT_TRUE(device.writtenBatches.empty());
        EXPECT_TRUE(renderer->GetCpuOutput().empty());
        ASSERT_EQ(device.skinCalls.size(), 1u);
        const RecordingGfxDevice::SkinCall& call = device.skinCalls[0];
        EXPECT_EQ(call.vertexCount, 4);
        EXPECT_EQ(call.bonesPerVertex, 4);
        // 0x83 has bits 0, 1 and 7 set and is 131 in decimal, the number that appears in the
        // recorded SkinOnGPU text below.
        EXPECT_EQ(call.channelMask, 0x83u) << "positions, normals and tangents";
        EXPECT_TRUE(call.last);
        EXPECT_EQ(call.output, renderer->GetDeviceOutput());
        EXPECT_EQ(call.source.stride, 40u);
        ASSERT_NE(mesh->GetRenderingData(), nullptr);
        EXPECT_EQ(call.source.buffer, mesh->GetRenderingData()->m_Streams[0].buffer) << "the mesh's own stream 0";
        EXPECT_EQ(call.pose, renderer->GetDeviceSkinPose());
        // The matrices reach the pose before the skinning that reads them.
        std::vector<std::string> skinning;
        for (const std::string& c : device.Calls())
            if (c.rfind("UpdateSkinPoseBuffer", 0) == 0 || c.rfind("SkinOnGPU", 0) == 0)
                skinning.push_back(c);
        // The list is filtered to these two calls, so it fixes their order and their number while
        // other calls may come between them.
        EXPECT_EQ(skinning, (std::vector<std::string>{"UpdateSkinPoseBuffer(2)", "SkinOnGPU(4,4,131,true)"}));
        EXPECT_EQ(device.GetFrameStats().Backend().skinnedMeshes, 1);
        EXPECT_EQ(device.GetFrameStats().Backend().skinnedVertices, 4);
    }
    // One pose buffer and one skin buffer serve every frame.
    EXPECT_EQ(device.LiveSkinPoseCount(), 1u);
    // The calls were cleared at the start of the second round, so zero here speaks for that round
    // only.
    EXPECT_EQ(CountCalls(device, "CreateGPUSkinPoseBuffer"), 0u) << "made in the first frame only";

    // Bone matrices: root (identity) x bone x bind pose: bone 0 moves by (0, 2, 0), bone 1 by
    // (3, 0, 0) after its bind pose's (-1, 0, 0).
    auto* pose = static_cast<RecordingGfxDevice::RecordingSkinPose*>(renderer->GetDeviceSkinPose());
    ASSERT_EQ(pose->matrices.size(), 2u);
    // The origin shows the translation alone. Bone 0 gives y 0 + 2 = 2, and bone 1 gives x 0 - 1 +
    // 3 = 2.
    const Vector3f moved0 = pose->matrices[0].MultiplyPoint3(Vector3f(0, 0, 0));
    const Vector3f moved1 = pose->matrices[1].MultiplyPoint3(Vector3f(0, 0, 0));
    EXPECT_NEAR(moved0.y, 2.0f, 1e-6f);
    EXPECT_NEAR(moved1.x, 2.0f, 1e-6f);

    // The four-bone data is the stored influences byte for byte, and the output buffer is a
    // stream output of the packed vertices.
    const std::vector<uint8_t>& boneData = SkinnedBoneData();
    // One influence is four float weights and four 32-bit indices, 32 bytes, so four vertices take
    // 128.
    ASSERT_EQ(boneData.size(), 4u * 32u);
    EXPECT_EQ(0, std::memcmp(boneData.data(), mesh->GetSkinWeights().data(), boneData.size()));
    EXPECT_EQ(renderer->GetDeviceOutput()->GetUsage(), 3);
    EXPECT_EQ(renderer->GetDeviceOutput()->GetSize(), 4u * 40u);
}

// Runs one mesh at four, two and one bones per vertex and reads vertex 1 back from each skin
// buffer. The buffers are cached side by side on the mesh, and the second half of the test checks
// when that cache is dropped.
TEST_F(DeviceSkinningTest, EachBoneCountHasItsOwnSkinBufferInItsOwnLayout)
{
    DeviceSkinningSwitch on;
    struct Case
    {
        int32_t bones;
        // Four vertices times the stride: 32 bytes for four weights and indices, 16 for two of
        // each, 4 for a lone index.
        uint32_t size;
        // First vertex after vertex 1 in the buffer: (weight 0, weight 1) or the bone index.
        float firstWeightOfVertex1;
        int32_t firstIndexOfVertex1;
    };
    // Vertex 1's (0.6, 0.2) become (0.75, 0.25) for two bones.
    const Case kCases[] = {{4, 128, 0.6f, 1}, {2, 64, 0.75f, 1}, {1, 16, 0.0f, 1}};
    std::vector<VertexBuffer*> seen;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.bones);
        renderer->SetQuality(c.bones);
        device.skinCalls.clear();
        UpdateAllSkinnedMeshes(true, nullptr);
        ASSERT_EQ(device.skinCalls.size(), 1u);
        EXPECT_EQ(device.skinCalls[0].bonesPerVertex, c.bones);
        const std::vector<uint8_t>& data = SkinnedBoneData();
        ASSERT_EQ(data.size(), c.size);
        const uint32_t stride = c.size / 4;
        int32_t index = 0;
        // With one bone the weight is implicitly 1 and is not stored, so the index is the first
        // thing in the vertex: bytes 4 to 7 for vertex 1.
        if (c.bones == 1)
        {
            std::memcpy(&index, data.data() + stride, 4);
        }
        else
        {
            float weight = 0;
            std::memcpy(&weight, data.data() + stride, 4);
            EXPECT_FLOAT_EQ(weight, c.firstWeightOfVertex1);
            // The indices follow all the weights, so the first one lies 4 * bones into the vertex:
            // byte 32 + 16 = 48 for four bones, 16 + 8 = 24 for two.
            std::memcpy(&index, data.data() + stride + 4 * uint32_t(c.bones), 4);
        }
        EXPECT_EQ(index, c.firstIndexOfVertex1);
        seen.push_back(device.skinCalls[0].skinBuffer);
    }
    // Nothing is deleted between the cases, so different pointers do mean different buffers and
    // not one address used again.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);

    // Clearing the skin cache destroys all three; the next frame makes the one it needs.
    device.ClearCalls();
    mesh->ClearSkinCache();
    // The count is three because the loop left one buffer for each bone count.
    EXPECT_EQ(CountCalls(device, "DeleteBuffer"), 3u);
    UpdateAllSkinnedMeshes(true, nullptr);
    // The quality is still 1 from the last case, so only the 16-byte buffer comes back.
    EXPECT_EQ(CountCalls(device, "UpdateBuffer(0,0,16,0)"), 1u) << "the one-bone buffer, copied";

    // A new upload of the vertices makes the skin buffer stale as well.
    device.ClearCalls();
    const Vector3f positions[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    mesh->SetVertices(positions, 4);
    UpdateAllSkinnedMeshes(true, nullptr);
    // One delete, not three: since the cache was cleared only the one-bone buffer has been made
    // again.
    EXPECT_EQ(CountCalls(device, "DeleteBuffer"), 1u);
    EXPECT_EQ(CountCalls(device, "UpdateBuffer(0,0,16,0)"), 1u);
}

TEST_F(DeviceSkinningTest, OnlyTheLastDeviceSkinnedRendererOfThePassIsMarkedLast)
{
    DeviceSkinningSwitch on;
    // Both are registered by NewRenderer and use the fixture's mesh, so the pass now covers three
    // renderers of one mesh.
    SkinnedMeshRenderer* second = NewRenderer("Arm", mesh);
    SkinnedMeshRenderer* third = NewRenderer("Leg", mesh);
    UpdateAllSkinnedMeshes(true, nullptr);
    ASSERT_EQ(device.skinCalls.size(), 3u);
    EXPECT_FALSE(device.skinCalls[0].last);
    EXPECT_FALSE(device.skinCalls[1].last);
    EXPECT_TRUE(device.skinCalls[2].last);
    // Each renderer has its own pose and output; the three share the mesh's skin buffer.
    EXPECT_EQ(device.LiveSkinPoseCount(), 3u);
    EXPECT_NE(second->GetDeviceSkinPose(), third->GetDeviceSkinPose());
    EXPECT_NE(second->GetDeviceOutput(), third->GetDeviceOutput());
    // The skin buffer depends on the mesh and the bone count, not on the pose, which is why
    // renderers of equal quality can share it.
    EXPECT_EQ(device.skinCalls[0].skinBuffer, device.skinCalls[2].skinBuffer);
    EXPECT_EQ(device.GetFrameStats().Backend().skinnedMeshes, 3);
}

TEST_F(DeviceSkinningTest, WithoutAnyOfItsConditionsSkinningStaysOnTheCPU)
{
    struct Case
    {
        const char* name;
        bool playerSetting;
        bool capability;
        bool deviceMakesPoses;
        bool blendShape;
    };
    // Each of the first three rows switches off one condition and leaves the others on, so the
    // fallback can be put down to that one. The last row has every condition on and adds a
    // weighted blend shape.
    const Case kCases[] = {
        {"player setting off", false, true, true, false},
        {"no device capability", true, false, true, false},
        {"device makes no pose buffer", true, true, false, false},
        {"a blend shape is weighted", true, true, true, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        DeviceSkinningSwitch settings(c.playerSetting, c.capability);
        device.makesSkinPoses = c.deviceMakesPoses;
        // The shape stays on the mesh once added, so this case has to be the last. It moves vertex
        // 2 along z, with a weight of 40 where 100 is full.
        if (c.blendShape)
        {
            BlendShapeData& shapes = mesh->GetBlendShapeData();
            BlendShapeVertex delta;
            delta.vertex = Vector3f(0, 0, 1);
            delta.index = 2;
            shapes.vertices.push_back(delta);
            shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
            MeshBlendShapeChannel channel;
            channel.frameIndex = 0;
            channel.frameCount = 1;
            shapes.channels.push_back(channel);
            shapes.fullWeights.push_back(100.0f);
            renderer->SetBlendShapeWeights({40.0f});
        }
        device.skinCalls.clear();
        device.writtenBatches.clear();
        UpdateAllSkinnedMeshes(true, nullptr);
        EXPECT_TRUE(device.skinCalls.empty());
        // Fatal on failure, because the next lines finish the job behind this fence.
        ASSERT_NE(renderer->GetGeometryJobFence(), 0u) << "a geometry job writes the output instead";
        device.EndGeometryJob(renderer->GetGeometryJobFence());
        // Without this reset the next case would see the old fence and pass even if no new job had
        // been started.
        renderer->SetGeometryJobFence(0);
        EXPECT_EQ(device.writtenBatches.size(), 1u);
        // The output is made for the CPU path here; a device-skinned renderer's output has usage
        // 3.
        EXPECT_EQ(renderer->GetDeviceOutput()->GetUsage(), 1);
    }
}

TEST_F(DeviceSkinningTest, TheRendererAndTheMeshGiveBackWhatTheyMadeOnTheDevice)
{
    // Made before this test's calls: the mesh's own buffers are made at the first upload, below.
    ASSERT_EQ(CountCalls(device, "CreateVertexBuffer"), 0u);
    DeviceSkinningSwitch on;
    // Leaves three skin buffers on the mesh, while the renderer keeps a single pose buffer through
    // all three qualities.
    for (int bones : {4, 2, 1})
    {
        renderer->SetQuality(bones);
        UpdateAllSkinnedMeshes(true, nullptr);
    }
    ASSERT_EQ(device.LiveSkinPoseCount(), 1u);
    ASSERT_NE(renderer->GetDeviceOutput(), nullptr);
    // Stream 0, stream 1 (empty here: no other channels), the output and three skin buffers.
    const size_t made = CountCalls(device, "CreateVertexBuffer") + CountCalls(device, "CreateIndexBuffer");

    // Destroys the renderer along with its object. Its ID stays in the fixture's list and simply
    // resolves to null at tear-down.
    DestroyObjectImmediate(renderer->GetGameObject(), true);
    EXPECT_EQ(device.LiveSkinPoseCount(), 0u);
    EXPECT_EQ(CountCalls(device, "DeleteGPUSkinPoseBuffer"), 1u);
    EXPECT_EQ(CountCalls(device, "DeleteGPUSkinPoseBuffer(unknown)"), 0u);

    // The skin buffers go with the mesh, its draw buffers with its rendering record.
    DestroyTestObject(mesh);
    mesh = nullptr;
    // The calls were not cleared in this test, so this total takes in the renderer's output as
    // well as the mesh's buffers. Fewer deletes would be a leak, more a double delete.
    EXPECT_EQ(CountCalls(device, "DeleteBuffer"), made) << "every buffer made is deleted once";
}
