#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"

// What the GLES device keeps per texture ID: the GL texture, the dimension it was made with,
// and when a shader last wrote it (so a later read knows whether it needs a memory barrier).
// The records live in the texture-ID map, which holds nothing else while a GLES device runs;
// an ID never seen has none.
struct alignas(16) TextureRecordGLES
{
    static constexpr uint32_t kTarget2D = 2;

    GLuint texture = 0;
    // The barrier counter plus 1 at the last shader write; 0 never written.
    int64_t shaderWriteStamp = 0;
    uint32_t targetIndex = kTarget2D;
};

// Null when the ID has no record (or there is no map).
TextureRecordGLES* FindTextureRecordGLES(int32_t textureID);
// A new {0, 0, 2D} record when the ID has none; null only without a map.
TextureRecordGLES* FindOrCreateTextureRecordGLES(int32_t textureID);
// The record's GL texture, 0 when there is none.
GLuint GLTextureOfID(int32_t textureID);
// Makes the ID refer to a GL texture made elsewhere.
void RegisterGLTextureGLES(int32_t textureID, GLuint texture, uint32_t targetIndex);
// Removes and frees the ID's record; the GL texture is left alone.
void ForgetTextureRecordGLES(int32_t textureID);
// Frees every record and empties the map, before the map or the device goes.
void ForgetAllTextureRecordsGLES();
