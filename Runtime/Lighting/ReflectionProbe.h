#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

class RenderTexture;
class Texture;
class Transform;
struct ProbeRenderData;

enum ReflectionProbeType : int32_t
{
    kReflectionProbeCube = 0,
    kReflectionProbePlanar = 1,
};

enum ReflectionProbeMode : int32_t
{
    kReflectionProbeBaked = 0,
    kReflectionProbeRealtime = 1,
    kReflectionProbeCustom = 2,
};

enum ReflectionProbeTimeSlicing : int32_t
{
    kProbeTimeSlicingAllFacesAtOnce = 0,
    kProbeTimeSlicingIndividualFaces = 1,
    kProbeTimeSlicingNone = 2,
};

// One reflection probe as the manager reads it. The system has no probe component: whoever
// registers a probe (a component would) fills the record, places it with a transform and keeps
// it alive while it is registered. Main thread only.
struct ReflectionProbe
{
    // Where the probe is: the transform's world position (the origin without one).
    Transform* transform = nullptr;

    int32_t type = kReflectionProbeCube;
    int32_t mode = kReflectionProbeBaked;
    int32_t refreshMode = 0;
    int32_t timeSlicingMode = kProbeTimeSlicingAllFacesAtOnce;
    int32_t resolution = 128;
    int32_t importance = 1;
    Vector3f boxSize = Vector3f(10.0f, 10.0f, 10.0f);
    Vector3f boxOffset = Vector3f(0.0f, 0.0f, 0.0f);
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 100.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    uint32_t clearFlags = 1;
    ColorRGBA backgroundColor = ColorRGBA(0.192f, 0.302f, 0.475f, 0.0f);
    PPtr<Texture> bakedTexture;
    PPtr<Texture> customTexture;
    float intensity = 1.0f;
    float blendDistance = 1.0f;
    bool hdr = true;
    bool boxProjection = false;
    bool occlusionCulling = true;

    bool queued = false;
    uint32_t queuedFrame = 0;
    uint32_t lastRenderFrame = 0;
    int64_t slot = -1;
    bool dirty = false;
    RenderTexture* realtimeTexture = nullptr;
    bool hasRealtimeTexture = false;
    ProbeRenderData* renderData = nullptr;
    PPtr<RenderTexture> targetTexture;

    // The cubemap (or 2D texture) the probe shows: baked, custom or its real-time render (the
    // black cubemap until one finished). An unknown mode is an error and gives none.
    Texture* GetTexture() const;
    void GetHDRDecode(float out[4]) const;
    Vector3f GetPosition() const;
    Vector3f GetCenter() const;
    Vector3f GetExtent() const;
    AABB GetBounds() const { return AABB(GetCenter(), GetExtent()); }

    // Queues the renders of the probe (all at once for mode 2, else in steps over the following
    // updates) unless it is queued already and not forced; the frame it was queued in.
    uint32_t ScheduleRender(int32_t slicing, RenderTexture* target, bool force);
    void MarkDirty();
    // The owner frees the finished real-time cubemap with the probe.
    void DestroyRealtimeTexture();
};

// The decode values of a probe texture: those of no texture (1, 0.01, 0, 0) without one, else
// of its encoding and (in linear colour space) its colour space, scaled by the intensity.
void GetProbeTextureDecode(const Texture* texture, float intensity, float out[4]);
