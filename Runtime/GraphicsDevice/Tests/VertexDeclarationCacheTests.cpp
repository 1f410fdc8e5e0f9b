/*
 * Checks that a vertex declaration cache creates one declaration per distinct layout, remembers a
 * failed creation and destroys what it holds on Clear. The tests build their layouts with one
 * helper, then read the recording cache's creation counter and its list of destroyed declarations.
 * The last test repeats the lookup through a device, which answers from a cache of its own.
 */
#include <gtest/gtest.h>

#include "GeometryRecordingDevice.h"

namespace
{
VertexChannelLayout PositionAndUV(uint8_t uvDimension)
{
    // Zeroing first makes the channels not set below equal in every layout, so two layouts differ
    // only in the UV dimension.
    VertexChannelLayout layout = {};
    layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    // Offset 12 places the UVs right after the position's three 4-byte floats.
    layout.channels[kVertexChannelTexCoord0] = {0, 12, kVertexFormatFloat, uvDimension};
    return layout;
}
}  // namespace

TEST(VertexDeclarationCache, OneDeclarationPerByteIdenticalLayout)
{
    RecordingVertexDeclarationCache cache;
    VertexDeclaration* first = cache.GetVertexDeclaration(PositionAndUV(2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.GetVertexDeclaration(PositionAndUV(2)), first);
    EXPECT_EQ(cache.creates, 1);

    // Only the dimension byte of one channel differs: a layout of its own.
    VertexDeclaration* second = cache.GetVertexDeclaration(PositionAndUV(3));
    EXPECT_NE(second, first);
    EXPECT_EQ(cache.creates, 2);
    EXPECT_EQ(static_cast<RecordingVertexDeclaration*>(second)->layout, PositionAndUV(3));
}

TEST(VertexDeclarationCache, FailedCreationIsCachedAndNotRetried)
{
    RecordingVertexDeclarationCache cache;
    cache.failCreation = true;
    EXPECT_EQ(cache.GetVertexDeclaration(PositionAndUV(2)), nullptr);
    cache.failCreation = false;
    // Creation would succeed by now, but the stored null answers the lookup, so the failed attempt
    // stays the only one counted.
    EXPECT_EQ(cache.GetVertexDeclaration(PositionAndUV(2)), nullptr);
    EXPECT_EQ(cache.creates, 1);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST(VertexDeclarationCache, ClearDestroysEveryDeclarationInKeyOrderOnce)
{
    RecordingVertexDeclarationCache cache;
    cache.Clear();
    EXPECT_TRUE(cache.destroyed.empty());

    // Keys compare as raw bytes: dimension 3 sorts after dimension 2.
    VertexDeclaration* larger = cache.GetVertexDeclaration(PositionAndUV(3));
    // The larger key went in first, so destroying the smaller one first can only come from key
    // order, not insertion order.
    VertexDeclaration* smaller = cache.GetVertexDeclaration(PositionAndUV(2));
    cache.Clear();
    ASSERT_EQ(cache.destroyed.size(), 2u);
    EXPECT_EQ(cache.destroyed[0], smaller);
    EXPECT_EQ(cache.destroyed[1], larger);
    EXPECT_EQ(cache.GetCount(), 0u);
    cache.Clear();
    EXPECT_EQ(cache.destroyed.size(), 2u);
}

TEST(VertexDeclarationCache, DeviceAnswersFromItsCache)
{
    GeometryRecordingDevice device;
    VertexDeclaration* declaration = device.GetVertexDeclaration(PositionAndUV(2));
    EXPECT_EQ(device.GetVertexDeclaration(PositionAndUV(2)), declaration);
    EXPECT_EQ(device.declarations.creates, 1);
}
