#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"
#include "Runtime/ObjectModel/Component.h"

// Stands in for the animator (its class ID is what skinned renderers look for).
class AnimatorStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(AnimatorStandIn, Component, 95)
public:
    AnimatorStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// A skinned renderer the tests can create (it borrows the row of a component that no class of
// any binary takes, since the renderer tests' renderer has the particle renderer's); the
// product registers none.
class SkinnedRendererStandIn : public SkinnedMeshRenderer
{
    ORVEX_DECLARE_OBJECT_CLASS(SkinnedRendererStandIn, SkinnedMeshRenderer, 45)
public:
    SkinnedRendererStandIn(MemoryLabel label, ObjectCreationMode mode) : SkinnedMeshRenderer(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void Render(int32_t, const VertexInputBindings&) override {}
};

// A skeleton of named nodes with world poses; skinning matrices are the inverse of the root
// node's pose x pose x bind pose.
class FakeAnimationModule : public IAnimation
{
public:
    bool GetBoneIndicesFromHashes(Object& animator, const uint32_t* hashes, int32_t count, int16_t* out) override;
    void RegisterCustomBinding(int32_t, int32_t, IAnimationBinding*) override {}
    JobWaitHandle* GetAnimatorFence(Object&) override { return &animatorFence; }
    bool CalculateSkinMatrices(const SkinMatricesTask& task) override;

    std::map<uint32_t, int32_t> nodeByHash;
    std::vector<Matrix4x4f> poses;
    std::vector<uint32_t> askedHashes;
    int matrixCalls = 0;
    JobWaitHandle animatorFence;
};

// Device skinning switched on where the renderer looks for it: player settings (in the manager
// context, with their "gpuSkinning" switch) and the device capability; both as before afterwards.
class DeviceSkinningSwitch
{
public:
    explicit DeviceSkinningSwitch(bool playerSetting = true, bool capability = true);
    ~DeviceSkinningSwitch();
    DeviceSkinningSwitch(const DeviceSkinningSwitch&) = delete;
    DeviceSkinningSwitch& operator=(const DeviceSkinningSwitch&) = delete;

private:
    Object* m_Settings = nullptr;
    bool m_SavedCapability = false;
};

void RegisterSkinningTestClasses();
