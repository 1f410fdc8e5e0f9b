#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Platform/Enlighten/BaseSystem.h"
#include "Platform/Enlighten/EnlightenObjects.h"
#include "Platform/Enlighten/InputLighting.h"
#include "Platform/Enlighten/SolveInputs.h"

namespace Enlighten
{
class IGpuTexture;
class IGpuTextureAllocator;

// One GI system inside the kit's update manager: its five output slots, each with the flag the
// kit sets when new texels were written. Hosts derive from it through the manager's system
// factory to give the outputs their memory.
//
// A pass solves the irradiance of every input sample point and encodes outputs 0 (irradiance,
// RGBM) and 1 (dominant light direction, alpha the direct share) into the system's own staging
// texels; the host thread copies fresh staging into the output memory when it publishes, so the
// output memory and the flags are only ever touched on the host thread.
class CpuSystem : public BaseSystem
{
public:
    static constexpr int kOutputCount = 5;
    static constexpr int kSolvedOutputCount = 2;

    ~CpuSystem() override = default;
    // Frees the system the way its factory made it.
    virtual void Release() { delete this; }
    // One pass of this system's work, on a thread-group worker. Returns whether its outputs or
    // its input lighting changed.
    virtual bool Solve(const SolveInputs& inputs);
    // Gives one output its memory: asked on the host thread while the system is added, once
    // for each output the kit solves. Null leaves the output unsolved.
    virtual IGpuTexture* CreateOutputTexture(IGpuTextureAllocator*, int32_t /*outputIndex*/, int32_t /*format*/)
    {
        return nullptr;
    }
    // Asked on the host thread during an update, after outputs a pass solved were copied into
    // their memory.
    virtual void OnOutputsUpdated() {}

    // Host thread: copies what passes solved since the last call into the outputs' memory, sets
    // their updated flags, then tells the system (OnOutputsUpdated). Nothing new, nothing done.
    void PublishSolvedOutputs();
    // Update thread, between passes: a copy of the points' irradiance, or null without points.
    InputLightingBuffer* CopyInputLighting() const;

    IGpuTexture* outputs[kOutputCount] = {};
    bool outputUpdated[kOutputCount] = {};
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    // The precomputed data the system was allocated from; owned by the host.
    const RadSystemCore* core = nullptr;
    const InputWorkspace* inputWorkspace = nullptr;
    const VisibilityData* visibilityData = nullptr;

private:
    struct PointResult;
    void SolvePoints(const SolveInputs& inputs, std::vector<PointResult>& results) const;
    void EncodeOutputs(const std::vector<PointResult>& results, float outputScale,
                       std::vector<uint8_t> (&texels)[kSolvedOutputCount]) const;
    bool StageOutputs(std::vector<uint8_t> (&texels)[kSolvedOutputCount]);

    // Written by the solving worker only.
    std::vector<float> m_Irradiance;
    // The texels each solved output gets next, guarded by the lock.
    std::mutex m_StagingLock;
    std::vector<uint8_t> m_Staged[kSolvedOutputCount];
    bool m_StagedFresh[kSolvedOutputCount] = {};
    std::atomic<bool> m_AnyFresh{false};
};
}  // namespace Enlighten
