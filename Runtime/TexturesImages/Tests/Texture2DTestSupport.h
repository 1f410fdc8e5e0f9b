#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/Texture2D.h"

// One texture upload as the device saw it, bytes included.
struct TextureUploadRecord
{
    int32_t textureID;
    int32_t dimension;
    std::vector<uint8_t> bytes;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    size_t faceDataSize;
};

// The recording device with uploads that keep their bytes and a current render target whose
// pixels read back as a known pattern: RGBA32 (x, y, 7, 255) at target pixel (x, y).
class TextureUploadDevice : public RecordingGfxDevice
{
public:
    explicit TextureUploadDevice(int32_t renderer = 8) : RecordingGfxDevice(renderer) {}

    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t usageMode,
                         int32_t colorSpace) override;
    void UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize, size_t faceDataSize,
                           int32_t faceWidth, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    bool ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }

    std::vector<TextureUploadRecord> uploads;
    struct Readback
    {
        int32_t left, bottom, width, height, destinationX, destinationY;
    };
    std::vector<Readback> readbacks;
};

// A current upload device, graphics caps chosen per test (restored after), the global mip skip
// at 0, and the textures a test makes deleted at its end.
class Texture2DTest : public testing::Test
{
protected:
    Texture2DTest();
    ~Texture2DTest() override;

    template <class T = Texture2D>
    T* NewTexture()
    {
        T* texture = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        textures.push_back(texture);
        return texture;
    }
    // Uploads of one texture ID, in call order.
    std::vector<TextureUploadRecord> UploadsOf(int32_t textureID) const;
    // The wrap mode of the last sampler state the device got for the texture ID (-1: none).
    int32_t LastWrapModeOf(int32_t textureID) const;

    TextureUploadDevice device;
    GraphicsCaps& caps;
    std::vector<Object*> textures;

private:
    GraphicsCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
};

// An RGBA32 image whose pixel (x, y) is (x, y, seed, 255).
std::vector<uint8_t> CoordinateImage(int32_t width, int32_t height, uint8_t seed);
