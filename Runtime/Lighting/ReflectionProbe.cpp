/*
 * Holds what a single probe does for itself: it picks the texture it shows, derives its world box,
 * and turns a render request into commands. ScheduleRender drops any render data in hand, stores
 * the target and queues the steps; the ReflectionProbes manager carries them out later and writes
 * realtimeTexture and hasRealtimeTexture back, which GetTexture then reads. Without a manager,
 * texture and box queries still work but no command is queued.
 */
#include "Runtime/Lighting/ReflectionProbe.h"

#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr int32_t kAllCubeFaces = 63;

uint32_t CurrentFrame()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? uint32_t(time->GetFrameCount()) : 0;
}

void Enqueue(ReflectionProbe& probe, int32_t type, int32_t faceMask)
{
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->EnqueueCommand(type, probe, faceMask);
}
}  // namespace

void GetProbeTextureDecode(const Texture* texture, float intensity, float out[4])
{
    HDRDecodeValues values{1.0f, 0.01f, 0.0f, 0.0f};
    if (texture != nullptr)
    {
        // Outside linear colour space the texture's stored colour space is ignored and 0 is
        // passed.
        const int32_t colorSpace = GetEffectiveColorSpace() == 1 ? texture->GetStoredColorSpace() : 0;
        values = GetTextureHDRDecodeValuesWithIntensity(texture->GetLightmapFormat(), colorSpace, intensity);
    }
    out[0] = values.x;
    out[1] = values.y;
    out[2] = values.z;
    out[3] = values.w;
}

Texture* ReflectionProbe::GetTexture() const
{
    switch (mode)
    {
        case kReflectionProbeBaked: return bakedTexture.Dereference();
        case kReflectionProbeCustom: return customTexture.Dereference();
        case kReflectionProbeRealtime:
            if (realtimeTexture != nullptr && hasRealtimeTexture)
                return realtimeTexture;
            return GetBuiltinBlackCube();
        default:
            ErrorString(FormatString("Unknown probe mode: %d", mode));
            return nullptr;
    }
}

void ReflectionProbe::GetHDRDecode(float out[4]) const
{
    GetProbeTextureDecode(GetTexture(), intensity, out);
}

Vector3f ReflectionProbe::GetPosition() const
{
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f ReflectionProbe::GetCenter() const
{
    return GetPosition() + boxOffset;
}

Vector3f ReflectionProbe::GetExtent() const
{
    // The absolute value keeps the extent from going negative with the box size: -10 gives 5.
    return Vector3f(std::fabs(boxSize.x * 0.5f), std::fabs(boxSize.y * 0.5f), std::fabs(boxSize.z * 0.5f));
}

uint32_t ReflectionProbe::ScheduleRender(int32_t slicing, RenderTexture* target, bool force)
{
    // An unforced repeat returns the earlier frame and keeps the earlier target too.
    if (queued && !force)
        return queuedFrame;
    queued = false;
    // A render in progress is abandoned; its targets go back to the pool rather than stay
    // borrowed by nobody.
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->ReleaseRenderData(*this);
    renderData = nullptr;
    targetTexture = PPtr<RenderTexture>(target);
    if (slicing == kProbeTimeSlicingNone)
    {
        // The queued flag is not set here: EnqueueCommand sets it when it accepts the command from
        // MarkDirty.
        MarkDirty();
    }
    else if (slicing == kProbeTimeSlicingIndividualFaces)
    {
        // One command per face, mask 1 << face (face 3 gives 8), then two convolution steps: eight
        // commands, of which ProcessCommands runs one per call. The order matters, as the last
        // command publishes the result and releases the render data.
        for (int32_t face = 0; face < 6; ++face)
            Enqueue(*this, kProbeCommandRenderFaces, 1 << face);
        Enqueue(*this, kProbeCommandConvolveFirst, kAllCubeFaces);
        Enqueue(*this, kProbeCommandConvolveAndFinish, kAllCubeFaces);
        queued = true;
    }
    else
    {
        Enqueue(*this, kProbeCommandRenderFaces, kAllCubeFaces);
        Enqueue(*this, kProbeCommandConvolveFirst, kAllCubeFaces);
        Enqueue(*this, kProbeCommandConvolveAndFinish, kAllCubeFaces);
        queued = true;
    }
    queuedFrame = CurrentFrame();
    return queuedFrame;
}

void ReflectionProbe::MarkDirty()
{
    dirty = true;
    ReflectionProbes* probes = GetReflectionProbes();
    // Only a registered real-time probe gets a render; others are just flagged dirty.
    if (mode == kReflectionProbeRealtime && probes != nullptr && probes->HasProbe(*this))
        probes->EnqueueCommand(kProbeCommandRenderWithBounces, *this, kAllCubeFaces);
}

void ReflectionProbe::DestroyRealtimeTexture()
{
    if (realtimeTexture != nullptr)
        DestroyObjectImmediate(realtimeTexture, true);
    // Both fields are reset with the texture, so GetTexture falls back to the black cubemap and
    // not to a destroyed object.
    realtimeTexture = nullptr;
    hasRealtimeTexture = false;
}
