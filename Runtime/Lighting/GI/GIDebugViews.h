#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class BaseRenderer;
class Material;
class Renderer;
class Texture;
struct VertexInputBindings;

// The real-time GI's debug overlay: a GI texture in the screen's corner with a renderer's UV
// charts over it, and a renderer's bounds as a wire box. Drawn in immediate mode; the device's
// viewport and matrices are put back.

// The shown size of a w x h texture at a scale of the screen (natural size for scale <= 0).
void GetGIOverlaySize(int32_t textureWidth, int32_t textureHeight, float scale, int32_t screenWidth,
                      int32_t screenHeight, int32_t& shownWidth, int32_t& shownHeight);

void DrawGITextureOverlay(Texture* texture, int32_t uvSet, Renderer* renderer, int32_t textureKind, float scale);
void DrawGIBoundsBox(const AABB& bounds);
void DrawRendererUVCharts(int32_t uvSet, Renderer& renderer);
// The charts' scale-offset of a renderer's UV set: set 1 its real-time lightmap record's, set 0
// its lightmap tiling unless statically batched; (1, 1, 0, 0) otherwise.
Vector4f GetChartScaleOffset(int32_t uvSet, const Renderer& renderer);

void SetDebugLightmapScaleOffset(const Vector4f& scaleOffset);
const VertexInputBindings* SetupTextureUVMaterial(Texture* texture, int32_t kind, const Vector4f& scaleOffset);
const VertexInputBindings* SetupUnlitColorMaterial(const Vector4f& color);
const VertexInputBindings* SetupUV1sAsPositionsMaterial(const Vector4f& color, const Vector4f& scaleOffset,
                                                        int32_t uvSet);
// The hidden debug material of a shader found by name, made once; null while it is missing.
Material* CreateDebugMaterial(const char* shaderName);
// Forgets the debug materials (the objects are the caller's to destroy).
void ForgetGIDebugMaterials();
