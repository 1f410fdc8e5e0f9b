#pragma once

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

class ICompressor;
class IDecompressor;

// A new LZ4 compressor for kCompressionLz4; null for every other type. The caller destroys it
// with DeleteLabeled under the same label.
ICompressor* CreateCompressor(int compressionType, MemoryLabel label);
// LZMA for type 1, LZ4 for types 2 and 3; null for every other type, 0 included.
IDecompressor* CreateDecompressor(int compressionType, MemoryLabel label);
