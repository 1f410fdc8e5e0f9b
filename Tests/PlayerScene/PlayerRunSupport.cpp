/*
 * Turns what a player run leaves on disk into values the tests can compare. Both image readers
 * load the whole file through ReadText and fill a Frame with tightly packed RGBA rows, and
 * HalveFrame shrinks such a Frame so that the two sources can be compared at one size. RunCommand
 * starts the programs, and FaultLines sifts the log text they wrote. Nothing is kept between
 * calls.
 */
#include "Tests/PlayerScene/PlayerRunSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "Runtime/TexturesImages/ImageDecoder.h"

bool ReadPng(const std::string& path, Frame& frame)
{
    const std::string data = ReadText(path);
    PngDecoder decoder;
    if (!LoadFromMemory(decoder, reinterpret_cast<const uint8_t*>(data.data()), data.size()))
        return false;
    frame.width = decoder.GetWidth();
    frame.height = decoder.GetHeight();
    frame.rgba.resize(size_t(frame.width) * size_t(frame.height) * 4);
    decoder.Decode(frame.rgba.data(), frame.width * 4, false, kTexFormatRGBA32);
    // The error state is asked for only after decoding, so on false the frame may already hold a
    // size and partial pixels.
    return !decoder.HasError() && frame.width > 0;
}

namespace
{
// Does no bounds check, so the caller must ensure four bytes at the offset. Bytes 00 00 01 00 give
// 256.
uint32_t BigEndian32(const std::string& data, size_t offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + offset;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The position of the mask's lowest set bit: 0x00FF0000 gives 16.
int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (shift < 32 && ((mask >> shift) & 1u) == 0)
        ++shift;
    return shift;
}
}  // namespace

bool ReadXwd(const std::string& path, Frame& frame)
{
    // The header is 25 big-endian 32-bit fields, the window name, then 12-byte colour entries.
    const std::string data = ReadText(path);
    // Must precede the field reads below, the last of which ends at byte 80.
    if (data.size() < 100)
        return false;
    const uint32_t headerSize = BigEndian32(data, 0);
    const uint32_t format = BigEndian32(data, 8);
    const uint32_t width = BigEndian32(data, 16);
    const uint32_t height = BigEndian32(data, 20);
    const uint32_t byteOrder = BigEndian32(data, 28);
    const uint32_t bitsPerPixel = BigEndian32(data, 44);
    const uint32_t bytesPerLine = BigEndian32(data, 48);
    const uint32_t masks[3] = {BigEndian32(data, 56), BigEndian32(data, 60), BigEndian32(data, 64)};
    const uint32_t colourCount = BigEndian32(data, 76);
    constexpr uint32_t kZPixmap = 2;
    if (format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 ||
        width > 16384 || height > 16384)
        return false;
    const uint64_t pixelsAt = uint64_t(headerSize) + uint64_t(colourCount) * 12;
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    // Rows may be padded, so a line may be longer than its pixels: 5 pixels of 3 bytes can take
    // 16. The sum is 64-bit so that a large header value cannot wrap past the check. The frame is
    // untouched until this passes.
    if (bytesPerLine < width * bytesPerPixel || pixelsAt + uint64_t(bytesPerLine) * height > data.size())
        return false;
    frame.width = int(width);
    frame.height = int(height);
    frame.rgba.assign(size_t(width) * height * 4, 255);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + pixelsAt + size_t(y) * bytesPerLine +
                            size_t(x) * bytesPerPixel;
            uint32_t value = 0;
            // Order 0 puts the lowest byte first: 10 20 30 (hex) becomes 0x302010, otherwise
            // 0x102030.
            for (uint32_t i = 0; i < bytesPerPixel; ++i)
                value |= uint32_t(p[i]) << (byteOrder == 0 ? 8 * i : 8 * (bytesPerPixel - 1 - i));
            uint8_t* out = &frame.rgba[(size_t(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t((value & masks[c]) >> MaskShift(masks[c]));
        }
    return true;
}

Frame HalveFrame(const Frame& frame)
{
    Frame half;
    // An odd last column or row is dropped: 5 pixels become 2.
    half.width = frame.width / 2;
    half.height = frame.height / 2;
    half.rgba.assign(size_t(half.width) * size_t(half.height) * 4, 255);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
        {
            const glm::vec3 sum = frame.At(2 * x, 2 * y) + frame.At(2 * x + 1, 2 * y) + frame.At(2 * x, 2 * y + 1) +
                                  frame.At(2 * x + 1, 2 * y + 1);
            uint8_t* out = &half.rgba[(size_t(y) * size_t(half.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t(std::lround(sum[c] / 4.0f));
        }
    return half;
}

int RunCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    // A shell ended by a signal gives -1, which no exit status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path)
{
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> FaultLines(const std::string& log)
{
    std::vector<std::string> faults;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        // Skipped before the word search, since an extension name such as GL_KHR_no_error contains
        // a fault word.
        if (line.find("GL_") != std::string::npos || line.rfind("Unable to find", 0) == 0)
            continue;
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        for (const char* word : {"error", "warning", "could not", "cannot", "missing", "failed", "invalid"})
            if (lower.find(word) != std::string::npos)
            {
                faults.push_back(line);
                // A line with several of the words is listed once.
                break;
            }
    }
    return faults;
}
