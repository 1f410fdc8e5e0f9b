// The legacy network types' internal calls as scripts reach them: player queries for unknown
// players and the relay proxy, view-ID values, the view lookup, and the bit-stream calls on a
// packer and without one.

#include <string>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
// Looks up an internal call by its full managed signature and casts it to the given function type.
// The cast is unchecked, so Function must match the registered native parameters and return type;
// several tests assert that the result is not null before calling it.
template <class Function>
Function* Call(const char* signature)
{
    return reinterpret_cast<Function*>(const_cast<void*>(xelcor_resolve_internal_call(signature)));
}

// Treats the embedding API's string pointer and the class library's string as the same object, so
// only the pointer type changes before the conversion.
std::string Utf8(XelcorString* text)
{
    return System::String::ToUtf8(reinterpret_cast<System::String*>(text));
}

// The calls under test take no manager argument, so each test runs with a fresh NetworkManager
// installed in the context.
class NetworkBindingTest : public BindingTest
{
protected:
    void SetUp() override
    {
        manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kNetworkManager, manager);
    }
    void TearDown() override
    {
        // Taken out of the context before deletion, so no lookup can reach the freed manager.
        SetManagerInContext(kNetworkManager, nullptr);
        DeleteObject(manager);
        BindingTest::TearDown();
    }
    // Builds the managed stream that scripts see around a native packer. It stores only the
    // address, so the packer must outlive the stream's use; null gives a stream without a packer.
    static OrvexEngine::BitStream* StreamOver(NetValuePacker* packer)
    {
        auto* stream = reinterpret_cast<OrvexEngine::BitStream*>(xelcor::NewObject(OrvexEngine::BitStream::Class()));
        stream->nativePacker = reinterpret_cast<intptr_t>(packer);
        return stream;
    }
    NetworkManager* manager = nullptr;
};

// Player 5 was never connected and no server runs. The address is then an empty string and both
// ports are 0, but the GUID is the text "0" rather than an empty string.
TEST_F(NetworkBindingTest, UnknownPlayersAndAnIdlePeerAnswerEmpty)
{
    auto* address = Call<XelcorString*(int32_t)>("OrvexEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)");
    auto* port = Call<int32_t(int32_t)>("OrvexEngine.NetworkPlayer::Internal_GetPort(System.Int32)");
    auto* guid = Call<XelcorString*(int32_t)>("OrvexEngine.NetworkPlayer::Internal_GetGUID(System.Int32)");
    auto* localPort = Call<int32_t()>("OrvexEngine.NetworkPlayer::Internal_GetLocalPort()");
    ASSERT_NE(address, nullptr);
    ASSERT_NE(port, nullptr);
    ASSERT_NE(guid, nullptr);
    ASSERT_NE(localPort, nullptr);
    EXPECT_EQ(Utf8(address(5)), "");
    EXPECT_EQ(port(5), 0);
    EXPECT_EQ(Utf8(guid(5)), "0");
    EXPECT_EQ(localPort(), 0);
}

TEST_F(NetworkBindingTest, PlayerMinusTwoOnAServerUsingTheProxyIsTheProxy)
{
    // The proxy answer is tested on a running server, so a failed start ends the test here.
    ASSERT_EQ(manager->InitializeServer(2, 0, false), 0);
    manager->SetProxyAddress(SystemAddress("127.0.0.1", 10746));
    manager->SetUseProxy(true);
    auto* address = Call<XelcorString*(int32_t)>("OrvexEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)");
    auto* port = Call<int32_t(int32_t)>("OrvexEngine.NetworkPlayer::Internal_GetPort(System.Int32)");
    EXPECT_EQ(Utf8(address(-2)), "127.0.0.1");
    // The expected port is read from the manager instead of repeating the number given to
    // SetProxyAddress.
    EXPECT_EQ(port(-2), int32_t(manager->GetRelayPort()));
    manager->SetUseProxy(false);
    // With the proxy off, -2 is just another unknown player and gets the empty address again.
    EXPECT_EQ(Utf8(address(-2)), "");
    // Shuts the server down before TearDown deletes the manager.
    manager->Disconnect(0, true);
}

TEST_F(NetworkBindingTest, ViewIDValuesAndTheLookup)
{
    // Starts with nines so that the comparison with the zeroed ID can succeed only if the getter
    // really writes its out parameter.
    OrvexEngine::NetworkViewID unassigned{9, 9, 9};
    OrvexEngine::NetworkViewID zeroed{0, 0, 0};
    Call<void(OrvexEngine::NetworkViewID*)>("OrvexEngine.NetworkViewID::INTERNAL_get_unassigned(OrvexEngine.NetworkViewID&)")(&unassigned);
    auto* compare = Call<bool(OrvexEngine::NetworkViewID*, OrvexEngine::NetworkViewID*)>(
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare(OrvexEngine.NetworkViewID&,OrvexEngine.NetworkViewID&)");
    EXPECT_TRUE(compare(&unassigned, &zeroed));
    // The text shows how the fields are read: 2 is the level prefix, 7 the ID, and the nonzero
    // last field selects the scene form. With 0 there, the next ID prints as allocated and without
    // a prefix.
    OrvexEngine::NetworkViewID scene{2, 7, 1};
    auto* text = Call<XelcorString*(OrvexEngine::NetworkViewID*)>(
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString(OrvexEngine.NetworkViewID&)");
    EXPECT_EQ(Utf8(text(&scene)), "SceneID: 7 Level Prefix: 2");
    OrvexEngine::NetworkViewID allocated{0, 7, 0};
    EXPECT_EQ(Utf8(text(&allocated)), "AllocatedID: 7");

    // Must exist before the lookup, which reports its failure through the log as well as by
    // returning null.
    LogCapture logs;
    auto* find = Call<XelcorObject*(OrvexEngine::NetworkViewID*)>("OrvexEngine.NetworkView::INTERNAL_CALL_Find(OrvexEngine.NetworkViewID&)");
    EXPECT_EQ(find(&scene), nullptr);
    EXPECT_TRUE(logs.Contains("View ID SceneID: 7 Level Prefix: 2 not found during lookup. Strange behaviour may occur", kLogTypeError));
    EXPECT_EQ(Call<XelcorObject*()>("OrvexEngine.NetworkMessageInfo::NullNetworkView()")(), nullptr);
}

TEST_F(NetworkBindingTest, BitStreamCallsWithoutAPackerRaiseBeforeTouchingTheValue)
{
    OrvexEngine::BitStream* stream = StreamOver(nullptr);
    auto* serializei = Call<void(XelcorObject*, int32_t*)>("OrvexEngine.BitStream::Serializei(System.Int32&)");
    auto* isReading = Call<bool(XelcorObject*)>("OrvexEngine.BitStream::get_isReading()");
    int32_t value = 41;
    // The packer check comes before any access to the value, so 41 survives the failed call.
    const RaisedException raised = RaisedBy([&] { serializei(reinterpret_cast<XelcorObject*>(stream), &value); });
    EXPECT_EQ(raised.className, "NullReferenceException");
    EXPECT_EQ(raised.message, "CHECK_PTR");
    EXPECT_EQ(value, 41);
    EXPECT_EQ(RaisedBy([&] { isReading(reinterpret_cast<XelcorObject*>(stream)); }).message, "CHECK_PTR");
}

// Writes a bool and a string through one packer, then reads the resulting bytes through a second
// one. The stream calls are the same in both directions; the packer's flag decides which way the
// values move.
TEST_F(NetworkBindingTest, ABoolAndAStringTravelThroughThePacker)
{
    ::BitStream bits;
    NetValuePacker writer(bits, false);
    OrvexEngine::BitStream* writing = StreamOver(&writer);
    auto* serializeb = Call<void(XelcorObject*, int32_t*)>("OrvexEngine.BitStream::Serializeb(System.Int32&)");
    auto* serialize = Call<void(XelcorObject*, XelcorString**)>("OrvexEngine.BitStream::Serialize(System.String&)");
    int32_t flag = 5;
    serializeb(reinterpret_cast<XelcorObject*>(writing), &flag);
    // Bools cross this call as 32-bit integers and any nonzero value becomes 1, so the caller's 5
    // is normalized even when writing.
    EXPECT_EQ(flag, 1);
    auto* sent = reinterpret_cast<XelcorString*>(Text("hello"));
    XelcorString* original = sent;
    serialize(reinterpret_cast<XelcorObject*>(writing), &sent);
    EXPECT_EQ(sent, original);   // writing leaves the reference alone

    ::BitStream received(bits.GetData(), bits.GetNumberOfBytesUsed());
    NetValuePacker reader(received, true);
    OrvexEngine::BitStream* reading = StreamOver(&reader);
    EXPECT_TRUE(Call<bool(XelcorObject*)>("OrvexEngine.BitStream::get_isReading()")(reinterpret_cast<XelcorObject*>(reading)));
    int32_t readFlag = 0;
    // Reads must follow the order of the writes, the bool first and then the string.
    serializeb(reinterpret_cast<XelcorObject*>(reading), &readFlag);
    EXPECT_EQ(readFlag, 1);
    XelcorString* text = nullptr;
    // Reading replaces the null reference with a new string holding the received text.
    serialize(reinterpret_cast<XelcorObject*>(reading), &text);
    EXPECT_EQ(Utf8(text), "hello");
}
}  // namespace
