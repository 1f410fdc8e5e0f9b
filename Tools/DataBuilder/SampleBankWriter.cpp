/*
 * Lays out a sample bank in memory: a header, a table with one entry per subsound, then all the
 * encoded bytes in the same order. An empty list gives the header alone.
 */
#include "Tools/DataBuilder/SampleBankWriter.h"

#include "Platform/FMOD/SampleBankFormat.h"

namespace
{
// Lowest byte first on any host: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutU64(std::vector<uint8_t>& out, uint64_t value)
{
    PutU32(out, static_cast<uint32_t>(value));
    PutU32(out, static_cast<uint32_t>(value >> 32));
}
}  // namespace

std::vector<uint8_t> WriteSampleBank(const std::vector<SampleBankSubsound>& subsounds)
{
    std::vector<uint8_t> out(FMOD::kSampleBankMagic, FMOD::kSampleBankMagic + 4);
    PutU32(out, FMOD::kSampleBankVersion);
    PutU32(out, static_cast<uint32_t>(subsounds.size()));
    PutU32(out, 0);
    // Offsets count from the start of the bank, so both size constants must equal what is written
    // here, 16 bytes of header and 32 per entry. Two clips of 10 and 6 bytes then start at 80 and
    // 90.
    uint64_t offset = FMOD::kSampleBankHeaderSize + subsounds.size() * FMOD::kSampleBankEntrySize;
    for (const SampleBankSubsound& subsound : subsounds)
    {
        PutU64(out, offset);
        PutU64(out, subsound.bytes.size());
        PutU32(out, subsound.codec);
        PutU32(out, subsound.channels);
        PutU32(out, subsound.rate);
        PutU32(out, subsound.length);
        offset += subsound.bytes.size();
    }
    for (const SampleBankSubsound& subsound : subsounds)
        out.insert(out.end(), subsound.bytes.begin(), subsound.bytes.end());
    return out;
}
