#pragma once

#include <cstdint>

#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/RendererScene/VisibleNode.h"

class Camera;
class Shader;
struct ShadowCullData;
struct ShadowCasterCullingRecord;

// Bits of CullingOptions::flags.
constexpr int32_t kCullFlagForceEvenIfCameraIsNotActive = 1 << 0;
constexpr int32_t kCullFlagOcclusionCull = 1 << 1;
constexpr int32_t kCullFlagNeedsLighting = 1 << 2;

struct CullingOptions
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    int32_t flags = 0;
};

// A camera's culling output for one render. Culling fills it and the render loops read it;
// the camera registry only makes a fresh one per camera and destroys it afterwards.
struct CullResults
{
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Waits for every job that still writes into the record.
    void WaitForJobs();

    JobWaitHandle cullingJobs;
    CullingOutput visibleIndexLists;
    JobWaitHandle prepareJobs;
    // The prepare job fills these and the main thread frees them: the job allocator.
    dynamic_array<VisibleNode> visibleNodes{kMemTempJobAlloc};
    dynamic_array<BaseRenderer*> willRenderRenderers{kMemTempJobAlloc};
    dynamic_array<BaseRenderer*> typeRenderers[kRendererTypeCount];
    ActiveLights activeLights;
    dynamic_array<Vector4f> lightSpheres{kMemTempAlloc};
    // Per visible node k, its lights are lightEntries[lightOffsets[k] .. lightOffsets[k + 1]),
    // most important first; complete once lightIndexJobs is done. A job fills them and the
    // main thread frees them, so they take the job allocator, not the thread's own stack.
    JobWaitHandle lightIndexJobs;
    dynamic_array<LightIndexEntry> lightEntries{kMemTempJobAlloc};
    dynamic_array<int32_t> lightOffsets{kMemTempJobAlloc};
    // One per visible, shadow-casting active light, linked from its entry.
    dynamic_array<ShadowCasterCullingRecord*> shadowedLights{kMemTempAlloc};
    SceneCullingParameters sceneCullingParameters;
    CustomCullFunction customCullFunction = nullptr;
    void* customCullData = nullptr;
    dynamic_array<CameraLODData> lodData{kMemTempAlloc};
    // Made when lights are culled; owned.
    ShadowCullData* shadowCullData = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    bool isValid = false;
};
