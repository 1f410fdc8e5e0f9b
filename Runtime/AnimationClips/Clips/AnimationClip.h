#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Clips/AnimationClipCurves.h"
#include "Runtime/AnimationClips/Clips/Motion.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace kinetra
{
namespace animation
{
struct ClipMuscleConstant;
}  // namespace animation
}  // namespace kinetra

// A node of an outside record attached to a clip; the clip detaches every node when it goes.
struct AnimationClipAttachedNode
{
    AnimationClipAttachedNode* previous = nullptr;
    AnimationClipAttachedNode* next = nullptr;
};

#include "Runtime/MeshesRenderers/CompressedAnimationCurve.h"

// A compressed rotation curve with its stored form.
struct CompressedRotationCurve
{
    CompressedAnimationCurve curve{kMemAnimation};

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
using CompressedRotationCurves = AnimationVector<CompressedRotationCurve>;

// One animation: keyframed curves, events, bounds, and the baked run-time clip (the muscle
// constant) with the bindings that tie its values to object properties. The baked clip and
// everything it links to live in the clip's own blob allocator.
class AnimationClip : public Motion
{
    ORVEX_DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74)
public:
    static constexpr int kVersion = 6;
    static constexpr size_t kBlobBlockSize = 4096;

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void SetName(const char* name) override;

    float GetLength() const override;
    float GetAverageAngularSpeed() const override;
    Vector3f GetAverageSpeed() const override;
    float GetApparentSpeed() const override;
    bool IsHumanMotion() const override;
    bool IsLooping() const override;
    bool IsLegacy() const override { return m_Legacy; }
    dynamic_array<PPtr<AnimationClip>> GetAnimationClips() const override;

    // The baked clip when there is one and its stored size is not 0, else null.
    const kinetra::animation::ClipMuscleConstant* GetMuscleClip() const;
    // The baked clip whatever its stored size, or null.
    kinetra::animation::ClipMuscleConstant* GetMuscleClipConstant() const { return m_MuscleClip; }
    // Makes a default baked clip in the clip's allocator when it has none; null when no memory.
    kinetra::animation::ClipMuscleConstant* GetOrCreateMuscleClip();
    void SetMuscleClip(kinetra::animation::ClipMuscleConstant* constant, uint32_t size);
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    kinetra::memory::ChainedAllocator& GetBlobAllocator() { return m_BlobAllocator; }

    void CompressRotationCurves(CompressedRotationCurves& out) const;
    void DecompressRotationCurves(const CompressedRotationCurves& in);

    void AttachNode(AnimationClipAttachedNode& node);

    AnimationVector<QuaternionCurve>& GetRotationCurves() { return m_RotationCurves; }
    AnimationVector<Vector3Curve>& GetEulerCurves() { return m_EulerCurves; }
    AnimationVector<Vector3Curve>& GetPositionCurves() { return m_PositionCurves; }
    AnimationVector<Vector3Curve>& GetScaleCurves() { return m_ScaleCurves; }
    AnimationVector<FloatCurve>& GetFloatCurves() { return m_FloatCurves; }
    AnimationVector<PPtrCurve>& GetPPtrCurves() { return m_PPtrCurves; }
    AnimationVector<AnimationEvent>& GetEvents() { return m_Events; }
    dynamic_array<GenericBinding>& GetGenericBindings() { return m_GenericBindings; }
    dynamic_array<PPtr<Object>>& GetPPtrCurveMapping() { return m_PPtrCurveMapping; }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    bool IsCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    bool GetUseHighQualityCurve() const { return m_UseHighQualityCurve; }
    void SetLegacy(bool legacy) { m_Legacy = legacy; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }

private:
    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferMuscleClip(TransferFunction& transfer);
    // Appends one binding per value group of the baked clip (checked reads of older layouts).
    void RebuildBindingsFromMuscleClip();
    void RenameRootMotionCurves();
    void DetachAllNodes();
    void ReleaseBakedClip();

    kinetra::memory::ChainedAllocator m_BlobAllocator{kBlobBlockSize};
    AnimationClipAttachedNode m_AttachedNodes;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    AnimationVector<QuaternionCurve> m_RotationCurves;
    AnimationVector<Vector3Curve> m_EulerCurves;
    AnimationVector<Vector3Curve> m_PositionCurves;
    AnimationVector<Vector3Curve> m_ScaleCurves;
    AnimationVector<FloatCurve> m_FloatCurves;
    AnimationVector<PPtrCurve> m_PPtrCurves;
    AnimationVector<AnimationEvent> m_Events;
    bool m_Legacy = false;
    kinetra::animation::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    dynamic_array<GenericBinding> m_GenericBindings{kMemDynamicArray};
    dynamic_array<PPtr<Object>> m_PPtrCurveMapping{kMemDynamicArray};
    AABB m_Bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
};
