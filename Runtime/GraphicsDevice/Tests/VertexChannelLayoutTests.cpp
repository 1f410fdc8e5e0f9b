#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

// Strides of packed layouts are sums of channel sizes; a format sized 0 would pack the next
// channel on top of it.
TEST(VertexChannelLayoutTest, EveryFormatHasItsComponentSize)
{
    struct Case
    {
        uint8_t format;
        uint8_t dimension;
        uint32_t bytes;
    };
    const Case cases[] = {
        {kVertexFormatFloat, 3, 12}, {kVertexFormatFloat16, 2, 4}, {kVertexFormatColor, 4, 4},
        {kVertexFormatByte, 4, 4},   {kVertexFormatInteger, 2, 8}, {kVertexFormatCount, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VertexChannelSize({0, 0, c.format, c.dimension}), c.bytes) << int(c.format);
}
