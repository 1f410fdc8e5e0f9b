#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// SHA-1 (FIPS 180-4), fed in pieces.
class Sha1
{
public:
    static constexpr size_t kDigestSize = 20;

    Sha1();
    void Update(const void* data, size_t length);
    // Pads, writes the digest and leaves the object to be reset before further use.
    void Finish(uint8_t digest[kDigestSize]);

private:
    void ProcessBlock(const uint8_t block[64]);

    uint32_t m_State[5];
    uint64_t m_TotalBytes;
    uint8_t m_Block[64];
    size_t m_BlockFill;
};

// The digest of the data as 40 lower-case hex digits.
std::string Sha1HexDigest(const void* data, size_t length);
