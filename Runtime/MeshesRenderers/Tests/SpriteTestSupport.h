#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/TexturesImages/Texture2D.h"

// Sprites and textures made as code makes them, destroyed by the caller.
Sprite* NewTestSprite();
Texture2D* NewTestTexture(int32_t width, int32_t height);
// A quad of 2 x 2 units around the origin: four vertices, two triangles.
void SetQuadMesh(Sprite& sprite, float halfSize = 1.0f);
// A mesh of `vertexCount` vertices (a fan, so every index lies inside).
void SetFanMesh(Sprite& sprite, uint32_t vertexCount);
