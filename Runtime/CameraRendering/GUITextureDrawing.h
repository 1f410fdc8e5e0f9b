#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Material;
class Texture;

// One vertex of screen-space GUI drawing: position, packed colour, texture coordinate 0
// (24 bytes, channel mask 13).
struct GUITextureVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(GUITextureVertex) == 24, "the GUI vertex format is 24 bytes");

// The quad of a textured screen rectangle, or its nine slices when any border is set: rows from
// the rectangle's bottom edge to its top, columns from left to right, vertex = 4 x row + column.
struct GUITextureGeometry
{
    GUITextureVertex vertices[16];
    uint16_t indices[54];
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
};
void BuildGUITextureGeometry(const Rectf& screenRect, int32_t textureWidth, int32_t textureHeight,
                             const Rectf& sourceRect, int32_t leftBorder, int32_t rightBorder, int32_t topBorder,
                             int32_t bottomBorder, ColorRGBA32 color, GUITextureGeometry& geometry);

// Draws a textured screen rectangle through the device's dynamic buffer with every pass of the
// material (null: the built-in GUI texture material). Edges snap to whole pixels; fixed borders
// keep their texel size.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t leftBorder, int32_t rightBorder,
                    int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color, Material* material);

// "_MainTex" = the texture, scaled to the part of a padded device surface its pixels fill.
void SetGUITextureProperty(Material& material, Texture* texture);
Vector2f GUITextureScale(const Texture& texture);
