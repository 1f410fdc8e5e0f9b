#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fixtures written by libpng's and libjpeg-turbo's own encoders, and those libraries' own decodes
// of them, called directly: none of it goes through the engine's codecs.

// A PNG described by its raw samples, rows top-down as the file holds them.
struct PNGFixture
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitDepth = 8;
    int32_t colorType = 0;  // PNG_COLOR_TYPE_*
    bool interlaced = false;
    double gamma = 0.0;  // written as gAMA when non-zero
    std::vector<uint8_t> palette;       // RGB triples for palette images
    std::vector<uint8_t> transparency;  // tRNS alpha per palette entry
    // Packed rows as libpng takes them: width x samples x bitDepth bits, each row byte-aligned.
    std::vector<std::vector<uint8_t>> rows;
    bool textChunk = false;  // an ancillary tEXt chunk before the image data
};
std::vector<uint8_t> EncodePNGWithLibpng(const PNGFixture& fixture);

// RGBA rows top-down as libpng's own high-level reader gives them with the expand, 16-bit strip
// and grey-to-RGB transforms, the gAMA correction for screen gamma 2.0, and alpha 255 added for
// images without it.
std::vector<uint8_t> DecodePNGWithLibpng(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height);

// A JPEG of RGB pixels (top-down) or, with components 1, grey ones; quality 0-100.
std::vector<uint8_t> EncodeJPEGWithLibjpeg(const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
                                           int32_t components, int32_t quality, bool progressive);
// RGB rows top-down as libjpeg-turbo's decoder gives them (its stock memory source).
std::vector<uint8_t> DecodeJPEGWithLibjpeg(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height);
// RGB rows top-down as the djpeg program writes them (PPM); empty when it fails.
std::vector<uint8_t> DecodeJPEGWithDjpeg(const std::vector<uint8_t>& bytes, const std::string& scratchPath,
                                         int32_t& width, int32_t& height);

// Deterministic pseudo-random bytes.
std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed);
// Smooth RGB content (gradients with a little noise), as photographs compress.
std::vector<uint8_t> PhotoLikeRGB(int32_t width, int32_t height);

// Rows of a bottom-up image of `channels` bytes per pixel reversed into top-down order.
std::vector<uint8_t> FlipRows(const uint8_t* bottomUp, int32_t width, int32_t height, int32_t channels,
                              int32_t rowBytes);
