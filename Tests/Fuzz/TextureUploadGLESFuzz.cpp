// Links: GfxDeviceGLES GraphicsDevice ShaderProperties CoreServices
// Texture data from an asset file uploaded through the GLES upload walk: format, size, mip
// count, face stride and data length all come from the input. GL is a recording table that
// reads every byte an upload call is given, so reading past the data shows as an overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureUploadGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Volatile, so the byte reads in Touch cannot be optimised away along with an unused sum.
volatile uint32_t gChecksum = 0;

// Reads each byte of the range, so a range longer than its allocation is really overrun. The sum
// may wrap; its value is not used. A size of 0 reads nothing.
void Touch(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    gChecksum = gChecksum + sum;
}

// Bytes one uncompressed pixel takes in client memory. GL_RGB with GL_UNSIGNED_BYTE is 3 * 1 = 3,
// and GL_RGBA with GL_HALF_FLOAT is 4 * 2 = 8.
size_t PixelBytes(GLenum format, GLenum type)
{
    switch (type)
    {
    // Packed types hold a whole pixel in one value, so they return before components are counted:
    // GL_RGB as 5_6_5 is 2 bytes.
    case GL_UNSIGNED_SHORT_5_6_5: case GL_UNSIGNED_SHORT_4_4_4_4: case GL_UNSIGNED_SHORT_5_5_5_1: return 2;
    case GL_UNSIGNED_INT_2_10_10_10_REV: case GL_UNSIGNED_INT_24_8: return 4;
    default: break;
    }
    // Formats not listed below, GL_RGBA among them, keep four components.
    size_t components = 4;
    switch (format)
    {
    case GL_RED: case GL_ALPHA: case GL_LUMINANCE: case GL_RED_INTEGER: case GL_DEPTH_COMPONENT: components = 1; break;
    case GL_RG: case GL_RG_INTEGER: case GL_LUMINANCE_ALPHA: components = 2; break;
    case GL_RGB: case GL_RGB_INTEGER: components = 3; break;
    default: break;
    }
    // Types not named here count as 4 bytes a component, which suits GL_FLOAT and GL_UNSIGNED_INT.
    const size_t bytes = (type == GL_UNSIGNED_SHORT || type == GL_SHORT || type == GL_HALF_FLOAT || type == 0x8D61) ? 2
                         : (type == GL_UNSIGNED_BYTE || type == GL_BYTE)                                          ? 1
                                                                                                                  : 4;
    return components * bytes;
}

// Null pixels are legal here and only reserve storage, so there is nothing to read. The cast comes
// first so that the product is formed in size_t and not in 32-bit int.
void TexImage2D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum format, GLenum type, const void* pixels)
{
    if (pixels != nullptr)
        Touch(pixels, static_cast<size_t>(w) * h * PixelBytes(format, type));
}
// No null check, unlike the TexImage calls: a sub-image upload exists to carry data, so a null
// pointer with a non-zero size faults in Touch.
void TexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei w, GLsizei h, GLenum format, GLenum type, const void* pixels)
{
    Touch(pixels, static_cast<size_t>(w) * h * PixelBytes(format, type));
}
void TexImage3D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLsizei d, GLint, GLenum format, GLenum type, const void* pixels)
{
    if (pixels != nullptr)
        Touch(pixels, static_cast<size_t>(w) * h * d * PixelBytes(format, type));
}
void TexSubImage3D(GLenum, GLint, GLint, GLint, GLint, GLsizei w, GLsizei h, GLsizei d, GLenum format, GLenum type,
                   const void* pixels)
{
    Touch(pixels, static_cast<size_t>(w) * h * d * PixelBytes(format, type));
}
// Trusts the byte count the upload walk passes and ignores format and dimensions, so a count that
// runs past the input's data is caught here.
void CompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei size, const void* data)
{
    if (data != nullptr)
        Touch(data, static_cast<size_t>(size));
}
void CompressedTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei size, const void* data)
{
    Touch(data, static_cast<size_t>(size));
}
// Stands in for both glActiveTexture and glGenerateMipmap, which take a single GLenum.
void Ignore1(GLenum) {}
void Ignore2(GLenum, GLuint) {}
void TexParameteri(GLenum, GLenum, GLint) {}
// Writes a definite 0, so the caller never goes on with an uninitialised value.
void GetTexParameteriv(GLenum, GLenum, GLint* value) { *value = 0; }
// Storage calls carry no pixels, so there is nothing to touch.
void TexStorage2D(GLenum, GLsizei, GLenum, GLsizei, GLsizei) {}
void TexStorage3D(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLsizei) {}

// Maps a GL entry point name to its recording function, or null for a name not in the table. Each
// function's signature must match the real entry point, because the void pointer hides a mismatch
// from the compiler.
void* RecordingLookup(const char* name)
{
    struct Entry
    {
        const char* name;
        void* function;
    };
    static const Entry kEntries[] = {
        {"glTexImage2D", reinterpret_cast<void*>(TexImage2D)},
        {"glTexSubImage2D", reinterpret_cast<void*>(TexSubImage2D)},
        {"glTexImage3D", reinterpret_cast<void*>(TexImage3D)},
        {"glTexSubImage3D", reinterpret_cast<void*>(TexSubImage3D)},
        {"glCompressedTexImage2D", reinterpret_cast<void*>(CompressedTexImage2D)},
        {"glCompressedTexSubImage2D", reinterpret_cast<void*>(CompressedTexSubImage2D)},
        {"glActiveTexture", reinterpret_cast<void*>(Ignore1)},
        {"glGenerateMipmap", reinterpret_cast<void*>(Ignore1)},
        {"glBindTexture", reinterpret_cast<void*>(Ignore2)},
        {"glTexParameteri", reinterpret_cast<void*>(TexParameteri)},
        {"glGetTexParameteriv", reinterpret_cast<void*>(GetTexParameteriv)},
        {"glTexStorage2D", reinterpret_cast<void*>(TexStorage2D)},
        {"glTexStorage3D", reinterpret_cast<void*>(TexStorage3D)},
    };
    for (const Entry& entry : kEntries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}

// Takes the next field and moves data and size past it. If too few bytes are left it returns zero
// and consumes nothing, so a later, smaller field can still use them: a 10-byte input has 2 bytes
// left at faceStride, which becomes 0, and flags then takes one of them.
template <typename T>
T Read(const uint8_t*& data, size_t& size)
{
    T value{};
    if (size >= sizeof(T))
    {
        // Copied with memcpy because the fields are not aligned in the input.
        std::memcpy(&value, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    }
    return value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // These reads fix a 13-byte header, and what follows is texture data. Reordering them changes
    // the meaning of saved inputs.
    const uint8_t format = Read<uint8_t>(data, size);
    const uint8_t dimension = Read<uint8_t>(data, size);
    const uint16_t width = Read<uint16_t>(data, size);
    const uint16_t height = Read<uint16_t>(data, size);
    const uint8_t depth = Read<uint8_t>(data, size);
    // Signed, so bytes from 0x80 up reach the upload as negative mip counts.
    const int8_t mipCount = Read<int8_t>(data, size);
    const uint32_t faceStride = Read<uint32_t>(data, size);
    const uint8_t flags = Read<uint8_t>(data, size);

    static GraphicsCaps caps;
    caps.gles.hasTextureStorage = (flags & 1) != 0;
    // For flags 0x1D, storage is on, the swizzle mode is 2, alpha formats are on and sRGB, set
    // further down, is on.
    caps.gles.textureSwizzleMode = (flags >> 1) & 3;
    caps.gles.hasAlphaTextureFormat = (flags & 8) != 0;
    caps.hasMipMaxLevel = true;
    static ApiLayerGLES api;
    static bool initialised = false;
    static uint8_t lastFlags = 0xFF;
    // The layer outlives an input, so it is set up again whenever the flag byte, and with it the
    // caps, changes. The separate bool is needed because a first input may have flags 0xFF, the
    // starting value of lastFlags.
    if (!initialised || lastFlags != flags)
    {
        api.InitForRecording(kGLESLevelES3, caps, RecordingLookup);
        initialised = true;
        lastFlags = flags;
    }

    TextureUploadGLES upload;
    upload.texture = 1;
    // Keeps the dimension within 2 to 4; an input byte of 7 gives 3.
    upload.dimension = 2 + dimension % 3;
    upload.format = format;
    upload.width = width;
    upload.height = height;
    upload.depth = depth;
    upload.mipCount = mipCount;
    upload.faceStride = faceStride;
    upload.sRGB = (flags & 16) != 0;
    // A copy of its own, so the data ends exactly where the input does.
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0)
        std::memcpy(copy, data, size);
    upload.data = copy;
    upload.dataSize = size;
    // The result is held to a limit below: 4 by 4 with depth 0 allows 4 * 4 * 1 * 16 * 6 * 2 =
    // 3072. With a zero width or height the limit is 0, so the upload must then report nothing.
    const size_t uploaded = UploadTexture(api, upload);
    std::free(copy);
    // Never more than 16 bytes a texel of the largest level of each face, plus its mips.
    if (uploaded > static_cast<size_t>(width) * height * std::max<int>(depth, 1) * 16 * 6 * 2)
        abort();
    return 0;
}
