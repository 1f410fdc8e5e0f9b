/*
 * Supplies the recording device and the fixture that texture tests run on. While a Texture2DTest
 * lives, its TextureUploadDevice is the current graphics device; uploads go to the recording base
 * class first and are then stored with a copy of their bytes, which UploadsOf picks out by texture
 * ID. The constructor saves the previous device and caps, and the destructor restores them after
 * deleting the test's textures. CoordinateImage makes input whose pixels tell where they came
 * from.
 */
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/TexturesImages/Image.h"

void TextureUploadDevice::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                          int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                          uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    RecordingGfxDevice::UploadTexture2D(textureID, dimension, data, dataSize, width, height, format, mipCount,
                                        uploadFlags, usageMode, colorSpace);
    // The bytes are copied, so a record stays valid after the caller frees its buffer. The closing
    // 0 is faceDataSize, which only cube uploads fill in.
    uploads.push_back({textureID, dimension, std::vector<uint8_t>(data, data + dataSize), width, height, format,
                       mipCount, uploadFlags, 0});
}

void TextureUploadDevice::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize,
                                            size_t faceDataSize, int32_t faceWidth, int32_t format, int32_t mipCount,
                                            uint32_t uploadFlags, int32_t colorSpace)
{
    RecordingGfxDevice::UploadTextureCube(textureID, data, dataSize, faceDataSize, faceWidth, format, mipCount,
                                          uploadFlags, colorSpace);
    // A cube is recorded as dimension 4, with the face edge as both width and height.
    uploads.push_back({textureID, 4, std::vector<uint8_t>(data, data + dataSize), faceWidth, faceWidth, format,
                       mipCount, uploadFlags, faceDataSize});
}

bool TextureUploadDevice::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width,
                                        int32_t height, int32_t destinationX, int32_t destinationY)
{
    // The base call is made for its record only; its result is dropped, and the pixels come from
    // the pattern below.
    RecordingGfxDevice::ReadbackImage(image, left, bottom, width, height, destinationX, destinationY);
    readbacks.push_back({left, bottom, width, height, destinationX, destinationY});
    std::vector<uint8_t> pattern(size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            uint8_t* p = pattern.data() + (size_t(y) * width + x) * 4;
            // Uses target coordinates, not offsets within the rectangle: with left = 10 the first
            // pixel has red 10. Values wrap at 256.
            p[0] = uint8_t(left + x), p[1] = uint8_t(bottom + y), p[2] = 7, p[3] = 255;
        }
    const ImageReference source = MakeImageReference(width, height, width * 4, kTexFormatRGBA32, pattern.data());
    BlitImageAt(image, destinationX, destinationY, source);
    return true;
}

// caps refers to the global caps, so a test's changes through it reach the code under test at
// once, while m_SavedCaps is a copy to restore from.
Texture2DTest::Texture2DTest() : caps(GetGraphicsCaps()), m_SavedCaps(GetGraphicsCaps())
{
    m_Previous = PeekGfxDevice();
    SetGfxDevice(&device);
    caps.npotSupport = 2;
    caps.maxTextureSize = 4096;
    caps.compressedTexturesNeedPowerOfTwo = false;
    Texture::SetGlobalMipSkip(0, false);
}

Texture2DTest::~Texture2DTest()
{
    // Textures go first, while this device is still current, since deleting one can release its
    // device texture.
    for (Object* texture : textures)
        DeleteObject(texture);
    Texture::SetGlobalMipSkip(0, false);
    GetGraphicsCaps() = m_SavedCaps;
    // The device is a member and dies after this body, so the global pointer must stop referring
    // to it here.
    SetGfxDevice(m_Previous);
}

std::vector<TextureUploadRecord> Texture2DTest::UploadsOf(int32_t textureID) const
{
    std::vector<TextureUploadRecord> result;
    for (const TextureUploadRecord& upload : device.uploads)
        if (upload.textureID == textureID)
            result.push_back(upload);
    return result;
}

int32_t Texture2DTest::LastWrapModeOf(int32_t textureID) const
{
    // Walks backwards, so the first match is the newest call.
    for (auto call = device.textureParamsCalls.rbegin(); call != device.textureParamsCalls.rend(); ++call)
        if (call->textureID == textureID)
            return call->params.wrapMode;
    return -1;
}

std::vector<uint8_t> CoordinateImage(int32_t width, int32_t height, uint8_t seed)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            uint8_t* p = pixels.data() + (size_t(y) * width + x) * 4;
            // Coordinates wrap at 256, so pixels identify their place only in images up to 256 on
            // an edge; seed tells images apart.
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = seed, p[3] = 255;
        }
    return pixels;
}
