/*
 * Keeps the registered reflection probes, renders the real-time ones and answers which two probes
 * an object blends between. Update drives it: every-frame probes are scheduled, the probes are
 * copied into flat cube and planar arrays, then queued commands run. Commands borrow a texture
 * pair from a pool, render and convolve through the seam's hooks, and FinishProbe publishes the
 * result and returns the pair. ComputeBlend reads just the arrays and the default record, so a
 * moved probe shows once its slot is rewritten. Probes are held by raw pointer and must be removed
 * before they die.
 */
#include "Runtime/Lighting/ReflectionProbes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ReflectionProbeBlending.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
ReflectionProbes* gReflectionProbes = nullptr;
ReflectionProbeRenderSeam gRenderSeam;

constexpr int32_t kAllFaces = 63;
// Hide and don't save: probe textures are the engine's own.
constexpr uint32_t kProbeTextureHideFlags = 61;
constexpr int32_t kMipmappedProbeShaderLevel = 20;
// The usage that takes one probe whole.
constexpr int32_t kUsageForced = 3;

int32_t TextureIDOf(const Texture* texture)
{
    return texture != nullptr ? int32_t(texture->GetTextureID()) : 0;
}

int32_t BlackCubeID()
{
    return int32_t(GetBuiltinBlackCubeTextureID());
}

int32_t BlackTextureID()
{
    return int32_t(GetBuiltinBlackTextureID());
}

bool UseMipmappedProbeTextures()
{
    GfxDevice* device = PeekGfxDevice();
    if (device != nullptr && device->GetRenderer() == kGfxRendererOpenGLES20)
        return GetGraphicsCaps().hasRenderTextureMipMaps;
    return GetGraphicsCaps().shaderLevel > kMipmappedProbeShaderLevel;
}

bool IsLinear()
{
    return GetEffectiveColorSpace() == 1;
}

uint32_t CurrentFrameCount()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? uint32_t(time->GetFrameCount()) : 0;
}

int32_t ReflectionBounces()
{
    RenderSettings* settings = FindRenderSettings();
    return settings != nullptr ? settings->GetReflectionBounces() : 1;
}

bool RealtimeProbesEnabled()
{
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && quality->GetCurrent().realtimeReflectionProbes;
}

void FillEntry(ProbeBlendEntry& entry, const AABB& box, int32_t textureID, const float decode[4],
               const Vector3f& position, float boxProjection)
{
    entry.boxCenter = box.m_Center;
    entry.boxExtent = box.m_Extent;
    entry.textureID = textureID;
    std::memcpy(entry.hdrDecode, decode, sizeof(entry.hdrDecode));
    entry.position = position;
    entry.boxProjection = boxProjection;
}

// Hashes the raw bytes of the value, so T must have no padding; AcquireRenderData passes plain
// integers.
template <class T>
void AppendHashed(uint64_t hash[2], const T& value)
{
    // Chained: each value continues from the hash of the values before it.
    SpookyHash::Hash128(&value, sizeof(value), &hash[0], &hash[1]);
}
}  // namespace

// Replaces all hooks at once. A hook may be null: each use here tests it first and skips that
// step.
void SetReflectionProbeRenderSeam(const ReflectionProbeRenderSeam& seam)
{
    gRenderSeam = seam;
}

ReflectionProbes* GetReflectionProbes()
{
    return gReflectionProbes;
}

ProbeBlendRecord GetDefaultProbeBlend()
{
    if (gReflectionProbes == nullptr)
        return ProbeBlendRecord{};
    return gReflectionProbes->GetDefaultBlend();
}

void GetReflectionProbeBlend(const BaseRenderer& renderer, const AABB& worldBounds,
                             const ProbeBlendRecord& defaultRecord, ProbeBlendRecord& out)
{
    const int32_t usage = int32_t(renderer.GetReflectionProbeUsage());
    // Usage 0 or below, like a missing manager, takes the caller's record rather than the
    // manager's own default.
    if (usage <= 0 || gReflectionProbes == nullptr)
    {
        out = defaultRecord;
        return;
    }
    gReflectionProbes->ComputeBlendForRenderer(worldBounds, renderer.GetProbeAnchor().Dereference(), usage, out);
}

void ReflectionProbes::Create()
{
    if (gReflectionProbes == nullptr)
        gReflectionProbes = NewLabeled<ReflectionProbes>(kMemRenderer);
}

void ReflectionProbes::Destroy()
{
    if (gRenderSeam.destroyProbeCamera != nullptr)
        gRenderSeam.destroyProbeCamera();
    DeleteLabeled(gReflectionProbes, kMemRenderer);
    gReflectionProbes = nullptr;
}

ReflectionProbes::ReflectionProbes()
{
    RebuildProbeData();
}

ReflectionProbes::~ReflectionProbes()
{
    for (ProbeRenderData* data : m_RenderDataPool)
    {
        for (RenderTexture* texture : {data->renderTexture, data->convolutionTexture})
            if (texture != nullptr)
                DestroyObjectImmediate(texture, true);
        DeleteLabeled(data, kMemRenderer);
    }
    // The manager does not own the probes; without this their renderData would point at deleted
    // pool entries.
    for (ReflectionProbe* probe : m_Probes)
        probe->renderData = nullptr;
}

void ReflectionProbes::SetDefaultReflection(int32_t textureInstanceID, float intensity)
{
    // Stored as an instance ID and looked up at each rebuild, so an ID that no longer resolves to
    // a texture gives way to the black cube.
    m_DefaultTexture = textureInstanceID;
    m_DefaultIntensity = intensity;
    RebuildProbeData();
}

int32_t ReflectionProbes::GetDefaultReflectionTexture() const
{
    if (PPtr<Texture>(m_DefaultTexture).Dereference() != nullptr)
        return m_DefaultTexture;
    Cubemap* black = GetBuiltinBlackCube();
    return black != nullptr ? black->GetInstanceID() : 0;
}

void ReflectionProbes::GetDefaultReflectionHDRDecode(float out[4]) const
{
    GetProbeTextureDecode(PPtr<Texture>(GetDefaultReflectionTexture()).Dereference(), m_DefaultIntensity, out);
}

// Adding a probe twice has no effect. A new probe joins the blending at the next rebuild, which
// gives it its slot.
void ReflectionProbes::AddProbe(ReflectionProbe& probe)
{
    if (!HasProbe(probe))
        m_Probes.push_back(&probe);
}

void ReflectionProbes::RemoveProbe(ReflectionProbe& probe)
{
    auto found = std::find(m_Probes.begin(), m_Probes.end(), &probe);
    if (found != m_Probes.end())
        m_Probes.erase(found);
    ReleaseRenderData(probe);
    // Both queues hold bare probe pointers; a command left behind would make ExecuteCommand use a
    // probe its owner may have freed.
    auto sameProbe = [&probe](const ProbeCommand& command) { return command.probe == &probe; };
    m_ImmediateCommands.erase(std::remove_if(m_ImmediateCommands.begin(), m_ImmediateCommands.end(), sameProbe),
                              m_ImmediateCommands.end());
    m_TimeSlicedCommands.erase(std::remove_if(m_TimeSlicedCommands.begin(), m_TimeSlicedCommands.end(), sameProbe),
                               m_TimeSlicedCommands.end());
    probe.queued = false;
}

bool ReflectionProbes::HasProbe(const ReflectionProbe& probe) const
{
    return std::find(m_Probes.begin(), m_Probes.end(), &probe) != m_Probes.end();
}

// Refills the arrays from scratch and hands out new slots, so an index into them is good only
// until the next call. Cube and planar slots are counted apart: cube, planar, cube get slots 0, 0
// and 1.
void ReflectionProbes::RebuildProbeData()
{
    m_CubeBounds.clear();
    m_CubeData.clear();
    m_PlanarPlanes.clear();
    m_PlanarData.clear();
    m_CubeBounds.reserve(m_Probes.size());
    m_CubeData.reserve(m_Probes.size());

    const Texture* defaultTexture = PPtr<Texture>(m_DefaultTexture).Dereference();
    const int32_t defaultID = defaultTexture != nullptr ? TextureIDOf(defaultTexture) : BlackCubeID();
    float decode[4];
    GetProbeTextureDecode(defaultTexture, m_DefaultIntensity, decode);
    const float infinity = std::numeric_limits<float>::infinity();
    // The default reflection covers all space, hence the infinite extent. Its box projection is 0,
    // which makes ComputeBlend skip growing the box; minus and plus infinity would average to NaN.
    const AABB everywhere(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(infinity, infinity, infinity));
    m_DefaultBlend = ProbeBlendRecord{};
    for (ProbeBlendEntry& entry : m_DefaultBlend.entries)
        FillEntry(entry, everywhere, defaultID, decode, Vector3f(0.0f, 0.0f, 0.0f), 0.0f);
    m_DefaultBlend.blend = 0.0f;

    for (ReflectionProbe* probe : m_Probes)
    {
        int64_t slot = 0;
        if (probe->type == kReflectionProbeCube)
        {
            slot = int64_t(m_CubeBounds.size());
            // The empty element comes first because UpdateProbeSlot writes only into slots that
            // exist.
            m_CubeBounds.push_back(AABB());
            m_CubeData.push_back(CubeProbeData{});
        }
        else if (probe->type == kReflectionProbePlanar)
        {
            slot = int64_t(m_PlanarPlanes.size());
            m_PlanarPlanes.push_back(ProbePlane{});
            m_PlanarData.push_back(PlanarProbeData{});
        }
        UpdateProbeSlot(*probe, slot);
    }
}

void ReflectionProbes::UpdateProbeSlot(ReflectionProbe& probe, int64_t slot)
{
    if (slot == -1)
        return;
    probe.slot = slot;
    const Texture* texture = probe.GetTexture();
    const int32_t textureID = TextureIDOf(texture);
    float decode[4];
    GetProbeTextureDecode(texture, probe.intensity, decode);
    if (probe.type == kReflectionProbeCube && size_t(slot) < m_CubeBounds.size())
    {
        m_CubeBounds[size_t(slot)] = probe.GetBounds();
        CubeProbeData& data = m_CubeData[size_t(slot)];
        data.textureID = textureID != 0 ? textureID : BlackCubeID();
        std::memcpy(data.hdrDecode, decode, sizeof(decode));
        data.position = probe.GetPosition();
        data.boxProjection = probe.boxProjection ? 1.0f : 0.0f;
        data.importance = probe.importance;
    }
    else if (probe.type == kReflectionProbePlanar && size_t(slot) < m_PlanarPlanes.size())
    {
        Matrix4x4f world;
        world.SetIdentity();
        Vector3f scale(1.0f, 1.0f, 1.0f);
        if (probe.transform != nullptr)
        {
            world = probe.transform->GetLocalToWorldMatrixNoScale();
            scale = probe.transform->GetWorldScale();
        }
        m_PlanarPlanes[size_t(slot)] = ProbePlane{world.GetPosition(), world.GetAxis(2)};
        PlanarProbeData& data = m_PlanarData[size_t(slot)];
        // The axes are divided by the world scale: a scale of 4 leaves a quarter of the axis.
        // Scales below 0.01, zero and negative included, count as 0.01, so the factor never passes
        // 100.
        data.tangent = world.GetAxis(0) / std::max(scale.x, 0.01f);
        data.bitangent = world.GetAxis(1) / std::max(scale.y, 0.01f);
        data.textureID = textureID != 0 ? textureID : BlackTextureID();
        std::memcpy(data.hdrDecode, decode, sizeof(decode));
    }
}

void ReflectionProbes::ComputeBlendForRenderer(const AABB& renderer, const Transform* anchor, int32_t usage,
                                               ProbeBlendRecord& out) const
{
    AABB box = renderer;
    // An anchor moves only the centre; the renderer's own extent stays and still shapes the
    // overlap volumes.
    if (anchor != nullptr)
        box.m_Center = anchor->GetPosition();
    ComputeBlend(box, -1, 0, usage, out);
}

// Gathers the cube probes that meet the box, sorts them, and takes the first two. Planar probes
// take no part. Places without a probe are filled from the default record, so both entries are
// filled whatever the count.
void ReflectionProbes::ComputeBlend(const AABB& renderer, int32_t forcedProbe, int32_t forcedImportance,
                                    int32_t usage, ProbeBlendRecord& out) const
{
    if (m_CubeBounds.empty())
    {
        out = m_DefaultBlend;
        return;
    }
    dynamic_array<ProbeCandidate> candidates(kMemTempAlloc);
    // An index outside the array, -1 included, falls through to the ordinary search.
    if (forcedProbe >= 0 && size_t(forcedProbe) < m_CubeBounds.size())
    {
        candidates.push_back(ProbeCandidate{forcedProbe, 1.0f, forcedImportance});
        usage = kUsageForced;
    }
    else
    {
        for (size_t i = 0; i < m_CubeBounds.size(); ++i)
        {
            const float weight = ComputeOverlapVolume(renderer, m_CubeBounds[i]);
            // No overlap is -1, whereas boxes that merely touch give 1e-5 and stay in.
            if (weight > 0.0f)
                candidates.push_back(ProbeCandidate{int32_t(i), weight, m_CubeData[i].importance});
        }
        std::sort(candidates.begin(), candidates.end(), [this, &renderer](const ProbeCandidate& a, const ProbeCandidate& b) {
            return CompareProbeCandidates(a, b, m_CubeBounds[size_t(a.index)], m_CubeBounds[size_t(b.index)],
                                          renderer.m_Center);
        });
    }
    if (candidates.empty())
    {
        out = m_DefaultBlend;
        return;
    }
    out = ProbeBlendRecord{};
    for (size_t k = 0; k < 2; ++k)
    {
        if (k >= candidates.size())
        {
            out.entries[k] = m_DefaultBlend.entries[k];
            continue;
        }
        const size_t index = size_t(candidates[k].index);
        const CubeProbeData& data = m_CubeData[index];
        FillEntry(out.entries[k], m_CubeBounds[index], data.textureID, data.hdrDecode, data.position, data.boxProjection);
    }
    const ProbeCandidate* second = candidates.size() > 1 ? &candidates[1] : nullptr;
    // A forced probe counts fully. Otherwise, for a renderer of volume 8: a lone probe overlapping
    // 4 gives 4 / 8 = 0.5 with usage 2 and 1 with other usages; two equally important probes,
    // neither inside the other, overlapping 6 and 2 give 6 / (6 + 2) = 0.75.
    out.blend = usage == kUsageForced
                    ? 1.0f
                    : ComputeBlendFactor(candidates[0], m_CubeBounds[size_t(candidates[0].index)], second,
                                         second != nullptr ? &m_CubeBounds[size_t(second->index)] : nullptr, renderer,
                                         usage);
    for (ProbeBlendEntry& entry : out.entries)
    {
        if (entry.boxProjection <= 0.0f)
            continue;
        // The box is stretched to take in the whole renderer, in the record only; m_CubeBounds
        // keeps the probe's size. For x from -5 to 5 and a renderer reaching 6, the box becomes -5
        // to 6, centre 0.5, extent 5.5.
        AABB grown = GrowBoxToContain(AABB(entry.boxCenter, entry.boxExtent), renderer.GetMin());
        grown = GrowBoxToContain(grown, renderer.GetMax());
        entry.boxCenter = grown.m_Center;
        entry.boxExtent = grown.m_Extent;
    }
}

bool ReflectionProbes::Update()
{
    // The order matters: scheduling first lets a new command run in the same update, and
    // rebuilding before the commands gives renders the probes' present positions and current
    // slots. The result is true when a probe finished.
    ScheduleEveryFrameProbes();
    RebuildProbeData();
    return ProcessCommands();
}

void ReflectionProbes::ScheduleEveryFrameProbes()
{
    // Unforced, so a probe whose render is still queued is left alone and starts again only after
    // it has finished.
    for (ReflectionProbe* probe : m_Probes)
        if (probe->refreshMode == 1 && probe->mode == kReflectionProbeRealtime)
            probe->ScheduleRender(probe->timeSlicingMode, nullptr, false);
}

void ReflectionProbes::EnqueueCommand(int32_t type, ReflectionProbe& probe, int32_t faceMask)
{
    if (!HasProbe(probe))
        return;
    const ProbeCommand command{&probe, faceMask, type};
    // Time-sliced steps are appended in order, repeats allowed, and ScheduleRender sets the queued
    // flag for them. Full renders are held once per probe, and the flag is set here even if the
    // command was already waiting.
    if (type != kProbeCommandRenderWithBounces)
    {
        m_TimeSlicedCommands.push_back(command);
        return;
    }
    const bool present = std::any_of(m_ImmediateCommands.begin(), m_ImmediateCommands.end(), [&probe](const ProbeCommand& c) {
        return c.probe == &probe && c.type == kProbeCommandRenderWithBounces;
    });
    if (!present)
        m_ImmediateCommands.push_back(command);
    probe.queued = true;
}

bool ReflectionProbes::ProcessCommands()
{
    const bool enabled = RealtimeProbesEnabled();
    m_RealtimeProbesEnabled = enabled ? 1 : 0;
    // Commands stay queued while real-time probes are off and run once they are on again.
    if (!enabled)
        return false;
    bool finished = false;
    // Commands may queue more; the list is taken first.
    dynamic_array<ProbeCommand> immediate = std::move(m_ImmediateCommands);
    // The fresh list takes whatever full renders the commands below queue; those wait for the next
    // call.
    m_ImmediateCommands = dynamic_array<ProbeCommand>();
    // A full render with its bounces finishes its probe as the last convolution step does.
    for (const ProbeCommand& command : immediate)
    {
        ExecuteCommand(command);
        finished = finished || command.type == kProbeCommandRenderWithBounces;
    }
    // Just one step runs per call, over all probes together: two probes sliced by face, eight
    // steps each, need 16 calls.
    if (!m_TimeSlicedCommands.empty())
    {
        const ProbeCommand command = m_TimeSlicedCommands.front();
        m_TimeSlicedCommands.pop_front();
        ExecuteCommand(command);
        finished = finished || command.type == kProbeCommandConvolveAndFinish;
    }
    return finished;
}

void ReflectionProbes::ExecuteCommand(const ProbeCommand& command)
{
    ReflectionProbe& probe = *command.probe;
    // The first step borrows the textures and later steps find them still attached; FinishProbe
    // gives them back.
    AcquireRenderData(probe);
    switch (command.type)
    {
        case kProbeCommandRenderFaces: RenderProbeFaces(probe, command.faceMask); break;
        case kProbeCommandConvolveFirst: Convolve(probe, false); break;
        case kProbeCommandConvolveAndFinish:
            Convolve(probe, true);
            FinishProbe(probe);
            break;
        case kProbeCommandRenderWithBounces:
            // FinishProbe writes the result into the probe's slot and releases the textures, so
            // each further bounce borrows again and can see the reflection of the one before. At
            // least one pass runs even for a bounce count of 0.
            for (int32_t bounce = 0; bounce < std::max(ReflectionBounces(), 1); ++bounce)
            {
                AcquireRenderData(probe);
                RenderProbeFaces(probe, kAllFaces);
                Convolve(probe, false);
                Convolve(probe, true);
                FinishProbe(probe);
            }
            break;
        default: break;
    }
}

// Overwrites textures and decode values but leaves boxes, positions and the default record, so the
// blend weights are unchanged and the default reflection still shows. RebuildProbeData undoes it.
void ReflectionProbes::ShowBlackProbes()
{
    float decode[4];
    GetProbeTextureDecode(nullptr, 1.0f, decode);
    for (CubeProbeData& data : m_CubeData)
    {
        data.textureID = BlackCubeID();
        std::memcpy(data.hdrDecode, decode, sizeof(decode));
    }
    for (PlanarProbeData& data : m_PlanarData)
    {
        data.textureID = BlackTextureID();
        std::memcpy(data.hdrDecode, decode, sizeof(decode));
    }
}

void ReflectionProbes::RenderProbeFaces(ReflectionProbe& probe, int32_t faceMask)
{
    // With one bounce no probe may see another probe's reflection.
    const bool blackened = ReflectionBounces() == 1;
    if (blackened)
        ShowBlackProbes();
    ProbeRenderData* data = probe.renderData;
    if (data != nullptr && data->renderTexture != nullptr)
    {
        ++m_ProbeRendersInProgress;
        if (probe.type == kReflectionProbeCube && gRenderSeam.renderCubeProbe != nullptr)
            gRenderSeam.renderCubeProbe(probe, *data->renderTexture, faceMask, probe.occlusionCulling);
        else if (probe.type == kReflectionProbePlanar && gRenderSeam.renderPlanarProbe != nullptr)
            gRenderSeam.renderPlanarProbe(probe, *data->renderTexture, probe.occlusionCulling);
        --m_ProbeRendersInProgress;
    }
    // The rebuild restores the real textures even when there was nothing to render into.
    if (blackened)
        RebuildProbeData();
}

void ReflectionProbes::Convolve(ReflectionProbe& probe, bool finishing)
{
    ProbeRenderData* data = probe.renderData;
    // Without mip levels or a convolve hook the step is skipped, and FinishProbe publishes the
    // plain render.
    if (data == nullptr || data->renderTexture == nullptr || !data->renderTexture->GetMipMap() ||
        gRenderSeam.convolve == nullptr)
        return;
    if (finishing)
        gRenderSeam.convolve(data->renderTexture, data->convolutionTexture, 1, kAllFaces, 2, -1, true);
    else
        gRenderSeam.convolve(data->renderTexture, data->convolutionTexture, 1, kAllFaces, 1, 1, false);
}

// Takes the render out of the pooled texture, which another probe may overwrite once it is
// released. A target given to ScheduleRender receives it in place of the probe's own texture,
// which is destroyed; otherwise that texture is created on first use and reused.
void ReflectionProbes::FinishProbe(ReflectionProbe& probe)
{
    ProbeRenderData* data = probe.renderData;
    RenderTexture* rendered = data != nullptr ? data->renderTexture : nullptr;
    if (RenderTexture* target = probe.targetTexture.Dereference())
    {
        if (rendered != nullptr && gRenderSeam.blend != nullptr)
            gRenderSeam.blend(rendered, rendered, *target, 1.0f);
        probe.DestroyRealtimeTexture();
    }
    else
    {
        if (probe.realtimeTexture == nullptr)
            probe.realtimeTexture = CreateProbeRenderTexture(probe, UseMipmappedProbeTextures());
        if (rendered != nullptr && probe.realtimeTexture != nullptr && gRenderSeam.blend != nullptr)
            gRenderSeam.blend(rendered, rendered, *probe.realtimeTexture, 1.0f);
        probe.hasRealtimeTexture = probe.realtimeTexture != nullptr;
        probe.queued = false;
        probe.lastRenderFrame = CurrentFrameCount();
    }
    // Runs after hasRealtimeTexture is set, since the slot takes its texture from GetTexture, and
    // that shows a real-time render only with the flag.
    UpdateProbeSlot(probe, probe.slot);
    probe.dirty = false;
    ReleaseRenderData(probe);
}

// Reuses a free pool entry whose key matches, else creates one. The key is a 128-bit hash of what
// the textures depend on, such as type, resolution and HDR: two 128-pixel HDR cube probes rendered
// one after the other share an entry, while a 256-pixel one gets its own.
ProbeRenderData& ReflectionProbes::AcquireRenderData(ReflectionProbe& probe)
{
    if (probe.renderData != nullptr)
        return *probe.renderData;
    uint64_t hash[2] = {0, 0};
    const uint64_t stereo = 0;
    const uint8_t hdr = probe.hdr ? 1 : 0;
    const int32_t colorSpace = GetEffectiveColorSpace();
    const uint8_t srgb = !probe.hdr && IsLinear() ? 1 : 0;
    AppendHashed(hash, stereo);
    AppendHashed(hash, probe.type);
    AppendHashed(hash, probe.resolution);
    AppendHashed(hash, hdr);
    AppendHashed(hash, colorSpace);
    AppendHashed(hash, srgb);
    for (ProbeRenderData* data : m_RenderDataPool)
    {
        if (data->free && data->hash[0] == hash[0] && data->hash[1] == hash[1])
        {
            data->free = false;
            probe.renderData = data;
            return *data;
        }
    }
    ProbeRenderData* data = NewLabeled<ProbeRenderData>(kMemRenderer);
    data->hash[0] = hash[0];
    data->hash[1] = hash[1];
    const bool mipmapped = UseMipmappedProbeTextures();
    data->renderTexture = CreateProbeRenderTexture(probe, mipmapped);
    data->convolutionTexture = CreateProbeRenderTexture(probe, mipmapped);
    // The pool owns the entry and its textures until the destructor runs; busy entries with the
    // same key can stand side by side.
    m_RenderDataPool.push_back(data);
    probe.renderData = data;
    return *data;
}

// Only marks the entry as free; its textures stay in the pool for the next probe with the same
// key. A probe without render data is left as it is.
void ReflectionProbes::ReleaseRenderData(ReflectionProbe& probe)
{
    if (probe.renderData != nullptr)
        probe.renderData->free = true;
    probe.renderData = nullptr;
}

RenderTexture* ReflectionProbes::CreateProbeRenderTexture(const ReflectionProbe& probe, bool mipmapped) const
{
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kProbeTextureHideFlags);
    texture->SetName("Reflection Probe");
    texture->SetWidth(probe.resolution);
    texture->SetHeight(probe.resolution);
    texture->SetColorFormat(probe.hdr ? kRTFormatDefaultHDR : kRTFormatDefault);
    texture->SetDepthFormat(kDepthFormatNone);
    texture->SetDimension(probe.type == kReflectionProbeCube ? RenderTexture::kDimensionCube
                                                             : RenderTexture::kDimension2D);
    // The same test as the srgb part of the pool key; if the two drift apart, a reused texture
    // could have the wrong encoding.
    texture->SetSRGB(!probe.hdr && IsLinear());
    texture->SetMipMap(mipmapped);
    texture->SetGenerateMips(false);
    if (mipmapped)
        texture->SetFilterMode(GLTextureSettings::kFilterTrilinear);
    texture->SetWrapMode(0);
    texture->Create();
    return texture;
}
