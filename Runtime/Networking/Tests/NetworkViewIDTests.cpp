/*
 * Pins down the bit layout, read failures and text of network view IDs, and how the allocator maps
 * allocated IDs to the players that own them. Two helpers build scene and allocated IDs; the
 * stream tests write such IDs and read them back, and the last test sets a client's allocator
 * answers beside the server's.
 */
#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Runtime/Networking/Multiplayer/NetworkViewIDAllocator.h"

namespace
{
NetworkViewID SceneID(uint32_t id, uint32_t prefix)
{
    NetworkViewID viewID;
    viewID.SetSceneID(id);
    viewID.SetLevelPrefix(prefix);
    return viewID;
}

NetworkViewID AllocatedID(uint32_t id)
{
    NetworkViewID viewID;
    viewID.SetAllocatedID(id);
    return viewID;
}
}  // namespace

TEST(NetworkViewID, CompactFormSizesAndRoundTrips)
{
    struct Case
    {
        NetworkViewID id;
        BitSize_t bits;
    };
    // The values sit at the limits of each form. 16 bits hold a scene ID up to 1023 with a prefix
    // up to 15, or an allocated ID up to 16383; one more in any of them needs 32 bits, which reach
    // 536870911, or 2^29 - 1.
    const Case cases[] = {
        {SceneID(1023, 15), 16}, {SceneID(1024, 0), 32},     {SceneID(5, 16), 32},     {SceneID(16383, 32767), 32},
        {AllocatedID(16383), 16}, {AllocatedID(16384), 32}, {AllocatedID(536870911), 32}, {NetworkViewID(), 16},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        stream.Write1();   // the form needs no alignment
        c.id.Write(stream);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits + 1) << c.id.ToString();
        stream.IgnoreBits(1);
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(back, c.id) << c.id.ToString();
    }
}

TEST(NetworkViewID, UnassignedIsAnAllocatedZeroAndShortStreamsFail)
{
    BitStream stream;
    NetworkViewID().Write(stream);
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 2u);
    EXPECT_EQ(stream.GetData()[0], 0x40);   // 0 short, 1 allocated, then zeros
    EXPECT_EQ(stream.GetData()[1], 0x00);

    BitStream fifteen;
    SceneID(3, 2).Write(fifteen);
    // Two bytes less the skipped bit leave 15 bits, one short of the smallest form.
    BitStream cut(fifteen.GetData(), 2);
    cut.IgnoreBits(1);
    // Starts out assigned, so the check below proves that a failed read resets the ID.
    NetworkViewID id = SceneID(9, 9);
    EXPECT_FALSE(id.Read(cut));
    EXPECT_EQ(id, NetworkViewID());

    BitStream longCut;
    AllocatedID(100000).Write(longCut);
    BitStream twentyBits;
    // 100000 is above 16383 and takes the 32-bit form, so 20 bits end in the middle of it.
    twentyBits.Write(longCut, 20);
    EXPECT_FALSE(id.Read(twentyBits));
}

TEST(NetworkViewID, WideFormIsKnownOnlyByItsKind)
{
    BitStream stream;
    stream.Write1();
    stream.Write1();
    stream.Write1();   // allocated
    // All 64 bits are set, yet the read succeeds with ID and prefix 0.
    stream.Write(uint64_t(~0ull));
    NetworkViewID id;
    ASSERT_TRUE(id.Read(stream));
    EXPECT_EQ(id.m_Type, NetworkViewID::kAllocatedType);
    EXPECT_EQ(id.m_ID, 0u);
    EXPECT_EQ(id.m_LevelPrefix, 0u);
}

TEST(NetworkViewID, TextAndEquality)
{
    EXPECT_EQ(SceneID(5, 16).ToString(), "SceneID: 5 Level Prefix: 16");
    EXPECT_EQ(AllocatedID(16384).ToString(), "AllocatedID: 16384");
    EXPECT_NE(SceneID(5, 1), SceneID(5, 2));
    EXPECT_NE(SceneID(5, 0), AllocatedID(5));
}

TEST(NetworkViewIDAllocator, OwnersOnClientAndServer)
{
    NetworkViewIDAllocator client;
    client.Clear(50, 100, 0, 7);
    // With batches of 50, batch 3 covers 150 to 199. ID 200 belongs to batch 4, which this client
    // was not fed, so its owner comes back as 0.
    client.FeedAvailableBatch(3);
    EXPECT_EQ(client.FindOwner(AllocatedID(150)), 7);
    EXPECT_EQ(client.FindOwner(AllocatedID(199)), 7);
    EXPECT_EQ(client.FindOwner(AllocatedID(200)), 0);
    EXPECT_EQ(client.FindOwner(SceneID(150, 0)), 0);
    ASSERT_EQ(client.GetAvailableRanges().size(), 1u);
    EXPECT_EQ(client.GetAvailableRanges()[0].first, 150);
    EXPECT_EQ(client.GetAvailableRanges()[0].count, 50);

    NetworkViewIDAllocator server;
    server.Clear(50, 100, 0, 0);
    EXPECT_EQ(server.AllocateBatch(1), 0);
    EXPECT_EQ(server.AllocateBatch(2), 1);
    EXPECT_EQ(server.FindOwner(AllocatedID(60)), 2);
    // 100 / 50 is batch 2, which has not been handed out; the server answers -1 where a client
    // answers 0.
    EXPECT_EQ(server.FindOwner(AllocatedID(100)), -1);
    EXPECT_EQ(server.FindOwner(SceneID(1, 3)), 0);

    NetworkViewIDAllocator noBatches;
    noBatches.Clear(0, 100, 0, 0);
    noBatches.AllocateBatch(4);
    EXPECT_EQ(noBatches.FindOwner(AllocatedID(12345)), 4);   // everything is batch 0
}
