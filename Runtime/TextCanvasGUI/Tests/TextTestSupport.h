#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"

class TimeManager;

// DejaVu fonts of Debian's font packages.
std::string DejaVuPath(const char* fileName);
std::vector<char> ReadFileBytes(const std::string& path);

// The recording device with the texture uploads' rectangles and bytes kept.
class TextUploadDevice : public RecordingGfxDevice
{
public:
    TextUploadDevice() : RecordingGfxDevice(8) {}
    struct SubUpload
    {
        int32_t textureID, x, y, width, height, format;
        std::vector<uint8_t> bytes;
    };
    struct FullUpload
    {
        int32_t textureID, width, height, format;
    };
    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t usageMode,
                         int32_t colorSpace) override;
    void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel, int32_t x,
                                int32_t y, int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    std::vector<SubUpload> subUploads;
    std::vector<FullUpload> fullUploads;
};

// A current upload device, graphics caps for font textures (restored after), a time manager whose
// frames the test advances, and the fonts a test makes deleted at its end with the text cache.
class FontTest : public testing::Test
{
protected:
    FontTest();
    ~FontTest() override;

    using Font = TextRenderingPrivate::Font;
    // A dynamic font over a font file's bytes, loaded (faces opened, texture made).
    Font* NewDynamicFont(const std::string& fontFile, int32_t fontSize, std::vector<std::string> names = {"Font"});
    // An unloaded font of no kind, for stored-form and table tests.
    Font* NewFont();
    void AdvanceFrames(int32_t frames);
    int32_t Frame() const;

    TextUploadDevice device;
    GraphicsCaps& caps;
    std::vector<Object*> objects;
    TimeManager* time = nullptr;

private:
    GraphicsCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
};

// The texture bytes (Alpha8) of a dynamic font as the sub-uploads left them, rows top first.
std::vector<uint8_t> ComposeUploadedTexture(const TextUploadDevice& device, int32_t textureID, int32_t width,
                                            int32_t height);
// Writes an 8-bit grey image (rows top first) as a PNG beside the test results.
void WriteGreyPNG(const std::string& fileName, const uint8_t* pixels, int32_t width, int32_t height);
