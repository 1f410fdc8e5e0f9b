#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/Lighting/HaloManager.h"

class Camera;
class Material;

// The halos of Lighting's halo manager, drawn from render queue 3000 of the forward loop: one
// camera-facing fan per visible halo, built on geometry jobs, all in one draw with
// "Hidden/Internal-Halo".

struct HaloVertex
{
    float position[3];
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(HaloVertex) == 24, "halo vertices are 24 bytes");

constexpr int kHaloVertexCount = 21;
constexpr int kHalosPerJob = 64;

// The halo's colour at camera-space depth z: unchanged from twice its size on, fading to
// nothing at its size ((channel x e) >> 8); in linear colour space converted from gamma.
ColorRGBA32 HaloFadeColor(ColorRGBA32 color, float z, float size, bool linear);
// The 21 strip vertices of a halo centred at a camera-space point: a raised centre and eight
// rim points, the centre doubled at both ends to join halos with degenerate triangles.
void BuildHaloFan(const Vector3f& center, float size, ColorRGBA32 color, HaloVertex* out);

// Draws every halo in front of the camera and inside its culling mask.
void RenderCameraHalos(Camera& camera);

// Joins the halo manager to the render manager's renderables and makes it with the manager.
void InstallHaloRendering();
// The halo material when made; forgets it (tests and shutdown).
Material* GetHaloMaterialIfMade();
void ForgetHaloMaterial();
