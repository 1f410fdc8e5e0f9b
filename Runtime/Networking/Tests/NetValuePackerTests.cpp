#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

namespace
{
// A sender and a receiver that each keep the state their last pass recorded.
struct DeltaChannel
{
    dynamic_array<uint8_t> senderState;
    dynamic_array<uint8_t> receiverState;

    template <class Pass>
    BitStream Send(Pass&& pass, bool* changed = nullptr)
    {
        BitStream stream;
        dynamic_array<uint8_t> next;
        NetValuePacker packer(stream, &next, senderState.data(), int32_t(senderState.size()), false);
        pass(packer);
        if (changed != nullptr)
            *changed = packer.HasChanged();
        senderState = next;
        return stream;
    }

    template <class Pass>
    bool Receive(BitStream& stream, Pass&& pass)
    {
        dynamic_array<uint8_t> next;
        NetValuePacker packer(stream, &next, receiverState.data(), int32_t(receiverState.size()), true);
        pass(packer);
        receiverState = next;
        return packer.IsOk();
    }
};
}  // namespace

TEST(NetValuePacker, ZerosAgainstAnEmptyStateCostOneBitEachButAreRecorded)
{
    DeltaChannel channel;
    bool changed = true;
    BitStream stream = channel.Send([](NetValuePacker& p) {
        uint8_t b = 0;
        int16_t s = 0;
        int32_t i = 0;
        float f = 0;
        Vector3f v(0, 0, 0);
        std::string text;
        NetworkViewID id;
        p.Serialize(b);
        p.Serialize(s);
        p.Serialize(i);
        p.Serialize(f, 0.0f);
        p.Serialize(v, 0.0f);
        p.Serialize(text);
        p.Serialize(id);
    }, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 9u);   // b, s, i, f, three of v, text, id
    EXPECT_EQ(channel.senderState.size(), size_t(1 + 2 + 4 + 4 + 12 + 4 + 12));
}

TEST(NetValuePacker, FloatAllowances)
{
    struct Case
    {
        float recorded;
        float value;
        float maxDelta;
        bool sent;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, false},
        {1.0f, 1.0000001f, 0.0f, true},
        {1.0f, 1.05f, 0.1f, false},
        {1.0f, 1.0f, -1.0f, true},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), 10.0f, true},
        {1.0f, std::numeric_limits<float>::infinity(), 10.0f, true},
        // Equal bits are unchanged although their difference is NaN, unless every value is sent.
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0.0f, false},
        {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 0.1f, false},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), -1.0f, true},
    };
    for (const Case& c : cases)
    {
        DeltaChannel channel;
        float first = c.recorded;
        channel.Send([&](NetValuePacker& p) { p.Serialize(first, 0.0f); });
        float value = c.value;
        bool changed = false;
        BitStream stream = channel.Send([&](NetValuePacker& p) { p.Serialize(value, c.maxDelta); }, &changed);
        EXPECT_EQ(changed, c.sent) << c.value << " against " << c.recorded;
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.sent ? 33u : 1u);
    }
}

TEST(NetValuePacker, AFloatCreepingBelowTheAllowanceIsSentOnceTheDriftExceedsIt)
{
    DeltaChannel channel;
    float value = 0.0f;
    std::vector<bool> sent;
    for (int pass = 0; pass < 6; ++pass)
    {
        value += 0.04f;
        bool changed = false;
        BitStream stream = channel.Send([&](NetValuePacker& p) { p.Serialize(value, 0.1f); }, &changed);
        sent.push_back(changed);
        float received = -1.0f;
        ASSERT_TRUE(channel.Receive(stream, [&](NetValuePacker& p) { p.Serialize(received, 0.1f); }));
        EXPECT_LE(std::fabs(received - value), 0.1f + 1e-6f);
    }
    // 0.04, 0.08 held at 0; 0.12 sent; 0.16, 0.20 held at 0.12; 0.24 sent.
    EXPECT_EQ(sent, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST(NetValuePacker, BoolsAlwaysCostOneBit)
{
    DeltaChannel channel;
    bool flag = false;
    bool changed = true;
    EXPECT_EQ(channel.Send([&](NetValuePacker& p) { p.Serialize(flag); }, &changed).GetNumberOfBitsUsed(), 1u);
    EXPECT_FALSE(changed);
    flag = true;
    EXPECT_EQ(channel.Send([&](NetValuePacker& p) { p.Serialize(flag); }, &changed).GetNumberOfBitsUsed(), 1u);
    EXPECT_TRUE(changed);
    EXPECT_EQ(channel.Send([&](NetValuePacker& p) { p.Serialize(flag); }, &changed).GetNumberOfBitsUsed(), 1u);
    EXPECT_FALSE(changed);
}

TEST(NetValuePacker, CharactersTravelAsTheirLowByte)
{
    BitStream stream;
    NetValuePacker writer(stream, false);
    uint16_t character = 0x0141;
    writer.SerializeCharacter(character);
    int32_t truth = 5;
    writer.SerializeIntAsBool(truth);
    EXPECT_EQ(truth, 1);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 9u);
    EXPECT_EQ(stream.GetData()[0], 0x41);

    NetValuePacker reader(stream, true);
    uint16_t target = 0x0100;
    int32_t flag = 0;
    reader.SerializeCharacter(target);
    reader.SerializeIntAsBool(flag);
    EXPECT_EQ(target, 0x0141);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(reader.IsOk());
}

TEST(NetValuePacker, DeltaPassesRoundTripEveryKind)
{
    DeltaChannel channel;
    struct State
    {
        bool flag = true;
        uint8_t byte = 7;
        int16_t shortValue = -300;
        int32_t number = 123456;
        float single = 2.5f;
        Vector3f position{1, 2, 3};
        Quaternionf rotation{0, 0, 0.7071f, 0.7071f};
        NetworkViewID id;
        std::string text = "hello";
        uint8_t block[4] = {9, 8, 7, 6};
    };
    auto pass = [](State& s) {
        return [&s](NetValuePacker& p) {
            p.Serialize(s.flag);
            p.Serialize(s.byte);
            p.Serialize(s.shortValue);
            p.Serialize(s.number);
            p.Serialize(s.single, 0.0f);
            p.Serialize(s.position, 0.0f);
            p.Serialize(s.rotation, 0.0f);
            p.Serialize(s.id);
            p.Serialize(s.text);
            p.Serialize(s.block, 4);
        };
    };
    State sent;
    sent.id.SetAllocatedID(321);
    State received;
    received.flag = false;
    received.byte = 0;
    received.text.clear();
    for (int round = 0; round < 2; ++round)
    {
        BitStream stream = channel.Send(pass(sent));
        ASSERT_TRUE(channel.Receive(stream, pass(received)));
        EXPECT_EQ(received.flag, sent.flag);
        EXPECT_EQ(received.byte, sent.byte);
        EXPECT_EQ(received.shortValue, sent.shortValue);
        EXPECT_EQ(received.number, sent.number);
        EXPECT_EQ(received.single, sent.single);
        EXPECT_EQ(received.position.z, sent.position.z);
        EXPECT_EQ(received.rotation.w, sent.rotation.w);
        EXPECT_EQ(received.id, sent.id);
        EXPECT_EQ(received.text, sent.text);
        EXPECT_EQ(std::memcmp(received.block, sent.block, 4), 0);
        sent.text = "changed";
        sent.block[0] = 1;
    }
    EXPECT_EQ(channel.senderState.size(), channel.receiverState.size());
}

TEST(NetValuePacker, ARunOutReadKeepsRecordedValuesAndEndsNotOk)
{
    DeltaChannel channel;
    int32_t a = 1, b = 2, c = 3;
    BitStream full = channel.Send([&](NetValuePacker& p) {
        p.Serialize(a);
        p.Serialize(b);
        p.Serialize(c);
    });
    ASSERT_TRUE(channel.Receive(full, [&](NetValuePacker& p) {
        int32_t x = 0, y = 0, z = 0;
        p.Serialize(x);
        p.Serialize(y);
        p.Serialize(z);
    }));
    a = 10;
    b = 20;
    c = 30;
    BitStream next = channel.Send([&](NetValuePacker& p) {
        p.Serialize(a);
        p.Serialize(b);
        p.Serialize(c);
    });
    BitStream cut;
    cut.Write(next, 40);   // the first value and part of the second
    int32_t x = 0, y = 0, z = 0;
    EXPECT_FALSE(channel.Receive(cut, [&](NetValuePacker& p) {
        p.Serialize(x);
        p.Serialize(y);
        p.Serialize(z);
    }));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);

    // A plain pass keeps the present values.
    BitStream empty;
    NetValuePacker plain(empty, true);
    int32_t kept = 44;
    std::string text = "kept";
    plain.Serialize(kept);
    plain.Serialize(text);
    EXPECT_FALSE(plain.IsOk());
    EXPECT_EQ(kept, 44);
    EXPECT_EQ(text, "");   // a failed text decodes to the empty string
}

TEST(NetValuePacker, LongStringsAreCutByTheCoding)
{
    BitStream stream;
    NetValuePacker writer(stream, false);
    std::string text(5000, 'z');
    writer.Serialize(text);
    NetValuePacker reader(stream, true);
    std::string back;
    reader.Serialize(back);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(back.size(), 4095u);
}

TEST(NetValuePacker, RecordedStateShorterThanThePassReadsAsZeros)
{
    const uint8_t shortState[3] = {1, 0, 0};   // too little for the int
    BitStream stream;
    stream.Write0();
    stream.Write0();
    dynamic_array<uint8_t> next;
    NetValuePacker reader(stream, &next, shortState, 3, true);
    int32_t number = 99;
    std::string text = "x";
    reader.Serialize(number);
    reader.Serialize(text);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reader.IsOk());
}

// A recorded length that runs past the state (here the largest one) yields an empty string, and
// every value after it reads as zero, however many follow.
TEST(NetValuePacker, ARecordedLengthPastTheStateEndsItsRecordedValues)
{
    uint8_t state[16] = {};
    const int32_t length = INT32_MAX;
    std::memcpy(state, &length, 4);
    state[4] = 7;   // would be the next value's bytes
    BitStream stream;
    for (int i = 0; i < 8; ++i)
        stream.Write0();
    dynamic_array<uint8_t> next;
    NetValuePacker reader(stream, &next, state, int32_t(sizeof(state)), true);
    std::string text = "x";
    reader.Serialize(text);
    EXPECT_EQ(text, "");
    for (int i = 0; i < 3; ++i)
    {
        int32_t number = 99;
        bool flag = true;
        reader.Serialize(number);
        reader.Serialize(flag);
        EXPECT_EQ(number, 0);
    }
    EXPECT_TRUE(reader.IsOk());
}
