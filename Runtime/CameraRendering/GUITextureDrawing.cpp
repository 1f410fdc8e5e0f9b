/*
 * Turns a textured screen rectangle into a four-vertex quad or a nine-slice grid and draws it
 * through the device's dynamic vertex buffer. The DrawGUITexture overloads all end in the one
 * taking a source rectangle and borders, which builds the geometry on the stack, copies it into a
 * buffer chunk and draws that chunk once per material pass. No matrices are set here, so the
 * rectangle is read in whatever space the device's current matrices define. SetGUITextureProperty
 * stands apart: it only prepares a material for a caller that draws by itself.
 */
#include "Runtime/CameraRendering/GUITextureDrawing.h"

#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr uint32_t kGUIVertexChannels = 13;  // position, colour, uv0
constexpr int32_t kShaderClassID = 48;
constexpr uint32_t kHiddenMaterialFlags = 61;

const FastPropertyName& MainTexName()
{
    static FastPropertyName name("_MainTex");
    return name;
}

// The lambda runs on the first call only, and its result is kept from then on, a null one
// included.
Material* GUITextureMaterial()
{
    static Material* material = [] {
        Shader* shader = CastToObjectClass<Shader>(
            GetBuiltinResourceManager().GetResource(kShaderClassID, "Internal-GUITexture.shader"));
        return shader != nullptr ? Material::CreateMaterial(shader, kHiddenMaterialFlags) : nullptr;
    }();
    return material;
}

GUITextureVertex Vertex(float x, float y, float u, float v, ColorRGBA32 color)
{
    return GUITextureVertex{Vector3f(x, y, 0.0f), color, Vector2f(u, v)};
}

// The declaration joins two sides: the channels stored in the GUI vertices and the channels the
// current pass reads. It can therefore differ from pass to pass, and is null when no format is
// available.
VertexDeclaration* GUIVertexDeclaration(uint32_t passChannels)
{
    MeshVertexFormatManager* formats = GetMeshVertexFormatManager();
    MeshVertexFormat* format = formats != nullptr ? formats->GetVertexFormatForMask(kGUIVertexChannels) : nullptr;
    return format != nullptr ? format->GetVertexDeclaration(passChannels, nullptr) : nullptr;
}
}  // namespace

void BuildGUITextureGeometry(const Rectf& r, int32_t textureWidth, int32_t textureHeight, const Rectf& source,
                             int32_t leftBorder, int32_t rightBorder, int32_t topBorder, int32_t bottomBorder,
                             ColorRGBA32 color, GUITextureGeometry& g)
{
    // Both edges are rounded, not the position and the width, so rectangles that touch still touch
    // after snapping. With x 10.4 and width 20.4 the edges become 10 and 31, and a neighbour
    // starting at 30.8 also starts at 31.
    const float left = std::floor(r.x + 0.5f);
    const float right = std::floor(r.x + r.width + 0.5f);
    const float top = std::floor(r.y + 0.5f);
    const float bottom = std::floor(r.y + r.height + 0.5f);
    const float uLeft = source.x;
    const float uRight = uLeft + source.width;
    // Screen y grows downwards here while v grows upwards, so the lower v goes with the bottom
    // edge, which has the larger y.
    const float vBottom = source.y;
    const float vTop = vBottom + source.height;
    if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
    {
        // Without borders only the first 4 vertices and 6 indices are written; the rest of the
        // arrays stays unset, so readers must go by the two counts.
        g.vertices[0] = Vertex(left, bottom, uLeft, vBottom, color);
        g.vertices[1] = Vertex(right, bottom, uRight, vBottom, color);
        g.vertices[2] = Vertex(left, top, uLeft, vTop, color);
        g.vertices[3] = Vertex(right, top, uRight, vTop, color);
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::memcpy(g.indices, quad, sizeof(quad));
        g.vertexCount = 4;
        g.indexCount = 6;
        return;
    }
    // A texture without size has no texels for the borders to keep.
    const float tw = textureWidth > 0 ? float(textureWidth) : 1.0f;
    const float th = textureHeight > 0 ? float(textureHeight) : 1.0f;
    // Four grid lines per axis. A border has as many pixels on screen as texels in the texture, so
    // it is not stretched: a left border of 16 on a texture 64 wide puts the second column at left
    // + 16 and uLeft + 0.25. Only the middle row and column stretch with the rectangle.
    const float ys[4] = {bottom, bottom - float(bottomBorder), top + float(topBorder), top};
    const float vs[4] = {vBottom, vBottom + float(bottomBorder) / th, vTop - float(topBorder) / th, vTop};
    const float xs[4] = {left, left + float(leftBorder), right - float(rightBorder), right};
    const float us[4] = {uLeft, uLeft + float(leftBorder) / tw, uRight - float(rightBorder) / tw, uRight};
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column)
            g.vertices[4 * row + column] = Vertex(xs[column], ys[row], us[column], vs[row], color);
    int32_t n = 0;
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 3; ++column)
        {
            // The cell's first corner; adding 1 moves one column right and adding 4 one row up.
            // Cell 0 gives 0, 4, 1, 1, 4, 5 and the last cell, with v = 10, ends at vertex 15.
            // Nine cells of 6 indices make 54.
            const uint16_t v = uint16_t(4 * row + column);
            const uint16_t cell[6] = {v, uint16_t(v + 4), uint16_t(v + 1), uint16_t(v + 1), uint16_t(v + 4),
                                      uint16_t(v + 5)};
            std::memcpy(g.indices + n, cell, sizeof(cell));
            n += 6;
        }
    g.vertexCount = 16;
    g.indexCount = 54;
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material)
{
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    // The fallback is resolved before the checks below, so a missing built-in material ends in the
    // same silent return as a missing device.
    if (material == nullptr)
        material = GUITextureMaterial();
    GfxDevice* device = GetGfxDevice();
    PassGlobals* globals = GetPassGlobals();
    DynamicVBO* vbo = device != nullptr ? device->GetDynamicVBO() : nullptr;
    if (vbo == nullptr || globals == nullptr || material == nullptr)
        return;
    GUITextureGeometry geometry;
    BuildGUITextureGeometry(screenRect, texture->GetSourceWidth(), texture->GetSourceHeight(), sourceRect,
                            leftBorder, rightBorder, topBorder, bottomBorder, color, geometry);
    // The chunk is filled, then released with the counts really used, and only then drawn. The
    // same chunk serves all passes, so the geometry is uploaded once.
    DynamicVBOChunkHandle chunk;
    if (!vbo->GetChunk(sizeof(GUITextureVertex), uint32_t(geometry.vertexCount), uint32_t(geometry.indexCount),
                       kPrimitiveTriangles, chunk))
        return;
    std::memcpy(chunk.vertexData, geometry.vertices, sizeof(GUITextureVertex) * size_t(geometry.vertexCount));
    std::memcpy(chunk.indexData, geometry.indices, sizeof(uint16_t) * size_t(geometry.indexCount));
    vbo->ReleaseChunk(chunk, uint32_t(geometry.vertexCount), uint32_t(geometry.indexCount));
    // The texture must be on the material before SetPass applies it. It stays set after the draw.
    material->SetTexture(MainTexName(), texture);
    const int32_t passCount = material->GetPassCount();
    for (int32_t pass = 0; pass < passCount; ++pass)
        if (const VertexInputBindings* channels = material->SetPass(pass, *globals))
            vbo->DrawChunk(chunk, *channels, kGUIVertexChannels, GUIVertexDeclaration(channels->usedChannels),
                           nullptr, 0);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    // Zero borders select the four-vertex path, and the source rectangle covers the whole texture.
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t leftBorder, int32_t rightBorder,
                    int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), leftBorder, rightBorder, topBorder,
                   bottomBorder, color, material);
}

Vector2f GUITextureScale(const Texture& texture)
{
    const int32_t width = texture.GetSourceWidth();
    const int32_t height = texture.GetSourceHeight();
    const int32_t storedWidth = texture.GetGLWidth();
    const int32_t storedHeight = texture.GetGLHeight();
    // A size with a single bit set gives zero when masked with itself minus one: 64 & 63 is 0, 100
    // & 99 is 96. Zero passes this test as well.
    const bool powerOfTwo = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
    if (powerOfTwo || texture.GetDimension() != 2 || (storedWidth == width && storedHeight == height))
        return Vector2f(1.0f, 1.0f);
    // The sizes are compared at the first mip level kept, since skipped levels shrink both. A
    // width of 100 stored as 128 gives 100 / 128 = 0.78125, and with one level skipped 50 / 64,
    // the same.
    const int32_t m = texture.HasMipMap() ? Texture::GetGlobalMipSkip() : 0;
    auto axis = [m](int32_t size, int32_t stored) {
        const int32_t storedAtLevel = stored >> m;
        // Shifting a small stored size can reach zero; a scale of 1 then avoids the division.
        return storedAtLevel < 1 ? 1.0f : float(size >> m) / float(storedAtLevel);
    };
    return Vector2f(axis(width, storedWidth), axis(height, storedHeight));
}

void SetGUITextureProperty(Material& material, Texture* texture)
{
    material.SetTexture(MainTexName(), texture);
    // A null texture is allowed: it clears the property and resets the scale to 1.
    const Vector2f scale = texture != nullptr ? GUITextureScale(*texture) : Vector2f(1.0f, 1.0f);
    material.SetTextureScaleAndOffset(MainTexName(), scale, Vector2f(0.0f, 0.0f));
}
