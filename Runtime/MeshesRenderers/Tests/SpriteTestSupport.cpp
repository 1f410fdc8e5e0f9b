/*
 * Builds the sprites, textures and small meshes that the sprite tests work on. Both mesh setters
 * write through EditSharedRenderData and clear the old vertices and indices first, so they replace
 * a mesh rather than add to it.
 */
#include "Runtime/MeshesRenderers/Tests/SpriteTestSupport.h"

#include "Runtime/GraphicsDevice/TextureFormat.h"

Sprite* NewTestSprite()
{
    auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    sprite->SetName("leaf");
    return sprite;
}

Texture2D* NewTestTexture(int32_t width, int32_t height)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Initialize(width, height, kTexFormatRGBA32, 0, 1, 1, 0);
    return texture;
}

void SetQuadMesh(Sprite& sprite, float halfSize)
{
    SharedSpriteRenderData& data = sprite.EditSharedRenderData();
    data.vertices.clear();
    data.indices.clear();
    const float h = halfSize;
    const SpriteVertex corners[4] = {{Vector3f(-h, -h, 0), Vector2f(0, 0)}, {Vector3f(-h, h, 0), Vector2f(0, 1)},
                                     {Vector3f(h, h, 0), Vector2f(1, 1)}, {Vector3f(h, -h, 0), Vector2f(1, 0)}};
    data.vertices.append(corners, corners + 4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    data.indices.append(indices, indices + 6);
}

// A count of 5 gives the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4); below 3 there are vertices
// but no triangle. Indices have 16 bits, so they wrap for counts above 65536.
void SetFanMesh(Sprite& sprite, uint32_t vertexCount)
{
    SharedSpriteRenderData& data = sprite.EditSharedRenderData();
    data.vertices.clear();
    data.indices.clear();
    data.vertices.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i)
        data.vertices[i].pos = Vector3f(float(i % 7), float(i % 5), 0);
    // Adding on the left keeps a count of 0 from wrapping, as vertexCount - 1 would.
    for (uint32_t i = 1; i + 1 < vertexCount; ++i)
    {
        const uint16_t triangle[3] = {0, uint16_t(i), uint16_t(i + 1)};
        data.indices.append(triangle, triangle + 3);
    }
}
