#pragma once

#include <cstdint>

// The CPU clean-up of a meta-pass image (R, G, B, A bytes per texel; alpha 0 marks a texel no
// triangle covered): dilation fills uncovered texels from their covered neighbours, reduction
// halves the image 2 x 2.

// One pass from source to target (same size, width x height). With a mask (one value per
// texel), only neighbours of the centre's mask value count. Covered texels are copied; an
// uncovered texel without a covered neighbour keeps the target's value.
void DilateGIImage(const uint8_t* source, uint8_t* target, int32_t width, int32_t height, const int32_t* mask);

// In place: each output channel is the sum of the four input channels >> 2; the size halves
// (an odd last row or column is dropped).
void ReduceGIImage(uint8_t* pixels, int32_t& width, int32_t& height);

// With the switch off the image is copied as it is; otherwise `dilationPasses` passes and
// `downsampleSteps` reductions, and the result (width and height updated) is copied into the
// destination, which holds at least the original width x height x 4 bytes.
void PostProcessGIImage(const uint8_t* image, int32_t& width, int32_t& height, int32_t downsampleSteps,
                        int32_t dilationPasses, bool postProcess, const int32_t* mask, uint8_t* destination);
