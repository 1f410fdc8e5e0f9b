/*
 * Pins down what NetValuePacker writes, reads and records, both in delta passes, which compare
 * with the bytes an earlier pass recorded, and in plain passes, which have no such bytes.
 * DeltaChannel carries the recorded state of a sender and a receiver from one pass to the next, so
 * a test can chain passes and see what the second one leaves out. A pass is a callable that
 * serializes values through a packer; writer and reader must visit the same values in the same
 * order, because neither the stream nor the state names them. The later tests run floats singly
 * and as one run and demand identical results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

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

    // Runs one writing pass against the bytes the previous pass recorded and returns the stream.
    // The packer is handed a pointer into senderState, so the new state is collected in `next` and
    // takes its place only once the pass is over; replacing it earlier would change what the
    // values are compared with.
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

    // The reading mirror of Send. Values the stream marks as unchanged come from receiverState, so
    // each stream must be received once and in the order sent, or the two states drift apart. The
    // new state is kept even when the pass ends not OK.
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

// An absent state reads as zeros, so zero values count as unchanged and each leaves a single
// marker bit. The state must still receive all the bytes, 39 in total here, because the next pass
// finds its values by position. The empty text takes 4 of them, for its length.
TEST(NetValuePacker, ZerosAgainstAnEmptyStateCostOneBitEachButAreRecorded)
{
    DeltaChannel channel;
    // Starts as the opposite of the expected result, so the check also shows that Send set it.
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
    // One float sent twice: `recorded` sets up the state, then `value` is sent with `maxDelta` as
    // its allowance.
    struct Case
    {
        float recorded;
        float value;
        float maxDelta;
        bool sent;
    };
    // A float travels when its difference from the recorded one exceeds the allowance: 1.05
    // against 1.0 differs by 0.05, within 0.1, and stays. With an allowance of -1 even a
    // difference of 0 is too large, which makes a negative allowance mean "send it regardless".
    // NaN and infinity travel from 1.0 although the allowance is 10.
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
        // A new channel for each case, so the first pass compares with zeros. Its allowance of 0
        // makes sure that the recorded value is exactly the one in the table.
        DeltaChannel channel;
        float first = c.recorded;
        channel.Send([&](NetValuePacker& p) { p.Serialize(first, 0.0f); });
        float value = c.value;
        bool changed = false;
        BitStream stream = channel.Send([&](NetValuePacker& p) { p.Serialize(value, c.maxDelta); }, &changed);
        EXPECT_EQ(changed, c.sent) << c.value << " against " << c.recorded;
        // A sent float costs its marker bit and 32 value bits; a held one costs the marker alone.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.sent ? 33u : 1u);
    }
}

// A held float records the old value again, not the present one. If each pass recorded the present
// value, every step of 0.04 would stay below 0.1, nothing would be sent and the receiver would
// fall behind without limit.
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
        // Lies outside the tolerance below, so the check fails unless a held value is filled in
        // from the receiver's state: 0 in the first pass, which is within 0.1 of 0.04.
        float received = -1.0f;
        ASSERT_TRUE(channel.Receive(stream, [&](NetValuePacker& p) { p.Serialize(received, 0.1f); }));
        // The small extra term absorbs the rounding of repeatedly adding 0.04f.
        EXPECT_LE(std::fabs(received - value), 0.1f + 1e-6f);
    }
    // 0.04, 0.08 held at 0; 0.12 sent; 0.16, 0.20 held at 0.12; 0.24 sent.
    EXPECT_EQ(sent, (std::vector<bool>{false, false, true, false, false, true}));
}

// A bool has no marker: its one bit is the value itself, whether it changed or not. The recorded
// state only decides what HasChanged reports, so false against an empty state is no change, the
// switch to true is one, and true again is none.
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

// Only the low 8 bits of a character are written, and the reader puts them into the low byte of
// its target while leaving the high byte alone. 0x0141 is sent as 0x41 and becomes 0x0141 again
// only because the target already holds 0x0100.
TEST(NetValuePacker, CharactersTravelAsTheirLowByte)
{
    BitStream stream;
    NetValuePacker writer(stream, false);
    uint16_t character = 0x0141;
    writer.SerializeCharacter(character);
    int32_t truth = 5;
    writer.SerializeIntAsBool(truth);
    // Writing normalises the caller's own variable too: 5 becomes 1.
    EXPECT_EQ(truth, 1);
    // 8 bits for the character and 1 for the truth value; a plain pass adds no markers.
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
    // Builds the pass for either direction from one list of values, which keeps the order the same
    // on both sides. The returned lambda holds a reference, so the State must outlive it.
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
    // These differ from the sender's values, so equality afterwards shows that they were really
    // read.
    received.flag = false;
    received.byte = 0;
    received.text.clear();
    // The first round compares with empty states, the second with what the first recorded. In
    // between only the text and one byte of the block change, so the second stream mixes held and
    // sent values. The text also grows from 5 to 7 characters, which puts the block at another
    // offset in the new state than in the old one.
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
    // Both sides must record states of the same length, or the values of a further pass would be
    // looked up at different positions.
    EXPECT_EQ(channel.senderState.size(), channel.receiverState.size());
}

TEST(NetValuePacker, ARunOutReadKeepsRecordedValuesAndEndsNotOk)
{
    DeltaChannel channel;
    int32_t a = 1, b = 2, c = 3;
    // The first full exchange leaves 1, 2 and 3 in both states; these are the values the cut pass
    // falls back on.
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
    // Each changed int takes 1 + 32 = 33 bits. Of the 40 kept, 33 carry the value 10 and 7 are
    // left: the second marker and six bits of 20. That value cannot be completed, so y comes from
    // the state as 2, and z as 3 although its marker is missing altogether.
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
    // There is no state to fall back on here, so an int that cannot be read leaves its variable
    // untouched, unlike in the delta pass above.
    NetValuePacker plain(empty, true);
    int32_t kept = 44;
    std::string text = "kept";
    plain.Serialize(kept);
    plain.Serialize(text);
    EXPECT_FALSE(plain.IsOk());
    EXPECT_EQ(kept, 44);
    EXPECT_EQ(text, "");   // a failed text decodes to the empty string
}

// Neither side reports the loss: 5000 characters go in, 4095 come out and the reader still ends
// OK. IsOk therefore says nothing about a text having been shortened.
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
    // The first byte is 1 so that a reader using the three bytes it has could show up as a number
    // other than 0. The expected 0 means that a value which does not fit is dropped whole.
    const uint8_t shortState[3] = {1, 0, 0};   // too little for the int
    BitStream stream;
    // Two "unchanged" markers, one for the int and one for the text, so both values must come from
    // the recorded state.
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
    // IsOk speaks for the stream alone, which held both markers; a state that is too short does
    // not count as a failed read.
    EXPECT_TRUE(reader.IsOk());
}

// A recorded length that runs past the state (here the largest one) yields an empty string, and
// every value after it reads as zero, however many follow.
TEST(NetValuePacker, ARecordedLengthPastTheStateEndsItsRecordedValues)
{
    uint8_t state[16] = {};
    // The largest length also tests the bounds arithmetic: adding it to the position after the
    // length, 4, would overflow int32_t, whereas comparing it with the 12 bytes that remain does
    // not.
    const int32_t length = INT32_MAX;
    std::memcpy(state, &length, 4);
    state[4] = 7;   // would be the next value's bytes
    BitStream stream;
    // The text needs one bit and each round of the loop below two, 1 + 3 * 2 = 7, so the stream
    // itself does not run out.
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

namespace
{
// Floats are compared by their bits because == would call two equal NaNs different and 0.0f and
// -0.0f the same.
uint32_t BitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// The last byte may be only partly used, so equal bytes do not prove equal lengths; the tests
// compare the bit counts as well.
std::vector<uint8_t> BytesOf(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

std::vector<uint8_t> BytesOf(const dynamic_array<uint8_t>& state)
{
    return std::vector<uint8_t>(state.begin(), state.end());
}

// One pass of a view-like state: a bool before the floats (so that they start off a byte
// boundary), the floats one by one or as one run, and an int after them.
struct FloatRunPass
{
    // The tests fill this struct with brace lists, so the order of the fields matters.
    // `allowances` needs an entry for each value, since Run passes only one count for both. When
    // reading, Run overwrites `values`, `flag` and `tail`.
    std::vector<float> values;
    std::vector<float> allowances;
    bool flag = true;
    int32_t tail = 77;

    void Run(NetValuePacker& packer, bool asRun)
    {
        packer.Serialize(flag);
        if (asRun)
            packer.Serialize(values.data(), allowances.data(), int32_t(values.size()));
        else
            for (size_t i = 0; i < values.size(); ++i)
                packer.Serialize(values[i], allowances[i]);
        packer.Serialize(tail);
    }
};

struct FloatRunCase
{
    const char* name;
    std::vector<float> recorded;   // the floats of the previous pass, after its bool
    int32_t recordedBytes;         // how much of that state the packer sees; -1 all of it
    std::vector<float> values;
    std::vector<float> allowances;
};

// The state a previous pass with `recorded` floats would have left: the bool, the floats, the int.
std::vector<uint8_t> RecordedState(const FloatRunCase& test)
{
    // One byte of value 1, the recorded form of a true flag. With braces instead of parentheses
    // this would be two bytes, and each float after it would be misplaced.
    std::vector<uint8_t> state(1, 1);
    for (float value : test.recorded)
    {
        const uint32_t bits = BitsOf(value);
        state.insert(state.end(), reinterpret_cast<const uint8_t*>(&bits), reinterpret_cast<const uint8_t*>(&bits) + 4);
    }
    const int32_t tail = 77;
    state.insert(state.end(), reinterpret_cast<const uint8_t*>(&tail), reinterpret_cast<const uint8_t*>(&tail) + 4);
    // A cut may fall inside a float: 1 + 4 * 3 + 2 = 15 bytes leave the bool, three whole floats
    // and half of the fourth. 0 stands for a first pass with nothing recorded.
    if (test.recordedBytes >= 0)
        state.resize(size_t(test.recordedBytes));
    return state;
}
}  // namespace

// A run of floats writes and reads exactly what the same floats one by one do: the stream's
// bits, the recorded state, whether anything changed, and on reading the values, the position
// after the run and whether the stream held them all.
TEST(NetValuePacker, AFloatRunPacksTheSameBitsAsItsFloatsOneByOne)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<float> transform = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.7071f, 0.7071f, 1.0f, 1.0f, 1.0f};
    const std::vector<float> allowances = {1e-5f, 1e-5f, 1e-5f, 1e-4f, 1e-4f, 1e-4f, 1e-4f, 1e-5f, 1e-5f, 1e-5f};
    std::vector<float> oneChanged = transform;
    oneChanged[5] = 0.7072f;
    std::vector<float> allChanged;
    for (float value : transform)
        allChanged.push_back(value + 0.5f);
    // The table holds no expected results; a case only has to come out alike on both paths. The
    // allowance of 0.25 is exact in binary, so 0.25 against 0 and 0.75 against 1 lie precisely on
    // the limit with no rounding involved.
    const FloatRunCase cases[] = {
        {"unchanged", transform, -1, transform, allowances},
        {"one changed", transform, -1, oneChanged, allowances},
        {"all changed", transform, -1, allChanged, allowances},
        {"against no state", {}, 0, transform, allowances},
        {"state ending inside the run", transform, 1 + 4 * 3 + 2, allChanged, allowances},
        {"zeros against no state", {}, 0, std::vector<float>(10, 0.0f), allowances},
        // At the allowance a float stays; just past it, it travels.
        {"at and past the allowance", {0.0f, 0.0f, 1.0f, 1.0f}, -1, {0.25f, 0.2500001f, 0.75f, 1.2500001f},
         {0.25f, 0.25f, 0.25f, 0.25f}},
        {"signed zeros", {0.0f, -0.0f, 0.0f}, -1, {-0.0f, 0.0f, -0.0f}, {0.0f, 0.0f, -1.0f}},
        {"negative allowance sends equal values", {5.0f, 5.0f}, -1, {5.0f, 5.0f}, {-1.0f, 0.0f}},
        {"infinities and NaNs", {inf, nan, nan, 1.0f, -inf}, -1, {inf, nan, -nan, nan, inf}, {0.0f, 0.0f, 0.0f, 1e9f, 1e9f}},
        {"NaN allowance", {1.0f}, -1, {1.0f}, {nan}},
        {"denormals and extremes", {0.0f, tiny, std::numeric_limits<float>::max()}, -1,
         {tiny, 0.0f, std::numeric_limits<float>::lowest()}, {0.0f, 1e-5f, 0.0f}},
        {"a long run", std::vector<float>(150, 1.0f), -1, std::vector<float>(150, 2.0f), std::vector<float>(150, 0.0f)},
    };
    for (const FloatRunCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::vector<uint8_t> previous = RecordedState(test);
        BitStream streams[2];
        dynamic_array<uint8_t> written[2];
        bool changed[2] = {};
        // In all the arrays below index 0 is the path of single floats and index 1 the run.
        for (int asRun = 0; asRun < 2; ++asRun)
        {
            FloatRunPass pass{test.values, test.allowances};
            NetValuePacker writer(streams[asRun], &written[asRun], previous.data(), int32_t(previous.size()), false);
            pass.Run(writer, asRun == 1);
            changed[asRun] = writer.HasChanged();
        }
        // Stops here on a mismatch, since the read-back below uses only the first stream for both
        // paths.
        ASSERT_EQ(streams[0].GetNumberOfBitsUsed(), streams[1].GetNumberOfBitsUsed());
        EXPECT_EQ(BytesOf(streams[0]), BytesOf(streams[1]));
        EXPECT_EQ(BytesOf(written[0]), BytesOf(written[1]));
        EXPECT_EQ(changed[0], changed[1]);

        // Read back whole, and cut short after every bit: wherever the stream ends, inside a
        // marker or a value, both paths give up at the same float.
        const std::vector<uint8_t> bytes = BytesOf(streams[0]);
        const uint32_t bits = streams[0].GetNumberOfBitsUsed();
        // Both ends are included: 0 is an empty stream and `bits` the whole one. The long run has
        // 1 + 150 * 33 + 1 = 4952 bits and so is read at 4953 lengths.
        for (uint32_t keep = 0; keep <= bits; ++keep)
        {
            SCOPED_TRACE(keep);
            // Built anew each time so that the copy starts at the first bit.
            BitStream source(bytes.data(), bytes.size());
            BitStream cut;
            cut.Write(source, keep);
            std::vector<uint32_t> readBits[2];
            dynamic_array<uint8_t> read[2];
            bool ok[2] = {};
            uint32_t offset[2] = {};
            int32_t tail[2] = {};
            for (int asRun = 0; asRun < 2; ++asRun)
            {
                // Each path reads its own copy, because reading moves the stream's offset, which
                // is compared afterwards.
                BitStream stream = cut;
                // The starting values differ from those that were written, so a float or tail that
                // one path leaves untouched and the other fills in shows up as a difference.
                FloatRunPass pass{std::vector<float>(test.values.size(), -9.0f), test.allowances, false, -1};
                NetValuePacker reader(stream, &read[asRun], previous.data(), int32_t(previous.size()), true);
                pass.Run(reader, asRun == 1);
                for (float value : pass.values)
                    readBits[asRun].push_back(BitsOf(value));
                ok[asRun] = reader.IsOk();
                offset[asRun] = stream.GetReadOffset();
                tail[asRun] = pass.tail;
            }
            EXPECT_EQ(readBits[0], readBits[1]);
            EXPECT_EQ(BytesOf(read[0]), BytesOf(read[1]));
            EXPECT_EQ(ok[0], ok[1]);
            EXPECT_EQ(offset[0], offset[1]);
            EXPECT_EQ(tail[0], tail[1]);
            // Only the whole stream has to end OK. The reader must then have recorded the same
            // bytes as the writer, or the next delta pass between them would compare with
            // different values.
            if (keep == bits)
            {
                EXPECT_TRUE(ok[1]);
                EXPECT_EQ(BytesOf(read[1]), BytesOf(written[0]));
            }
        }
    }
}

// A plain pass (no recorded state) sends every float of a run whole, as one by one.
TEST(NetValuePacker, APlainFloatRunSendsEveryValue)
{
    // The last value is 0 and lies within the allowance of 1, so it would be held if a plain pass
    // compared with anything.
    std::vector<float> values = {1.5f, -2.0f, 0.0f};
    const std::vector<float> allowances(3, 1.0f);
    BitStream streams[2];
    for (int asRun = 0; asRun < 2; ++asRun)
    {
        FloatRunPass pass{values, allowances};
        NetValuePacker writer(streams[asRun], false);
        pass.Run(writer, asRun == 1);
    }
    // 129 bits: the flag, three floats and the tail, with no markers between them.
    EXPECT_EQ(streams[1].GetNumberOfBitsUsed(), 1u + 3 * 32 + 32);
    EXPECT_EQ(BytesOf(streams[0]), BytesOf(streams[1]));
    FloatRunPass back{std::vector<float>(3, 0.0f), allowances, false, 0};
    NetValuePacker reader(streams[1], true);
    back.Run(reader, true);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(back.values, values);
    EXPECT_EQ(back.tail, 77);
}
