#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/ObjectModel/PPtr.h"

class RuntimeAnimatorController;

namespace kinetra
{
namespace animation
{
struct AvatarConstant;
}
}  // namespace kinetra

// The type an Animator's avatar reference names in stored data. No avatar class exists here, so
// the reference never resolves and every Animator builds the default avatar.
struct AnimatorAvatarReference
{
    static constexpr int kClassID = 90;
    static const char* GetPPtrTypeString() { return "PPtr<Avatar>"; }
};

enum AnimatorCullingMode : int32_t
{
    kAnimatorCullAlwaysAnimate = 0,
    kAnimatorCullUpdateTransforms = 1,  // evaluates while invisible, writes nothing
    kAnimatorCullCompletely = 2,
};

enum AnimatorUpdateMode : int32_t
{
    kAnimatorUpdateNormal = 0,
    kAnimatorUpdateAnimatePhysics = 1,
    kAnimatorUpdateUnscaledTime = 2,
};

// Plays a controller on the game object it sits on, through the director.
class Animator : public DirectorPlayer
{
    ORVEX_DECLARE_OBJECT_CLASS(Animator, DirectorPlayer, 95)
public:
    static constexpr int kVersion = 3;

    Animator(MemoryLabel label, ObjectCreationMode mode) : DirectorPlayer(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The humanoid name lists live from class initialisation to clean-up.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;

    // The animation name hash; 0 for null and for the empty name.
    static int32_t StringToHash(const char* name);

    int32_t GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int32_t mode) { m_CullingMode = mode; }
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int32_t mode) { m_UpdateMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetLinearVelocityBlending() const { return m_LinearVelocityBlending; }
    bool HasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool has) { m_HasTransformHierarchy = has; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    const PPtr<RuntimeAnimatorController>& GetControllerReference() const { return m_Controller; }
    void SetControllerReference(const PPtr<RuntimeAnimatorController>& controller) { m_Controller = controller; }
    int32_t GetAvatarInstanceID() const { return m_Avatar.GetInstanceID(); }
    float GetSpeed() const { return m_Speed; }
    bool IsVisible() const { return m_Visible; }

    // The avatar's name as messages show it; no avatar class exists here, so always "NULL".
    const char* GetAvatarName() const { return "NULL"; }
    // The avatar constant the animator evaluates with; null until one is built or given. A
    // given constant stays owned by the caller.
    const kinetra::animation::AvatarConstant* GetAvatarConstant() const { return m_AvatarConstant; }
    void SetAvatarConstant(const kinetra::animation::AvatarConstant* constant) { m_AvatarConstant = constant; }
    // Work of other subsystems that reads the animator's results leaves its handle here.
    JobWaitHandle* GetJobFence() { return &m_JobFence; }

private:
    PPtr<AnimatorAvatarReference> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kAnimatorCullAlwaysAnimate;
    int32_t m_UpdateMode = kAnimatorUpdateNormal;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    const kinetra::animation::AvatarConstant* m_AvatarConstant = nullptr;
    JobWaitHandle m_JobFence;
    bool m_Visible = false;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
};
