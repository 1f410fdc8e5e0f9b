/*
 * Tests the path from a skinned renderer and its mesh to deformed vertices, mostly by comparing
 * the output with a separate skinning calculation done in doubles. The fixture builds a
 * three-vertex mesh and a body object carrying the renderer; a test then supplies bones through a
 * list of Transforms or through a fake animation module. PrepareSkin turns these into a
 * SkinMeshInfo that SkinMeshJob consumes, or UpdateAllSkinnedMeshes runs the registered renderers.
 * The result is read from the CPU output, or from the batches a recording device collected, and
 * ExpectOutputNear holds it against the floats from ReferenceSkin.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/Tests/GeometryRecordingDevice.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Arbitrary keys that a test ties to skeleton nodes through the fake module's nodeByHash; no name
// is hashed to get them.
const uint32_t kBoneHashes[3] = {0x1111u, 0x2222u, 0x3333u};

// Three vertices with positions, normals and tangents, weighted over three bones.
Mesh* NewSkinnedMesh(const std::vector<BoneInfluence>& weights)
{
    Mesh* mesh = NewTestMesh();
    mesh->SetSkinWeights(weights.data(), uint32_t(weights.size()));
    const Vector3f positions[3] = {{0, 0, 0}, {1, 2, 3}, {-2, 1, 0.5f}};
    const Vector3f normals[3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    const Vector4f tangents[3] = {{1, 0, 0, -1}, {0, 0, 1, 1}, {0, 1, 0, -1}};
    mesh->SetVertices(positions, 3);
    mesh->SetNormals(normals, 3);
    mesh->SetTangents(tangents, 3);
    const int32_t triangle[3] = {0, 1, 2};
    mesh->SetTriangles(triangle, 3, 0, 0);
    // A translation, a rotation with an offset and an uneven scale: with three different bind
    // poses, bones taken in the wrong order change the vertices. The quaternion (0, 0, 0.6, 0.8)
    // has length 1.
    Matrix4x4f bindPoses[3];
    bindPoses[0].SetTranslate(Vector3f(0, -1, 0));
    bindPoses[1].SetTRS(Vector3f(0.5f, 0, 0), Quaternionf(0, 0, 0.6f, 0.8f), Vector3f(1, 1, 1));
    bindPoses[2].SetScale(Vector3f(1, 2, 1));
    mesh->SetBindPoses(bindPoses, 3);
    // The last argument is a stored hash for the root node. With 0 the binding hashes the
    // transform path instead.
    mesh->SetBoneNameHashes(kBoneHashes, 3, 0);
    return mesh;
}

std::vector<BoneInfluence> DefaultWeights()
{
    // Weights never rise within a vertex, so the one- and two-bone variants keep the leading
    // entries. The last vertex names bone 2 twice and so gets 0.5 of it in total.
    return {{{0.6f, 0.2f, 0.2f, 0.0f}, {0, 1, 2, 0}},
            {{1.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}},
            {{0.25f, 0.25f, 0.25f, 0.25f}, {2, 1, 0, 2}}};
}

struct DMat
{
    // Indexed row first and starting at zero, which Multiply and ReferenceSkin rely on when they
    // add into a fresh matrix.
    double m[4][4] = {};
};
DMat ToDouble(const Matrix4x4f& f)
{
    DMat r;
    // The source is stored by columns, so row 0 of column 3, the x translation, is m_Data[12].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row][column] = f.m_Data[column * 4 + row];
    return r;
}
DMat Multiply(const DMat& a, const DMat& b)
{
    DMat r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

// Linear-blend skinning in double precision: each vertex's matrices weighted as stored.
std::vector<float> ReferenceSkin(const Mesh& mesh, const std::vector<DMat>& skin, int bonesPerVertex)
{
    // Collects ten floats a vertex in the order position, normal, tangent, 30 in total, so the
    // result lines up with the skinned output float by float. The skin list needs a matrix for
    // each bone index that is read.
    std::vector<float> out;
    std::vector<Vector3f> positions(3);
    mesh.GetVertices(positions.data());
    StrideIterator<Vector3f> normals = mesh.GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
    StrideIterator<Vector4f> tangents = mesh.GetVector4ChannelIterator(kVertexChannelTangent, kVertexFormatFloat, 4);
    for (size_t v = 0; v < 3; ++v, ++normals, ++tangents)
    {
        const BoneInfluence& w = mesh.GetSkinWeights()[v];
        double weights[4] = {w.weight[0], w.weight[1], w.weight[2], w.weight[3]};
        int used = bonesPerVertex;
        // Two bones share the full weight again: 0.6 and 0.2 become 0.75 and 0.25. The sum is
        // rounded to float first, while the division is done in double.
        if (bonesPerVertex == 2)
        {
            const double sum = double(float(w.weight[0]) + float(w.weight[1]));
            weights[0] /= sum;
            weights[1] /= sum;
        }
        // A single bone counts in full whatever weight is stored for it, so 0.6 becomes 1.
        if (bonesPerVertex == 1)
            weights[0] = 1;
        DMat s;
        for (int k = 0; k < used; ++k)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    s.m[r][c] += weights[k] * skin[size_t(w.boneIndex[k])].m[r][c];
        // The factor h is 1 for a position and 0 for a direction, which leaves the translation out
        // of normals and tangents. Nothing is normalised afterwards.
        auto apply = [&](double x, double y, double z, double h) {
            for (int r = 0; r < 3; ++r)
                out.push_back(float(s.m[r][0] * x + s.m[r][1] * y + s.m[r][2] * z + s.m[r][3] * h));
        };
        apply(positions[v].x, positions[v].y, positions[v].z, 1);
        apply(normals->x, normals->y, normals->z, 0);
        apply(tangents->x, tangents->y, tangents->z, 0);
        out.push_back(tangents->w);
    }
    return out;
}

void ExpectOutputNear(const dynamic_array<uint8_t>& output, const std::vector<float>& expected)
{
    // A size mismatch returns from this helper before anything past the end is read; the calling
    // test carries on.
    ASSERT_EQ(output.size(), expected.size() * 4);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        float value;
        std::memcpy(&value, output.data() + 4 * i, 4);
        // The tolerance is 1e-5 up to a magnitude of 1 and grows with the value beyond that: 8e-5
        // for an expected 8.
        EXPECT_NEAR(value, expected[i], 1e-5 * std::max(1.0f, std::abs(expected[i]))) << "float " << i;
    }
}

class SkinnedMeshRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mesh = NewSkinnedMesh(DefaultWeights());
        body = CreateGameObjectWithHideFlags("Body", true, 0, {"Transform"});
        // IDs are kept for the cleanup because an object may be gone by then: looking up its ID
        // gives null, whereas a stored pointer would dangle.
        ids.push_back(body->GetInstanceID());
        // Moved and turned away from the origin, so leaving out the renderer's own matrix would
        // show in the output.
        GetTransformOf(*body)->SetPositionAndRotation(Vector3f(1, 0, -2), Quaternionf(0, 0.28f, 0, 0.96f));
        renderer = static_cast<SkinnedMeshRenderer*>(ProduceComponent(*body, SkinnedRendererStandIn::kClassID, nullptr));
        renderer->SetMesh(mesh);
    }
    void TearDown() override
    {
        // A test's FakeAnimationModule is a local and no longer exists here, so the interface is
        // cleared before the objects are destroyed.
        SetAnimationInterface(nullptr);
        // Parents take their children with them: destroy only what still exists.
        for (int id : ids)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object, true);
        DestroyTestObject(mesh);
    }
    Transform* NewBone(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        GameObject* bone = CreateGameObjectWithHideFlags(name, true, 0, {"Transform"});
        Keep(bone);
        GetTransformOf(*bone)->SetPositionAndRotation(position, rotation);
        return GetTransformOf(*bone);
    }
    std::vector<DMat> SkinMatricesFromTransforms(const std::vector<Transform*>& bones)
    {
        // Read right to left, a vertex goes by the bind pose into the bone's space, by the bone
        // into the world, and by the inverse of the body, without its scale, into the renderer's
        // space. There must be no more bones than bind poses. The result is a snapshot and goes
        // stale once a transform moves.
        const DMat root = ToDouble(GetTransformOf(*body)->GetWorldToLocalMatrixNoScale());
        std::vector<DMat> skin;
        for (size_t i = 0; i < bones.size(); ++i)
            skin.push_back(Multiply(Multiply(root, ToDouble(bones[i]->GetLocalToWorldMatrix())),
                                    ToDouble(mesh->GetBindPoses()[i])));
        return skin;
    }

    Mesh* mesh = nullptr;
    GameObject* body = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<GameObject*> extra;
    std::vector<int> ids;  // of everything the test made, destroyed at the end when still there

    void Keep(GameObject* object)
    {
        extra.push_back(object);
        ids.push_back(object->GetInstanceID());
    }
};
}  // namespace

TEST(MeshSkinWeights, DerivedVariantsOfTheStoredWeights)
{
    Mesh* mesh = NewSkinnedMesh(DefaultWeights());
    // Two-bone weights are rescaled to add up to 1: 0.6 / 0.8 = 0.75 in vertex 0 and 0.25 / 0.5 =
    // 0.5 in vertex 2.
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetBoneWeights(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.25f);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    EXPECT_FLOAT_EQ(two[2].weight[0], 0.5f);
    // The one-bone variant is a list of bare indices, the first bone of each vertex.
    const auto* one = static_cast<const int32_t*>(mesh->GetBoneWeights(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(one[1], 1);
    EXPECT_EQ(one[2], 2);
    // Four is the stored form and is handed out as it is, without a copy; 3 has no variant and
    // gives null.
    EXPECT_EQ(mesh->GetBoneWeights(4), mesh->GetSkinWeights().data());
    EXPECT_EQ(mesh->GetBoneWeights(3), nullptr);
    mesh->SetSkinWeights(nullptr, 0);
    EXPECT_EQ(mesh->GetBoneWeights(4), nullptr);
    EXPECT_EQ(mesh->GetBoneWeights(2), nullptr);
    DestroyTestObject(mesh);
}

TEST(MeshSkinWeights, BoneIndicesAreCheckedAgainstTheBoneCount)
{
    Mesh* mesh = NewSkinnedMesh(DefaultWeights());
    EXPECT_TRUE(mesh->VerifyBoneIndices(3));
    EXPECT_FALSE(mesh->VerifyBoneIndices(2));

    std::vector<BoneInfluence> negative = DefaultWeights();
    // This entry has weight 0, yet its index still counts. The 1000 used below is above the other
    // indices, so only the negative one can make that check fail.
    negative[1].boneIndex[2] = -1;
    mesh->SetSkinWeights(negative.data(), 3);
    EXPECT_FALSE(mesh->VerifyBoneIndices(3));
    EXPECT_FALSE(mesh->VerifyBoneIndices(1000)) << "a negative index is remembered";
    mesh->ClearSkinCache();
    EXPECT_FALSE(mesh->VerifyBoneIndices(1000)) << "and found again after clearing";
    mesh->SetSkinWeights(DefaultWeights().data(), 3);
    EXPECT_TRUE(mesh->VerifyBoneIndices(3));
    DestroyTestObject(mesh);
}

TEST_F(SkinnedMeshRendererTest, ABoneIndexPastTheBindPosesIsAnError)
{
    std::vector<BoneInfluence> weights = DefaultWeights();
    // Three bind poses allow the indices 0 to 2, so 3 is the first one out of range.
    weights[2].boneIndex[3] = 3;
    mesh->SetSkinWeights(weights.data(), 3);
    LogCapture log;
    EXPECT_EQ(renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput), nullptr);
    EXPECT_TRUE(log.Contains("Bone influences do not match bones.", kLogTypeError));
}

TEST_F(SkinnedMeshRendererTest, BoneListRenderersDeformLikeTheDoubleReference)
{
    std::vector<Transform*> bones = {NewBone("Hip", Vector3f(0, 1, 0), Quaternionf(0, 0, 0, 1)),
                                     NewBone("Knee", Vector3f(0.5f, 0.5f, 0), Quaternionf(0.6f, 0, 0, 0.8f)),
                                     NewBone("Foot", Vector3f(-1, 0, 2), Quaternionf(0, 0, 0.28f, 0.96f))};
    renderer->SetBones(bones);
    // Computing this once is enough, because the bones and the body stay put while the bones per
    // vertex go from 4 to 1.
    const std::vector<DMat> skin = SkinMatricesFromTransforms(bones);
    for (int bonesPerVertex : {4, 2, 1})
    {
        SCOPED_TRACE(bonesPerVertex);
        renderer->SetQuality(bonesPerVertex);
        // Runs on each pass without a removal in between; the single entry in done shows that a
        // renderer is not listed twice.
        renderer->AddToSkinnedRegistry();
        std::vector<SkinnedMeshRenderer*> done;
        UpdateAllSkinnedMeshes(true, &done);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0], renderer);
        ExpectOutputNear(renderer->GetCpuOutput(), ReferenceSkin(*mesh, skin, bonesPerVertex));
    }
    renderer->RemoveFromSkinnedRegistry();
    std::vector<SkinnedMeshRenderer*> none;
    UpdateAllSkinnedMeshes(true, &none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsAreTrimmedAndApplied)
{
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 0, 10);
    delta.index = 1;
    shapes.vertices.push_back(delta);
    shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
    // Both channels point at the one frame. The second exists so that its weight of 0 is dropped
    // for being a trailing zero and not for want of a channel.
    for (int i = 0; i < 2; ++i)
    {
        MeshBlendShapeChannel channel;
        channel.frameIndex = 0;
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
    }
    shapes.fullWeights.push_back(100.0f);
    renderer->SetBones({NewBone("A", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)),
                        NewBone("B", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)),
                        NewBone("C", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1))});
    renderer->SetBlendShapeWeights({50.0f, 0.0f, 30.0f});  // the third has no channel, the second does nothing
    SkinMeshInfo* info = renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput);
    ASSERT_NE(info, nullptr);
    // From {50, 0, 30} the 30 goes because there are two channels, and then the 0 now at the end,
    // leaving one weight.
    EXPECT_EQ(info->blendShapeCount, 1);
    EXPECT_EQ(info->blendShapeWeights[0], 50.0f);
    // Without this SkinMeshJob would free the record, and the FreeSkinMeshInfo after it would free
    // it again.
    info->freeAfterJob = false;
    SkinMeshJob(info);
    FreeSkinMeshInfo(info);
    // Vertex 1 (weight 1 on bone 1, bind pose B1) moved by half the delta before skinning.
    const Vector3f moved(1, 2, 8);
    const DMat s = SkinMatricesFromTransforms({GetTransformOf(*extra[0]), GetTransformOf(*extra[1]),
                                               GetTransformOf(*extra[2])})[1];
    float x;
    // Byte 40 is the x of vertex 1. The body is turned about y, so m[0][2] is not zero and the 5
    // added to z (10 x 50 / 100) shows in x.
    std::memcpy(&x, renderer->GetCpuOutput().data() + 40, 4);
    EXPECT_NEAR(x, s.m[0][0] * moved.x + s.m[0][1] * moved.y + s.m[0][2] * moved.z + s.m[0][3], 1e-5);
}

TEST_F(SkinnedMeshRendererTest, AnimatorBindingHashesTheTransformPathAndDrivesTheMatrices)
{
    FakeAnimationModule animation;
    SetAnimationInterface(&animation);
    GameObject* rig = CreateGameObjectWithHideFlags("Rig", true, 0, {"Transform"});
    Keep(rig);
    GameObject* spine = CreateGameObjectWithHideFlags("Spine", true, 0, {"Transform"});
    Keep(spine);
    GetTransformOf(*spine)->SetParent(GetTransformOf(*rig));
    GetTransformOf(*body)->SetParent(GetTransformOf(*spine));
    auto* animator = static_cast<AnimatorStandIn*>(ProduceComponent(*rig, AnimatorStandIn::kClassID, nullptr));
    ASSERT_NE(animator, nullptr);

    // The path runs from below the animator's object down to the renderer, without the name Rig.
    const std::string path = "Spine/Body";
    const uint32_t pathHash = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(path.data()), uInt(path.size())));
    // The bones map to nodes 2, 0 and 1, so mixing up bone and node numbers changes the result.
    // Node 7 is why poses needs eight entries.
    animation.nodeByHash = {{pathHash, 7}, {kBoneHashes[0], 2}, {kBoneHashes[1], 0}, {kBoneHashes[2], 1}};
    animation.poses.resize(8);
    animation.poses[7] = GetTransformOf(*body)->GetLocalToWorldMatrixNoScale();  // the renderer's own node
    animation.poses[0].SetTranslate(Vector3f(0, 3, 0));
    animation.poses[1].SetTRS(Vector3f(1, 0, 0), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 1, 1));
    animation.poses[2].SetScale(Vector3f(2, 2, 2));

    renderer->SetQuality(4);
    // There is no explicit BindToAnimator here: preparing the skin finds the animator further up
    // the hierarchy and binds to it.
    SkinMeshInfo* info = renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(renderer->IsBoundToAnimator());
    ASSERT_FALSE(animation.askedHashes.empty());
    EXPECT_EQ(animation.askedHashes[0], pathHash);
    EXPECT_EQ(renderer->GetRootSkeletonIndex(), 7);
    ASSERT_EQ(renderer->GetSkeletonIndices().size(), 3u);
    EXPECT_EQ(renderer->GetSkeletonIndices()[0], 2);
    EXPECT_EQ(renderer->GetSkeletonIndices()[2], 1);
    info->freeAfterJob = false;
    SkinMeshJob(info);
    FreeSkinMeshInfo(info);
    EXPECT_EQ(animation.matrixCalls, 1);

    const DMat root = ToDouble(GetTransformOf(*body)->GetWorldToLocalMatrixNoScale());
    std::vector<DMat> skin;
    // The fake poses count as world matrices, so they stand where the bone's local-to-world matrix
    // stands in SkinMatricesFromTransforms.
    for (int i = 0; i < 3; ++i)
        skin.push_back(Multiply(Multiply(root, ToDouble(animation.poses[size_t(renderer->GetSkeletonIndices()[size_t(i)])])),
                                ToDouble(mesh->GetBindPoses()[size_t(i)])));
    ExpectOutputNear(renderer->GetCpuOutput(), ReferenceSkin(*mesh, skin, 4));

    // The animator going away unbinds the renderer.
    DestroyObjectImmediate(animator, true);
    EXPECT_FALSE(renderer->IsBoundToAnimator());
}

TEST_F(SkinnedMeshRendererTest, BindingUsesTheStoredRootHashOrNoneOnTheSameObject)
{
    FakeAnimationModule animation;
    SetAnimationInterface(&animation);
    animation.nodeByHash = {{0xBEEFu, 4}, {kBoneHashes[0], 0}, {kBoneHashes[1], 1}, {kBoneHashes[2], 2}};
    GameObject* rig = CreateGameObjectWithHideFlags("Rig", true, 0, {"Transform"});
    Keep(rig);
    GetTransformOf(*body)->SetParent(GetTransformOf(*rig));
    Component* animator = ProduceComponent(*rig, AnimatorStandIn::kClassID, nullptr);
    // A stored root hash takes precedence: 0xBEEF is asked for first and not the hash of the path
    // Body.
    mesh->SetBoneNameHashes(kBoneHashes, 3, 0xBEEFu);
    renderer->BindToAnimator();
    ASSERT_TRUE(renderer->IsBoundToAnimator());
    EXPECT_EQ(animation.askedHashes[0], 0xBEEFu);
    EXPECT_EQ(renderer->GetRootSkeletonIndex(), 4);
    DestroyObjectImmediate(animator, true);

    // An animator on the renderer's own object: root node 0, only the bones are looked up.
    animation.askedHashes.clear();
    ProduceComponent(*body, AnimatorStandIn::kClassID, nullptr);
    renderer->BindToAnimator();
    ASSERT_TRUE(renderer->IsBoundToAnimator());
    EXPECT_EQ(renderer->GetRootSkeletonIndex(), 0);
    // The root hash 0xBEEF is still on the mesh but is not asked for; the three bone hashes come
    // in bone order.
    EXPECT_EQ(animation.askedHashes, std::vector<uint32_t>(kBoneHashes, kBoneHashes + 3));

    // A bone the skeleton lacks leaves the renderer unbound.
    animation.nodeByHash.erase(kBoneHashes[1]);
    // The renderer is still bound from the previous step, so a failed attempt has to undo the old
    // binding and clear its indices too.
    renderer->BindToAnimator();
    EXPECT_FALSE(renderer->IsBoundToAnimator());
    EXPECT_TRUE(renderer->GetSkeletonIndices().empty());

    // Bone hashes that do not match the bind poses are an error on the mesh.
    mesh->SetBoneNameHashes(kBoneHashes, 2, 0);
    LogCapture log;
    renderer->BindToAnimator();
    EXPECT_FALSE(renderer->IsBoundToAnimator());
    EXPECT_TRUE(log.Contains("Bones do not match bindpose.", kLogTypeError));
}

TEST_F(SkinnedMeshRendererTest, WithoutAnimationModuleOrBonesNothingIsSkinned)
{
    // No module, no bone list: the vertices come out as they went in.
    SkinMeshInfo* info = renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->boneCount, 0);
    EXPECT_FALSE(renderer->IsBoundToAnimator());
    info->freeAfterJob = false;
    SkinMeshJob(info);
    FreeSkinMeshInfo(info);
    const VertexData& vertices = mesh->GetVertexData();
    ASSERT_EQ(renderer->GetCpuOutput().size(), size_t(vertices.GetStream(0).stride) * 3);
    // A byte comparison with no tolerance: positions, normals and tangents may not change at all.
    EXPECT_EQ(0, std::memcmp(renderer->GetCpuOutput().data(), vertices.GetDataPtr() + vertices.GetStream(0).offset,
                             renderer->GetCpuOutput().size()));

    // The root bone falls back to the render transform while the bone object does not exist.
    EXPECT_EQ(renderer->GetActualRootBone(), GetTransformOf(*body));
    Transform* root = NewBone("Root", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1));
    renderer->SetRootBone(root);
    EXPECT_EQ(renderer->GetActualRootBone(), root);
    // The last entry of extra is the Root bone, which NewBone has just added. Its ID stays in ids,
    // where TearDown skips it.
    DestroyObjectImmediate(extra.back(), true);
    EXPECT_EQ(renderer->GetActualRootBone(), GetTransformOf(*body));

    // A renderer without a mesh prepares nothing.
    renderer->SetMesh(nullptr);
    EXPECT_EQ(renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput), nullptr);
}

TEST_F(SkinnedMeshRendererTest, MatrixAndSkinningJobsOnWorkersGiveTheSameVertices)
{
    // A scheduler that is already there is used and left running; one made here is also destroyed
    // here.
    const bool ownScheduler = !HasGlobalJobScheduler();
    if (ownScheduler)
        CreateGlobalJobScheduler("SkinningTest", "SkinningWorker");

    FakeAnimationModule animation;
    SetAnimationInterface(&animation);
    GameObject* rig = CreateGameObjectWithHideFlags("Rig", true, 0, {"Transform"});
    Keep(rig);
    GetTransformOf(*body)->SetParent(GetTransformOf(*rig));
    ProduceComponent(*rig, AnimatorStandIn::kClassID, nullptr);
    const std::string path = "Body";
    const uint32_t pathHash = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(path.data()), uInt(path.size())));
    animation.nodeByHash = {{pathHash, 0}, {kBoneHashes[0], 1}, {kBoneHashes[1], 2}, {kBoneHashes[2], 3}};
    animation.poses.resize(4);
    animation.poses[0] = GetTransformOf(*body)->GetLocalToWorldMatrixNoScale();  // the renderer's own node
    animation.poses[1].SetTranslate(Vector3f(0, 3, 0));
    animation.poses[2].SetTRS(Vector3f(1, 0, 0), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 1, 1));
    animation.poses[3].SetScale(Vector3f(2, 2, 2));
    renderer->SetQuality(4);
    renderer->AddToSkinnedRegistry();
    // Each update asks for the matrices once, three times in total. The output is read below with
    // no further wait, so an update has to have finished its jobs when it returns.
    for (int frame = 0; frame < 3; ++frame)
        UpdateAllSkinnedMeshes(true, nullptr);
    renderer->RemoveFromSkinnedRegistry();
    EXPECT_EQ(animation.matrixCalls, 3);

    const DMat root = ToDouble(GetTransformOf(*body)->GetWorldToLocalMatrixNoScale());
    std::vector<DMat> skin;
    // Node 0 is the renderer itself, so bone i sits at node i + 1.
    for (int i = 0; i < 3; ++i)
        skin.push_back(Multiply(Multiply(root, ToDouble(animation.poses[size_t(i + 1)])), ToDouble(mesh->GetBindPoses()[size_t(i)])));
    ExpectOutputNear(renderer->GetCpuOutput(), ReferenceSkin(*mesh, skin, 4));
    // Unbinding comes while the animation module and the scheduler both still exist.
    renderer->UnbindFromAnimator();
    if (ownScheduler)
        DestroyGlobalJobScheduler();
}

TEST_F(SkinnedMeshRendererTest, WithADeviceTheGeometryJobWritesTheOutputBuffer)
{
    GeometryRecordingDevice device;
    SetGfxDevice(&device);
    std::vector<Transform*> bones = {NewBone("Hip", Vector3f(0, 1, 0), Quaternionf(0, 0, 0, 1)),
                                     NewBone("Knee", Vector3f(0.5f, 0.5f, 0), Quaternionf(0.6f, 0, 0, 0.8f)),
                                     NewBone("Foot", Vector3f(-1, 0, 2), Quaternionf(0, 0, 0.28f, 0.96f))};
    renderer->SetBones(bones);
    renderer->SetQuality(4);
    renderer->AddToSkinnedRegistry();
    const std::vector<float> expected = ReferenceSkin(*mesh, SkinMatricesFromTransforms(bones), 4);
    for (int frame = 0; frame < 2; ++frame)
    {
        UpdateAllSkinnedMeshes(true, nullptr);
        ASSERT_NE(renderer->GetDeviceOutput(), nullptr);
        EXPECT_EQ(renderer->GetDeviceOutput()->GetSize(), expected.size() * 4);
        ASSERT_NE(renderer->GetGeometryJobFence(), 0u);
        // The batch is read after the job has been ended through its fence. Setting the fence to 0
        // then lets the next frame's check show that a new one was issued.
        device.EndGeometryJob(renderer->GetGeometryJobFence());
        renderer->SetGeometryJobFence(0);
        ASSERT_EQ(device.writtenBatches.size(), size_t(frame + 1));
        dynamic_array<uint8_t> written(kMemTempAlloc);
        written.append(device.writtenBatches.back().data(), device.writtenBatches.back().data() + device.writtenBatches.back().size());
        ExpectOutputNear(written, expected);
    }
    EXPECT_TRUE(renderer->GetCpuOutput().empty()) << "the device pass writes no CPU copy";
    // The buffer goes with the renderer, while its device is still there.
    DestroyObjectImmediate(body, true);
    // The device is a local of this test, so it is unregistered before it goes out of scope.
    SetGfxDevice(nullptr);
}
