// The scripts' legacy network types over the engine's calls: what each stream overload hands the
// native side (through recording registrations), streams bound to a real packer, streams bound to
// nothing, players and view IDs against live managers, and message and view lookups.

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Platform/LegacyNetworkInternalCalls.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Networking/Multiplayer/LocalAddress.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/LoopbackNetworkSession.h"

namespace RecordedStreamCalls
{
// The same call slots the stream's members use: resetting them makes the next call resolve again.
ORVEX_BIT_STREAM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ScriptPlayer = OrvexEngine::NetworkPlayer;
using ScriptViewID = OrvexEngine::NetworkViewID;

// Allocates the managed stream and sets its packer pointer directly, without calling a
// constructor. The stream does not own the packer, which must outlive every use of the stream; a
// null packer makes a stream bound to nothing.
OrvexEngine::BitStream* NewStream(NetValuePacker* packer)
{
    auto* stream = reinterpret_cast<OrvexEngine::BitStream*>(xelcor::NewObject(OrvexEngine::BitStream::Class()));
    stream->nativePacker = reinterpret_cast<intptr_t>(packer);
    return stream;
}

// Forgets the function cached for each stream call, so the next use looks up whatever is
// registered at that time. Needed after every change of registration, in both directions.
void ResetStreamCallSlots()
{
#define ORVEX_RESET_STREAM_SLOT(Name, ReturnType, Parameters, MethodName, ParameterSignature) \
    RecordedStreamCalls::Name::s_Slot.store(nullptr);
    // The list macro applies the reset to each call it names, so a call added to the list is reset
    // too.
    ORVEX_BIT_STREAM_INTERNAL_CALLS(ORVEX_RESET_STREAM_SLOT)
#undef ORVEX_RESET_STREAM_SLOT
}

// ---- Recording forms -------------------------------------------------------------------------

struct StreamCallRecord
{
    std::vector<int32_t> boolsPassed;
    // Kept as bit patterns in call order, so that comparing them is exact and shows which overload
    // passed which delta.
    std::vector<uint32_t> deltaBits;
    // Meant for comparing addresses; the integer it points to may be gone once the call has
    // returned.
    const int32_t* intAddress = nullptr;
    int32_t intPassed = 0;
};
// Global because the recording functions are plain functions registered by address and have no
// test object to write to. SetUp empties it for each test.
StreamCallRecord gStreamCallRecord;

// Notes what the stream passed in, then writes back a value that is neither 0 nor 1, to show how
// the stream turns an integer into a bool.
void RecordSerializeb(XelcorObject*, int32_t* value)
{
    gStreamCallRecord.boolsPassed.push_back(*value);
    *value = 2;   // a native read of a non-canonical true
}
void RecordSerializei(XelcorObject*, int32_t* value)
{
    // Notes the address as well as the value, so a test can tell whether the stream passed the
    // caller's own field or a copy. The 9 written afterwards has to find its way back to the
    // caller.
    gStreamCallRecord.intAddress = value;
    gStreamCallRecord.intPassed = *value;
    *value = 9;
}
// The value pointer is ignored and the value left alone; this form and the two below record just
// the delta.
void RecordSerializef(XelcorObject*, float*, float maxDelta) { gStreamCallRecord.deltaBits.push_back(std::bit_cast<uint32_t>(maxDelta)); }
void RecordSerializeq(XelcorObject*, OrvexEngine::Quaternion*, float maxDelta)
{
    gStreamCallRecord.deltaBits.push_back(std::bit_cast<uint32_t>(maxDelta));
}
void RecordSerializev(XelcorObject*, OrvexEngine::Vector3*, float maxDelta)
{
    gStreamCallRecord.deltaBits.push_back(std::bit_cast<uint32_t>(maxDelta));
}

// Replaces five of the stream's native calls with recording functions for the length of a test, so
// no packer is needed. The engine's functions are saved first and registered again afterwards.
class RecordedStreamTest : public BindingTest
{
protected:
    // The order matters: SetUp picks each recording function by index, and TearDown pairs each
    // name with the saved function at the same index.
    static constexpr const char* kRecorded[] = {
        "OrvexEngine.BitStream::Serializeb", "OrvexEngine.BitStream::Serializei", "OrvexEngine.BitStream::Serializef",
        "OrvexEngine.BitStream::INTERNAL_CALL_Serializeq", "OrvexEngine.BitStream::INTERNAL_CALL_Serializev"};

    void SetUp() override
    {
        // All five are resolved before the first is replaced, so m_Engine holds the engine's own
        // functions.
        for (const char* name : kRecorded)
            m_Engine.push_back(xelcor::ResolveInternalCall(name));
        xelcor::AddInternalCall(kRecorded[0], reinterpret_cast<const void*>(&RecordSerializeb));
        xelcor::AddInternalCall(kRecorded[1], reinterpret_cast<const void*>(&RecordSerializei));
        xelcor::AddInternalCall(kRecorded[2], reinterpret_cast<const void*>(&RecordSerializef));
        xelcor::AddInternalCall(kRecorded[3], reinterpret_cast<const void*>(&RecordSerializeq));
        xelcor::AddInternalCall(kRecorded[4], reinterpret_cast<const void*>(&RecordSerializev));
        // Reset after the registrations; a slot filled by an earlier test would otherwise bypass
        // the recording functions.
        ResetStreamCallSlots();
        gStreamCallRecord = {};
    }
    void TearDown() override
    {
        // Goes by the number of functions saved, so nothing is registered that SetUp did not get
        // to save.
        for (size_t i = 0; i < m_Engine.size(); ++i)
            xelcor::AddInternalCall(kRecorded[i], m_Engine[i]);
        // Without this, later tests would still call the recording functions through the cached
        // slots.
        ResetStreamCallSlots();
        BindingTest::TearDown();
    }

    // Never dereferenced by the recording forms.
    OrvexEngine::BitStream* stream = NewStream(reinterpret_cast<NetValuePacker*>(intptr_t(16)));
    std::vector<const void*> m_Engine;
};

TEST_F(RecordedStreamTest, ABoolTravelsAsOneAndAnyNonZeroReadIsTrue)
{
    bool value = true;
    stream->Serialize(value);
    // Goes in as false and is recorded as 0, yet comes back true, because the 2 left by the native
    // side is not zero.
    bool cleared = false;
    stream->Serialize(cleared);
    EXPECT_EQ(gStreamCallRecord.boolsPassed, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(value);
    EXPECT_TRUE(cleared);   // the native side left 2
}

TEST_F(RecordedStreamTest, FormsWithoutADeltaPassTheDefaultBitForBit)
{
    float ratio = 0;
    OrvexEngine::Quaternion rotation{};
    OrvexEngine::Vector3 position{};
    stream->Serialize(ratio);
    stream->Serialize(rotation);
    stream->Serialize(position);
    stream->Serialize(ratio, 0.5f);
    stream->Serialize(rotation, 0.25f);
    stream->Serialize(position, 2.0f);
    // The first three entries come from the calls without a delta and must all be the same
    // pattern; the last three are the explicit deltas, in call order. Comparing bits also catches
    // a default that is off by the last digit, which a tolerant comparison would miss.
    EXPECT_EQ(gStreamCallRecord.deltaBits, (std::vector<uint32_t>{0x3727C5ACu, 0x3727C5ACu, 0x3727C5ACu, std::bit_cast<uint32_t>(0.5f),
                                                         std::bit_cast<uint32_t>(0.25f), std::bit_cast<uint32_t>(2.0f)}));
}

TEST_F(RecordedStreamTest, APlayerGoesThroughTheIntCallOnACopyStoredBack)
{
    // Index 4 goes out through the integer call and 9 comes back. The recorded address differs
    // from that of the field, so the stream worked on a local copy and stored it back afterwards.
    ScriptPlayer player{4};
    stream->Serialize(player);
    EXPECT_EQ(gStreamCallRecord.intPassed, 4);
    EXPECT_NE(gStreamCallRecord.intAddress, &player.index);
    EXPECT_EQ(player.index, 9);
}

// ---- Streams over a real packer ----------------------------------------------------------------

class PackedStreamTest : public BindingTest
{
protected:

    // One plain pass writing, then the bytes as a received packet.
    template <class Pass>
    static std::vector<uint8_t> WritePlain(Pass pass)
    {
        // Runs the pass over a packer in writing mode and returns the bytes. They are copied out
        // because the bit stream and its buffer end with this function.
        BitStream out;
        NetValuePacker packer(out, false);
        pass(*NewStream(&packer));
        return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    }
    template <class Pass>
    static bool ReadPlain(const std::vector<uint8_t>& bytes, Pass pass)
    {
        // Runs a pass over the bytes in reading mode. Serialize returns nothing, so a failed read
        // is noticed through the packer's IsOk afterwards.
        BitStream in(bytes.data(), bytes.size());
        NetValuePacker packer(in, true);
        pass(*NewStream(&packer));
        return packer.IsOk();
    }
};

TEST_F(PackedStreamTest, WritingAStringKeepsTheReferenceAndReadingReplacesIt)
{
    System::String* sent = System::String::FromUtf8("hello");
    // A second reference to the same string, so the test can see whether writing replaced it.
    System::String* written = sent;
    const std::vector<uint8_t> bytes = WritePlain([&](OrvexEngine::BitStream& s) { s.Serialize(written); });
    EXPECT_EQ(written, sent);

    // Starts out as the sent string. Ending with another reference but the same text proves that
    // the read made a new string.
    System::String* received = sent;
    ASSERT_TRUE(ReadPlain(bytes, [&](OrvexEngine::BitStream& s) { s.Serialize(received); }));
    EXPECT_NE(received, sent);
    EXPECT_EQ(System::String::ToUtf8(received), "hello");
}

TEST_F(PackedStreamTest, ACharArrivesAsItsLowByteWithTheHighByteKept)
{
    // Just the low byte travels: 0x0141 is sent as 0x41. The receiver starts at 0x7F00 and keeps
    // its high byte, which gives 0x7F41.
    char16_t sent = u'\u0141';   // low byte 0x41
    const std::vector<uint8_t> bytes = WritePlain([&](OrvexEngine::BitStream& s) { s.Serialize(sent); });
    char16_t received = u'\u7F00';
    ASSERT_TRUE(ReadPlain(bytes, [&](OrvexEngine::BitStream& s) { s.Serialize(received); }));
    EXPECT_EQ(uint16_t(received), 0x7F41u);
}

TEST_F(PackedStreamTest, CutShortValuesReadAsAFailedReadAndNeverPastThePacket)
{
    System::String* longText = System::String::FromUtf8(std::string(600, 'q'));
    ScriptViewID id{2, 123456, 0};
    struct Case
    {
        const char* name;
        std::function<void(OrvexEngine::BitStream&)> pass;
    };
    // Each lambda serves for writing and for reading, as the packer's mode decides which way
    // Serialize goes. The variables are captured by reference, so a read may change them; each
    // case writes its own bytes before it reads.
    const Case cases[] = {
        {"string", [&](OrvexEngine::BitStream& s) { s.Serialize(longText); }},
        {"view ID", [&](OrvexEngine::BitStream& s) { s.Serialize(id); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = WritePlain(c.pass);
        // With a single byte, halving would leave an empty packet and not a value cut short.
        ASSERT_GT(bytes.size(), 1u) << c.name;
        bytes.resize(bytes.size() / 2);
        // Exactly the bytes left: the sanitizer catches a read beyond them.
        std::vector<uint8_t> exact(bytes);
        EXPECT_FALSE(ReadPlain(exact, c.pass)) << c.name;
    }
}

TEST_F(PackedStreamTest, AnUnchangedFloatWithinItsDeltaCostsOneBitInDeltaMode)
{
    dynamic_array<uint8_t> state(kMemTempAlloc);
    float value = 7.0f;
    {
        // The first pass has no previous state to compare with and fills the state the second pass
        // is measured against. The block ends the packer before that state is copied.
        BitStream first;
        NetValuePacker packer(first, &state, nullptr, 0, false);
        NewStream(&packer)->Serialize(value);
    }
    // Copied into its own buffer, so the old state and the one being written are apart.
    const std::vector<uint8_t> previous(state.begin(), state.end());
    dynamic_array<uint8_t> next(kMemTempAlloc);
    BitStream second;
    // Floats near 7 are about 4.8e-7 apart, so adding 1e-6 moves the value by two steps. It really
    // differs from 7, and it is the delta that makes it count as unchanged.
    float nudged = 7.0f + 1e-6f;
    NetValuePacker packer(second, &next, previous.data(), int32_t(previous.size()), false);
    NewStream(&packer)->Serialize(nudged);
    // The single bit says that the value is unchanged, and the float itself is not sent.
    EXPECT_EQ(second.GetNumberOfBitsUsed(), 1u);
    EXPECT_FALSE(packer.HasChanged());
}

TEST_F(PackedStreamTest, AStreamBoundToNothingRaisesBeforeTouchingTheValue)
{
    OrvexEngine::BitStream* unbound = NewStream(nullptr);
    bool flag = true;
    char16_t letter = u'a';
    int16_t small = 3;
    int32_t number = 4;
    float ratio = 5;
    OrvexEngine::Quaternion rotation{1, 2, 3, 4};
    OrvexEngine::Vector3 position{1, 2, 3};
    ScriptPlayer player{6};
    ScriptViewID id{1, 2, 0};
    System::String* text = System::String::FromUtf8("kept");
    // Remembers the reference itself, so the last check shows that the string was not replaced,
    // even by one with equal text.
    System::String* const original = text;
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The calls capture the variables by reference and share them between overloads, so one look
    // at each variable after the loop covers every call that could have written to it.
    const Case cases[] = {
        {"bool", [&] { unbound->Serialize(flag); }},
        {"char", [&] { unbound->Serialize(letter); }},
        {"int16", [&] { unbound->Serialize(small); }},
        {"int32", [&] { unbound->Serialize(number); }},
        {"float", [&] { unbound->Serialize(ratio); }},
        {"float with delta", [&] { unbound->Serialize(ratio, 1.0f); }},
        {"quaternion", [&] { unbound->Serialize(rotation); }},
        {"quaternion with delta", [&] { unbound->Serialize(rotation, 1.0f); }},
        {"vector", [&] { unbound->Serialize(position); }},
        {"vector with delta", [&] { unbound->Serialize(position, 1.0f); }},
        {"player", [&] { unbound->Serialize(player); }},
        {"view ID", [&] { unbound->Serialize(id); }},
        {"isReading", [&] { (void)unbound->get_isReading(); }},
        {"isWriting", [&] { (void)unbound->get_isWriting(); }},
        {"string", [&] { unbound->Serialize(text); }},
    };
    for (const Case& c : cases)
    {
        // The message is checked along with the class, so a null reference raised for some other
        // reason does not pass.
        const RaisedException raised = RaisedBy(c.call);
        EXPECT_EQ(raised.className, "NullReferenceException") << c.name;
        EXPECT_EQ(raised.message, "CHECK_PTR") << c.name;
    }
    EXPECT_TRUE(flag);
    EXPECT_EQ(letter, u'a');
    EXPECT_EQ(small, 3);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(ratio, 5.0f);
    EXPECT_EQ(rotation.w, 4.0f);
    EXPECT_EQ(position.z, 3.0f);
    EXPECT_EQ(player.index, 6);
    EXPECT_EQ(id.b, 2u);
    EXPECT_EQ(text, original);
}

// ---- Players, view IDs, messages and lookups ---------------------------------------------------

class LegacyNetworkValuesTest : public LoopbackNetworkTest
{
};

TEST_F(LegacyNetworkValuesTest, ThisPeersOwnPlayerAnswersWithTheLocalAddressAndPort)
{
    // The server has to be running before a client can join it.
    StartServer();
    NetworkManager* client = JoinedClient();
    ASSERT_NE(client, nullptr);
    With(client, [&] {
        // Asked about its own player, the client gives its listen port and local address. The
        // server, as player 0, is answered with the address and port the client connected to.
        ScriptPlayer self{client->GetPlayerID()};
        EXPECT_EQ(self.get_port(), client->GetListenPort());
        EXPECT_EQ(System::String::ToUtf8(self.get_ipAddress()), GetLocalIP());
        // Checks merely that the player has an identifier, as its value differs from run to run.
        EXPECT_NE(System::String::ToUtf8(self.get_guid()), "0");
        ScriptPlayer serverPlayer{0};
        EXPECT_EQ(serverPlayer.get_port(), int32_t(port));
        EXPECT_EQ(System::String::ToUtf8(serverPlayer.get_ipAddress()), "127.0.0.1");
    });
}

TEST_F(LegacyNetworkValuesTest, PlayerValueRules)
{
    const ScriptPlayer unassigned = ScriptPlayer::get_unassigned();
    EXPECT_EQ(unassigned.index, -1);
    EXPECT_EQ(System::String::ToUtf8(ScriptPlayer(unassigned).ToString()), "-1");

    ScriptPlayer three{3};
    // The boxed integer holds the same number as the player, so the class is what makes them
    // unequal.
    EXPECT_FALSE(three.Equals(reinterpret_cast<System::Object*>(xelcor::Box<int32_t>(3))));
    EXPECT_FALSE(three.Equals(nullptr));
    EXPECT_TRUE(three.Equals(reinterpret_cast<System::Object*>(xelcor::Box(ScriptPlayer{3}))));
    EXPECT_FALSE(three.Equals(reinterpret_cast<System::Object*>(xelcor::Box(ScriptPlayer{4}))));
    EXPECT_TRUE(ScriptPlayer::op_Equality(three, ScriptPlayer{3}));
    EXPECT_TRUE(ScriptPlayer::op_Inequality(three, unassigned));
    EXPECT_EQ(three.GetHashCode(), 3);

    LogCapture logs;
    // Starts at 7, so the 0 expected below shows that the constructor wrote the index and did not
    // leave it alone.
    ScriptPlayer made{7};
    made._ctor(System::String::FromUtf8("10.0.0.1"), 25000);
    EXPECT_EQ(made.index, 0);
    EXPECT_TRUE(logs.ContainsSubstring("NetworkPlayer cannot be made from an address and a port"));
}

TEST_F(LegacyNetworkValuesTest, ViewIDValueRules)
{
    // The values 1, 2 and 4 occupy separate bits, so a hash of 7 shows that all three fields went
    // into it.
    EXPECT_EQ((ScriptViewID{1, 2, 4}).GetHashCode(), 7);
    // The third field picks the form of the text: 1 gives a scene ID with its level prefix, 0
    // gives an allocated ID. In the second form the prefix 2 is not shown.
    EXPECT_EQ(System::String::ToUtf8((ScriptViewID{2, 7, 1}).ToString()), "SceneID: 7 Level Prefix: 2");
    EXPECT_EQ(System::String::ToUtf8((ScriptViewID{2, 7, 0}).ToString()), "AllocatedID: 7");
    EXPECT_TRUE(ScriptViewID::op_Equality(ScriptViewID::get_unassigned(), ScriptViewID{0, 0, 0}));
    // The two differ in the third field alone, so a scene ID and an allocated ID with the same
    // number are different IDs.
    EXPECT_TRUE(ScriptViewID::op_Inequality(ScriptViewID{0, 1, 0}, ScriptViewID{0, 1, 1}));

    ScriptViewID id{1, 2, 1};
    EXPECT_TRUE(id.Equals(reinterpret_cast<System::Object*>(xelcor::Box(ScriptViewID{1, 2, 1}))));
    EXPECT_FALSE(id.Equals(reinterpret_cast<System::Object*>(xelcor::Box(ScriptPlayer{2}))));
    EXPECT_FALSE(id.Equals(nullptr));
}

TEST_F(LegacyNetworkValuesTest, OwnershipOfAnAllocatedIDComesFromTheManagers)
{
    StartServer();
    NetworkManager* client = JoinedClient();
    ASSERT_NE(client, nullptr);
    // The first batch is read by index below, so the client must have been given one by now.
    ASSERT_FALSE(client->GetViewIDAllocator().GetOwnBatches().empty());
    ::NetworkViewID allocated;
    // Batch number times batch size is the first ID of a batch, and one more stays inside it. With
    // batch 3 and 50 IDs to a batch, for instance, this gives 151.
    allocated.SetAllocatedID(uint32_t(client->GetViewIDAllocator().GetOwnBatches()[0] * client->GetViewIDAllocator().GetBatchSize() + 1));
    ScriptViewID id{};
    // Copies the bytes across, which relies on the engine's and the script's view ID having the
    // same layout. A field changed in one has to be changed in the other.
    std::memcpy(&id, &allocated, sizeof id);
    With(client, [&] {
        EXPECT_TRUE(id.get_isMine());
        EXPECT_EQ(id.get_owner().index, client->GetPlayerID());
    });
    // The same ID is asked again under the server's manager: it is no longer "mine", but its owner
    // is still the client.
    With(server, [&] {
        EXPECT_FALSE(id.get_isMine());
        EXPECT_EQ(id.get_owner().index, client->GetPlayerID());
    });
}

TEST_F(LegacyNetworkValuesTest, MessagesAndLookupsWithoutAViewGiveNull)
{
    StartServer();
    LogCapture logs;
    With(server, [&] {
        // The value-initialized view ID is all zeros, which is the unassigned ID.
        OrvexEngine::NetworkMessageInfo info{1.5, {0}, ScriptViewID{}};
        EXPECT_EQ(info.get_networkView(), nullptr);
        EXPECT_TRUE(logs.ContainsSubstring("its view ID is unassigned"));
        // Checked before the Find below, because the log keeps growing and that call does write
        // this message. An unassigned ID must stop before any lookup.
        EXPECT_FALSE(logs.ContainsSubstring("not found during lookup"));

        // A well-formed allocated ID that no view has: here the lookup does run, gives null and
        // names the ID in its message.
        EXPECT_EQ(OrvexEngine::NetworkView::Find(ScriptViewID{0, 4242, 0}), nullptr);
        EXPECT_TRUE(logs.ContainsSubstring("View ID AllocatedID: 4242 not found during lookup. Strange behaviour may occur"));
    });
}

TEST_F(LegacyNetworkValuesTest, TheCoreClassCacheFindsTheNetworkTypes)
{
    // Set up before the cache is filled, so that it catches what filling logs.
    LogCapture logs;
    FillCoreScriptingClasses();
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    EXPECT_NE(classes.bitStream, nullptr);
    EXPECT_NE(classes.networkPlayer, nullptr);
    EXPECT_NE(classes.networkViewID, nullptr);
    EXPECT_NE(classes.networkMessageInfo, nullptr);
    for (const char* name : {"BitStream", "ScriptPlayer", "ScriptViewID", "NetworkMessageInfo"})
        EXPECT_FALSE(logs.ContainsSubstring(std::string("]OrvexEngine.") + name)) << name;
}
}  // namespace
