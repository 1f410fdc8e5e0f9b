#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Camera;
struct FlareElement;
struct PassGlobals;

// The lens flares of a camera with an enabled flare layer: each flare's visibility (on screen
// and not hidden behind colliders) fades its brightness in and out, then its elements are built
// as camera-facing quads on geometry jobs and drawn with "Hidden/Internal-Flare", one draw per
// run of flares sharing a texture.

constexpr int kFlaresPerVisibilityJob = 10;
constexpr int kFlareElementsPerJob = 64;
// Two triangles per element.
constexpr int kFlareVerticesPerElement = 6;

// Brightness moves towards the target by fadeSpeed x dt, fading out at half that speed.
float FadeFlareBrightness(float brightness, float target, float fadeSpeed, float deltaTime);
// Strictly inside the viewport (x and y in (0, 1)), and in front of the far plane unless the
// flare is directional.
bool IsFlareOnScreen(const Vector3f& viewportPoint, bool directional, float farClip);

struct FlareUVRect
{
    float u0, u1, v0, v1;  // v measured from the bottom
};
FlareUVRect GetFlareElementUV(int32_t layout, int32_t image, float halfTexelX, float halfTexelY);
// The gamma-encoded brightness of an intensity.
float FlareGammaBrightness(float intensity);

struct FlareVertex
{
    float position[3];
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(FlareVertex) == 24, "flare vertices are 24 bytes");

// The element's quad around the camera-space point (as two triangles).
void BuildFlareElement(const FlareElement& element, const Vector3f& point, float intensity, const ColorRGBA& lightColor,
                       int32_t layout, float halfTexelX, float halfTexelY, bool linear, FlareVertex* out);

// The visibility and fade of the current camera's flares.
void UpdateFlares(Camera& camera);
// Draws the camera's flares (after its scene); installed into the camera rendering seam.
void RenderCameraFlares(Camera& camera, PassGlobals& passGlobals);
void InstallFlareRendering();
// The flare material when made; forgets it.
class Material;
Material* GetFlareMaterialIfMade();
void ForgetFlareMaterial();
// The number of draws and geometry records of the last RenderCameraFlares.
struct FlareDrawStats
{
    int draws = 0;
    int records = 0;
};
FlareDrawStats GetLastFlareDrawStats();
