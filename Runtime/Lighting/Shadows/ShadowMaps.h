#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/Lighting/Shadows/ShadowMapJobHeader.h"

class RenderTexture;
struct ActiveLight;
struct PassGlobals;
struct ShadowCullData;
struct ShadowMapCacheEntry;

// Turns one shadow-casting light, seen from one camera, into a job that fits its projections
// and casters: splits, map size and format, the memory guard and the casters' render nodes.
// Null (nothing logged) when there are no receivers, no casters, no usable format or the map
// cannot be made at least 5 x 5 within the memory budget. Main thread.
ShadowMapJobHeader* PrepareShadowMap(const ShadowCullData& cullData, const ShadowCameraParameters& camera,
                                     const ActiveLight& light, const Vector3f& receiverMin,
                                     const Vector3f& receiverMax);

// The set-up job's body: the casters and their bounds, the cascades (directional), the cube
// faces (point) or the perspective (spot). Runs on a job worker.
void ShadowMapSetupJob(void* job);

// The cascade masks of the casters of a directional light's job.
void CullCastersPerCascade(ShadowMapJobHeader& job);

// Takes the map from the temporary pool, waits for the set-up and queues the drawing on the
// device. Null when the texture cannot be made. Main thread.
RenderTexture* RenderShadowMap(ShadowMapJobHeader& job, PassGlobals& lightPassContext);

// The receivers' constants of the further cascades, their splits and spheres, and the
// single-cascade keyword.
void SetCascadedShadowReceiverParams(const Matrix4x4f worldToShadow[4], int32_t cascadeCount,
                                     const float splitDistances[5], const Vector4f splitSpheres[4],
                                     PassGlobals& passContext);

// A finished job's result, as the camera's cache keeps it.
void FillShadowMapCacheEntry(const ShadowMapJobHeader& job, ShadowMapCacheEntry& entry);

// The least power of two not below x; 0 for 0.
int32_t ShadowNextPowerOfTwo(int32_t x);

// The map edge of a light before the memory guard (step of the preparation that reads the
// light's screen size, the device's limits and the resolution shift).
int32_t ChooseShadowMapSize(int32_t lightType, const Rectf& screenRect, float viewWidth, float viewHeight,
                            int32_t resolutionShift);
