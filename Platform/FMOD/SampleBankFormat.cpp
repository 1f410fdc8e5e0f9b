/*
 * Recognises a sample bank and turns its table into entries, refusing the whole bank if one entry
 * fails its checks. The subsounds' bytes are not decoded here; entries only carry offsets into the
 * caller's buffer.
 */
#include "Platform/FMOD/SampleBankFormat.h"

#include <cstring>

#include "Platform/FMOD/EncodedAudio.h"

namespace FMOD
{
namespace
{
uint32_t ReadU32(const uint8_t* bytes)
{
    // Assembled byte by byte, so neither alignment nor the host's byte order matters.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint64_t ReadU64(const uint8_t* bytes) { return uint64_t(ReadU32(bytes)) | uint64_t(ReadU32(bytes + 4)) << 32; }

bool EntryFits(const SampleBankEntry& entry, uint64_t tableEnd, uint64_t size)
{
    // The offset is compared first so that the subtraction cannot wrap. In a bank of 100 bytes,
    // offset 96 with size 8 fails because only 4 bytes remain.
    if (entry.offset < tableEnd || entry.offset > size || entry.size > size - entry.offset)
        return false;
    if (entry.codec != kSampleBankCodecPCM16 && entry.codec != kSampleBankCodecSoundFile)
        return false;
    AudioFormat format{static_cast<int>(entry.channels), static_cast<int>(entry.rate), entry.length};
    if (entry.channels > kMaxSourceChannels || entry.rate > static_cast<uint32_t>(kMaxSourceRate))
        return false;
    // A sound file brings its own format, so its table values only have to stay under the limits
    // above.
    return entry.codec == kSampleBankCodecSoundFile || IsAcceptableFormat(format);
}
}  // namespace

bool HasSampleBankMagic(const uint8_t* bytes, size_t size)
{
    return bytes != nullptr && size >= kSampleBankHeaderSize && std::memcmp(bytes, kSampleBankMagic, 4) == 0;
}

bool ParseSampleBank(const uint8_t* bytes, size_t size, std::vector<SampleBankEntry>& entries)
{
    entries.clear();
    if (!HasSampleBankMagic(bytes, size) || ReadU32(bytes + 4) != kSampleBankVersion)
        return false;
    uint32_t count = ReadU32(bytes + 8);
    if (count > kSampleBankMaxSubsounds)
        return false;
    // Widened to 64 bits before multiplying. Two subsounds end the table at 16 + 2 * 32 = 80.
    uint64_t tableEnd = kSampleBankHeaderSize + uint64_t(count) * kSampleBankEntrySize;
    if (tableEnd > size)
        return false;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* row = bytes + kSampleBankHeaderSize + size_t(i) * kSampleBankEntrySize;
        SampleBankEntry entry;
        entry.offset = ReadU64(row);
        entry.size = ReadU64(row + 8);
        entry.codec = ReadU32(row + 16);
        entry.channels = ReadU32(row + 20);
        entry.rate = ReadU32(row + 24);
        entry.length = ReadU32(row + 28);
        if (!EntryFits(entry, tableEnd, size))
        {
            entries.clear();
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}
}  // namespace FMOD
