#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/GraphicsDevice/ImageReference.h"

// The row-at-a-time blitter behind blit modes 0 (copy and convert), 1 (point scaling) and
// 2 (bilinear scaling), the clear and the vertical flip. Each destination row is produced by
// row functions chosen once per blit from constant tables, so no per-pixel format dispatch and,
// for integer layouts, no whole-image temporary. Integer layouts convert through ARGB32 where no
// direct row function exists; the widening and narrowing rules make both routes give the same
// bytes. Reentrant: the only writable state is the row buffers of one blit.
//
// Both references must hold data (the caller checks). Formats outside the blitter's layouts
// (Packed16, compressed, unlisted) are only ever copied unchanged at the same format; any
// conversion or scaling of them does nothing.
void BlitterBlit(const ImageReference& source, ImageReference& destination, int32_t mode);

// Fills channels of every pixel: flags bit 0 the colour channels, bit 1 alpha. Half and float
// images are refused with an error and left as they are.
void BlitterClear(ImageReference& image, ColorRGBA32 color, uint32_t flags);

// Reverses the row order in place.
void BlitterFlipY(ImageReference& image);
