#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/TextureFormat.h"

// CPU decoding of compressed texture formats the device cannot sample, into RGBA32 (bytes R, G,
// B, A; row pitch destinationWidth x 4; rows in the order of the compressed data).
//
// Decodable: PVRTC 2 and 4 bits per pixel (30-33), ETC_RGB4 and the three ETC2 formats (34,
// 45-47), ASTC LDR 4x4 to 12x12 (48-59). DXT, ATC, EAC and Crunch data have no decoder: the
// entries answer false and leave the destination untouched.
//
// Upload paths: when NeedsSoftwareDecompression(format), print the warning once per upload,
// decode each level into RGBA32 storage at least the level's size, upload that as RGBA32.
//
// Edges: blocks past the image size are clipped to the destination, so a 1 x 1 ETC image fills
// a 4 x 4 destination, and nothing is written outside destinationWidth x destinationHeight.
// Stored ETC data follows the pixel rule of CalculateImageSize (6 x 6 ETC_RGB4 is 18 bytes,
// while its 2 x 2 blocks need 32): bytes the source lacks decode as zero.
//
// Any thread may decode; the ASTC codec's state is made once, on first use, under a mutex.

// A compressed format whose per-format support flag in the device capabilities is false.
bool NeedsSoftwareDecompression(TextureFormat format);
// The format family's "not supported, decompressing texture" line on the console.
void PrintSoftwareDecompressionWarning(TextureFormat format);

// One image (one mip level) of width x height pixels. The source holds the image's stored
// size, CalculateImageSize(width, height, format) bytes. True when the format has a decoder.
bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
// The same over a source of sourceSize bytes: never reads past them, and blocks (or parts of
// blocks) beyond them decode as zero bytes.
bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   size_t sourceSize, int32_t destinationWidth, int32_t destinationHeight,
                                   uint8_t* destination);

// The ASTC codec's error report: "ASTCenc: Internal error: File=%s Line=%d\n" on the console.
void AstcCodecErrorHook(const char* file, int line);

// Installs the decoders (and the stored size rules they go with) behind the GLES and Metal back
// ends' decompression seams. RegisterTextureClasses calls it.
void InstallSoftwareDecompressionInDevices();
