/*
 * Checks how vertex layouts become shared formats and how a format builds the declarations used
 * for drawing. The manager hands out one format per distinct layout, and a format fills wanted
 * channels it lacks from another texture coordinate, a second format or a default stream.
 * Declarations are cached inside the format, and lazy formats look theirs up through the current
 * manager. The tests read offsets and stream numbers directly, so a change in packing or stream
 * order shows up here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/MeshesRenderers/Tests/MeshUploadTestSupport.h"

namespace
{
// Flattens a channel to stream, offset, format and dimension, so one comparison covers the whole
// placement. A channel left out of a layout reads as four zeros.
std::vector<int> Describe(const VertexChannelDescriptor& channel)
{
    return {channel.stream, channel.offset, channel.format, channel.dimension};
}

// The uv starts at byte 12, right after three 4-byte floats. This must stay equal to the default
// packing, because the mask lookup below expects the same format back.
VertexChannelLayout PositionAndUv0()
{
    VertexChannelLayout layout = {};
    layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    layout.channels[kVertexChannelTexCoord0] = {0, 12, kVertexFormatFloat, 2};
    return layout;
}
}  // namespace

using MeshVertexFormats = MeshOnRecordingDevice;

TEST_F(MeshVertexFormats, IdenticalLayoutsShareOneFormatAndIDsFollowFirstRequests)
{
    MeshVertexFormatManager& manager = *GetMeshVertexFormatManager();
    MeshVertexFormat* first = manager.GetVertexFormat(PositionAndUv0());
    MeshVertexFormat* again = manager.GetVertexFormat(PositionAndUv0());
    // Position and uv0 packed with the default formats is the same 32-byte key.
    MeshVertexFormat* byMask =
        manager.GetVertexFormatForMask((1u << kVertexChannelPosition) | (1u << kVertexChannelTexCoord0));
    // A layout without channels is a valid request too and gets its own format.
    MeshVertexFormat* empty = manager.GetVertexFormat(VertexChannelLayout{});
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, byMask);
    // IDs start at 1, so the manager must hold no formats when this test begins.
    EXPECT_EQ(first->GetFormatID(), 1);
    // Position is bit 0 and the first texture coordinate bit 3: 1 + 8 = 9.
    EXPECT_EQ(first->GetChannelMask(), 0x9u);
    EXPECT_EQ(empty->GetFormatID(), 2);
    EXPECT_EQ(empty->GetChannelMask(), 0u);
    // Five lines of requests gave two distinct layouts; repeats add no entry.
    EXPECT_EQ(manager.GetFormatCount(), 2u);

    // Two meshes of the same layout upload to the same format.
    Mesh& a = *NewMesh(3);
    Mesh& b = *NewMesh(5);
    a.UploadMeshData();
    b.UploadMeshData();
    EXPECT_EQ(a.GetRenderingData()->m_VertexFormat, b.GetRenderingData()->m_VertexFormat);
}

TEST_F(MeshVertexFormats, AMissingTextureCoordinateReadsTheLastPresentOne)
{
    MeshVertexFormat& format = *GetMeshVertexFormatManager()->GetVertexFormat(PositionAndUv0());
    const uint32_t wanted = (1u << kVertexChannelPosition) | (1u << kVertexChannelTexCoord0) |
                            (1u << kVertexChannelTexCoord1);
    const VertexChannelLayout layout = format.BuildDeclarationLayout(wanted, nullptr);
    EXPECT_EQ(Describe(layout.channels[kVertexChannelTexCoord1]), (std::vector<int>{0, 12, kVertexFormatFloat, 2}));
    // A channel neither present nor required nor a texture coordinate stays out.
    GetGraphicsCaps().defaultStreamChannels = 0;
    // The added 2u is the normal's bit. With the default stream mask at zero, nothing supplies the
    // normal even though it is wanted.
    EXPECT_EQ(Describe(format.BuildDeclarationLayout(wanted | 2u, nullptr).channels[kVertexChannelNormal]),
              (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MeshVertexFormats, ARequiredMissingChannelComesFromADefaultStreamAfterTheMeshStreams)
{
    // The mesh uses streams 0 and 1, so the first default stream must be number 2.
    VertexChannelLayout twoStreams = {};
    twoStreams.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    twoStreams.channels[kVertexChannelTexCoord0] = {1, 0, kVertexFormatFloat, 2};
    MeshVertexFormat& format = *GetMeshVertexFormatManager()->GetVertexFormat(twoStreams);
    const uint32_t wanted = (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal) |
                            (1u << kVertexChannelColor) | (1u << kVertexChannelTangent);
    const VertexChannelLayout layout = format.BuildDeclarationLayout(wanted, nullptr);
    // Normal and tangent share the first default stream, colour takes the second.
    EXPECT_EQ(Describe(layout.channels[kVertexChannelNormal]), (std::vector<int>{2, 0, kVertexFormatColor, 4}));
    // Normal and tangent are 4 bytes each in their shared stream, which puts the tangent at offset
    // 4.
    EXPECT_EQ(Describe(layout.channels[kVertexChannelTangent]), (std::vector<int>{2, 4, kVertexFormatColor, 4}));
    EXPECT_EQ(Describe(layout.channels[kVertexChannelColor]), (std::vector<int>{3, 0, kVertexFormatColor, 4}));
    // The streams the draw set-up adds come in the same order.
    EXPECT_EQ(CountDefaultVertexStreams(wanted, format.GetChannelMask()), 2);
}

TEST_F(MeshVertexFormats, DeclarationsAreMadeOncePerChannelSetAndSecondFormat)
{
    MeshVertexFormatManager& manager = *GetMeshVertexFormatManager();
    MeshVertexFormat& format = *manager.GetVertexFormat(PositionAndUv0());
    VertexChannelLayout extra = {};
    // The colour follows the two floats of the other channel, at 2 * 4 = 8 bytes.
    extra.channels[kVertexChannelColor] = {0, 8, kVertexFormatColor, 4};
    extra.channels[kVertexChannelTexCoord1] = {0, 0, kVertexFormatFloat, 2};
    MeshVertexFormat* second = manager.GetVertexFormat(extra);
    // Position and colour; the first format has no colour, so its source depends on whether a
    // second format is given.
    const uint32_t wanted = 0x1u | 0x4u;
    VertexDeclaration* alone = format.GetVertexDeclaration(wanted, nullptr);
    VertexDeclaration* again = format.GetVertexDeclaration(wanted, nullptr);
    VertexDeclaration* withSecond = format.GetVertexDeclaration(wanted, second);
    EXPECT_EQ(alone, again);
    EXPECT_NE(alone, withSecond);
    // The cache key includes the second format as well as the mask: three requests leave two
    // entries, and the device made only two declarations.
    EXPECT_EQ(format.GetCachedDeclarationCount(), 2u);
    EXPECT_EQ(device.declarations.creates, 2);
    // With the second format the colour is read from its stream, which follows this format's.
    const VertexChannelLayout& layout = static_cast<RecordingVertexDeclaration*>(withSecond)->layout;
    // Stream 0 of the second format becomes stream 1 after the first format's single stream, while
    // its offset 8 is kept.
    EXPECT_EQ(Describe(layout.channels[kVertexChannelColor]), (std::vector<int>{1, 8, kVertexFormatColor, 4}));
}

TEST_F(MeshVertexFormats, ALazyFormatResolvesOnceToTheMaskFormat)
{
    LazyMeshVertexFormat lazy;
    lazy.channelMask = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
    MeshVertexFormat* format = lazy.Get();
    ASSERT_NE(format, nullptr);
    // A repeated call must return the pointer already resolved.
    EXPECT_EQ(lazy.Get(), format);
    // Position 12 bytes, then the colour's four bytes.
    EXPECT_EQ(Describe(format->GetLayout().channels[kVertexChannelColor]),
              (std::vector<int>{0, 12, kVertexFormatColor, 4}));
}

TEST_F(MeshVertexFormats, ALazyFormatNeverOutlivesTheManagerThatMadeIt)
{
    LazyMeshVertexFormat lazy;
    lazy.channelMask = 1u << kVertexChannelPosition;
    ASSERT_NE(lazy.Get(), nullptr);
    DestroyMeshVertexFormatManager();
    // The pointer resolved earlier belonged to the destroyed manager, so the lazy format has to
    // notice the loss and return null instead of its cached value.
    EXPECT_EQ(lazy.Get(), nullptr);
    CreateMeshVertexFormatManager();
    // The same lazy object resolves again once a manager exists, so a null result must not be
    // remembered as final.
    MeshVertexFormat* again = lazy.Get();
    ASSERT_NE(again, nullptr);
    // The new manager's own entry: looking the mask up there gives the same format.
    EXPECT_EQ(again, GetMeshVertexFormatManager()->GetVertexFormatForMask(lazy.channelMask));
    EXPECT_EQ(again->GetLayout().channels[kVertexChannelPosition].dimension, 3);
}
