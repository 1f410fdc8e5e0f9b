#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/ImageReference.h"

class Texture2D;

// Filling textures from PNG or JPEG bytes and writing images as PNG. Loading runs on the main
// thread (it changes the texture); encoding touches only its arguments and may run anywhere.

// The picture a texture shows when its bytes could not be decoded: 8 x 8 RGB24, white with a red
// question mark, bottom row first.
// 192 bytes.
const uint8_t* GetImageLoadPlaceholder();

// Decodes PNG (first byte 0x89, into ARGB32) or JPEG (first byte 0xFF, into RGB24) bytes into
// level 0 of the texture, bottom row first. A texture already of the image's size and format is
// written in place (its mip flag kept); otherwise it is initialised to it, with mip maps. When no
// decoder can do it (no data, other bytes, damaged data, no memory) the texture holds the
// placeholder picture instead, a warning names the cause and the result is false. With
// markNonReadable the texture becomes unreadable once uploaded. `compress` is not offered: no
// compressor exists here, the pixels stay uncompressed.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable);
// LoadImageIntoTexture, then the mip chain is rebuilt and uploaded (the placeholder too, so that
// it shows); the result is the load's.
bool LoadImageAndUpload(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable);

// Appends the image as an 8-bit PNG at compression level 1: RGBA for formats with alpha, else RGB
// (other formats are converted first), top row first. False when the image has no pixels or
// libpng fails.
bool EncodeImageToPNG(const ImageReference& image, dynamic_array<uint8_t>& out);
// EncodeImageToPNG into a temporary buffer, written to path by the file layer.
bool WriteImageAsPNGFile(const ImageReference& image, const std::string& path);
