/*
 * Prepares and runs skinning for skinned renderers, on the CPU or on the graphics device.
 * UpdateAllSkinnedMeshes walks a linked registry, asks each renderer's PrepareSkin for a
 * SkinMeshInfo and sends it to device skinning, to a geometry job writing a device buffer, or to a
 * CPU job. Bone matrices come from the explicit bone list or, when that is empty, from an animator
 * that BindToAnimator connects on demand. m_MatrixJobFence guards the data a matrix job reads, so
 * code that changes the mesh or the skeleton indices waits on it first.
 */
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr float kBlendShapeWeightEpsilon = 0.0001f;

// A sentinel that stands for no renderer: the list proper begins at its `next`, so inserting needs
// no special case for an empty list.
SkinnedMeshRenderer::RegistryLink gRegistryHead;

// Weights up to and including the last one that does anything.
int32_t TrimmedBlendShapeCount(const std::vector<float>& weights, const Mesh& mesh)
{
    // Weights beyond the mesh's channels are ignored. For weights 0, 30, 0, 50, 0 the result is 4:
    // the zero in the middle stays, because weights are matched to channels by index. A result of
    // 0 is what leaves device skinning possible.
    const size_t count = std::min(weights.size(), mesh.GetBlendShapeData().channels.size());
    int32_t trimmed = 0;
    for (size_t i = 0; i < count; ++i)
        if (weights[i] > kBlendShapeWeightEpsilon)
            trimmed = int32_t(i + 1);
    return trimmed;
}

// The task a matrix job runs; it lives in job memory and the job frees it.
struct MatrixJobData
{
    SkinMatricesTask task;
};

void MatrixJob(void* userData)
{
    MatrixJobData* data = static_cast<MatrixJobData*>(userData);
    if (IAnimation* animation = GetAnimationInterface())
        animation->CalculateSkinMatrices(data->task);
    // The data was built with placement new in labelled memory, so it is destroyed by hand before
    // being freed. This happens even when there is no animation module to compute anything.
    data->~MatrixJobData();
    FreeLabeled(data, kMemTempJobAlloc);
}

// Stream 0 of the mesh as the info's source, with where its normals and tangents lie.
void DescribeSource(const Mesh& mesh, SkinMeshInfo& info)
{
    const VertexData& vertices = mesh.GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    info.vertexCount = int32_t(vertices.GetVertexCount());
    // A mesh without vertex data gives a null source, which DeformSkinnedMesh treats as nothing to
    // do.
    info.inVertices = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + stream.offset : nullptr;
    info.inStride = stream.stride;
    const ChannelInfo& normal = vertices.GetChannel(kVertexChannelNormal);
    const ChannelInfo& tangent = vertices.GetChannel(kVertexChannelTangent);
    // Normals and tangents outside stream 0, or not stored as floats, count as absent, so the CPU
    // skinning leaves them alone.
    info.hasNormals = normal.dimension >= 3 && normal.stream == 0 && normal.format == kVertexFormatFloat;
    info.hasTangents = tangent.dimension >= 4 && tangent.stream == 0 && tangent.format == kVertexFormatFloat;
    info.normalOffset = info.hasNormals ? normal.offset : 0;
    info.tangentOffset = info.hasTangents ? tangent.offset : 0;
}

// The channels device skinning deforms when stream 0 holds float positions, normals and
// tangents packed in that order and nothing else (the layout it reads and writes); 0 otherwise.
uint32_t PackedDeviceSkinChannels(const VertexData& vertices)
{
    const StreamInfo& stream = vertices.GetStream(0);
    const ChannelInfo& position = vertices.GetChannel(kVertexChannelPosition);
    if (position.stream != 0 || position.offset != 0 || position.format != kVertexFormatFloat ||
        position.dimension != 3)
        return 0;
    uint32_t channels = kGPUSkinChannelPosition;
    // Running offset at which the next channel must start. Position, normal and tangent give 12 +
    // 12 + 16 = 40; without a normal in stream 0, the tangent must start at 12 and the total is
    // 28.
    uint32_t offset = 12;
    const ChannelInfo& normal = vertices.GetChannel(kVertexChannelNormal);
    if (normal.dimension != 0 && normal.stream == 0)
    {
        if (normal.offset != offset || normal.format != kVertexFormatFloat || normal.dimension != 3)
            return 0;
        channels |= kGPUSkinChannelNormal;
        offset += 12;
    }
    const ChannelInfo& tangent = vertices.GetChannel(kVertexChannelTangent);
    if (tangent.dimension != 0 && tangent.stream == 0)
    {
        if (tangent.offset != offset || tangent.format != kVertexFormatFloat || tangent.dimension != 4)
            return 0;
        channels |= kGPUSkinChannelTangent;
        offset += 16;
    }
    // A larger stride means stream 0 carries further data, which rules out device skinning.
    return stream.stride == offset ? channels : 0;
}

// Pairs a renderer with its record; IssueDeviceSkinning frees the record, so `info` is dead after
// that call.
struct DeviceSkinning
{
    SkinnedMeshRenderer* renderer;
    SkinMeshInfo* info;
};

// Hands each renderer's matrices and skinning to the device and frees its info. The device may
// hold the work back until the call marked last, so that mark goes on the last one issued.
void IssueDeviceSkinning(GfxDevice& device, const std::vector<DeviceSkinning>& skins)
{
    std::vector<VertexStreamSource> sources(skins.size(), VertexStreamSource{nullptr, 0, 0});
    // Starts at an index no skin has. A first pass over the meshes is needed because the last
    // usable one is not known sooner: if the last of three skins has no buffer, the mark goes on
    // index 1.
    size_t lastIssued = skins.size();
    for (size_t i = 0; i < skins.size(); ++i)
    {
        Mesh& mesh = *skins[i].renderer->GetMesh();
        PreparedMeshBuffers buffers;
        constexpr uint32_t kWithoutDefaults = 0x1;
        if (mesh.GetMeshBuffers(buffers, mesh.GetVertexData().GetStream(0).channelMask, nullptr, kWithoutDefaults) &&
            buffers.streamCount > 0 && buffers.streams[0].buffer != nullptr)
        {
            sources[i] = buffers.streams[0];
            lastIssued = i;
        }
    }
    for (size_t i = 0; i < skins.size(); ++i)
    {
        SkinMeshInfo* info = skins[i].info;
        SkinnedMeshRenderer& renderer = *skins[i].renderer;
        if (sources[i].buffer != nullptr)
        {
            // The matrices are handed to the device on this thread, so the job that computes them
            // must be done.
            if (!info->matrixJobFence.IsEmpty())
                WaitForJobWaitHandle(info->matrixJobFence);
            const uint32_t channels = PackedDeviceSkinChannels(renderer.GetMesh()->GetVertexData());
            device.UpdateSkinPoseBuffer(renderer.GetDeviceSkinPose(), info->boneMatrices, info->boneCount);
            device.SkinOnGPU(sources[i], info->deviceSkinBuffer, renderer.GetDeviceSkinPose(),
                             renderer.GetDeviceOutput(), info->vertexCount, info->bonesPerVertex, channels,
                             i == lastIssued);
        }
        // Freed whether or not the skin was issued, since no job exists to do it on this path.
        FreeSkinMeshInfo(info);
    }
}
}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // Before anything the matrix job may still reach goes.
    if (!m_MatrixJobFence.IsEmpty())
        WaitForJobWaitHandle(m_MatrixJobFence);
    // Unlinking and releasing may already have happened in CleanupBeforeDestroy; both calls then
    // find nothing left to do.
    RemoveFromSkinnedRegistry();
    ReleaseDeviceOutput();
}

void SkinnedMeshRenderer::CleanupBeforeDestroy()
{
    UnbindFromAnimator();
    RemoveFromSkinnedRegistry();
    ReleaseDeviceOutput();
    Renderer::CleanupBeforeDestroy();
}

Mesh* SkinnedMeshRenderer::GetMesh() const { return m_Mesh; }

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    if (mesh == GetMesh())
        return;
    // A pending matrix job reads the old mesh's bind poses.
    if (!m_MatrixJobFence.IsEmpty())
        WaitForJobWaitHandle(m_MatrixJobFence);
    // The skeleton indices were looked up from the old mesh's bone names and do not fit another
    // mesh. PrepareSkin binds again when it needs to.
    UnbindFromAnimator();
    m_Mesh = mesh;
}

Transform* SkinnedMeshRenderer::GetActualRootBone()
{
    // Resolves the reference by ID and checks its type before the cast. Without a usable root bone
    // the render transform serves, and callers still have to allow for null.
    if (Object* root = Object::IDToPointer(m_RootBone.GetInstanceID()))
        if (root->IsDerivedFrom(Transform::kClassID))
            return static_cast<Transform*>(root);
    return GetRenderTransform();
}

void SkinnedMeshRenderer::SetRootBone(Transform* root) { m_RootBone = root; }

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones)
{
    m_Bones.clear();
    // Null entries are kept, because position i in the list belongs to bind pose i; skipping one
    // would shift the bones after it.
    for (Transform* bone : bones)
        m_Bones.push_back(PPtr<Transform>(bone));
}

void SkinnedMeshRenderer::BindToAnimator()
{
    UnbindFromAnimator();
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || GetGameObject() == nullptr)
        return;
    // One name hash is needed per bind pose, since the resulting indices are used in bind pose
    // order.
    if (mesh->GetBoneNameHashes().size() != mesh->GetBindPoses().size())
    {
        ErrorStringObject("Bones do not match bindpose.", mesh->GetInstanceID());
        return;
    }
    Component* animator = FindComponentInParents(*GetGameObject(), kAnimatorClassID);
    IAnimation* animation = GetAnimationInterface();
    if (animator == nullptr || animation == nullptr)
        return;

    // Index 0 stands when the renderer sits on the animator's own game object. Otherwise the root
    // is looked up by the mesh's stored hash or, if that is 0, by the CRC-32 of this transform's
    // path below the animator.
    int16_t rootIndex = 0;
    if (animator->GetGameObject() != GetGameObject())
    {
        uint32_t rootHash = mesh->GetRootBoneNameHash();
        if (rootHash == 0)
        {
            Transform* own = GetTransformOf(*GetGameObject());
            Transform* top = animator->GetGameObject() != nullptr ? GetTransformOf(*animator->GetGameObject()) : nullptr;
            const std::string path = own != nullptr ? CalculateTransformPath(*own, top) : std::string();
            rootHash = Crc32End(Crc32Update(Crc32Begin(), path.data(), path.size()));
        }
        if (!animation->GetBoneIndicesFromHashes(*animator, &rootHash, 1, &rootIndex))
            return;
    }

    const dynamic_array<uint32_t>& hashes = mesh->GetBoneNameHashes();
    dynamic_array<int16_t> boneIndices(kMemTempAlloc);
    boneIndices.resize(hashes.size());
    // The members are set only after both lookups have succeeded, so a failure leaves the renderer
    // unbound rather than half bound.
    if (!animation->GetBoneIndicesFromHashes(*animator, hashes.data(), int32_t(hashes.size()), boneIndices.data()))
        return;
    m_SkeletonIndices.resize(hashes.size());
    for (size_t i = 0; i < boneIndices.size(); ++i)
        m_SkeletonIndices[i] = boneIndices[i];
    m_RootSkeletonIndex = rootIndex;
    // A non-zero ID is what UnbindFromAnimator takes as being bound, so it is set together with
    // the callback that it later removes.
    m_AnimatorID = animator->GetInstanceID();
    Object::AddEventCallback(animator, &SkinnedMeshRenderer::AnimatorEvent, this);
}

void SkinnedMeshRenderer::UnbindFromAnimator()
{
    if (m_AnimatorID == 0)
        return;
    // Looked up by ID because the animator may no longer exist, in which case there is no callback
    // to remove.
    if (Object* animator = Object::IDToPointer(m_AnimatorID))
        Object::RemoveEventCallback(animator, &SkinnedMeshRenderer::AnimatorEvent, this);
    // The matrix job reads m_SkeletonIndices through a raw pointer, so it has to end before the
    // array is cleared. When the animator is being deleted, this also keeps the job from outliving
    // it.
    if (!m_MatrixJobFence.IsEmpty())
        WaitForJobWaitHandle(m_MatrixJobFence);
    m_SkeletonIndices.clear();
    m_SkeletonIndices = dynamic_array<int32_t>(kMemAnimation);
    m_RootSkeletonIndex = 0;
    m_AnimatorID = 0;
}

void SkinnedMeshRenderer::AnimatorEvent(void* userData, Object*, int eventType)
{
    // `userData` is the renderer that was passed to AddEventCallback when binding.
    if (eventType == kObjectEventWillDelete)
        static_cast<SkinnedMeshRenderer*>(userData)->UnbindFromAnimator();
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int32_t count)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || out == nullptr || count < 0)
        return false;
    const dynamic_array<Matrix4x4f>& bindPoses = mesh->GetBindPoses();
    // Without explicit bones the animation module computes the matrices at once, on the calling
    // thread. This route starts from m_RootSkeletonIndex and does not use `root`.
    if (m_Bones.empty() && !bindPoses.empty())
    {
        IAnimation* animation = GetAnimationInterface();
        Object* animator = Object::IDToPointer(m_AnimatorID);
        if (animation == nullptr || animator == nullptr || size_t(count) > m_SkeletonIndices.size())
            return false;
        SkinMatricesTask task;
        task.animator = animator;
        task.skeletonIndices = m_SkeletonIndices.data();
        task.rootSkeletonIndex = m_RootSkeletonIndex;
        task.bindPoses = bindPoses.data();
        task.boneCount = count;
        task.outMatrices = out;
        return animation->CalculateSkinMatrices(task);
    }
    if (size_t(count) > m_Bones.size())
        return false;
    bool anyBone = false;
    for (int32_t i = 0; i < count; ++i)
    {
        Matrix4x4f bone;
        if (Transform* transform = m_Bones[size_t(i)])
        {
            transform->GetLocalToWorldMatrix(bone);
            anyBone = true;
        }
        // Read from right to left: the bind pose takes a vertex into the bone's space, the bone
        // takes it to world space, and `root` brings it into the space of the result. Bones beyond
        // the bind poses go without that first step.
        Matrix4x4f skin = root;
        skin *= bone;
        if (size_t(i) < bindPoses.size())
            skin *= bindPoses[size_t(i)];
        out[i] = skin;
    }
    // False when no bone in the list exists any more, even though `out` has been filled; callers
    // then drop the skin.
    return anyBone;
}

int32_t SkinnedMeshRenderer::BonesPerVertex() const
{
    // A non-zero quality on the renderer overrides the project's setting; 0 defers to the current
    // quality level, or to a default QualitySetting when there are no settings.
    if (m_Quality != 0)
        return m_Quality;
    if (QualitySettings* quality = FindQualitySettings())
        return quality->GetCurrent().blendWeights;
    return QualitySetting().blendWeights;
}

bool SkinnedMeshRenderer::PrepareBoneMatrices(SkinMeshInfo& info)
{
    Mesh& mesh = *GetMesh();
    const Matrix4x4f root = GetActualRootBone() != nullptr ? GetActualRootBone()->GetWorldToLocalMatrixNoScale()
                                                            : Matrix4x4f();
    // Explicit bones are evaluated right here, so matrixJobFence stays empty and the matrices are
    // ready on return. Only the animator route below can defer the work to a job.
    if (!m_Bones.empty() || mesh.GetBindPoses().empty())
        return CalculateSkinMatrices(root, info.boneMatrices, info.boneCount);

    IAnimation* animation = GetAnimationInterface();
    Object* animator = Object::IDToPointer(m_AnimatorID);
    if (animation == nullptr || animator == nullptr || size_t(info.boneCount) > m_SkeletonIndices.size())
        return false;
    void* block = AllocateLabeledWithOptions(sizeof(MatrixJobData), alignof(MatrixJobData), kMemTempJobAlloc,
                                             kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (block == nullptr)
        return false;
    MatrixJobData* data = new (block) MatrixJobData();
    data->task.animator = animator;
    data->task.skeletonIndices = m_SkeletonIndices.data();
    data->task.rootSkeletonIndex = m_RootSkeletonIndex;
    data->task.bindPoses = mesh.GetBindPoses().data();
    data->task.boneCount = info.boneCount;
    data->task.outMatrices = info.boneMatrices;
    // Without a scheduler the job body runs inline. It frees `data` either way, so `data` must not
    // be touched afterwards.
    if (!HasGlobalJobScheduler())
    {
        MatrixJob(data);
        return true;
    }
    // The handle is about to be overwritten. A previous job still running would then be one that
    // the destructor, SetMesh and UnbindFromAnimator could no longer wait for.
    if (!m_MatrixJobFence.IsEmpty())
        WaitForJobWaitHandle(m_MatrixJobFence);
    // The job waits for the animator's pose and leaves its own handle in the animator's fence,
    // so that the animator waits for it before it writes the pose again.
    JobWaitHandle* animatorFence = animation->GetAnimatorFence(*animator);
    ScheduleJobAfter(m_MatrixJobFence, &MatrixJob, data, animatorFence != nullptr ? *animatorFence : JobWaitHandle());
    if (animatorFence != nullptr)
        *animatorFence = m_MatrixJobFence;
    // The record gets the handle too, so that whoever deforms or frees it waits for the matrices
    // being written into its block.
    info.matrixJobFence = m_MatrixJobFence;
    return true;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkin(uint32_t flags)
{
    // A null result means there is nothing to draw this time. Otherwise the caller owns the record
    // and must free it or pass it to a job that does.
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return nullptr;
    const int32_t boneCount = int32_t(mesh->GetBindPoses().size());
    const int32_t blendShapeCount = TrimmedBlendShapeCount(m_BlendShapeWeights, *mesh);
    const bool hasSkin = !mesh->GetSkinWeights().empty();

    bool skinning = false;
    // An influence naming a bone past the last one would make skinning read outside the matrix
    // array.
    if (boneCount > 0 && !mesh->VerifyBoneIndices(boneCount))
    {
        ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
        return nullptr;
    }
    if (hasSkin && boneCount > 0)
    {
        // Weights that do not cover the vertices would be read past their end.
        if (mesh->GetSkinWeights().size() < mesh->GetVertexCount())
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return nullptr;
        }
        // Binding is tried lazily and again on later calls while it fails. Until it succeeds the
        // record is made without bones, so just blend shapes, if there are some, deform the mesh.
        if (m_Bones.empty() && !IsBoundToAnimator())
            BindToAnimator();
        skinning = !m_Bones.empty() || IsBoundToAnimator();
    }
    // No renderer has cloth until physics provides it, so only blend shapes keep skinning on the CPU.
    bool onDevice = skinning && (flags & kAllowDeviceSkinning) != 0 && blendShapeCount == 0 &&
                    PackedDeviceSkinChannels(mesh->GetVertexData()) != 0 && CanSkinOnDevice();

    SkinMeshInfo* info = AllocateSkinMeshInfo(skinning ? boneCount : 0, blendShapeCount);
    if (info == nullptr)
        return nullptr;
    if (skinning)
    {
        info->bonesPerVertex = BonesPerVertex();
        info->boneWeights = mesh->GetBoneWeights(info->bonesPerVertex);
        // When the weights or the bones are missing, the half-filled record is given back here;
        // FreeSkinMeshInfo copes with fields that are still zero.
        if (info->boneWeights == nullptr || !PrepareBoneMatrices(*info))
        {
            FreeSkinMeshInfo(info);
            return nullptr;
        }
        // Without the weights on the device (no index buffer, say) the CPU does the work.
        if (onDevice)
            info->deviceSkinBuffer = mesh->GetSkinBuffer(info->bonesPerVertex);
        onDevice = onDevice && info->deviceSkinBuffer != nullptr;
    }
    info->skinOnDevice = onDevice;
    if (blendShapeCount > 0)
    {
        // The record holds its own copy of the weights, so changing the renderer's weights
        // afterwards does not affect a job already under way.
        std::copy_n(m_BlendShapeWeights.begin(), blendShapeCount, info->blendShapeWeights);
        info->blendShapes = &mesh->GetBlendShapeData();
    }
    // Must come before the outputs are prepared, because their sizes are vertexCount times
    // inStride: 100 vertices of 40 bytes need 4000.
    DescribeSource(*mesh, *info);
    if ((flags & kSkipDeviceOutput) == 0)
        PrepareDeviceOutput(uint32_t(info->vertexCount) * uint32_t(info->inStride), onDevice, info->inStride);
    if (onDevice)
        return info;
    if ((flags & kPrepareCpuOutput) != 0)
    {
        // Resizing may move the storage, so no earlier job may still be writing to it;
        // UpdateAllSkinnedMeshes ensures that by waiting before it returns.
        m_CpuOutput.resize(size_t(info->vertexCount) * size_t(info->inStride));
        info->outVertices = m_CpuOutput.data();
        info->outStride = info->inStride;
    }
    return info;
}

void SkinnedMeshRenderer::PrepareDeviceOutput(uint32_t bytes, bool deviceSkinning, int32_t stride)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || bytes == 0)
        return;
    // CPU skinning rewrites the whole buffer every frame; device skinning writes it as a
    // stream output of `stride`-byte vertices.
    constexpr int32_t kDynamicMode = 1;
    constexpr int32_t kDynamicHint = 1;
    constexpr int32_t kStreamOutputMode = 3;
    const int32_t mode = deviceSkinning ? kStreamOutputMode : kDynamicMode;
    if (m_DeviceOutput == nullptr)
        m_DeviceOutput = device->CreateVertexBuffer();
    // Storage is set up again only when the mode or the byte size changes, so a mesh that stays
    // the same reuses its buffer. Switching between CPU and device skinning changes the mode and
    // so comes through here.
    if (m_DeviceOutput != nullptr && (m_DeviceOutput->GetUsage() != mode || m_DeviceOutput->GetSize() != bytes))
        device->UpdateBuffer(m_DeviceOutput, mode, deviceSkinning ? stride : kDynamicHint, bytes, nullptr, 0);
}

bool SkinnedMeshRenderer::CanSkinOnDevice()
{
    GfxDevice* device = GetGfxDevice();
    PlayerSettings* settings = FindPlayerSettings();
    if (device == nullptr || settings == nullptr || !settings->gpuSkinning || !GetGraphicsCaps().hasGPUSkinning)
        return false;
    // The pose buffer is made on first need and kept until ReleaseDeviceOutput. PrepareSkin calls
    // this as its last condition, so renderers ruled out by an earlier one never create it.
    if (m_SkinPose == nullptr)
        m_SkinPose = device->CreateGPUSkinPoseBuffer();
    return m_SkinPose != nullptr;
}

void SkinnedMeshRenderer::ReleaseDeviceOutput()
{
    GfxDevice* device = GetGfxDevice();
    // The geometry job writes into m_DeviceOutput, so it is ended before that buffer is deleted.
    if (device != nullptr && m_GeometryJobFence != 0)
        device->EndGeometryJob(m_GeometryJobFence);
    m_GeometryJobFence = 0;
    if (device != nullptr && m_DeviceOutput != nullptr)
        device->DeleteBuffer(m_DeviceOutput);
    // The pointers are cleared even when no device exists, so a second call has nothing to delete.
    m_DeviceOutput = nullptr;
    if (device != nullptr && m_SkinPose != nullptr)
        device->DeleteGPUSkinPoseBuffer(m_SkinPose);
    m_SkinPose = nullptr;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkinForParticles(const Matrix4x4f& root)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || mesh->GetBindPoses().empty() || mesh->GetSkinWeights().empty())
        return nullptr;
    // Unlike PrepareSkin, which goes on without bones, this gives up when neither a bone list nor
    // an animator is available.
    if (m_Bones.empty() && !IsBoundToAnimator())
    {
        BindToAnimator();
        if (!IsBoundToAnimator())
            return nullptr;
    }
    const int32_t boneCount = int32_t(mesh->GetBindPoses().size());
    if (!mesh->VerifyBoneIndices(boneCount) || mesh->GetSkinWeights().size() < mesh->GetVertexCount())
    {
        ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
        return nullptr;
    }
    const int32_t blendShapeCount = TrimmedBlendShapeCount(m_BlendShapeWeights, *mesh);
    SkinMeshInfo* info = AllocateSkinMeshInfo(boneCount, blendShapeCount);
    if (info == nullptr)
        return nullptr;
    info->bonesPerVertex = BonesPerVertex();
    info->boneWeights = mesh->GetBoneWeights(info->bonesPerVertex);
    // The matrices are computed before returning, relative to the caller's `root` on the bone list
    // route. The record therefore has no fence to wait for.
    if (info->boneWeights == nullptr || !CalculateSkinMatrices(root, info->boneMatrices, boneCount))
    {
        FreeSkinMeshInfo(info);
        return nullptr;
    }
    if (blendShapeCount > 0)
    {
        std::copy_n(m_BlendShapeWeights.begin(), blendShapeCount, info->blendShapeWeights);
        info->blendShapes = &mesh->GetBlendShapeData();
    }
    DescribeSource(*mesh, *info);
    // No output is set and no reference to the mesh data is taken; the caller supplies outVertices
    // and outStride before deforming.
    return info;
}

void SkinnedMeshRenderer::AddToSkinnedRegistry()
{
    if (IsInSkinnedRegistry())
        return;
    m_RegistryLink.owner = this;
    // Inserts right behind the sentinel, so the newest renderer comes first: adding A and then B
    // gives B, A.
    m_RegistryLink.next = gRegistryHead.next;
    m_RegistryLink.previous = &gRegistryHead;
    if (gRegistryHead.next != nullptr)
        gRegistryHead.next->previous = &m_RegistryLink;
    gRegistryHead.next = &m_RegistryLink;
}

void SkinnedMeshRenderer::RemoveFromSkinnedRegistry()
{
    if (!IsInSkinnedRegistry())
        return;
    if (m_RegistryLink.previous != nullptr)
        m_RegistryLink.previous->next = m_RegistryLink.next;
    if (m_RegistryLink.next != nullptr)
        m_RegistryLink.next->previous = m_RegistryLink.previous;
    // Resetting the link drops the pointers to its former neighbours, which may themselves be
    // unlinked or destroyed later.
    m_RegistryLink = RegistryLink();
}

SkinnedMeshRenderer::RegistryLink* GetSkinnedMeshRegistryHead() { return &gRegistryHead; }

void UpdateAllSkinnedMeshes(bool devicePass, std::vector<SkinnedMeshRenderer*>* out)
{
    // No renderer has cloth until physics provides it, so the cloth pass finds none.
    if (!devicePass)
        return;
    GfxDevice* device = GetGfxDevice();
    std::vector<SkinnedMeshRenderer*> prepared;
    std::vector<SkinMeshInfo*> cpuInfos;
    std::vector<GeometryJobDesc> deviceJobs;
    std::vector<DeviceSkinning> deviceSkins;
    for (SkinnedMeshRenderer::RegistryLink* link = gRegistryHead.next; link != nullptr; link = link->next)
    {
        SkinnedMeshRenderer& renderer = *link->owner;
        // The device buffer is written by the job of the previous frame until the device ends it.
        if (device != nullptr && renderer.GetGeometryJobFence() != 0)
        {
            // Ended before PrepareSkin, which may resize the very buffer that job writes to.
            device->EndGeometryJob(renderer.GetGeometryJobFence());
            renderer.SetGeometryJobFence(0);
        }
        const bool toDevice = device != nullptr;
        SkinMeshInfo* info = renderer.PrepareSkin(SkinnedMeshRenderer::kAllowDeviceSkinning |
                                                  (toDevice ? 0u : SkinnedMeshRenderer::kPrepareCpuOutput));
        if (info == nullptr)
            continue;
        // If the device could not provide an output buffer there is nowhere to write, so the
        // record is freed and the renderer is left out of the result.
        if (toDevice && renderer.GetDeviceOutput() == nullptr)
        {
            FreeSkinMeshInfo(info);
            continue;
        }
        prepared.push_back(&renderer);
        if (info->skinOnDevice)
        {
            deviceSkins.push_back(DeviceSkinning{&renderer, info});
            continue;
        }
        // The job reads the vertices through its own reference while the main thread may edit a copy.
        info->sharedMeshData = renderer.GetMesh()->AcquireSharedMeshData();
        const VertexData& vertices = info->sharedMeshData->m_VertexData;
        // DescribeSource took the address from the mesh itself; it is taken again from the data
        // now referenced, so that pointer and reference belong together.
        info->inVertices = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + vertices.GetStream(0).offset : nullptr;
        if (!toDevice)
        {
            cpuInfos.push_back(info);
            continue;
        }
        info->outStride = info->inStride;
        GeometryJobDesc job{};
        job.fence = device->AllocateGeometryJobFence();
        job.output = &info->geometryOutput;
        // Lets the geometry job start only after the matrices are done; for bones computed
        // directly the handle is empty.
        job.dependency = info->matrixJobFence;
        job.vertexStride = info->inStride;
        job.vertexCount = info->vertexCount;
        job.vertexBuffer = renderer.GetDeviceOutput();
        job.vertexWriteSize = info->vertexCount * info->inStride;
        // Kept so that the next update, or ReleaseDeviceOutput, can end this job before the buffer
        // is touched again.
        renderer.SetGeometryJobFence(job.fence);
        deviceJobs.push_back(job);
    }
    // There is a device whenever this list has entries, because CanSkinOnDevice refuses without
    // one.
    if (!deviceSkins.empty())
        IssueDeviceSkinning(*device, deviceSkins);
    // From here the records belong to the jobs: SkinMeshJob frees each one when it is done.
    if (!deviceJobs.empty())
        device->ScheduleGeometryJobs(&SkinMeshJob, deviceJobs.data(), int32_t(deviceJobs.size()));

    // One handle per job, kept so that all can run side by side and be waited for together. Jobs
    // run inline leave theirs empty.
    std::vector<JobWaitHandle> handles(cpuInfos.size());
    for (size_t i = 0; i < cpuInfos.size(); ++i)
    {
        if (HasGlobalJobScheduler())
            ScheduleJobAfter(handles[i], &SkinMeshJob, cpuInfos[i], cpuInfos[i]->matrixJobFence);
        else
            SkinMeshJob(cpuInfos[i]);
    }
    // CPU outputs belong to the renderers: nothing may still write them once this returns.
    for (JobWaitHandle& handle : handles)
        if (!handle.IsEmpty())
            WaitForJobWaitHandle(handle);
    // Appends to what the caller already has, and lists only renderers whose skin was prepared in
    // this pass.
    if (out != nullptr)
        out->insert(out->end(), prepared.begin(), prepared.end());
}
