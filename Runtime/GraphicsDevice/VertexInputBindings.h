#pragma once

#include <cstdint>

// Which vertex channel feeds which shader input slot.
struct VertexInputBindings
{
    static constexpr int kSlotCount = 28;

    VertexInputBindings()
    {
        for (int8_t& slot : channelOfSlot)
            slot = -1;
    }
    // Slot -1 only marks the channel as used.
    void Bind(int channel, int slot)
    {
        if (channel < 0 || channel >= 32 || slot >= kSlotCount)
            return;
        usedChannels |= 1u << channel;
        if (slot < 0)
            return;
        channelOfSlot[slot] = static_cast<int8_t>(channel);
        boundSlots |= 1u << slot;
    }

    uint32_t boundSlots = 0;
    uint32_t usedChannels = 0;
    int8_t channelOfSlot[kSlotCount];
};
