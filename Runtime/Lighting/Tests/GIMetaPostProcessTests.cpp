#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Lighting/GI/GIMetaPostProcess.h"

namespace
{
struct Image
{
    int32_t width;
    int32_t height;
    std::vector<uint8_t> bytes;

    Image(int32_t w, int32_t h) : width(w), height(h), bytes(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int32_t x, int32_t y) { return bytes.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    void Set(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        uint8_t* p = At(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
};

std::vector<uint8_t> Texel(Image& image, int32_t x, int32_t y)
{
    return std::vector<uint8_t>(image.At(x, y), image.At(x, y) + 4);
}
}  // namespace

// Two covered neighbours of alpha 255 and 51, red 255 and 0: red (255 + 0) / 1.2 = 212 and
// alpha 1.2 / 2 = 153 (truncated).
TEST(GIMetaPostProcess, DilationWeightsNeighboursByAlpha)
{
    Image source(3, 1);
    source.Set(0, 0, 255, 0, 0, 255);
    source.Set(2, 0, 0, 0, 0, 51);
    Image target(3, 1);
    DilateGIImage(source.bytes.data(), target.bytes.data(), 3, 1, nullptr);
    EXPECT_EQ(Texel(target, 1, 0), (std::vector<uint8_t>{212, 0, 0, 153}));
    EXPECT_EQ(Texel(target, 0, 0), Texel(source, 0, 0));
}

// A lone covered texel spreads unchanged to its eight neighbours in one pass; a neighbour of
// another mask value is ignored.
TEST(GIMetaPostProcess, ALoneTexelSpreadsToItsNeighboursWithinItsMask)
{
    Image source(5, 5);
    source.Set(2, 2, 200, 100, 50, 255);
    Image target(5, 5);
    DilateGIImage(source.bytes.data(), target.bytes.data(), 5, 5, nullptr);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
        {
            const bool neighbour = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            const std::vector<uint8_t> expected = neighbour ? std::vector<uint8_t>{200, 100, 50, 255}
                                                            : std::vector<uint8_t>{0, 0, 0, 0};
            EXPECT_EQ(Texel(target, x, y), expected) << x << "," << y;
        }

    std::vector<int32_t> mask(25, 1);
    mask[2 * 5 + 2] = 2;
    Image masked(5, 5);
    DilateGIImage(source.bytes.data(), masked.bytes.data(), 5, 5, mask.data());
    EXPECT_EQ(Texel(masked, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Texel(masked, 2, 2), (std::vector<uint8_t>{200, 100, 50, 255}));
}

// A fully covered image comes through any number of passes unchanged; a 5 x 3 image reduced
// once is 2 x 1, each channel the sum of four >> 2; with the switch off the image is copied.
TEST(GIMetaPostProcess, CoveredImagesStayAndReductionHalves)
{
    Image image(5, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            image.Set(x, y, uint8_t(10 * x), uint8_t(20 * y), 7, 255);
    std::vector<uint8_t> out(image.bytes.size(), 0xEE);
    int32_t width = 5, height = 3;
    PostProcessGIImage(image.bytes.data(), width, height, 0, 4, true, nullptr, out.data());
    EXPECT_EQ(out, image.bytes);

    width = 5, height = 3;
    PostProcessGIImage(image.bytes.data(), width, height, 1, 1, true, nullptr, out.data());
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    // (0 + 10 + 0 + 10) >> 2 and (0 + 0 + 20 + 20) >> 2.
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{5, 10, 7, 255}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 8), (std::vector<uint8_t>{25, 10, 7, 255}));

    width = 5, height = 3;
    std::vector<uint8_t> copy(image.bytes.size(), 0);
    PostProcessGIImage(image.bytes.data(), width, height, 1, 1, false, nullptr, copy.data());
    EXPECT_EQ(copy, image.bytes);
    EXPECT_EQ(width, 5);
}
