#pragma once

// OrvexEngine.Color32: four byte channels in one 32-bit word, r in the lowest byte, shared with
// the engine by address.

#include "Managed/EngineAPI/Math/Color.h"

namespace OrvexEngine
{
struct Color32
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    XELCOR_MANAGED_CLASS();

    void _ctor(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) { r = inR; g = inG; b = inB; a = inA; }

    // Clamped, scaled by 255 and truncated: 0.999 gives 254; NaN gives 0.
    static Color32 op_Implicit(Color c) { return Color32{ChannelOf(c.r), ChannelOf(c.g), ChannelOf(c.b), ChannelOf(c.a)}; }
    static Color op_Implicit(Color32 c)
    {
        return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }

    System::String* ToString();

private:
    static uint8_t ChannelOf(float channel)
    {
        float scaled = Mathf::Clamp01(channel) * 255.0f;
        return scaled == scaled ? static_cast<uint8_t>(static_cast<int32_t>(scaled)) : 0;
    }
};
}
