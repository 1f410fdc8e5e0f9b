#pragma once

#include <cstdint>
#include <cstring>

// A 128-bit content hash, stored byte by byte in memory order.
struct Hash128
{
    uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kByteNames[16] = {
            "bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
            "bytes[8]", "bytes[9]", "bytes[10]", "bytes[11]", "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kByteNames[i]);
    }

    // Halves read as little-endian unsigned 64-bit numbers, so the order does not depend on the host.
    uint64_t Half(int which) const
    {
        uint64_t value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | bytes[which * 8 + i];
        return value;
    }

    friend bool operator==(const Hash128& a, const Hash128& b) { return std::memcmp(a.bytes, b.bytes, 16) == 0; }
    friend bool operator<(const Hash128& a, const Hash128& b)
    {
        if (a.Half(0) != b.Half(0))
            return a.Half(0) < b.Half(0);
        return a.Half(1) < b.Half(1);
    }
};
