/*
 * Builds the small textures that shaders and other engine code fall back on, and publishes them by
 * shader property name and by texture dimension. Initialisation runs once a graphics device
 * exists: per-texel fill functions write the pixels, the result is uploaded, and its instance ID
 * goes into a slot table. The default table and the device's shader parameters are then derived
 * from those slots, so they must come last. A texture that could not be made leaves its slot at 0,
 * and lookups and bindings turn that into null or texture ID 0. The accessors only read this state
 * and create nothing.
 */
#include "Runtime/TexturesImages/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TexturesImages/Texture3D.h"

namespace
{
// Hidden and never saved, and kept out of scene unloading.
constexpr uint32_t kHideAndDontSaveFlags = 61;
constexpr int32_t kLinear = 0;
// Colours meant to be seen are tagged sRGB; data such as normals, rotations, ramps and falloffs is
// tagged linear so that sampling returns the stored numbers.
constexpr int32_t kSRGB = 1;
// Sizes both default tables, so the kTexDim values used as indices in FillDefaultTable must stay
// below it.
constexpr int32_t kDefaultDimensionCount = 6;

// Slots of gInstanceIDs. The accessors cast a slot's texture to a fixed class without checking, so
// a slot must keep holding the same kind of texture.
enum BuiltinIndex
{
    kNormalMap,
    kWhite,
    kBlack,
    kRandomRotation,
    kRed,
    kGrey,
    kGrayscaleRamp,
    kHalo,
    kAttenuation,
    kBlackCube,
    kDefault2D,
    kDefault3D,
    kDefaultCube,
    kDitherMask2D,
    kDitherMask3D,
    kNHxRoughness,
    // Sizes the slot table, so it has to stay last.
    kBuiltinCount
};

// Instance IDs; 0 until made.
int32_t gInstanceIDs[kBuiltinCount] = {};
// Set before the first texture is made and cleared only by ForgetBuiltinTexturesForTests.
bool gInitialized = false;
// Indexed by texture dimension. These are copies taken by FillDefaultTable, so a later change to a
// slot does not show here until that runs again.
TextureID gDefaultTextureIDs[kDefaultDimensionCount] = {};
ShaderTextureProperty gDefaultTextureProperties[kDefaultDimensionCount];

// The random rotations follow one generator for the whole run, seeded once at start.
Rand MakeRotationRandom()
{
    Rand random;
    random.SetSeed(0);
    return random;
}
Rand gRotationRandom = MakeRotationRandom();

// Resolves the slot's instance ID on each call instead of keeping a pointer. Null is a normal
// result, for example for the 3D slots on a device without volume textures.
Texture* FindBuiltin(BuiltinIndex index)
{
    if (gInstanceIDs[index] == 0)
        return nullptr;
    return static_cast<Texture*>(Object::IDToPointer(gInstanceIDs[index]));
}

// Accepts null, so creation results can be passed straight in; a failure is stored as 0. Whatever
// the slot held before is overwritten, not deleted.
void Remember(BuiltinIndex index, Texture* texture)
{
    gInstanceIDs[index] = texture != nullptr ? texture->GetInstanceID() : 0;
}

template <class T>
T* CreateRuntimeTexture(int afterLoadMode, MemoryLabel label)
{
    T* texture = NewLabeled<T>(label, label, kCreateObjectDefault);
    if (texture == nullptr)
        return nullptr;
    // Remember later reads this ID to fill the slot, so a texture has to have one before it leaves
    // here.
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->AfterLoad(afterLoadMode);
    return texture;
}

// Calls fill once per texel, row by row, with the texel's address, its coordinates and the image
// size. Fills that draw from shared state, such as FillRandomRotation, depend on this order.
template <class Texel>
void FillImage(ImageReference& image, void (*fill)(Texel*, int32_t, int32_t, int32_t, int32_t))
{
    const size_t pixelBytes = size_t(GetBytesPerPixel(image.format));
    for (int32_t y = 0; y < image.height; ++y)
    {
        // Rows are stepped by rowBytes, not width times texel size, so any padding at the end of a
        // row is skipped and left untouched.
        uint8_t* row = image.data + size_t(y) * size_t(image.rowBytes);
        for (int32_t x = 0; x < image.width; ++x)
            fill(reinterpret_cast<Texel*>(row + size_t(x) * pixelBytes), x, y, image.width, image.height);
    }
}

// Shared body of the 8-bit and 16-bit makers. Returns null on any failure, and then nothing is
// left for the caller to delete.
template <class Texel>
Texture2D* MakeTexture2D(const char* name, int32_t width, int32_t height, TextureFormat format,
                         void (*fill)(Texel*, int32_t, int32_t, int32_t, int32_t), int32_t colorSpace, bool mipMaps)
{
    // The fill addresses texels in units of its own type; a format it cannot tile, or one
    // without whole texels (compressed), would put it past the rows.
    const int32_t pixelBytes = GetBytesPerPixel(format);
    // With a 16-bit fill, a 4-byte texel passes (4 % 2 is 0) while a 1-byte Alpha8 texel is
    // refused (1 % 2 is 1).
    if (pixelBytes <= 0 || IsCompressedTextureFormat(format) || pixelBytes % int32_t(sizeof(Texel)) != 0)
        return nullptr;
    Texture2D* texture = CreateRuntimeTexture2D(kAfterLoadCreatedOrCloned, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSaveFlags);
    if (!texture->Initialize(width, height, format, mipMaps ? Texture2D::kMipMapsFlag : 0, 1, -1, 0))
    {
        DeleteObject(texture);
        return nullptr;
    }
    texture->SetStoredColorSpaceNoApply(colorSpace);
    texture->SetName(name);
    texture->SetAnisoLevel(0);
    ImageReference image;
    if (texture->GetImageReference(0, 0, image))
        FillImage(image, fill);
    // Both calls come after the fill, since they send the pixels just written. With mipmaps the
    // smaller levels must first be rebuilt from the filled level 0.
    if (mipMaps)
        texture->RegenerateMipsAndUpload();
    else
        texture->UploadKeepingMips();
    return texture;
}

// Null is let through so that callers can chain it after a maker without a check.
void ClampAndApply(Texture* texture)
{
    if (texture == nullptr)
        return;
    // Under repeat, filtering at the border would blend opposite edges: the bright first column of
    // the attenuation texture would mix with its nearly black last one.
    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    texture->ApplySettings();
}

// Clamps, then rounds to nearest: 0.5 gives floor(127.5 + 0.5) = 128. The clamp matters because a
// sum such as 0.5 + 0.5 * c may land slightly outside 0 to 1, and the cast would then be out of
// range.
uint8_t UnitToByte(float value)
{
    if (value <= 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return uint8_t(std::floor(value * 255.0f + 0.5f));
}

void SetRGBA(uint8_t* texel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    texel[0] = r;
    texel[1] = g;
    texel[2] = b;
    texel[3] = a;
}

// The flat normal: x and y decode to about 0 (127 / 255 * 2 - 1 is -0.004) and z to 1.
void FillNormalMap(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) { SetRGBA(texel, 127, 127, 255, 127); }
void FillWhite(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) { SetRGBA(texel, 255, 255, 255, 255); }
// Alpha is 0 as well, so this is transparent black. The black cube uses the same fill.
void FillBlack(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) { SetRGBA(texel, 0, 0, 0, 0); }
void FillRed(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) { SetRGBA(texel, 255, 0, 0, 0); }
void FillGrey(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) { SetRGBA(texel, 127, 127, 127, 127); }
void FillDefault(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) { SetRGBA(texel, 128, 128, 128, 128); }

// The column number is the value, so the texture may be at most 256 wide; column 256 would wrap
// back to 0.
void FillGrayscaleRamp(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t)
{
    const uint8_t value = uint8_t(x);
    SetRGBA(texel, value, value, value, value);
}

// Each texel holds a 2 x 2 rotation matrix as (cos, -sin, sin, cos), with -1 to 1 mapped onto 0 to
// 1. An angle of 0 gives (255, 128, 128, 255). Every texel takes one number from the shared
// generator, so a second build continues the sequence instead of repeating the first texture.
void FillRandomRotation(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    const float angle = gRotationRandom.GetFloat() * 6.2831855f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const uint8_t cosine = UnitToByte(0.5f + 0.5f * c);
    SetRGBA(texel, cosine, UnitToByte(0.5f - 0.5f * s), UnitToByte(0.5f + 0.5f * s), cosine);
}

// A disc fading from 1 at the centre to 0 at the edge with the squared distance.
void FillHalo(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The integer halves are divisors below, so both sides must be at least 2.
    const float halfWidth = float(width / 2);
    const float halfHeight = float(height / 2);
    // The half-texel shift samples texel centres and keeps the disc symmetric. At width 64,
    // columns 31 and 32 give -0.0156 and +0.0156, so the four middle texels all round to 255,
    // while a corner has d near 1.94 and gets 0.
    const float u = (float(x) - halfWidth + 0.5f) / halfWidth;
    const float v = (float(y) - halfHeight + 0.5f) / halfHeight;
    const float d = u * u + v * v;
    *texel = d <= 1.0f ? uint8_t(std::floor((1.0f - d) * 255.0f + 0.5f)) : 0;
}

// The light falloff over the squared normalised distance, faded linearly to 0 past 0.8 of the
// range so that a light ends exactly at its range.
float AttenuationAt(int32_t x, int32_t width)
{
    // This is 0.8 squared, because t is already a squared distance; the divisor below is the
    // remaining 0.36.
    constexpr float kFadeStart = 0.64000005f;
    const float t = float(x) / float(width);
    // Column 0 gives 1. Halfway, t = 0.5 gives 1 / 13.5 = 0.074, stored as 19 in 8 bits. At t =
    // 0.82 the fade factor is 0.5, which halves 1 / 21.5 to about 0.023.
    float a = 1.0f / (1.0f + 25.0f * t);
    if (t >= kFadeStart)
        a *= 1.0f - (t - kFadeStart) / 0.35999995f;
    return a;
}

void FillAttenuation8(uint8_t* texel, int32_t x, int32_t, int32_t width, int32_t)
{
    *texel = uint8_t(std::floor(AttenuationAt(x, width) * 255.0f + 0.5f));
}

// The same curve at 16 bits, which keeps steps apart in the long dim tail where 8-bit values
// repeat over many columns.
void FillAttenuation16(uint16_t* texel, int32_t x, int32_t, int32_t width, int32_t)
{
    *texel = uint16_t(std::floor(AttenuationAt(x, width) * 65535.0f + 0.5f));
}

// The standard sRGB encoding: a straight segment near black, then a power curve, so 0.5 becomes
// about 0.735. Input outside 0 to 1 is clamped.
float LinearToSRGB(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return 1.0f;
}

// Normalised specular of N.H (columns, as its fourth root) against roughness (rows), stored
// sRGB-encoded for precision in the dark end.
float NHxRoughnessAt(int32_t x, int32_t y, int32_t width)
{
    // Undoes the fourth-root spacing of the columns. The fixed 255 expects a texture 256 wide, so
    // that the last column is exactly N.H = 1.
    const float b = std::pow(float(x) / 255.0f, 0.25f);
    const float r = float(y) / 63.5f;
    // With 64 rows r stays below 1, so the logarithm's argument lies between 0.03 and 0.998. The
    // result is therefore negative and never 0, which keeps the division below finite; squaring
    // root removes the sign.
    const float l = std::log2((1.0f - r) * 0.968f + 0.03f);
    const float root = 10.0f / l;
    const float n = root * root * 0.25f;
    // The exponent n runs from about 1.1 in the last row to about 3 million in row 0. There the
    // last column reaches roughly 1000 before the clamp below brings it to 1.
    float v = (n + 2.0f) / 6.2831855f * std::pow(b, n) / 445.72195f;
    v = LinearToSRGB(std::clamp(v, 0.0f, 1.0f));
    // Nearly smooth surfaces would give a one-texel spike at N.H = 1; fade it out.
    if (x == width - 1 && r <= 0.05f)
        v *= r / 0.05f;
    // Of 64 rows only 0 to 3 have r <= 0.05; their last texel is scaled by 0, 0.31, 0.63 and 0.94.
    // The scaling applies to the encoded value, after LinearToSRGB.
    return v;
}

void FillNHxRoughness8(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t)
{
    *texel = uint8_t(std::floor(NHxRoughnessAt(x, y, width) * 255.0f + 0.5f));
}

void FillNHxRoughness16(uint16_t* texel, int32_t x, int32_t y, int32_t width, int32_t)
{
    *texel = uint16_t(std::floor(NHxRoughnessAt(x, y, width) * 65535.0f + 0.5f));
}

// Sixteen 4 x 4 blocks, one per cross-fade step: block i covers i of the 16 texels for
// i < 8 and i + 1 for i >= 8, each block covering all the texels of the one before.
void BuildDitherMask(uint8_t (&bytes)[256])
{
    // Each texel's turn to switch on in blocks 0 to 7. The eight 9s exceed every i, so those
    // texels are off throughout the lower half and on throughout the upper half.
    constexpr uint8_t kThresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    for (int32_t i = 0; i < 8; ++i)
    {
        for (int32_t j = 0; j < 16; ++j)
        {
            // Blocks i and 15 - i are exact complements, so one pass writes both. For i = 3, block
            // 3 sets the texels with thresholds 0, 1 and 2, and block 12 sets the other 13. Block
            // 0 is empty and block 15 full.
            bytes[16 * i + j] = kThresholds[j] < i ? 255 : 0;
            bytes[16 * (15 - i) + j] = kThresholds[j] >= i ? 255 : 0;
        }
    }
}

// Stores the same 256 bytes twice: as a 4 x 64 strip with the blocks stacked downwards, and as a 4
// x 4 x 16 volume with one block per slice. The two are independent, so failing to make the strip
// does not stop the volume.
void MakeDitherMasks(bool volumeTextures)
{
    uint8_t bytes[256];
    BuildDitherMask(bytes);

    Texture2D* mask2D = CreateRuntimeTexture2D(kAfterLoadCreatedOrCloned, kMemBaseObject);
    if (mask2D != nullptr)
    {
        mask2D->SetHideFlags(kHideAndDontSaveFlags);
        if (mask2D->Initialize(4, 64, kTexFormatAlpha8, 0, 1, -1, 0))
        {
            mask2D->SetStoredColorSpaceNoApply(kLinear);
            mask2D->SetName("OrvexDitherMask2D");
            // Point sampling keeps the mask strictly on or off; filtering would blend texels and,
            // in the strip, neighbouring steps.
            mask2D->SetFilterMode(GLTextureSettings::kFilterPoint);
            mask2D->SetAnisoLevel(0);
            ImageReference image;
            if (mask2D->GetImageReference(0, 0, image))
            {
                // Copied row by row because the image's row stride may exceed 4 bytes. Block i
                // lands in rows 4 * i to 4 * i + 3.
                for (int32_t row = 0; row < image.height; ++row)
                    std::memcpy(image.data + size_t(row) * size_t(image.rowBytes), bytes + 4 * row, 4);
            }
            mask2D->RegenerateMipsAndUpload();
            Remember(kDitherMask2D, mask2D);
        }
        else
        {
            DeleteObject(mask2D);
        }
    }

    // The 3D slot then stays at 0, and "_DitherMaskLOD" is bound to no texture.
    if (!volumeTextures)
        return;
    Texture3D* mask3D = CreateRuntimeTexture3D(kAfterLoadCreatedOrCloned, kMemBaseObject);
    if (mask3D == nullptr)
        return;
    mask3D->SetHideFlags(kHideAndDontSaveFlags);
    if (!mask3D->Initialize3D(4, 4, 16, kTexFormatAlpha8, false))
    {
        DeleteObject(mask3D);
        return;
    }
    mask3D->SetStoredColorSpaceNoApply(kLinear);
    mask3D->SetName("OrvexDitherMask3D");
    mask3D->SetFilterMode(GLTextureSettings::kFilterPoint);
    mask3D->SetAnisoLevel(0);
    // A slice is 16 contiguous bytes, the same as a block, so one copy fills the volume. The
    // minimum keeps it inside the texture's storage.
    std::memcpy(mask3D->GetData(), bytes, std::min<size_t>(sizeof(bytes), mask3D->GetDataSize()));
    mask3D->Apply3D(false);
    Remember(kDitherMask3D, mask3D);
}

// Must run after the default textures are remembered, because it reads their slots; a missing one
// gives ID 0.
void FillDefaultTable()
{
    gDefaultTextureIDs[kTexDimNone] = 0;
    gDefaultTextureIDs[kTexDim1D] = 0;
    Texture* default2D = FindBuiltin(kDefault2D);
    Texture* default3D = FindBuiltin(kDefault3D);
    Texture* defaultCube = FindBuiltin(kDefaultCube);
    gDefaultTextureIDs[kTexDim2D] = default2D != nullptr ? default2D->GetTextureID() : 0;
    gDefaultTextureIDs[kTexDim3D] = default3D != nullptr ? default3D->GetTextureID() : 0;
    gDefaultTextureIDs[kTexDimCUBE] = defaultCube != nullptr ? defaultCube->GetTextureID() : 0;
    // Copies the 2D entry, so it has to follow that assignment.
    gDefaultTextureIDs[kTexDimAny] = gDefaultTextureIDs[kTexDim2D];
    // Filled after the table, so that each entry holds the texture GetDefaultTextureID gives.
    const FastPropertyName name("default TexEnvs");
    for (int32_t dimension = 0; dimension < kDefaultDimensionCount; ++dimension)
        gDefaultTextureProperties[dimension].SetTexture(gDefaultTextureIDs[dimension], dimension, name);
}

// Ties a shader property name to the slot whose texture it receives; several names may share one
// slot.
struct BuiltinBinding
{
    const char* property;
    BuiltinIndex texture;
};

// Halo, attenuation and the per-dimension defaults have no name here; they are reached through the
// accessor functions below.
const BuiltinBinding kBindings[] = {
    {"white", kWhite},
    {"black", kBlack},
    {"red", kRed},
    {"gray", kGrey},
    {"grey", kGrey},
    {"grayscaleRamp", kGrayscaleRamp},
    {"greyscaleRamp", kGrayscaleRamp},
    {"bump", kNormalMap},
    {"blackCube", kBlackCube},
    {"lightmap", kBlack},
    {"orvex_Lightmap", kBlack},
    {"orvex_LightmapInd", kBlack},
    {"orvex_DynamicLightmap", kBlack},
    {"orvex_DynamicDirectionality", kBlack},
    {"orvex_DynamicNormal", kBlack},
    {"_DitherMaskLOD", kDitherMask3D},
    {"_DitherMaskLOD2D", kDitherMask2D},
    {"orvex_RandomRotation16", kRandomRotation},
    {"orvex_NHxRoughness", kNHxRoughness},
    {"orvex_SpecCube0", kBlackCube},
};
}  // namespace

Texture2D* CreateRuntimeTexture2D(int afterLoadMode, MemoryLabel label)
{
    return CreateRuntimeTexture<Texture2D>(afterLoadMode, label);
}

Texture3D* CreateRuntimeTexture3D(int afterLoadMode, MemoryLabel label)
{
    return CreateRuntimeTexture<Texture3D>(afterLoadMode, label);
}

Cubemap* CreateRuntimeCubemap(int afterLoadMode, MemoryLabel label)
{
    return CreateRuntimeTexture<Cubemap>(afterLoadMode, label);
}

Texture2D* MakeBuiltinTexture2D(const char* name, int32_t width, int32_t height, TextureFormat format,
                                BuiltinTexelFill fill, int32_t colorSpace, bool mipMaps)
{
    return MakeTexture2D<uint8_t>(name, width, height, format, fill, colorSpace, mipMaps);
}

// The format's texel size must be a multiple of two bytes, otherwise the result is null.
Texture2D* MakeBuiltinTexture2D16(const char* name, int32_t width, int32_t height, TextureFormat format,
                                  BuiltinTexelFill16 fill, int32_t colorSpace, bool mipMaps)
{
    return MakeTexture2D<uint16_t>(name, width, height, format, fill, colorSpace, mipMaps);
}

Cubemap* MakeBuiltinCubemap(const char* name, int32_t edge, TextureFormat format, BuiltinTexelFill fill,
                            int32_t colorSpace)
{
    Cubemap* cubemap = CreateRuntimeCubemap(kAfterLoadCreatedOrCloned, kMemBaseObject);
    if (cubemap == nullptr)
        return nullptr;
    cubemap->SetHideFlags(kHideAndDontSaveFlags);
    if (!cubemap->Initialize(edge, edge, format, 0, 6, -1, 0))
    {
        DeleteObject(cubemap);
        return nullptr;
    }
    cubemap->SetStoredColorSpaceNoApply(colorSpace);
    cubemap->SetName(name);
    // The fill gets coordinates within a face but not the face number, so a fill based on
    // coordinates alone gives six equal faces.
    for (int32_t face = 0; face < 6; ++face)
    {
        ImageReference image;
        if (cubemap->GetImageReference(face, 0, image))
            FillImage(image, fill);
    }
    cubemap->UploadKeepingMips();
    ClampAndApply(cubemap);
    return cubemap;
}

// The format needs whole texels of the size GetBytesPerPixel reports, since row stride and slice
// offsets are computed from it. As with cube faces, the fill is not told which slice it is in.
Texture3D* MakeBuiltinTexture3D(const char* name, int32_t width, int32_t height, int32_t depth, TextureFormat format,
                                BuiltinTexelFill fill, int32_t colorSpace)
{
    Texture3D* texture = CreateRuntimeTexture3D(kAfterLoadCreatedOrCloned, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSaveFlags);
    if (!texture->Initialize3D(width, height, depth, format, false))
    {
        DeleteObject(texture);
        return nullptr;
    }
    texture->SetStoredColorSpaceNoApply(colorSpace);
    texture->SetName(name);
    const int32_t pixelBytes = GetBytesPerPixel(format);
    const size_t sliceBytes = size_t(width) * size_t(height) * size_t(pixelBytes);
    for (int32_t slice = 0; slice < depth; ++slice)
    {
        // Presents one slice of the tightly packed volume as a 2D image so that FillImage can be
        // reused. For 4 x 4 RGBA32 a slice is 64 bytes, so slice 2 starts at byte 128.
        ImageReference image{format, width, height, width * pixelBytes, texture->GetData() + sliceBytes * size_t(slice)};
        FillImage(image, fill);
    }
    texture->Apply3D(false);
    return texture;
}

// Without a device this returns with gInitialized still false, so a later call can do the work;
// after one full run further calls do nothing.
void InitializeBuiltinTextures()
{
    if (gInitialized || PeekGfxDevice() == nullptr)
        return;
    // Set whatever happens below, so a texture that fails to be created is not tried again.
    gInitialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Chooses between 16-bit and 8-bit storage for the two lookup tables that gain from precision,
    // attenuation and N.H against roughness.
    const bool sixteenBitTexels = caps.supportsTextureFormat[kTexFormatAlpha16];
    const bool volumeTextures = caps.has3DTextures;

    Remember(kNormalMap, MakeBuiltinTexture2D("OrvexNormalMap", 4, 4, kTexFormatRGBA32, &FillNormalMap, kLinear, false));
    Remember(kWhite, MakeBuiltinTexture2D("OrvexWhite", 4, 4, kTexFormatRGBA32, &FillWhite, kSRGB, false));
    Remember(kBlack, MakeBuiltinTexture2D("OrvexBlack", 4, 4, kTexFormatRGBA32, &FillBlack, kSRGB, false));
    Remember(kRandomRotation, MakeBuiltinTexture2D("OrvexRandomRotation", 16, 16, kTexFormatRGBA32,
                                                   &FillRandomRotation, kLinear, false));
    Remember(kRed, MakeBuiltinTexture2D("OrvexRed", 4, 4, kTexFormatRGBA32, &FillRed, kSRGB, true));
    Remember(kGrey, MakeBuiltinTexture2D("OrvexGrey", 4, 4, kTexFormatRGBA32, &FillGrey, kSRGB, false));

    Texture2D* ramp =
        MakeBuiltinTexture2D("OrvexGrayscaleRamp", 256, 2, kTexFormatRGBA32, &FillGrayscaleRamp, kLinear, false);
    ClampAndApply(ramp);
    Remember(kGrayscaleRamp, ramp);

    Texture2D* halo = MakeBuiltinTexture2D("OrvexHalo", 64, 64, kTexFormatAlpha8, &FillHalo, kLinear, false);
    ClampAndApply(halo);
    Remember(kHalo, halo);

    Texture2D* attenuation =
        sixteenBitTexels
            ? MakeBuiltinTexture2D16("OrvexAttenuation", 1024, 1, kTexFormatAlpha16, &FillAttenuation16, kLinear, false)
            : MakeBuiltinTexture2D("OrvexAttenuation", 1024, 1, kTexFormatAlpha8, &FillAttenuation8, kLinear, false);
    ClampAndApply(attenuation);
    Remember(kAttenuation, attenuation);

    Remember(kBlackCube, MakeBuiltinCubemap("OrvexBlackCube", 1, kTexFormatRGBA32, &FillBlack, kSRGB));
    Remember(kDefault2D, MakeBuiltinTexture2D("OrvexDefault2D", 16, 16, kTexFormatRGBA32, &FillDefault, kSRGB, false));
    if (volumeTextures)
        Remember(kDefault3D, MakeBuiltinTexture3D("OrvexDefault3D", 1, 1, 1, kTexFormatRGBA32, &FillDefault, kSRGB));
    Remember(kDefaultCube, MakeBuiltinCubemap("OrvexDefaultCube", 1, kTexFormatRGBA32, &FillDefault, kSRGB));
    MakeDitherMasks(volumeTextures);

    Texture2D* nhxRoughness =
        sixteenBitTexels ? MakeBuiltinTexture2D16("OrvexNHxRoughness", 256, 64, kTexFormatAlpha16,
                                                  &FillNHxRoughness16, kLinear, false)
                         : MakeBuiltinTexture2D("OrvexNHxRoughness", 256, 64, kTexFormatAlpha8, &FillNHxRoughness8,
                                                kLinear, false);
    ClampAndApply(nhxRoughness);
    Remember(kNHxRoughness, nhxRoughness);

    // Both steps read the slots, so they must follow every Remember above.
    FillDefaultTable();
    BindBuiltinShaderTextures();
}

// Writes the device's built-in texture parameters from the current slots. It creates nothing, so
// it can be called again whenever those values need rewriting.
void BindBuiltinShaderTextures()
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    for (const BuiltinBinding& binding : kBindings)
    {
        int row = -1;
        // Names that are not built-in texture parameters are skipped; for the others, row receives
        // the index to write.
        if (!IsBuiltinTexParam(binding.property, &row))
            continue;
        const Texture* texture = FindBuiltin(binding.texture);
        // Read, changed and written back, so that the fields not set here keep their values. A
        // missing texture overwrites the entry with ID 0 and no dimension instead of leaving an
        // older ID in place.
        BuiltinTexEnv value = values.GetTexEnv(row);
        value.textureID = texture != nullptr ? texture->GetTextureID() : 0;
        value.dimension = texture != nullptr ? texture->GetDimension() : kTexDimNone;
        values.SetTexEnv(row, value);
    }
}

// Like the other texture accessors, returns null before InitializeBuiltinTextures has run or if
// creation failed.
Texture2D* GetBuiltinWhiteTexture()
{
    return static_cast<Texture2D*>(FindBuiltin(kWhite));
}

Texture2D* GetBuiltinBlackTexture()
{
    return static_cast<Texture2D*>(FindBuiltin(kBlack));
}

Texture2D* GetBuiltinAttenuationTexture()
{
    return static_cast<Texture2D*>(FindBuiltin(kAttenuation));
}

Texture2D* GetBuiltinHaloTexture()
{
    return static_cast<Texture2D*>(FindBuiltin(kHalo));
}

Cubemap* GetBuiltinBlackCube()
{
    return static_cast<Cubemap*>(FindBuiltin(kBlackCube));
}

TextureID GetBuiltinBlackTextureID()
{
    const Texture* texture = FindBuiltin(kBlack);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

TextureID GetBuiltinBlackCubeTextureID()
{
    const Texture* texture = FindBuiltin(kBlackCube);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

// Gives 0 for a dimension outside the table as well as for one without a default, so callers
// cannot tell the two apart.
TextureID GetDefaultTextureID(int32_t dimension)
{
    if (dimension < 0 || dimension >= kDefaultDimensionCount)
        return 0;
    return gDefaultTextureIDs[dimension];
}

const ShaderTextureProperty& GetDefaultTextureProperty(int32_t dimension)
{
    // Gives out-of-range calls an object that outlives them, since the function returns a
    // reference.
    static const ShaderTextureProperty kNone;
    if (dimension < 0 || dimension >= kDefaultDimensionCount)
        return kNone;
    return gDefaultTextureProperties[dimension];
}

// Deletes the textures and returns the tables to their starting state. The device's parameters are
// not rewritten here; the next InitializeBuiltinTextures does that. The rotation generator is not
// reseeded, so the next random rotation texture differs.
void ForgetBuiltinTexturesForTests()
{
    for (int32_t& instanceID : gInstanceIDs)
    {
        if (Object* object = instanceID != 0 ? Object::IDToPointer(instanceID) : nullptr)
            DeleteObject(object);
        instanceID = 0;
    }
    for (int32_t dimension = 0; dimension < kDefaultDimensionCount; ++dimension)
    {
        gDefaultTextureIDs[dimension] = 0;
        gDefaultTextureProperties[dimension] = ShaderTextureProperty();
    }
    // Lets InitializeBuiltinTextures build everything again.
    gInitialized = false;
}
