#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/TextureFormat.h"

// The decoder families behind DecompressNativeTextureFormat. Each reads at most sourceSize bytes
// (missing bytes count as zero), writes RGBA32 at pitch destinationWidth x 4 and nothing outside
// destinationWidth x destinationHeight. Sizes are positive and the pointers valid.

// ETC_RGB4, ETC2_RGB, ETC2_RGBA1 and ETC2_RGBA8.
void DecodeETCImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                    int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
// PVRTC 2 and 4 bits per pixel (30-33).
void DecodePVRTCImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                      int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
// ASTC LDR of the given block edge; false when the codec could not decode.
bool DecodeASTCImage(int32_t blockEdge, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                     int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
