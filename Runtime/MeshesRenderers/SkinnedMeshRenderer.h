#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/Renderer.h"

class GPUSkinPoseBuffer;
class Mesh;
class Transform;
struct SkinMeshInfo;
class VertexBuffer;

// A renderer whose mesh is deformed every frame by bones and blend-shape weights. No class of
// the registry makes one, so the registry of skinned renderers below is empty in the player;
// code that holds such renderers (particle shapes, cloth, tests) calls in here directly.
//
// Bones come either from the bone list (transforms, one per bind pose) or, without a list, from
// the skeleton of the first Animator on the game object or above it, bound through the
// animation module. Per frame PrepareSkin makes one SkinMeshInfo that a job deforms
// (SkinMeshInfo.h). Main thread only, except the jobs.
class SkinnedMeshRenderer : public Renderer
{
public:
    // PrepareSkin flags.
    static constexpr uint32_t kSkipDeviceOutput = 1;
    static constexpr uint32_t kPrepareCpuOutput = 2;
    static constexpr uint32_t kAllowDeviceSkinning = 8;
    // The animator's class.
    static constexpr int kAnimatorClassID = 95;
    // A renderer type code of its own.
    static constexpr uint8_t kRendererSkinnedMesh = 2;

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;
    void CleanupBeforeDestroy() override;

    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    // The root-bone transform when it exists (never loads), else the render transform.
    Transform* GetActualRootBone();
    void SetRootBone(Transform* root);
    void SetBones(const std::vector<Transform*>& bones);
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBlendShapeWeights(const std::vector<float>& weights) { m_BlendShapeWeights = weights; }
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }
    // 0 follows the quality level's "blendWeights"; else 1, 2 or 4.
    void SetQuality(int32_t bonesPerVertex) { m_Quality = bonesPerVertex; }

    void BindToAnimator();
    void UnbindFromAnimator();
    bool IsBoundToAnimator() const { return m_AnimatorID != 0; }
    const dynamic_array<int32_t>& GetSkeletonIndices() const { return m_SkeletonIndices; }
    int32_t GetRootSkeletonIndex() const { return m_RootSkeletonIndex; }

    // root x bone x bind pose for the first `count` bones.
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int32_t count);
    // Null when nothing is to be deformed this frame (or on the errors it logs).
    SkinMeshInfo* PrepareSkin(uint32_t flags);
    SkinMeshInfo* PrepareSkinForParticles(const Matrix4x4f& root);

    // The device buffer that receives the deformed stream 0 (made unless kSkipDeviceOutput), and
    // the fence of the device job writing it; null and 0 without a device.
    VertexBuffer* GetDeviceOutput() const { return m_DeviceOutput; }
    uint32_t GetGeometryJobFence() const { return m_GeometryJobFence; }
    void SetGeometryJobFence(uint32_t fence) { m_GeometryJobFence = fence; }
    // The device's record of this renderer's bone matrices, made when device skinning is first
    // chosen; null otherwise.
    GPUSkinPoseBuffer* GetDeviceSkinPose() const { return m_SkinPose; }
    // The deformed stream-0 vertices of the last CPU skinning (kPrepareCpuOutput).
    const dynamic_array<uint8_t>& GetCpuOutput() const { return m_CpuOutput; }

    // The process-wide list UpdateAllSkinnedMeshes walks.
    void AddToSkinnedRegistry();
    void RemoveFromSkinnedRegistry();
    bool IsInSkinnedRegistry() const { return m_RegistryLink.owner != nullptr; }

    struct RegistryLink
    {
        RegistryLink* previous = nullptr;
        RegistryLink* next = nullptr;
        SkinnedMeshRenderer* owner = nullptr;
    };

private:
    void PrepareDeviceOutput(uint32_t bytes, bool deviceSkinning, int32_t stride);
    // Whether this frame's skinning can run on the device: the player settings allow it, the
    // device can, and the renderer has (or now gets) a pose buffer.
    bool CanSkinOnDevice();
    void ReleaseDeviceOutput();
    static void AnimatorEvent(void* userData, Object* animator, int eventType);
    // Fills the info's bone matrices now or through a job; false when that fails.
    bool PrepareBoneMatrices(SkinMeshInfo& info);
    int32_t BonesPerVertex() const;

    PPtr<Mesh> m_Mesh;
    PPtr<Transform> m_RootBone;
    std::vector<PPtr<Transform>> m_Bones;
    std::vector<float> m_BlendShapeWeights;
    int32_t m_Quality = 0;

    int32_t m_AnimatorID = 0;
    dynamic_array<int32_t> m_SkeletonIndices{kMemAnimation};
    int32_t m_RootSkeletonIndex = 0;
    JobWaitHandle m_MatrixJobFence;

    VertexBuffer* m_DeviceOutput = nullptr;
    uint32_t m_GeometryJobFence = 0;
    GPUSkinPoseBuffer* m_SkinPose = nullptr;
    dynamic_array<uint8_t> m_CpuOutput{kMemVertexData};
    RegistryLink m_RegistryLink;
};

// The device pass deforms every registered renderer without cloth: on the device when it can
// skin (bones, no blend shapes, the player settings' switch on), else on the CPU through jobs:
// into its device output buffer through the device's geometry jobs when it has one, else into its
// CPU output, waited for before returning. Until physics provides cloth the cloth pass finds
// none. The renderers done are appended to `out` when given.
void UpdateAllSkinnedMeshes(bool devicePass, std::vector<SkinnedMeshRenderer*>* out);
// The registry's first link; empty in the player.
SkinnedMeshRenderer::RegistryLink* GetSkinnedMeshRegistryHead();
