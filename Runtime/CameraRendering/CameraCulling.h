#pragma once

#include "Runtime/CameraRendering/CullResults.h"

// Installs the camera registry's cull entry (the flags of a registry render, then Camera::Cull).
void InstallCameraCulling();

// The frustum-culling jobs over the results' node lists; the visible index lists are complete
// once results.cullingJobs is done. Runs inline when there is no job scheduler.
void CullScene(const SceneCullingParameters& parameters, CullResults& results);
