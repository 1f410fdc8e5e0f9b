// Arriving remote calls run on a game object's scripts: the method search across scripts, the
// attribute rule, every accepted parameter kind decoded from the payload, and bad payloads.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Runtime/Networking/Multiplayer/ScriptRPCInvocation.h"
#include "Runtime/Networking/Tests/RPCTestScripts.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;

// Writes arguments the way a sending peer's packer does.
class RPCPayload
{
public:
    // The writers return the payload so that calls chain. The chain's order is the order of the
    // values in the stream, and it has to follow the parameters of the script method.
    RPCPayload& Int(int32_t value)
    {
        m_Packer.Serialize(value);
        return *this;
    }
    RPCPayload& Bool(bool value)
    {
        m_Packer.Serialize(value);
        return *this;
    }
    RPCPayload& Float(float value)
    {
        m_Packer.Serialize(value, 0.0f);
        return *this;
    }
    // Strings go through the compressor and not the packer, but into the same stream, so they keep
    // their place among the other values.
    RPCPayload& Text(const char* text)
    {
        StringCompressor::Instance().EncodeString(text, 4096, stream);
        return *this;
    }
    RPCPayload& View(NetworkViewID id)
    {
        m_Packer.Serialize(id);
        return *this;
    }
    RPCPayload& Vector(Vector3f value)
    {
        m_Packer.Serialize(value, 0.0f);
        return *this;
    }
    RPCPayload& Rotation(Quaternionf value)
    {
        m_Packer.Serialize(value, 0.0f);
        return *this;
    }
    // A count, then the elements' bytes as one block.
    template <class T>
    RPCPayload& Block(const std::vector<T>& elements)
    {
        Int(int32_t(elements.size()));
        // Serialize takes a pointer to non-const bytes, so it gets a copy and the caller's vector
        // stays as it was.
        std::vector<T> copy = elements;
        m_Packer.Serialize(reinterpret_cast<uint8_t*>(copy.data()), int32_t(copy.size() * sizeof(T)));
        return *this;
    }
    // Writes raw one bits, either to end a payload in the middle of a value or to pad it, so that
    // a refusal cannot be blamed on missing data.
    RPCPayload& Bits(int count)
    {
        for (int bit = 0; bit < count; ++bit)
            stream.Write1();
        return *this;
    }

    // Must stay declared before m_Packer: members are initialized in declaration order, and the
    // packer is built on this stream.
    BitStream stream;

private:
    NetValuePacker m_Packer{stream, false};
};

// In the expected call texts the scene id is the middle number: SceneView(12) prints as
// view(0,12,1).
NetworkViewID SceneView(uint32_t id)
{
    NetworkViewID view;
    view.SetSceneID(id);
    return view;
}

class ScriptRPCInvocationTest : public testing::Test
{
protected:
    // The runtime and the script assets are set up once for all tests of the suite. The capture is
    // local, so it covers the startup only and ends before a test counts its own messages.
    static void SetUpTestSuite()
    {
        LogCapture quiet;
        RPCFixture::StartRuntimeWithRPCScripts();
    }
    static void TearDownTestSuite()
    {
        RPCFixture::DeleteRPCScriptAssets();
    }
    static ScriptingClassPtr FixtureClass(const char* name) { return FindScriptingClass("NetworkTests.dll", "RPCFixture", name); }
    // With forwarding off, a script's exception ends up in the log, where a test can look for it.
    // The call list is shared by all tests and is emptied so that no earlier call is taken for a
    // new one.
    void SetUp() override
    {
        SetForwardScriptExceptions(false);
        RPCFixture::RPCCalls().clear();
        m_GameObject = CreateGameObjectWithTransform("Target");
    }
    void TearDown() override
    {
        DestroyObjectImmediate(m_GameObject, true);
        // Forwarding is a global switch, so it is turned back on for whatever tests run next in
        // this process.
        SetForwardScriptExceptions(true);
    }

    // Scripts are searched in the order they were added, so the order of these calls is part of
    // what the search tests check. The name must be a class of the RPCFixture namespace in
    // NetworkTests.dll.
    MonoBehaviour* AddScript(const char* className)
    {
        ScriptingObjectPtr wrapper = AddComponentByManagedType(*m_GameObject, ScriptingClassGetReflectionType(FixtureClass(className)));
        return static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }

    void Invoke(const char* name, RPCPayload& payload, RakNetTime timestamp = 0)
    {
        // The context holds only a pointer to the view, so the view must live until
        // InvokeScriptRPC returns. Its scene id 7 is what the message info test expects back.
        const NetworkViewID view = SceneView(7);
        ScriptRPCContext context;
        context.viewID = &view;
        context.timestamp = timestamp;
        context.contextInstanceID = 99;
        InvokeScriptRPC(*m_GameObject, name, payload.stream, context);
    }

    // Hands over the recorded calls and leaves an empty list, so each check in a loop sees only
    // the calls made since the last one.
    static Calls TakeCalls() { return std::exchange(RPCFixture::RPCCalls(), {}); }

    GameObject* m_GameObject = nullptr;
};

TEST_F(ScriptRPCInvocationTest, IntAndMessageInfoArriveWithTheTimestampInSecondsAndTheView)
{
    AddScript("Receiver");
    RPCPayload payload;
    payload.Int(42);
    LogCapture logs;
    // The timestamp is in milliseconds and the script sees seconds: 12345 arrives as 12.345.
    Invoke("TakeIntAndInfo", payload, 12345);
    // No network manager here: the sender is no connected player.
    EXPECT_EQ(TakeCalls(), Calls{"TakeIntAndInfo 42 12.345 -1 view(0,7,1)"});
    EXPECT_EQ(logs.Count(), 0u);
}

TEST_F(ScriptRPCInvocationTest, EveryAcceptedValueKindDecodesInParameterOrder)
{
    AddScript("Receiver");
    RPCPayload payload;
    // The fractions 2.5 and 0.5 are exact in binary, so the printed text can be compared
    // literally.
    payload.Bool(true).Int(-5).Float(2.5f).Text("hello").Int(3).View(SceneView(12)).Vector(Vector3f(1, 2, 3)).Rotation(
        Quaternionf(0, 0, 0.5f, 1));
    Invoke("TakeValues", payload);
    EXPECT_EQ(TakeCalls(), Calls{"TakeValues true -5 2.5 'hello' 3 view(0,12,1) (1,2,3) (0,0,0.5,1)"});
}

TEST_F(ScriptRPCInvocationTest, ArraysOfEveryAcceptedElementKindArriveWhole)
{
    AddScript("Receiver");
    RPCPayload payload;
    payload.Block(std::vector<uint8_t>{1, 0, 7});   // bools: any non-zero byte is true
    payload.Block(std::vector<uint8_t>{200, 9});
    payload.Block(std::vector<int32_t>{-1, 65536});
    payload.Block(std::vector<float>{0.25f});
    // String arrays have no byte block: after the count, each string is encoded on its own.
    payload.Int(2).Text("a").Text("bc");
    payload.Block(std::vector<int32_t>{4, 5});
    payload.Block(std::vector<NetworkViewID>{SceneView(3)});
    payload.Block(std::vector<Vector3f>{Vector3f(1, 0, -1)});
    payload.Block(std::vector<Quaternionf>{Quaternionf(0, 0, 0, 1)});
    Invoke("TakeArrays", payload);
    EXPECT_EQ(TakeCalls(), Calls{"TakeArrays [true false true] [200 9] [-1 65536] [0.25] ['a' 'bc'] [4 5] [view(0,3,1)] "
                                 "[(1,0,-1)] [(0,0,0,1)]"});
}

TEST_F(ScriptRPCInvocationTest, PayloadsThatDoNotFitTheDeclarationRunNothing)
{
    struct Case
    {
        const char* what;
        const char* method;
        std::function<void(RPCPayload&)> write;
    };
    // Most cases carry enough bits for one reason only to remain. Bits(64) is 8 bytes, so a count
    // of 9 is one too many, while -1 and 0x7fffffff are refused for the count itself. TakeDoubles
    // fails even with a count of 0, because its element type is already refused. 31 bits are one
    // short of an int.
    const std::vector<Case> cases = {
        {"fewer than 32 unread bits", "TakeIntAndInfo", [](RPCPayload& p) { p.Bits(31); }},
        {"a byte outside an array", "TakeByte", [](RPCPayload& p) { p.Block(std::vector<uint8_t>{1, 2, 3, 4}); }},
        {"an element type no call carries", "TakeDoubles", [](RPCPayload& p) { p.Int(0); }},
        {"a negative count", "TakeBytes", [](RPCPayload& p) { p.Int(-1).Bits(64); }},
        {"a huge count", "TakeBytes", [](RPCPayload& p) { p.Int(0x7fffffff).Bits(64); }},
        {"more elements than bytes left", "TakeBytes", [](RPCPayload& p) { p.Int(9).Bits(64); }},
        {"more strings than bits left", "TakeStrings", [](RPCPayload& p) { p.Int(3).Text("x"); }},
        {"a string element cut short", "TakeStrings", [](RPCPayload& p) { p.Int(2).Text("x").Int(40 << 16); }},
        {"a count cut short", "TakeBytes", [](RPCPayload& p) { p.Bits(20); }},
    };
    AddScript("Receiver");
    for (const Case& test : cases)
    {
        // Payload and capture are new for each case: reading moves through the stream, and an
        // older message with the same text would satisfy the check below.
        RPCPayload payload;
        test.write(payload);
        LogCapture logs;
        Invoke(test.method, payload);
        EXPECT_EQ(TakeCalls(), Calls{}) << test.what;
        EXPECT_TRUE(logs.Contains("Failed to invoke arriving RPC method because the parameters didn't match the function "
                                  "declaration. '" + std::string(test.method) + "' of 'Receiver'.",
                                  kLogTypeError))
            << test.what;
    }
}

TEST_F(ScriptRPCInvocationTest, AByteArrayMatchesWhereAByteDoesNot)
{
    AddScript("Receiver");
    RPCPayload payload;
    // The same kind of block is refused for TakeByte above; here the parameter is an array, so the
    // count and bytes fit.
    payload.Block(std::vector<uint8_t>{5, 6});
    Invoke("TakeBytes", payload);
    EXPECT_EQ(TakeCalls(), Calls{"TakeBytes [5 6]"});
}

// A lone string that cannot be decoded does not count as a mismatch, unlike a cut string inside an
// array, which stops the whole call in the cases above.
TEST_F(ScriptRPCInvocationTest, AStringThatFailsToDecodeArrivesAsNullAndTheCallRuns)
{
    AddScript("Receiver");
    RPCPayload payload;
    payload.Bits(10);   // shorter than a string's own byte count
    LogCapture logs;
    Invoke("TakeString", payload);
    EXPECT_EQ(TakeCalls(), Calls{"TakeString null"});
    EXPECT_EQ(logs.Count(), 0u);
}

TEST_F(ScriptRPCInvocationTest, OnlyTheFirstScriptWithTheMethodRunsWhenItSucceeds)
{
    AddScript("Bystander");   // lacks the method: skipped without a word
    AddScript("Receiver");
    // Thrower has the method too, but the search ends at Receiver's successful call, so its
    // exception never appears in the log.
    AddScript("Thrower");
    RPCPayload payload;
    payload.Int(8);
    LogCapture logs;
    Invoke("Shared", payload);
    EXPECT_EQ(TakeCalls(), Calls{"Receiver.Shared 8"});
    EXPECT_EQ(logs.Count(), 0u);
}

// The payload holds a single int, yet both scripts receive 8: the failed call does not use up the
// arguments for the next script.
TEST_F(ScriptRPCInvocationTest, AThrowingScriptPassesTheSameArgumentsToTheNextOne)
{
    AddScript("Thrower");
    AddScript("Receiver");
    RPCPayload payload;
    payload.Int(8);
    LogCapture logs;
    Invoke("Shared", payload);
    EXPECT_EQ(TakeCalls(), (Calls{"Thrower.Shared 8", "Receiver.Shared 8"}));
    EXPECT_TRUE(logs.ContainsSubstring("thrower failed"));
}

TEST_F(ScriptRPCInvocationTest, AMethodWithoutTheAttributeStopsTheSearch)
{
    // Receiver could take this call, but Unmarker comes first and has a method of that name.
    // Finding the name without the attribute ends the search, unlike not finding it at all.
    AddScript("Unmarker");
    AddScript("Receiver");
    RPCPayload payload;
    payload.Int(1);
    LogCapture logs;
    Invoke("Shared", payload);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(logs.Contains("RPC call failed because the function 'Shared' in 'Unmarker' does not have the RPC attribute. "
                              "You need to add the RPC attribute in front of the function declaration",
                              kLogTypeError));
}

TEST_F(ScriptRPCInvocationTest, NoScriptWithTheMethodIsReportedWithTheGameObjectsName)
{
    // Bystander alone would be skipped silently; the error comes once no script is left. 'Target'
    // in the text is the name given in SetUp.
    AddScript("Bystander");
    RPCPayload payload;
    LogCapture logs;
    Invoke("Missing", payload);
    EXPECT_TRUE(logs.Contains("RPC call failed because the function 'Missing' does not exist in any script attached to'Target'",
                              kLogTypeError));
}

TEST_F(ScriptRPCInvocationTest, AnEnumeratorResultRunsAsACoroutineOfTheScript)
{
    AddScript("Receiver");
    RPCPayload payload;
    payload.Int(0);
    Invoke("Walk", payload);
    // Nothing advances a frame between Invoke and this check, so the coroutine's first step runs
    // inside Invoke itself.
    EXPECT_EQ(TakeCalls(), (Calls{"Walk 0", "MoveNext 0"}));
}
}  // namespace
