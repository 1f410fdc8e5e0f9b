/*
 * Gives text tests a device that keeps font texture uploads, a fixture that swaps in its own
 * device, caps and time manager, and helpers to look at the result. The fixture's constructor
 * replaces process-wide state and its destructor puts it back, so the objects a test makes must be
 * gone before that. Uploads recorded during a test can be put together into one image and written
 * as a PNG.
 */
#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TexturesImages/Texture2D.h"

std::string DejaVuPath(const char* fileName)
{
    return std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/" + fileName;
}

// A file that cannot be opened gives an empty vector and no error.
std::vector<char> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TextUploadDevice::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                       int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                       uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    RecordingGfxDevice::UploadTexture2D(textureID, dimension, data, dataSize, width, height, format, mipCount,
                                        uploadFlags, usageMode, colorSpace);
    // Only the size and format are kept here, so an image composed later rests on the sub-uploads
    // alone.
    fullUploads.push_back({textureID, width, height, format});
}

void TextUploadDevice::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                              int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height,
                                              int32_t format, int32_t colorSpace)
{
    RecordingGfxDevice::UploadTextureSubData2D(textureID, data, dataSize, mipLevel, x, y, width, height, format,
                                               colorSpace);
    // The bytes are copied, so a record stays readable after the caller reuses or frees its
    // buffer.
    subUploads.push_back({textureID, x, y, width, height, format, std::vector<uint8_t>(data, data + dataSize)});
}

// caps refers to the process-wide caps while m_SavedCaps is a copy, taken before the body changes
// them.
FontTest::FontTest() : caps(GetGraphicsCaps()), m_SavedCaps(GetGraphicsCaps())
{
    m_Previous = PeekGfxDevice();
    SetGfxDevice(&device);
    caps.maxTextureSize = 4096;
    caps.needsCPUFontTextureUpdate = false;
    caps.npotSupport = 2;
    time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->AfterLoad(1);
    SetManagerInContext(kTimeManager, time);
    time->ResetTime(true);
}

FontTest::~FontTest()
{
    // The cache goes first, while the fonts, the device and the time manager its generators were
    // made with still exist.
    TextMeshGenerator::ClearCache();
    // Runs from the back: with textures put in front and fonts at the end, the list t2, t1, f1, f2
    // is deleted as f2, f1, t1, t2, so no font outlives its texture.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        DeleteObject(*object);
    // Cleared before the deletion so that the context never holds a pointer to a deleted manager.
    SetManagerInContext(kTimeManager, nullptr);
    DeleteObject(time);
    GetGraphicsCaps() = m_SavedCaps;
    // Comes after the deletions, which still run against the test's device, and before that device
    // member is destroyed.
    SetGfxDevice(m_Previous);
}

FontTest::Font* FontTest::NewFont()
{
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    objects.push_back(font);
    return font;
}

FontTest::Font* FontTest::NewDynamicFont(const std::string& fontFile, int32_t fontSize, std::vector<std::string> names)
{
    Font* font = NewFont();
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // In front of all fonts, so the destructor reaches it after them.
    objects.insert(objects.begin(), texture);
    font->SetName("TestFont");
    font->m_ConvertCase = Font::kDynamicFontCase;
    // An empty path leaves the font without data of its own, with only its names to go by.
    const std::vector<char> bytes = fontFile.empty() ? std::vector<char>() : ReadFileBytes(fontFile);
    font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
    font->m_FontSize = fontSize;
    font->m_FontNames = names;
    font->m_Texture = texture;
    // Loading works from the fields set above, so they must be complete by now.
    font->AfterLoad(1);
    return font;
}

void FontTest::AdvanceFrames(int32_t frames)
{
    // A count of zero or less advances nothing.
    for (int32_t i = 0; i < frames; ++i)
        time->Update();
}

int32_t FontTest::Frame() const
{
    return time->GetFrameCount();
}

std::vector<uint8_t> ComposeUploadedTexture(const TextUploadDevice& device, int32_t textureID, int32_t width,
                                            int32_t height)
{
    // Pixels that no upload touched stay 0. The uploads are replayed in order, so a later one
    // overwrites an earlier one.
    std::vector<uint8_t> texture(size_t(width) * height, 0);
    for (const TextUploadDevice::SubUpload& upload : device.subUploads)
    {
        if (upload.textureID != textureID)
            continue;
        // Rows are packed at the upload's own width, one byte a pixel, and pixels beyond the right
        // or bottom edge are dropped. In a texture 8 wide, the first byte of an upload at x 2, y 1
        // goes to 1 x 8 + 2 = 10.
        for (int32_t y = 0; y < upload.height; ++y)
            for (int32_t x = 0; x < upload.width; ++x)
                if (upload.x + x < width && upload.y + y < height)
                    texture[size_t(upload.y + y) * width + upload.x + x] = upload.bytes[size_t(y) * upload.width + x];
    }
    return texture;
}

void WriteGreyPNG(const std::string& fileName, const uint8_t* pixels, int32_t width, int32_t height)
{
    FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr)
        return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back here with a value other than 0; the writing is then skipped
    // and the clean-up below still runs.
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * width));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}
