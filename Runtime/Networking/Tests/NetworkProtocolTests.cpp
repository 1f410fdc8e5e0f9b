/*
 * Checks the protocol's byte layouts and the filtering of network log messages, with no peer or
 * connection involved. Layout tests write into a BitStream, then compare its raw bytes or read the
 * fields back in order. Identifier tests pass bare arrays with varying lengths, because the length
 * decides which byte may be taken as the identifier.
 */
#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Tests/Support/LogCapture.h"

TEST(NetworkProtocol, AddressFieldIsTheComplementThenThePort)
{
    BitStream stream;
    WriteNetAddressField(stream, SystemAddress("192.168.1.20", 25000));
    const uint8_t expected[] = {0x3F, 0x57, 0xFE, 0xEB, 0x61, 0xA8};
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), sizeof(expected));
    EXPECT_EQ(std::memcmp(stream.GetData(), expected, sizeof(expected)), 0);
}

TEST(NetworkProtocol, ClientSetupBatchCounts)
{
    // The division rounds up, so 101 at 50 each needs a third batch. A batch size of 0 gives one
    // batch.
    EXPECT_EQ(ClientSetupBatchCount(100, 50), 2);
    EXPECT_EQ(ClientSetupBatchCount(101, 50), 3);
    EXPECT_EQ(ClientSetupBatchCount(1, 50), 1);
    EXPECT_EQ(ClientSetupBatchCount(100, 0), 1);
}

TEST(NetworkProtocol, IdentifiersOfPlainTimestampedAndForwardedMessages)
{
    uint8_t stamped[17] = {27, 0, 0, 0, 0, 0, 0, 0, 0, 131};
    EXPECT_EQ(GetPacketIdentifier(stamped, 9), 27);    // too short for a header: the timestamp itself
    EXPECT_EQ(GetPacketIdentifier(stamped, 10), 131);
    EXPECT_EQ(GetPacketIdentifier(stamped, 0), 0);

    // One byte and a six-byte address come first, so the inner identifier is at index 7. If that
    // is 27, its nine-byte header moves the real one to 7 + 9 = 16. Unlike the plain case, a
    // header cut short gives 0.
    uint8_t forwarded[20] = {135, 1, 2, 3, 4, 5, 6, 128};
    EXPECT_EQ(GetForwardedIdentifier(forwarded, 8), 128);
    forwarded[7] = 27;
    forwarded[16] = 127;
    EXPECT_EQ(GetForwardedIdentifier(forwarded, 17), 127);
    EXPECT_EQ(GetForwardedIdentifier(forwarded, 16), 0);
    EXPECT_EQ(GetForwardedIdentifier(forwarded, 7), 0);
}

TEST(NetworkProtocol, ProxyJoinRequestLayout)
{
    BitStream stream;
    WriteProxyJoinRequest(stream, SystemAddress("10.0.0.1", 4000), "pw", true);
    uint8_t identifier = 0;
    int32_t version = 0, trailer = 0;
    SystemAddress server;
    bool hasPassword = false, usesNAT = false;
    uint64_t length = 0;
    char password[2];
    // && runs left to right and stops at the first failed read, so this line fixes the field
    // order.
    ASSERT_TRUE(stream.Read(identifier) && stream.Read(version) && ReadNetAddressField(stream, server) &&
                stream.Read(hasPassword) && stream.Read(length) && stream.Read(password, 2) && stream.Read(usesNAT) &&
                stream.Read(trailer));
    EXPECT_EQ(identifier, NET_PROXY_JOIN_REQUEST);
    EXPECT_EQ(version, 1);
    EXPECT_EQ(server.ToString(), "10.0.0.1:4000");
    EXPECT_TRUE(hasPassword && usesNAT);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(std::string(password, 2), "pw");
    EXPECT_EQ(trailer, 1);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(NetworkLog, LevelsFollowTheDebugLevel)
{
    struct Case
    {
        int debugLevel;
        std::vector<std::string> shown;
    };
    // A level of -1 silences even errors; only the two "always" levels still get through.
    const Case cases[] = {
        {0, {"error", "always error", "always"}},
        {1, {"error", "info", "always error", "always"}},
        {2, {"error", "info", "detail", "always error", "always"}},
        {-1, {"always error", "always"}},
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        NetworkLog(NetworkLogLevel::kError, c.debugLevel, 0, "error");
        NetworkLog(NetworkLogLevel::kInfo, c.debugLevel, 0, "info");
        NetworkLog(NetworkLogLevel::kDetail, c.debugLevel, 0, "detail");
        NetworkLog(NetworkLogLevel::kAlwaysError, c.debugLevel, 0, "always %s", "error");
        NetworkLog(NetworkLogLevel::kAlwaysLog, c.debugLevel, 0, "always");
        std::vector<std::string> shown;
        for (const CapturedLog& entry : capture.Entries())
            shown.push_back(entry.message);
        EXPECT_EQ(shown, c.shown) << c.debugLevel;
        // At -1 the plain error is not logged, so its type is checked only from level 0 up.
        EXPECT_TRUE(c.debugLevel < 0 || capture.Contains("error", kLogTypeError));
        EXPECT_TRUE(capture.Contains("always error", kLogTypeError));
        EXPECT_TRUE(capture.Contains("always", kLogTypeLog));
    }
}
