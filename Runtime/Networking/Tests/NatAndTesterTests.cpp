#include "Runtime/Networking/Tests/NetworkSessionFixture.h"

#include "Runtime/Networking/Multiplayer/ConnectionTester.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/NetworkServices/LoopbackConnectionTester.h"
#include "Tests/Support/NetworkServices/LoopbackFacilitator.h"
#include "Tests/Support/NetworkServices/LoopbackProxy.h"

namespace
{
class NatSessionTest : public NetworkSessionTest
{
protected:
    void SetUp() override
    {
        NetworkSessionTest::SetUp();
        ASSERT_TRUE(facilitator.Start());
    }
    void TearDown() override
    {
        NetworkSessionTest::TearDown();
        facilitator.Stop();
    }

    NetworkManager* AddNatClient(int debugLevel = 1)
    {
        NetworkManager* client = AddClient();
        client->SetDebugLevel(debugLevel);
        client->SetFacilitatorAddress(facilitator.GetAddress());
        return client;
    }

    void StartNatServer()
    {
        server->SetFacilitatorAddress(facilitator.GetAddress());
        server->SetIncomingPassword("pw");
        ASSERT_EQ(server->InitializeServer(4, 0, true), 0);
        port = server->GetListenPort();
        ASSERT_TRUE(PumpManagersUntil([&] { return server->GetPeer()->IsConnected(facilitator.GetAddress()); }, managers));
    }

    RakNetGUID ServerGuid() const { return server->GetPeer()->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS); }

    LoopbackFacilitator facilitator;
};
}  // namespace

TEST_F(NatSessionTest, PunchThroughThenConnectsWithThePassword)
{
    LogCapture capture;
    server->SetDebugLevel(1);
    StartNatServer();
    NetworkManager* client = AddNatClient();
    ASSERT_EQ(client->ConnectThroughNAT(ServerGuid(), {}, "pw"), 0);
    ASSERT_TRUE(PumpManagersUntil([&] { return client->IsClient(); }, managers));
    EXPECT_TRUE(capture.Contains("Successfully performed NAT punchthrough to 127.0.0.1:" + std::to_string(port) + "\n",
                                 kLogTypeLog));
    EXPECT_TRUE(capture.ContainsSubstring("Successfully accepted NAT punchthrough connection from 127.0.0.1:"));
    EXPECT_TRUE(capture.Contains("Doing NAT punch through to " + ServerGuid().ToString() + " using " +
                                     facilitator.GetAddress().ToString() + "\n",
                                 kLogTypeLog));
    EXPECT_EQ(server->GetPlayerCount(), 1);
    EXPECT_EQ(facilitator.RequestCount(), 1);
    EXPECT_FALSE(capture.ContainsSubstring("\"pw\""));
}

TEST_F(NatSessionTest, ATargetUnknownToTheFacilitatorFails)
{
    LogCapture capture;
    NetworkManager* client = AddNatClient();
    RakNetGUID nobody;
    nobody.g = 12345;
    ASSERT_EQ(client->ConnectThroughNAT(nobody, {}, ""), 0);
    ASSERT_TRUE(PumpManagersUntil([] { return !ValuesOf("OnFailedToConnect").empty(); }, managers));
    EXPECT_EQ(ValuesOf("OnFailedToConnect"), std::vector<int32_t>{69});
    EXPECT_TRUE(capture.Contains("NAT target 12345 not connected to NAT facilitator " + facilitator.GetAddress().ToString() +
                                     "\n",
                                 kLogTypeError));
}

TEST_F(NatSessionTest, AnInternalConnectThatNobodyAnswersTimesOutAfterSixSeconds)
{
    ScopedNetworkClock clock;
    LogCapture capture;
    NetworkManager* client = AddNatClient();
    RakPeerInterface* stranger = AddRawPeer();
    RakPeerInterface* silent = AddRawPeer();
    const SystemAddress target("127.0.0.1", silent->GetInternalID().port);
    silent->Shutdown(0);
    ASSERT_EQ(client->ConnectThroughNAT(ServerGuid(), {target}, ""), 0);
    EXPECT_TRUE(client->IsNatConnectPending());

    // A pong from anyone but the target does not end the wait.
    client->GetPeer()->Ping("127.0.0.1", stranger->GetInternalID().port, false);
    ASSERT_TRUE(PumpManagersUntil([&] { return capture.ContainsSubstring("Received pong from"); }, managers));
    EXPECT_TRUE(capture.ContainsSubstring("Ignoring pong from 127.0.0.1:" + std::to_string(stranger->GetInternalID().port)));
    EXPECT_TRUE(client->IsNatConnectPending());

    clock.Advance(5);
    client->Update();
    EXPECT_TRUE(client->IsNatConnectPending());
    clock.Advance(1);
    client->Update();
    EXPECT_FALSE(client->IsNatConnectPending());
    EXPECT_TRUE(capture.Contains("Unable to connect internally to NAT target(s), no response.", kLogTypeError));
    EXPECT_EQ(ValuesOf("OnFailedToConnect"), std::vector<int32_t>{-5});
}

TEST_F(NatSessionTest, APongFromTheTargetConnectsDirectly)
{
    StartServer();
    server->SetIncomingPassword("");
    NetworkManager* client = AddNatClient();
    ASSERT_EQ(client->ConnectThroughNAT(ServerGuid(), {SystemAddress("127.0.0.1", port)}, ""), 0);
    ASSERT_TRUE(PumpManagersUntil([&] { return client->IsClient(); }, managers));
    EXPECT_FALSE(client->IsNatConnectPending());
    EXPECT_EQ(facilitator.RequestCount(), 0);
}

namespace
{
class ConnectionTesterTest : public NetworkSessionTest
{
protected:
    void SetUp() override
    {
        NetworkSessionTest::SetUp();
        ASSERT_TRUE(tester.Start());
    }
    void TearDown() override
    {
        NetworkSessionTest::TearDown();
        tester.Stop();
    }

    NetworkManager* AddTesting(NetworkManager* manager)
    {
        manager->SetConnectionTesterAddress(tester.GetAddress());
        manager->SetDebugLevel(1);
        return manager;
    }

    bool WaitForVerdict(NetworkManager* manager)
    {
        return PumpManagersUntil([&] {
            return manager->GetTesterStatus() != -1 && !manager->GetConnectionTester()->IsRunning();
        }, managers);
    }

    LoopbackConnectionTester tester;
};
}  // namespace

TEST_F(ConnectionTesterTest, NatClassesMapToStatuses)
{
    struct Case
    {
        uint8_t natClass;
        int32_t status;
    };
    const Case cases[] = {{0, 2}, {1, 7}, {2, 8}, {3, 5}, {4, 6}, {5, -2}};
    for (const Case& c : cases)
    {
        LogCapture capture;
        tester.SetNatClass(c.natClass);
        NetworkManager* manager = AddTesting(AddClient());
        EXPECT_EQ(manager->TestConnection(true), -1);
        ASSERT_TRUE(WaitForVerdict(manager)) << int(c.natClass);
        EXPECT_EQ(manager->GetTesterStatus(), c.status) << int(c.natClass);
        EXPECT_TRUE(capture.Contains("Starting NAT connection test.", kLogTypeLog));
        EXPECT_EQ(capture.Contains("Connection Tester returned invalid NAT type.", kLogTypeError), c.status == -2);
        EXPECT_FALSE(manager->GetConnectionTester()->GetPeer()->IsActive());
    }
}

TEST_F(ConnectionTesterTest, VerdictAndConnectBack)
{
    AddTesting(server);
    StartServer();
    tester.SetAnswer(LoopbackConnectionTester::Answer::kVerdict);
    LogCapture capture;
    server->TestConnection(false);
    ASSERT_TRUE(WaitForVerdict(server));
    EXPECT_EQ(server->GetTesterStatus(), 3);
    EXPECT_EQ(tester.LastRequestedPort(), port);
    EXPECT_TRUE(capture.Contains("Connection Tester requesting test on external IP and port " + std::to_string(port),
                                 kLogTypeLog));

    NetworkManager* second = AddTesting(AddClient());
    ASSERT_EQ(second->InitializeServer(4, 0, false), 0);
    tester.SetAnswer(LoopbackConnectionTester::Answer::kConnectBack);
    second->TestConnection(false);
    ASSERT_TRUE(WaitForVerdict(second));
    EXPECT_EQ(second->GetTesterStatus(), 2);
    EXPECT_EQ(second->GetPlayerCount(), 0);
}

TEST_F(ConnectionTesterTest, ATestWithoutAnswerTimesOutAndKeepsItsStatus)
{
    ScopedNetworkClock clock;
    LogCapture capture;
    tester.SetAnswer(LoopbackConnectionTester::Answer::kNothing);
    NetworkManager* manager = AddTesting(AddClient());
    manager->TestConnection(true);
    PumpManagersFor(100, managers);
    EXPECT_EQ(manager->GetTesterStatus(), -1);
    clock.Advance(61);
    manager->Update();
    EXPECT_EQ(manager->GetTesterStatus(), -2);
    EXPECT_EQ(manager->GetConnectionTester()->GetStatus(), -1);
    EXPECT_TRUE(capture.Contains("Timeout during connection test", kLogTypeLog));
}

TEST_F(ConnectionTesterTest, AnUnexpectedIdentifierNeitherEndsTheTestNorStopsThePeer)
{
    LogCapture capture;
    tester.SetAnswer(LoopbackConnectionTester::Answer::kUnexpected);
    NetworkManager* manager = AddTesting(AddClient());
    manager->TestConnection(true);
    ASSERT_TRUE(PumpManagersUntil([&] { return capture.ContainsSubstring("Received invalid message type"); }, managers));
    EXPECT_TRUE(capture.Contains("Received invalid message type 150 from connection tester at " +
                                     tester.GetAddress().ToString(),
                                 kLogTypeLog));
    EXPECT_TRUE(manager->GetConnectionTester()->IsRunning());
    EXPECT_TRUE(manager->GetConnectionTester()->GetPeer()->IsActive());
    EXPECT_EQ(manager->GetTesterStatus(), -1);
}

TEST_F(NetworkSessionTest, AClientJoinsThroughTheLoopbackRelay)
{
    LoopbackProxy proxy;
    proxy.SetRelayPort(40123);
    ASSERT_TRUE(proxy.Start());
    server->SetUseProxy(true);
    server->SetProxyAddress(proxy.GetAddress());
    StartServer();
    ASSERT_TRUE(PumpManagersUntil([] { return !ValuesOf("OnServerInitialized").empty(); }, managers));
    EXPECT_EQ(ValuesOf("OnServerInitialized"), std::vector<int32_t>{-2});
    EXPECT_EQ(server->GetRelayPort(), 40123);

    NetworkManager* client = AddClient();
    client->SetUseProxy(true);
    client->SetProxyAddress(proxy.GetAddress());
    client->SetProxyPassword("");
    ASSERT_EQ(client->Connect("127.0.0.1", port, "secret"), 0);
    ASSERT_TRUE(PumpManagersUntil([&] { return client->IsClient(); }, managers));
    EXPECT_EQ(client->GetServerAddress(), proxy.GetAddress());
    ASSERT_EQ(server->GetPlayerCount(), 1);
    EXPECT_TRUE(server->GetPlayers()[0].proxied);
    EXPECT_EQ(server->GetPlayers()[0].address.port, client->GetListenPort());
    const auto requests = proxy.JoinRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].server, SystemAddress("127.0.0.1", port));
    EXPECT_EQ(requests[0].password, "secret");
    EXPECT_EQ(requests[0].trailer, 1);

    // Leaving through the relay reaches the server as the proxied client's disconnection.
    client->Disconnect(0, true);
    ASSERT_TRUE(PumpManagersUntil([&] { return server->GetPlayerCount() == 0; }, managers));
    EXPECT_EQ(ValuesOf("OnPlayerDisconnected"), std::vector<int32_t>{1});
    proxy.Stop();
}

TEST(LoopbackProxy, JoinRequestPasswordLengthIsBoundedByTheBytesLeft)
{
    BitStream request;
    request.Write(uint8_t(132));
    request.Write(int32_t(1));
    request.Write(SystemAddress("127.0.0.1", 4000));
    request.Write1();
    request.Write(uint64_t(1) << 40);   // far more than follows
    request.Write("ab", 2);
    LoopbackProxy::JoinRequest parsed;
    EXPECT_FALSE(ReadProxyJoinRequest(request.GetData(), request.GetNumberOfBytesUsed(), parsed));
}
