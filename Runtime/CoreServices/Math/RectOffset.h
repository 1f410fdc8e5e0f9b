#pragma once

#include <cstdint>

// Insets of a rectangle on its four sides, in whole units; zero on every side by default.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    // Wrapping sums: the sides are free 32-bit values, and overflow must not be undefined.
    int32_t Horizontal() const { return static_cast<int32_t>(static_cast<uint32_t>(left) + static_cast<uint32_t>(right)); }
    int32_t Vertical() const { return static_cast<int32_t>(static_cast<uint32_t>(top) + static_cast<uint32_t>(bottom)); }

    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};
