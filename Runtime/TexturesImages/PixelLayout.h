#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/TextureFormat.h"

// How the pixels of an uncompressed format are laid out, for the blitter, the clear and the flip.
// Channels are A, R, G, B. For integer kinds a channel is its bit count, its lowest bit in the
// little-endian pixel word and its mask; for float and half kinds bits is 1 when the channel
// exists, shift its component index and mask 1 << index. A missing channel is all zero.
struct PixelLayoutChannel
{
    uint32_t bits;
    uint32_t shift;
    uint32_t mask;
};

struct PixelLayout
{
    static constexpr uint32_t kKindInteger = 0x1;
    static constexpr uint32_t kKindFloat = 0x100;
    static constexpr uint32_t kKindHalf = 0x10000;

    uint32_t kind;
    uint32_t bytesPerPixel;
    uint32_t reserved[3];
    PixelLayoutChannel alpha;
    PixelLayoutChannel red;
    PixelLayoutChannel green;
    PixelLayoutChannel blue;
};
static_assert(sizeof(PixelLayout) == 17 * sizeof(uint32_t));

// Never null: RGBA32's layout answers for RGBA32 and for every format without a layout of its
// own (compressed formats, Alpha16, Packed16, unlisted numbers); the blitter treats those as
// having none.
const PixelLayout& GetPixelLayout(TextureFormat format);
