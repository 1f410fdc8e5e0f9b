#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/TextureFormat.h"

// Decoders of PNG (libpng) and JPEG (libjpeg-turbo) bytes into 8-bit pixels. A decoder is a
// stack object of one call: SetSource (or LoadFromMemory) reads the header, Decode writes every
// row into the caller's buffer and releases the library state. Any failure sets the error (the
// size becomes 0 x 0) and keeps its cause for the caller's message; after it every call does
// nothing. Header sizes above Texture2D::kMaxEdge fail in the header, before anything is sized
// by them. No shared state: any thread.
class ImageDecoder
{
public:
    // Copies up to count bytes to destination and answers how many it copied.
    using ReadFunction = size_t (*)(void* userData, uint8_t* destination, size_t count);

    ImageDecoder() = default;
    virtual ~ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Stores the reader and reads the header.
    virtual void SetSource(void* userData, ReadFunction read);
    virtual void ReadHeader() = 0;
    // Row i of the file goes to destination + rowBytes x i, or with flip to
    // destination + rowBytes x (height - 1 - i). Each row must hold width pixels of `format`.
    virtual void Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format) = 0;

    bool HasError() const { return m_Error; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Why the decoder failed ("" while it has not).
    const char* GetErrorText() const { return m_ErrorText; }

    // The reader of LoadFromMemory: {pointer, bytes left}.
    struct MemoryReader
    {
        const uint8_t* data = nullptr;
        size_t left = 0;
    };
    static size_t ReadFromMemory(void* userData, uint8_t* destination, size_t count);

protected:
    size_t Read(uint8_t* destination, size_t count) { return m_Read != nullptr ? m_Read(m_UserData, destination, count) : 0; }
    // Sets the error and its cause (the first cause is kept); the size becomes 0 x 0.
    void Fail(const char* cause);

    bool m_Error = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

private:
    friend bool LoadFromMemory(ImageDecoder& decoder, const uint8_t* data, size_t size);

    void* m_UserData = nullptr;
    ReadFunction m_Read = nullptr;
    MemoryReader m_MemoryReader;
    char m_ErrorText[200] = {};
};

// Reads the header from size bytes at data; a null data pointer sets the error instead.
bool LoadFromMemory(ImageDecoder& decoder, const uint8_t* data, size_t size);

class PngDecoder : public ImageDecoder
{
public:
    PngDecoder() = default;
    ~PngDecoder() override;
    void ReadHeader() override;
    // Formats RGBA32, ARGB32 and BGRA32; images without alpha read alpha 255.
    void Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format) override;

private:
    void Release();
    friend struct PngCallbacks;

    void* m_Png = nullptr;   // png_structp
    void* m_Info = nullptr;  // png_infop
    uint8_t** m_Rows = nullptr;
    char m_LastWarning[120] = {};
};

class JpegDecoder : public ImageDecoder
{
public:
    JpegDecoder();
    ~JpegDecoder() override;
    void ReadHeader() override;
    // Formats RGB24, RGBA32, ARGB32, BGR24 and BGRA32.
    void Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format) override;

private:
    struct Records;
    friend struct JpegCallbacks;
    void Release();

    Records* m_Records = nullptr;
};
