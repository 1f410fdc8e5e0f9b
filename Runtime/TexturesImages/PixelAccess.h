#pragma once

#include <cstdint>

// Clipping of the rectangles that copy pixels of the current render target into a texture.
// A negative start is added to the size and becomes 0; the size is then cut so that the copy
// ends inside the texture. False when nothing remains to copy.

// For reads into a texture at (destinationX, destinationY): what remains of the texture past
// that point bounds the size.
bool ClipReadRectangle(int32_t& sourceX, int32_t& sourceY, int32_t& width, int32_t& height, int32_t destinationX,
                       int32_t destinationY, int32_t textureWidth, int32_t textureHeight);
// For grabs whose rectangle names the same pixels in the target and the texture: what remains
// of the texture past (x, y) bounds the size, not the whole texture size (which would let a grab
// at x > 0 run past the texture's right edge).
bool ClipGrabRectangle(int32_t& x, int32_t& y, int32_t& width, int32_t& height, int32_t textureWidth,
                       int32_t textureHeight);
