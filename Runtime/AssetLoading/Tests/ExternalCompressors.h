#pragma once

#include <cstdint>
#include <vector>

// Reference compressors that trust no project code: liblz4 and the xz program.

// One LZ4 block (fast mode, or the high-compression coder).
std::vector<uint8_t> Lz4CompressBlock(const std::vector<uint8_t>& data, bool highCompression);
// The output of `xz --format=lzma`: 5 property bytes, an 8-byte size field, the LZMA data.
// The options choose the preset or the coder's settings.
std::vector<uint8_t> XzLzmaAloneStream(const std::vector<uint8_t>& data, const char* options = "-1");
// The same stream without its size field: how archive blocks store LZMA.
std::vector<uint8_t> LzmaBlockFromXz(const std::vector<uint8_t>& data);
