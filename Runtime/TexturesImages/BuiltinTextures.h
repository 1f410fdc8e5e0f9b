#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ShaderProperties/ShaderTextureProperty.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/TexturesImages/TextureIdMap.h"

class Cubemap;
class Texture2D;
class Texture3D;

// The small textures the engine makes in code at start-up: plain colours, a flat normal map,
// lighting ramps and lookup tables, level-of-detail dither masks, random rotations and one
// default texture per dimension. They are hidden (hide flags 61), made once, never destroyed,
// kept by instance ID and bound to the device's built-in texture names. Main thread only.
//
// The render settings' class post-initialisation creates them; it runs after the graphics
// device exists. Without a device nothing is made (no texture ID, nothing to upload to), and a
// later call makes them.
void InitializeBuiltinTextures();
// Writes texture ID and dimension of each built-in into the current device's built-in texture
// properties ("white", "bump", "_DitherMaskLOD", ...).
void BindBuiltinShaderTextures();

// Null (0) before InitializeBuiltinTextures.
Texture2D* GetBuiltinWhiteTexture();
Texture2D* GetBuiltinBlackTexture();
Texture2D* GetBuiltinAttenuationTexture();
Texture2D* GetBuiltinHaloTexture();
Cubemap* GetBuiltinBlackCube();
TextureID GetBuiltinBlackTextureID();
TextureID GetBuiltinBlackCubeTextureID();
// The default texture of a texture dimension (0-5): none for 0 and 1, "OrvexDefault2D" for 2
// and 5, "OrvexDefault3D" for 3 (none without volume textures), "OrvexDefaultCube" for 4.
TextureID GetDefaultTextureID(int32_t dimension);
// The same texture as a shader texture property entry named "default TexEnvs".
const ShaderTextureProperty& GetDefaultTextureProperty(int32_t dimension);

// Run-time textures for any subsystem: allocated under `label`, given a new instance ID, Reset
// and AfterLoad(afterLoadMode). Null when memory runs out.
Texture2D* CreateRuntimeTexture2D(int afterLoadMode, MemoryLabel label);
Texture3D* CreateRuntimeTexture3D(int afterLoadMode, MemoryLabel label);
Cubemap* CreateRuntimeCubemap(int afterLoadMode, MemoryLabel label);

// Writes one texel; the texel's bytes, its position and the image size.
using BuiltinTexelFill = void (*)(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
using BuiltinTexelFill16 = void (*)(uint16_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);

// A hidden texture of one image, named, anisotropy 0, filled row by row (bottom row first) and
// uploaded; with mip maps the levels are built from the filled top level. Null when the size or
// format is refused.
Texture2D* MakeBuiltinTexture2D(const char* name, int32_t width, int32_t height, TextureFormat format,
                                BuiltinTexelFill fill, int32_t colorSpace, bool mipMaps);
// The same for formats of 2-byte texels.
Texture2D* MakeBuiltinTexture2D16(const char* name, int32_t width, int32_t height, TextureFormat format,
                                  BuiltinTexelFill16 fill, int32_t colorSpace, bool mipMaps);
// Six faces of `edge` texels, filled face by face, uploaded and clamped.
Cubemap* MakeBuiltinCubemap(const char* name, int32_t edge, TextureFormat format, BuiltinTexelFill fill,
                            int32_t colorSpace);
// A volume without mip maps, filled slice by slice and uploaded.
Texture3D* MakeBuiltinTexture3D(const char* name, int32_t width, int32_t height, int32_t depth, TextureFormat format,
                                BuiltinTexelFill fill, int32_t colorSpace);

// Tests only: deletes the built-ins and clears the table so that the next initialisation
// makes them again (the random rotation's generator goes on where it stopped).
void ForgetBuiltinTexturesForTests();
