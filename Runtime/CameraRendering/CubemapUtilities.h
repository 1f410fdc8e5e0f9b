#pragma once

#include <cstdint>

class RenderTexture;

// The cube-map operations of the reflection probes, drawn one quad per face and mip.

// Blends A and B into the destination (A x (1 - blend) + B x blend, blend clamped to 0..1) on
// every face and mip; false only while "Hidden/CubeBlend" cannot be found. A = B with blend 1
// copies A.
bool CubemapBlend(RenderTexture* textureA, RenderTexture* textureB, RenderTexture& destination, float blend);

// Convolve flags: bit 0 leaves the odd mips below firstMip out of the copy into the destination.
constexpr uint32_t kCubemapConvolveSkipCopy = 1;
// faceMask bit 5: face 5 is the last face processed, so the mip chain completes with it.
constexpr uint32_t kCubemapAllFaces = 63;

// Builds the blurred mip chain: each mip a wider blur of the one above, alternating between the
// two textures (odd mips are blurred into the destination, even ones into the source) for the
// faces of faceMask, from firstMip to lastMip (-1: to the end). With finish and the chain
// reaching 1 x 1, the destination gets the whole chain and the source each mip resampled from
// it. -1 for a null texture or a missing shader; 1 when the chain is complete, else 0.
int32_t CubemapConvolve(RenderTexture* source, RenderTexture* destination, uint32_t flags, uint32_t faceMask,
                        int32_t firstMip, int32_t lastMip, bool finish);
