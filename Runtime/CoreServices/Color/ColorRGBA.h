/*
 * Holds a colour as floats, transparent black by default, and passes its channels to a transfer
 * object by name.
 */
#pragma once

// Colour of four floats; the managed Color shares this layout.
struct ColorRGBA
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    ColorRGBA() = default;
    constexpr ColorRGBA(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}

    // ColorRGBA32 returns the same string, so it does not tell the two apart.
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};
