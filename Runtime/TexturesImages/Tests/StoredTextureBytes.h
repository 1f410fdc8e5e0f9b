/*
 * Builds a texture's serialized bytes by hand, so that a test can feed or compare them without the
 * transfer code. A StoredTexture holds the values, WriteStoredTexture pushes them in stored order
 * through a StoredBytesWriter, and StoredTextureBytes wraps both for a caller that wants just the
 * bytes. The writer keeps its byte order and its buffer between calls, so a caller with its own
 * writer can append more fields after the texture.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The stored form of a Texture2D (and the Cubemap's source list after it), written field by
// field from the layout table, in either byte order: the tests' independent picture of what the
// transfer reads and writes.
struct StoredTexture
{
    std::string name = "T";
    int32_t width = 0;
    int32_t height = 0;
    int32_t completeImageSize = 0;
    int32_t format = 4;
    int32_t mipCount = 1;
    bool readable = true;
    bool readAllowed = true;
    int32_t imageCount = 1;
    int32_t dimension = 2;
    int32_t filterMode = 1;
    int32_t aniso = 1;
    float mipBias = 0.0f;
    int32_t wrapMode = 0;
    int32_t lightmapFormat = 0;
    int32_t colorSpace = 0;
    std::vector<uint8_t> imageData;
    uint32_t streamOffset = 0;
    uint32_t streamSize = 0;
    std::string streamPath;
};

class StoredBytesWriter
{
public:
    explicit StoredBytesWriter(bool bigEndian) : m_BigEndian(bigEndian) {}

    void U32(uint32_t value)
    {
        // Big endian sends the top byte first: 0x01020304 becomes 01 02 03 04, or 04 03 02 01 in
        // little endian.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(value >> (m_BigEndian ? 24 - 8 * i : 8 * i)));
    }
    void I32(int32_t value) { U32(uint32_t(value)); }
    void F32(float value)
    {
        // The bit pattern goes through U32, so a float follows the chosen byte order too.
        uint32_t bits;
        static_assert(sizeof(bits) == sizeof(value));
        __builtin_memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Byte(uint8_t value) { bytes.push_back(value); }
    void Align()
    {
        // Padding is counted from the start of the buffer, not of the field; an aligned buffer
        // gets none.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    void String(const std::string& text)
    {
        U32(uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        Align();
    }
    void Blob(const std::vector<uint8_t>& blob)
    {
        U32(uint32_t(blob.size()));
        bytes.insert(bytes.end(), blob.begin(), blob.end());
        Align();
    }

    std::vector<uint8_t> bytes;

private:
    bool m_BigEndian;
};

inline void WriteStoredTexture(StoredBytesWriter& w, const StoredTexture& t)
{
    w.String(t.name);
    w.I32(t.width);
    w.I32(t.height);
    w.I32(t.completeImageSize);
    w.I32(t.format);
    w.I32(t.mipCount);
    w.Byte(t.readable ? 1 : 0);
    w.Byte(t.readAllowed ? 1 : 0);
    // The two flags leave the buffer two bytes past a multiple of four, so two zero bytes go in
    // before the next integer.
    w.Align();
    w.I32(t.imageCount);
    w.I32(t.dimension);
    w.I32(t.filterMode);
    w.I32(t.aniso);
    w.F32(t.mipBias);
    w.I32(t.wrapMode);
    w.I32(t.lightmapFormat);
    w.I32(t.colorSpace);
    w.Blob(t.imageData);
    w.U32(t.streamOffset);
    w.U32(t.streamSize);
    w.String(t.streamPath);
}

inline std::vector<uint8_t> StoredTextureBytes(const StoredTexture& t, bool bigEndian = false)
{
    StoredBytesWriter writer(bigEndian);
    WriteStoredTexture(writer, t);
    return writer.bytes;
}
