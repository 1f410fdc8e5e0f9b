#pragma once

#include <cstdint>
#include <deque>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Lighting/ProbeBlendRecord.h"
#include "Runtime/Lighting/ReflectionProbe.h"

class BaseRenderer;
class RenderTexture;
class Texture;

// A probe's render targets, pooled by a hash of their format while no render uses them.
struct ProbeRenderData
{
    uint64_t hash[2] = {0, 0};
    bool free = false;
    RenderTexture* renderTexture = nullptr;
    RenderTexture* convolutionTexture = nullptr;
};

enum ProbeCommandType : int32_t
{
    kProbeCommandRenderFaces = 0,
    kProbeCommandConvolveFirst = 1,
    kProbeCommandConvolveAndFinish = 2,
    kProbeCommandRenderWithBounces = 3,
};

struct ProbeCommand
{
    ReflectionProbe* probe;
    int32_t faceMask;
    int32_t type;
};

struct CubeProbeData
{
    int32_t textureID;
    float hdrDecode[4];
    Vector3f position;
    float boxProjection;
    int32_t importance;
};

struct PlanarProbeData
{
    Vector3f tangent;
    Vector3f bitangent;
    int32_t textureID;
    float hdrDecode[4];
};

struct ProbePlane
{
    Vector3f position;
    Vector3f normal;
};

// What the probes need of the camera and the cube-map utilities, which sit above them: the
// camera layer fills it. Without it probes are scheduled and finish, but nothing is drawn.
struct ReflectionProbeRenderSeam
{
    void (*renderCubeProbe)(ReflectionProbe& probe, RenderTexture& cubemap, int32_t faceMask, bool occlusionCulling) =
        nullptr;
    void (*renderPlanarProbe)(ReflectionProbe& probe, RenderTexture& texture, bool occlusionCulling) = nullptr;
    int32_t (*convolve)(RenderTexture* source, RenderTexture* destination, uint32_t flags, uint32_t faceMask,
                        int32_t firstMip, int32_t lastMip, bool finish) = nullptr;
    bool (*blend)(RenderTexture* a, RenderTexture* b, RenderTexture& destination, float blend) = nullptr;
    // The hidden probe camera lives as long as the manager: its destruction takes the camera along.
    void (*destroyProbeCamera)() = nullptr;
};
void SetReflectionProbeRenderSeam(const ReflectionProbeRenderSeam& seam);

// The process-wide reflection probes: the default reflection, the registered probes packed into
// flat arrays for the per-object blend, and the time-sliced rendering of real-time probes.
// Main thread only.
class ReflectionProbes
{
public:
    // Made and freed with the render settings' class only.
    static void Create();
    static void Destroy();
    ReflectionProbes();
    ~ReflectionProbes();
    ReflectionProbes(const ReflectionProbes&) = delete;
    ReflectionProbes& operator=(const ReflectionProbes&) = delete;

    void SetDefaultReflection(int32_t textureInstanceID, float intensity);
    int32_t GetDefaultReflectionTexture() const;
    void GetDefaultReflectionHDRDecode(float out[4]) const;
    ProbeBlendRecord GetDefaultBlend() const { return m_DefaultBlend; }

    // The registration a probe component would call while it is enabled.
    void AddProbe(ReflectionProbe& probe);
    void RemoveProbe(ReflectionProbe& probe);
    bool HasProbe(const ReflectionProbe& probe) const;
    const dynamic_array<ReflectionProbe*>& GetProbes() const { return m_Probes; }

    void RebuildProbeData();
    void UpdateProbeSlot(ReflectionProbe& probe, int64_t slot);
    // The blend of the probes around a renderer's box; a forced probe (index >= 0) wins alone.
    void ComputeBlend(const AABB& renderer, int32_t forcedProbe, int32_t forcedImportance, int32_t usage,
                      ProbeBlendRecord& out) const;
    void ComputeBlendForRenderer(const AABB& renderer, const Transform* anchor, int32_t usage,
                                 ProbeBlendRecord& out) const;

    // Once per frame after the off-screen cameras; true when a probe finished.
    bool Update();
    void ScheduleEveryFrameProbes();
    void EnqueueCommand(int32_t type, ReflectionProbe& probe, int32_t faceMask);
    bool ProcessCommands();
    size_t GetTimeSlicedCommandCount() const { return m_TimeSlicedCommands.size(); }
    size_t GetImmediateCommandCount() const { return m_ImmediateCommands.size(); }
    size_t GetRenderDataPoolSize() const { return m_RenderDataPool.size(); }
    // Whether a probe renders its cube map just now (the sky shows no sun then).
    bool IsRenderingProbe() const { return m_ProbeRendersInProgress > 0; }

    ProbeRenderData& AcquireRenderData(ReflectionProbe& probe);
    void ReleaseRenderData(ReflectionProbe& probe);

private:
    void ExecuteCommand(const ProbeCommand& command);
    void RenderProbeFaces(ReflectionProbe& probe, int32_t faceMask);
    void Convolve(ReflectionProbe& probe, bool finishing);
    void FinishProbe(ReflectionProbe& probe);
    void ShowBlackProbes();
    RenderTexture* CreateProbeRenderTexture(const ReflectionProbe& probe, bool mipmapped) const;

    int32_t m_DefaultTexture = 0;
    float m_DefaultIntensity = 1.0f;
    dynamic_array<ReflectionProbe*> m_Probes;
    int32_t m_RealtimeProbesEnabled = -1;
    dynamic_array<ProbeRenderData*> m_RenderDataPool;
    dynamic_array<ProbeCommand> m_ImmediateCommands;
    std::deque<ProbeCommand> m_TimeSlicedCommands;
    dynamic_array<AABB> m_CubeBounds;
    dynamic_array<CubeProbeData> m_CubeData;
    dynamic_array<ProbePlane> m_PlanarPlanes;
    dynamic_array<PlanarProbeData> m_PlanarData;
    ProbeBlendRecord m_DefaultBlend = {};
    int32_t m_ProbeRendersInProgress = 0;
};

// The manager while the render settings' class is set up, else null.
ReflectionProbes* GetReflectionProbes();

// The record of the default reflection, or a cleared record without the manager.
ProbeBlendRecord GetDefaultProbeBlend();
// A renderer's probes: usage 0 (or no manager) gives the default record.
void GetReflectionProbeBlend(const BaseRenderer& renderer, const AABB& worldBounds,
                             const ProbeBlendRecord& defaultRecord, ProbeBlendRecord& out);
