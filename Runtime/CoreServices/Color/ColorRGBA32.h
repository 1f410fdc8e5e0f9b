#pragma once

#include <cstdint>
#include <cstring>

// Colour of four bytes r, g, b, a in memory order. Read as one little-endian word, r is the
// lowest byte: stored files keep it as that word so byte-swapping readers swap it whole.
struct ColorRGBA32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    static constexpr ColorRGBA32 FromPacked(uint32_t packed)
    {
        return ColorRGBA32(uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24));
    }
    constexpr uint32_t Packed() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = Packed();
        transfer.Transfer(rgba, "rgba");
        *this = FromPacked(rgba);
    }
};

constexpr bool operator==(const ColorRGBA32& x, const ColorRGBA32& y) { return x.Packed() == y.Packed(); }
constexpr bool operator!=(const ColorRGBA32& x, const ColorRGBA32& y) { return !(x == y); }
