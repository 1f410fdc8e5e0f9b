#include "Runtime/Networking/Tests/NetworkSessionFixture.h"

#include <cstring>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/Networking/Multiplayer/LocalAddress.h"
#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/NetworkServices/LoopbackMasterServer.h"

namespace
{
class MasterServerTest : public NetworkSessionTest
{
protected:
    void SetUp() override
    {
        NetworkSessionTest::SetUp();
        ASSERT_TRUE(master.Start());
        client = NewMasterServerInterface();
        client->SetMasterServerAddress(master.GetAddress());
        SetManagerInContext(kNetworkManager, server);
        SetManagerInContext(kMasterServerInterface, client);
    }
    void TearDown() override
    {
        SetManagerInContext(kMasterServerInterface, nullptr);
        DeleteObject(client);
        NetworkSessionTest::TearDown();
        master.Stop();
    }

    void PumpAll()
    {
        for (NetworkManager* manager : managers)
            manager->Update();
        client->Update();
    }

    bool PumpUntilTrue(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return PumpUntil(done, [this] { PumpAll(); }, timeoutMs);
    }

    void PumpFor(int milliseconds)
    {
        PumpUntil([] { return false; }, [this] { PumpAll(); }, milliseconds);
    }

    // A running server with `players` joined clients, registered and given its row ID.
    void RegisterRunningHost(int connections, int players, const std::string& name)
    {
        StartServer(connections);
        for (int i = 0; i < players; ++i)
            ASSERT_TRUE(Join(AddClient()));
        client->RegisterHost("type", name, "a comment");
        ASSERT_TRUE(PumpUntilTrue([&] { return client->GetRowID() != -1; }));
    }

    static const LoopbackMasterServer::DecodedCell* CellNamed(const LoopbackMasterServer::RowUpdate& update,
                                                              const std::string& name)
    {
        for (const auto& cell : update.cells)
        {
            if (cell.name == name)
                return &cell;
        }
        return nullptr;
    }

    static DataTable::Cell Numeric(double value)
    {
        DataTable::Cell cell;
        cell.SetNumeric(value);
        return cell;
    }
    static DataTable::Cell Text(const std::string& value)
    {
        DataTable::Cell cell;
        cell.SetString(value);
        return cell;
    }
    static DataTable::Cell Binary(const std::string& bytes)
    {
        DataTable::Cell cell;
        cell.SetBinary(bytes.data(), bytes.size());
        return cell;
    }

    ScopedNetworkClock clock;
    LoopbackMasterServer master;
    MasterServerInterface* client = nullptr;
};
}  // namespace

TEST_F(MasterServerTest, RegistrationIsDecodedFieldByFieldAndAnsweredWithARowID)
{
    LogCapture capture;
    server->SetDebugLevel(2);
    RegisterRunningHost(8, 3, "game");
    EXPECT_EQ(ValuesOf("OnMasterServerEvent"), std::vector<int32_t>{3});
    EXPECT_EQ(client->GetRowID(), 1);
    EXPECT_TRUE(capture.Contains("Received identifier 1 from master server", kLogTypeLog));

    const auto updates = master.Updates();
    ASSERT_EQ(updates.size(), 1u);
    const auto& update = updates[0];
    EXPECT_EQ(update.table, "type");
    EXPECT_EQ(update.version[0], 2);
    EXPECT_EQ(update.version[1], 0);
    EXPECT_EQ(update.mode, 1);
    EXPECT_FALSE(update.hasPassword);
    EXPECT_FALSE(update.hasRowID);
    ASSERT_EQ(update.cells.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(update.cells[i].name, LoopbackMasterServer::kCellColumns[i]);
    EXPECT_EQ(CellNamed(update, "NAT")->value.i, 0);
    EXPECT_EQ(CellNamed(update, "Game name")->value.c, "game");
    EXPECT_EQ(CellNamed(update, "Connected players")->value.i, 4);   // 3 clients and the server itself
    EXPECT_EQ(CellNamed(update, "Player limit")->value.i, 9);
    EXPECT_EQ(CellNamed(update, "Password protected")->value.i, 0);
    EXPECT_EQ(CellNamed(update, "Port")->value.i, port);
    EXPECT_EQ(CellNamed(update, "Comment")->value.c, "a comment");
    EXPECT_EQ(CellNamed(update, "IP address")->type, DataTable::BINARY);
    char addresses[kInterfaceAddressSlots][kInterfaceAddressSlotSize];
    const int count = GetInterfaceAddresses(addresses);
    EXPECT_EQ(CellNamed(update, "IP address")->value.binary.size(), size_t(count) * 16);
    EXPECT_TRUE(capture.Contains("Sent host registration to master server, registering a non-NAT assisted game as\n "
                                 "\"game\", 4, 9, not password protected, \"a comment\"",
                                 kLogTypeLog));
}

TEST_F(MasterServerTest, UpdatesAreRateLimitedAndSentOnlyWhenSomethingChanged)
{
    LogCapture capture;
    server->SetDebugLevel(1);
    RegisterRunningHost(8, 0, "game");
    capture.Clear();
    client->RegisterHost("type", "game", "again");   // within 2 s: dropped without a word
    PumpFor(100);
    EXPECT_EQ(master.Updates().size(), 1u);
    EXPECT_EQ(capture.Count(), 0u);

    clock.Advance(11);
    PumpFor(100);
    EXPECT_EQ(master.Updates().size(), 1u);   // nothing changed

    ASSERT_TRUE(Join(AddClient()));
    clock.Advance(11);
    ASSERT_TRUE(PumpUntilTrue([&] { return master.Updates().size() == 2; }));
    const auto update = master.Updates()[1];
    EXPECT_TRUE(update.hasRowID);
    EXPECT_EQ(update.rowID, 1);
    EXPECT_EQ(CellNamed(update, "Connected players")->value.i, 2);
    EXPECT_TRUE(capture.Contains("Sent host update to master server with identifier 1", kLogTypeLog));
}

TEST_F(MasterServerTest, AOneCharacterNameIsRegisteredButNeverUpdated)
{
    RegisterRunningHost(8, 0, "g");
    ASSERT_TRUE(Join(AddClient()));
    clock.Advance(30);
    PumpFor(150);
    EXPECT_EQ(master.Updates().size(), 1u);
}

TEST_F(MasterServerTest, RegistrationIsRefusedWithoutGameTypeOrRunningServer)
{
    LogCapture capture;
    client->RegisterHost("", "game", "");
    EXPECT_TRUE(capture.Contains("Empty game type given during host registration, aborting", kLogTypeError));
    client->RegisterHost("type", "", "");
    EXPECT_TRUE(capture.Contains("Empty game name given during host registration, aborting", kLogTypeError));
    client->RegisterHost("type", "game", "");
    EXPECT_TRUE(capture.Contains("It's not possible to register a host until it is running.", kLogTypeError));
    EXPECT_EQ(ValuesOf("OnMasterServerEvent"), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FALSE(client->IsRegistrationPending());
}

TEST_F(MasterServerTest, WithoutAMasterServerHostNothingIsSent)
{
    StartServer();
    client->SetMasterServerAddress(SystemAddress(0u, 23466));
    LogCapture capture;
    client->RegisterHost("type", "game", "");
    EXPECT_TRUE(capture.Contains("Cannot resolve master server address, you must be connected to the internet before "
                                 "using it or set the address to something accessible to you.",
                                 kLogTypeError));
    EXPECT_FALSE(client->IsRegistrationPending());
    EXPECT_EQ(server->GetPeer()->NumberOfConnections(), 0);
    client->QueryHostList("type");
    EXPECT_FALSE(client->GetQueryPeer()->IsActive());
}

TEST_F(MasterServerTest, HostListsKeepGoodRowsAndToleratesDamagedOnes)
{
    std::string twoSlots(32, '\0');
    std::memcpy(&twoSlots[0], "10.0.0.1", 8);
    std::memcpy(&twoSlots[16], "1234567890123456", 16);   // a full slot without terminator
    master.AddRow("type", {Numeric(1), Text("first"), Numeric(2), Numeric(8), Numeric(1), Binary(twoSlots),
                           Numeric(4000), Text("hi")},
                  "111");
    master.AddRow("type", {Numeric(0), Text("forty"), Numeric(1), Numeric(4), Numeric(0), Binary(std::string(40, 'a')),
                           Numeric(4001), Text("")},
                  "222");
    master.AddRow("type", {Numeric(0), Text("no port"), Numeric(1), Numeric(4), Numeric(0), Binary(twoSlots),
                           Numeric(0), Text("")},
                  "333");
    LogCapture capture;
    client->QueryHostList("type");
    ASSERT_TRUE(PumpUntilTrue([] { return !ValuesOf("OnMasterServerEvent").empty(); }));
    EXPECT_EQ(ValuesOf("OnMasterServerEvent"), std::vector<int32_t>{4});
    const auto& hosts = client->GetHostList();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].gameName, "first");
    EXPECT_EQ(hosts[0].gameType, "type");
    EXPECT_EQ(hosts[0].useNat, 1);
    EXPECT_EQ(hosts[0].connectedPlayers, 2);
    EXPECT_EQ(hosts[0].playerLimit, 8);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_EQ(hosts[0].port, 4000);
    EXPECT_EQ(hosts[0].comment, "hi");
    EXPECT_EQ(hosts[0].guid, "111");
    EXPECT_EQ(hosts[0].ip, (std::vector<std::string>{"10.0.0.1", "1234567890123456"}));
    EXPECT_EQ(hosts[1].gameName, "forty");
    EXPECT_TRUE(hosts[1].ip.empty());
    EXPECT_TRUE(capture.Contains("Malformed data inside IP information packet. Size was 40.000000", kLogTypeError));
    EXPECT_TRUE(capture.Contains("Received malformed data in the host list from the master server\n", kLogTypeError));

    // An unreadable table still ends with the event, and an empty list.
    HeardNetworkMessages().clear();
    master.SetNextQueryReply({ID_DATABASE_QUERY_REPLY, 0xFF});
    client->QueryHostList("type");
    ASSERT_TRUE(PumpUntilTrue([] { return !ValuesOf("OnMasterServerEvent").empty(); }));
    EXPECT_EQ(ValuesOf("OnMasterServerEvent"), std::vector<int32_t>{4});
    EXPECT_TRUE(client->GetHostList().empty());

    // Idle for 20 seconds, the query connection is dropped.
    EXPECT_TRUE(client->GetQueryPeer()->IsActive());
    clock.Advance(21);
    client->Update();
    EXPECT_FALSE(client->GetQueryPeer()->IsActive());
}

TEST_F(MasterServerTest, RedirectMovesQueriesAndTheFacilitator)
{
    LoopbackMasterServer second;
    ASSERT_TRUE(second.Start());
    const SystemAddress facilitator("127.0.0.1", 9);
    master.SetRedirectOnConnect(second.GetAddress(), facilitator);
    LogCapture capture;
    server->SetDebugLevel(1);
    client->QueryHostList("type");
    ASSERT_TRUE(PumpUntilTrue([&] { return second.QueryCount() == 1; }));
    EXPECT_EQ(client->GetMasterServerAddress(), second.GetAddress());
    EXPECT_EQ(server->GetMasterServerAddress(), master.GetAddress());
    EXPECT_EQ(server->GetFacilitatorAddress(), facilitator);
    EXPECT_TRUE(capture.Contains("Redirecting master server host list queries to " + second.GetAddress().ToString(),
                                 kLogTypeLog));
    EXPECT_TRUE(capture.Contains("Changing facilitator location to 127.0.0.1:9", kLogTypeLog));
    second.Stop();
}

TEST_F(MasterServerTest, NoticesAreLoggedAsPlainText)
{
    master.SetNoticeOnConnect("hello %s %n");
    LogCapture capture;
    client->QueryHostList("type");
    ASSERT_TRUE(PumpUntilTrue([&] { return capture.ContainsSubstring("Message from master server"); }));
    EXPECT_TRUE(capture.Contains("Message from master server: hello %s %n", kLogTypeLog));

    // A length beyond the message is cut to what is there.
    Packet packet;
    uint8_t bytes[] = {202, 0x7F, 0xFF, 0xFF, 0xFF, 'h', 'i'};
    packet.data = bytes;
    packet.length = sizeof(bytes);
    packet.systemAddress = master.GetAddress();
    client->HandleMasterServerPacket(packet);
    EXPECT_TRUE(capture.Contains("Message from master server: hi", kLogTypeLog));
}
