/*
 * Converts between the bytes of a RIFF WAVE file and 16-bit samples in memory. Reading first walks
 * the chunks to note where the format and data bodies lie, then checks encoding, channels, rate,
 * frame size and length in turn. The sound is filled after the last check, so a refused file
 * leaves the caller's sound as it was and sets the cause. Writing emits a fixed 44-byte header and
 * then the samples. Both directions handle values a byte at a time, lowest first, so the host's
 * byte order does not matter.
 */
#include "Tools/DataBuilder/Content/ContentWaveFile.h"

#include <cstring>

namespace
{
constexpr uint16_t kWaveFormatPCM = 1;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
constexpr size_t kWaveFormatSize = 16;
// The extensible form's sub-format code sits after its extension size, valid bits and channel mask.
constexpr size_t kExtensibleSubFormatOffset = 24;

// Does no bounds check: the caller must know that four bytes exist at `at`. The bytes 44 AC 00 00
// give 0xAC44, which is 44100.
uint32_t WaveU32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bytes where char is signed.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

uint16_t WaveU16(const std::string& bytes, size_t at)
{
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

void PutWaveU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutWaveU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

struct WaveChunks
{
    size_t format = 0;
    size_t formatSize = 0;
    size_t data = 0;
    size_t dataSize = 0;
    bool hasFormat = false;
    bool hasData = false;
};

bool FindWaveChunks(const std::string& bytes, WaveChunks& chunks, std::string& cause)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    {
        cause = "is not a RIFF WAVE file";
        return false;
    }
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const std::string id = bytes.substr(at, 4);
        const uint64_t size = WaveU32(bytes, at + 4);
        const size_t body = at + 8;
        // Compared with what remains rather than by adding size to body, so a huge size cannot
        // wrap around. The loop condition keeps body within the file, so the subtraction cannot go
        // below zero.
        if (size > bytes.size() - body)
        {
            cause = "has a '" + id + "' chunk that runs past the end of the file";
            return false;
        }
        // The first chunk of each kind counts; later duplicates are skipped like unknown chunks.
        if (id == "fmt " && !chunks.hasFormat)
        {
            chunks.format = body;
            chunks.formatSize = size_t(size);
            chunks.hasFormat = true;
        }
        else if (id == "data" && !chunks.hasData)
        {
            chunks.data = body;
            chunks.dataSize = size_t(size);
            chunks.hasData = true;
        }
        // A 5-byte chunk moves on by 6. If the last chunk is odd and its padding byte is absent,
        // `at` ends one past the file and the loop simply stops.
        at = body + size_t(size) + size_t(size & 1);  // chunks are padded to even sizes
    }
    // The minimum of 16 format bytes is what lets the caller read fields up to offset 14 without
    // checks of its own.
    if (!chunks.hasFormat || chunks.formatSize < kWaveFormatSize || !chunks.hasData)
    {
        cause = "has no format chunk and data chunk";
        return false;
    }
    return true;
}

bool IsPCMFormat(const std::string& bytes, const WaveChunks& chunks)
{
    const uint16_t tag = WaveU16(bytes, chunks.format);
    if (tag == kWaveFormatPCM)
        return true;
    // The size test must come before the read: the sub-format's two bytes at offset 24 need a
    // format chunk of at least 26 bytes.
    return tag == kWaveFormatExtensible && chunks.formatSize >= kExtensibleSubFormatOffset + 2 &&
           WaveU16(bytes, chunks.format + kExtensibleSubFormatOffset) == kWaveFormatPCM;
}
}  // namespace

bool ReadContentWave(const std::string& bytes, ContentPcmSound& sound, std::string& cause)
{
    WaveChunks chunks;
    if (!FindWaveChunks(bytes, chunks, cause))
        return false;
    const uint16_t channels = WaveU16(bytes, chunks.format + 2);
    const uint32_t rate = WaveU32(bytes, chunks.format + 4);
    const uint16_t blockAlign = WaveU16(bytes, chunks.format + 12);
    const uint16_t bits = WaveU16(bytes, chunks.format + 14);
    if (!IsPCMFormat(bytes, chunks) || bits != 16)
    {
        cause = "is not 16-bit PCM";
        return false;
    }
    if (channels != 1 && channels != 2)
    {
        cause = "has " + std::to_string(channels) + " channels, not 1 or 2";
        return false;
    }
    if (rate < uint32_t(kMinContentSoundRate) || rate > uint32_t(kMaxContentSoundRate))
    {
        cause = "is sampled at " + std::to_string(rate) + " Hz, not 8000 to 48000 Hz";
        return false;
    }
    // Stereo needs a block of 4 bytes, mono 2. The first comparison also rules out a block of zero
    // before the remainder divides by it, because channels is already known to be 1 or 2.
    if (blockAlign != channels * 2 || chunks.dataSize % blockAlign != 0 || chunks.dataSize == 0)
    {
        cause = "does not hold whole frames of its channels";
        return false;
    }
    const uint64_t frames = chunks.dataSize / blockAlign;
    // Exactly ten minutes still passes: 28,800,000 frames at 48000 Hz are 600 seconds.
    if (double(frames) / double(rate) > double(kMaxContentSoundSeconds))
    {
        cause = "lasts longer than 600 seconds";
        return false;
    }
    sound.channels = channels;
    sound.rate = int(rate);
    sound.samples.resize(chunks.dataSize / 2);
    // The cast to int16_t restores the sign, so the bytes FF FF become -1.
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = int16_t(WaveU16(bytes, chunks.data + 2 * i));
    return true;
}

std::vector<uint8_t> WriteContentWave(const ContentPcmSound& sound)
{
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: one second of mono at 44100 Hz has 88200
    // data bytes, so 88236 is written here and the file is 88244 bytes long.
    PutWaveU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutWaveU32(out, uint32_t(kWaveFormatSize));
    PutWaveU16(out, kWaveFormatPCM);
    PutWaveU16(out, uint16_t(sound.channels));
    PutWaveU32(out, uint32_t(sound.rate));
    PutWaveU32(out, uint32_t(sound.rate * sound.channels * 2));
    PutWaveU16(out, uint16_t(sound.channels * 2));
    PutWaveU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutWaveU32(out, dataBytes);
    for (int16_t sample : sound.samples)
        PutWaveU16(out, uint16_t(sample));
    return out;
}
