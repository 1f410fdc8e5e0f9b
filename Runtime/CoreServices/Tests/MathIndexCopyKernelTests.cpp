#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/IndexCopyKernels.h"
#include "Runtime/CoreServices/Tests/MathGuardedBuffer.h"

namespace
{
// Counts around the eight- and sixteen-index steps: none, tail only, whole steps, whole steps
// plus a tail, sixteens followed by one eight.
constexpr uint32_t kCounts[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 36, 40};

std::vector<uint16_t> SampleIndices(uint32_t count, uint32_t seed)
{
    std::vector<uint16_t> indices(count);
    uint32_t state = seed;
    for (uint16_t& index : indices)
    {
        state = state * 1664525u + 1013904223u;
        index = static_cast<uint16_t>(100 + (state >> 16) % 200);
    }
    return indices;
}
}  // namespace

TEST(IndexCopyKernels, RangeFindsTheExtremesWhereverTheyLie)
{
    for (uint32_t count : kCounts)
    {
        // Extremes at the first index, inside a whole step (either half of a sixteen), and in the
        // last (overlapping) step; 0 and 0xFFFF show the comparison is unsigned.
        for (uint32_t extremeAt : {0u, 5u, 12u, count > 0 ? count - 1 : 0u})
        {
            if (extremeAt >= count && count > 0)
                continue;
            SCOPED_TRACE(testing::Message() << "count " << count << " extremes at " << extremeAt);
            std::vector<uint16_t> indices = SampleIndices(count, count + extremeAt);
            if (count > 0)
                indices[extremeAt] = 0xFFFF;
            if (count > 1)
                indices[(extremeAt + 1) % count] = 0;
            const IndexValueRange range = FindIndexValueRange(indices.data(), count);
            if (count == 0)
            {
                EXPECT_EQ(range.lowest, 0xFFFF);
                EXPECT_EQ(range.highest, 0);
                continue;
            }
            const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
            EXPECT_EQ(range.lowest, *lowest);
            EXPECT_EQ(range.highest, *highest);
        }
    }
}

TEST(IndexCopyKernels, CopyAddsTheOffsetModuloSixtyFiveThousandAndMeasuresWhatItRead)
{
    for (uint32_t count : kCounts)
    {
        for (uint16_t offset : {uint16_t(0), uint16_t(37), uint16_t(0xFFF0)})
        {
            SCOPED_TRACE(testing::Message() << "count " << count << " offset " << offset);
            // Exactly count indices, so that a read past the end is caught by the address sanitizer.
            const std::vector<uint16_t> indices = SampleIndices(count, count * 7 + offset);
            MathGuardedBuffer out(count * sizeof(uint16_t));
            const IndexValueRange range =
                CopyIndicesWithOffset(indices.data(), count, offset, reinterpret_cast<uint16_t*>(out.data()));
            // The range is of the indices read, before the offset.
            const IndexValueRange measured = FindIndexValueRange(indices.data(), count);
            EXPECT_EQ(range.lowest, measured.lowest);
            EXPECT_EQ(range.highest, measured.highest);
            for (uint32_t i = 0; i < count; ++i)
            {
                uint16_t written;
                std::memcpy(&written, out.data() + i * sizeof(uint16_t), sizeof(written));
                EXPECT_EQ(written, static_cast<uint16_t>(indices[i] + offset)) << "index " << i;
            }
            EXPECT_TRUE(out.GuardsIntact());
        }
    }
}
