#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Substance
{
// Mip levels of a w x h chain: `requested` of them, or the full chain when 0.
uint32_t MipLevelCount(uint32_t width, uint32_t height, uint32_t requested);

// Appends the chain below the RGBA8 top level (kept at the front of `chain`): each level the
// 2x2 average of the one above.
void AppendMipChain(std::vector<uint8_t>& chain, uint32_t width, uint32_t height, uint32_t levels);

// Bytes of the chain in the kit pixel format (RGBA8, DXT1 or DXT5).
size_t EncodedChainSize(uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t levels);
// Writes the RGBA8 chain into `out` in the kit pixel format; `out` holds EncodedChainSize bytes.
void EncodeChain(const std::vector<uint8_t>& chain, uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t levels, uint8_t* out);
}  // namespace Substance
