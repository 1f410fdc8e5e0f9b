// A script-observed view owned by a client, with its copy on the server: every value kind the
// script stream carries, written by the owner's script and read by the server's, on loopback.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/RakNet/GetTime.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "artifacts/generated/common/runtime/Tests/LoopbackNetworkSession.h"
#include "artifacts/generated/common/runtime/Tests/NetworkScriptFixtures.h"

namespace
{
using NetworkScriptFixture::StreamedValues;

class ScriptStreamSessionTest : public LoopbackNetworkTest
{
protected:
    // Adding the script made a run-time script asset.
    static void TearDownTestSuite()
    {
        if (MonoScript* script = FindScriptByClass(NetworkScriptFixture::StreamedValuesClass()))
            DeleteObject(script);
    }
    void SetUp() override
    {
        LoopbackNetworkTest::SetUp();
        StartServer();
        NetworkManager* owner = JoinedClient();
        ASSERT_NE(owner, nullptr);
        ASSERT_FALSE(owner->GetViewIDAllocator().GetOwnBatches().empty());
        ::NetworkViewID id;
        // The first ID of batch 0 would be all zero, the unassigned ID.
        id.SetAllocatedID(uint32_t(owner->GetViewIDAllocator().GetOwnBatches()[0] * owner->GetViewIDAllocator().GetBatchSize() + 1));
        for (NetworkManager* peer : managers)
        {
            SetManagerInContext(kNetworkManager, peer);
            GameObject& gameObject = MakeGameObject("Networked", {"NetworkView"});
            auto* view = ComponentOf<NetworkView>(gameObject);
            view->SetViewID(id);
            ScriptingObjectPtr wrapper =
                AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(NetworkScriptFixture::StreamedValuesClass()));
            view->SetObserved(static_cast<Component*>(GetNativePointerFromManagedObject(wrapper)));
            views.push_back(view);
            scripts.push_back(reinterpret_cast<StreamedValues*>(wrapper));
        }
        SetManagerInContext(kNetworkManager, nullptr);
    }

    StreamedValues& Owner() { return *scripts[1]; }
    StreamedValues& Reader() { return *scripts[0]; }

    // The owner's state to the server, and its arrival.
    bool SendAndReceive()
    {
        const int32_t before = Reader().passes;
        views[1]->SendState(SystemAddress("127.0.0.1", port), false);
        return PumpUntil([&] { return Reader().passes > before; });
    }

    void FillOwner()
    {
        StreamedValues& owner = Owner();
        owner.flag = true;
        owner.letter = u'Z';
        owner.small = -1234;
        owner.number = 123456789;
        owner.ratio = 2.5f;
        owner.rotation = {0.0f, 0.6f, 0.0f, 0.8f};
        owner.position = {1.5f, -2.0f, 3.25f};
        owner.player = {managers[1]->GetPlayerID()};
        owner.viewID = OrvexEngine::NetworkViewID{3, 77, 1};
        owner.text = System::String::FromUtf8("over the wire");
    }

    std::vector<NetworkView*> views;
    std::vector<StreamedValues*> scripts;
};

TEST_F(ScriptStreamSessionTest, TheReaderGetsEveryValueTheOwnerWroteInOrder)
{
    FillOwner();
    ASSERT_TRUE(SendAndReceive());
    const StreamedValues& owner = Owner();
    const StreamedValues& reader = Reader();
    EXPECT_TRUE(reader.flag);
    EXPECT_EQ(reader.letter, u'Z');
    EXPECT_EQ(reader.small, -1234);
    EXPECT_EQ(reader.number, 123456789);
    EXPECT_EQ(reader.ratio, 2.5f);
    EXPECT_EQ(reader.rotation.y, 0.6f);
    EXPECT_EQ(reader.rotation.w, 0.8f);
    EXPECT_EQ(reader.position.x, 1.5f);
    EXPECT_EQ(reader.position.y, -2.0f);
    EXPECT_EQ(reader.position.z, 3.25f);
    EXPECT_EQ(reader.player.index, owner.player.index);
    EXPECT_EQ(reader.viewID.a, 3u);
    EXPECT_EQ(reader.viewID.b, 77u);
    EXPECT_EQ(reader.viewID.c, 1);
    ASSERT_NE(reader.text, nullptr);
    EXPECT_EQ(System::String::ToUtf8(reader.text), "over the wire");

    EXPECT_TRUE(reader.sawReading);
    EXPECT_FALSE(reader.sawWriting);
    EXPECT_FALSE(owner.sawReading);
    EXPECT_TRUE(owner.sawWriting);
}

TEST_F(ScriptStreamSessionTest, TheMessageNamesTheOwnerTheViewAndASecondsTimestamp)
{
    FillOwner();
    ASSERT_TRUE(SendAndReceive());
    OrvexEngine::NetworkMessageInfo info = Reader().lastInfo;
    EXPECT_EQ(info.get_sender().index, managers[1]->GetPlayerID());
    const double nowInSeconds = double(RakNet::GetTime()) / 1000.0;
    EXPECT_LE(std::fabs(info.get_timeStamp() - nowInSeconds), 30.0) << info.get_timeStamp();

    SetManagerInContext(kNetworkManager, server);
    OrvexEngine::NetworkView* view = info.get_networkView();
    SetManagerInContext(kNetworkManager, nullptr);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(view), GetOrCreateManagedWrapper(views[0]));
}

TEST_F(ScriptStreamSessionTest, AFloatWithinItsDeltaReadsBackThePreviousValue)
{
    FillOwner();
    ASSERT_TRUE(SendAndReceive());
    // The reader's copy is moved away; only the int really changes on the owner.
    Reader().ratio = 99.0f;
    Owner().ratio = 2.5f + 1e-6f;
    Owner().number = 5;
    ASSERT_TRUE(SendAndReceive());
    EXPECT_EQ(Reader().number, 5);
    EXPECT_EQ(Reader().ratio, 2.5f);
}
}  // namespace
