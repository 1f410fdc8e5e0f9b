#pragma once

#include <cstdint>

class Camera;
class RenderTexture;
struct ReflectionProbe;

// The camera side of the reflection probes: the hidden probe camera, its cube and planar
// renders, the cube-map utilities and the per-frame update after the off-screen cameras.

// The disabled camera of "Reflection Probes Camera", made on first use; null before the
// camera class exists.
Camera* GetReflectionProbeCamera();
// Forgets the probe camera (its game object is destroyed when it still exists).
void DestroyReflectionProbeCamera();

void RenderCubeProbe(ReflectionProbe& probe, RenderTexture& cubemap, int32_t faceMask, bool occlusionCulling);
void RenderPlanarProbe(ReflectionProbe& probe, RenderTexture& texture, bool occlusionCulling);

// Fills the probes' render seam and the render manager's update hook.
void InstallReflectionProbeRendering();
