#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The sample bank: a container of encoded subsounds.
//   header   "OXSB", uint32 version 1, uint32 subsound count, uint32 reserved 0
//   table    per subsound: uint64 offset (from the bank's first byte), uint64 size,
//            uint32 codec, uint32 channels, uint32 rate, uint32 length in frames (32 bytes)
//   data     the subsounds' bytes
// All integers little-endian. Codec 0 is raw 16-bit PCM, codec 1 a sound file (WAV, Ogg
// Vorbis, MPEG layer III) decoded as such.
namespace FMOD
{
constexpr char kSampleBankMagic[4] = {'O', 'X', 'S', 'B'};
constexpr uint32_t kSampleBankVersion = 1;
constexpr size_t kSampleBankHeaderSize = 16;
constexpr size_t kSampleBankEntrySize = 32;
constexpr uint32_t kSampleBankMaxSubsounds = 65536;

enum SampleBankCodec : uint32_t
{
    kSampleBankCodecPCM16 = 0,
    kSampleBankCodecSoundFile = 1,
};

struct SampleBankEntry
{
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t codec = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t length = 0;
};

bool HasSampleBankMagic(const uint8_t* bytes, size_t size);
// False when the header, the table or any entry's range does not fit the bytes, or an entry's
// codec, channels or rate is out of range; `entries` is then empty.
bool ParseSampleBank(const uint8_t* bytes, size_t size, std::vector<SampleBankEntry>& entries);
}  // namespace FMOD
