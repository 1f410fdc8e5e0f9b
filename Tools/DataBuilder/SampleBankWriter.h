#pragma once

#include <cstdint>
#include <vector>

// The sample bank the sound kit opens as one container (layout: Platform/FMOD/SampleBankFormat.h):
// clips stored by the builder keep their encoded bytes as subsounds of a bank inside a
// resource file. Self-contained, so the kit's tests can make banks with it too.
struct SampleBankSubsound
{
    std::vector<uint8_t> bytes;
    uint32_t codec = 1;       // 0 raw 16-bit PCM, 1 a sound file
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t length = 0;      // frames
};

std::vector<uint8_t> WriteSampleBank(const std::vector<SampleBankSubsound>& subsounds);
