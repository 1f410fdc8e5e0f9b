/*
 * Runs a reachability test against the tester service and condenses the outcome into a status
 * number. Start opens the peer and begins to connect; Update then reads the waiting packets, and
 * the accepted connection triggers StartTest, whose answer arrives as a later packet. HandlePacket
 * stores the status and shuts the peer down when a packet ends the test. m_Running holds the mode
 * of the started test, and Update reads packets only while it is above 0, so the mode must be
 * positive.
 */
#include "Runtime/Networking/Multiplayer/ConnectionTester.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"

namespace
{
constexpr unsigned kShutdownBlockMs = 200;

// The tester's NAT classes 0 to 4 as statuses.
int32_t StatusOfNatClass(uint8_t natClass)
{
    // Indexed by the class: 1 gives 7 and 3 gives 5. A class of 5 or more lies outside the table
    // and gives -2.
    static const int32_t kStatuses[] = {2, 7, 8, 5, 6};
    return natClass < 5 ? kStatuses[natClass] : -2;
}
}  // namespace

ConnectionTester::ConnectionTester(const SystemAddress& testerAddress)
    : m_Peer(RakNetworkFactory::GetRakPeerInterface()), m_TesterAddress(testerAddress)
{
}

ConnectionTester::~ConnectionTester()
{
    // The peer knows the detector, a member of this object, as a plugin, so it is detached before
    // the peer is destroyed.
    m_Peer->DetachPlugin(&m_NatTypeDetector);
    RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
}

bool ConnectionTester::Start(int mode, uint16_t serverPort)
{
    m_ServerPort = serverPort;
    m_StartTime = GetNetworkCalendarTime();
    // Port 0 lets the system choose a free local port. One connection is enough, as the tester is
    // the only remote system.
    SocketDescriptor socket(0, nullptr);
    if (!m_Peer->Startup(1, 30, &socket, 1) ||
        !m_Peer->Connect(m_TesterAddress.ToString(false).c_str(), m_TesterAddress.port, nullptr, 0))
    {
        m_Status = -2;
        return false;
    }
    // Reached only when the connection attempt is under way; a refused start leaves m_Running as
    // it was.
    m_Peer->AttachPlugin(&m_NatTypeDetector);
    m_Running = mode;
    return true;
}

void ConnectionTester::ShutdownPeer()
{
    m_Peer->Shutdown(kShutdownBlockMs);
}

// Called from HandlePacket once the tester is connected. Mode 1 leaves the exchange to the
// detector plugin; any other mode sends the tester the server port.
void ConnectionTester::StartTest(int debugLevel)
{
    if (m_Running == kNatClassTest)
    {
        NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0, "Starting NAT connection test.");
        m_NatTypeDetector.DetectNATType(m_TesterAddress);
        return;
    }
    BitStream request;
    WriteTesterRequest(request, m_ServerPort);
    m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE, 0, m_TesterAddress, false);
    NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0, "Connection Tester requesting test on external IP and port %d",
               int(m_ServerPort));
}

// Cases that leave the switch with break set their status first and then have the peer shut down
// below. Cases that return false keep it open for more packets, and so does an unknown identifier.
bool ConnectionTester::HandlePacket(uint8_t identifier, const uint8_t* data, uint32_t length, int debugLevel)
{
    const std::string tester = m_TesterAddress.ToString();
    switch (identifier)
    {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            StartTest(debugLevel);
            return false;
        case ID_ALREADY_CONNECTED:
            NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0,
                       "Already connected to connection tester, attempting to trigger new test.");
            StartTest(debugLevel);
            return false;
        case ID_CONNECTION_ATTEMPT_FAILED:
            NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0, "Failed to connect to connection tester at %s",
                       tester.c_str());
            m_Status = -2;
            break;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            NetworkLog(NetworkLogLevel::kError, debugLevel, 0,
                       "The connection tester is not accepting new connections, test finished.");
            m_Status = -2;
            break;
        case ID_DISCONNECTION_NOTIFICATION:
            NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0, "Disconnected from connection tester.");
            m_Status = -2;
            break;
        case ID_CONNECTION_LOST:
            NetworkLog(NetworkLogLevel::kError, debugLevel, 0, "Lost connection to connection tester.");
            m_Status = -2;
            break;
        case ID_CONNECTION_BANNED:
            NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0, "The connection tester has banned this connection.");
            m_Status = -2;
            break;
        case TESTER_NAT_TYPE:
        {
            // The class follows the identifier byte. A message too short to hold it is read as
            // 0xFF, which maps to -2.
            const uint8_t natClass = length >= 2 ? data[1] : 0xFF;
            m_Status = StatusOfNatClass(natClass);
            if (m_Status == -2)
                NetworkLog(NetworkLogLevel::kError, debugLevel, 0, "Connection Tester returned invalid NAT type.");
            m_Running = 0;
            break;
        }
        case TESTER_VERDICT:
            m_Status = 3;
            m_Running = 0;
            break;
        default:
            NetworkLog(NetworkLogLevel::kInfo, debugLevel, 0, "Received invalid message type %d from connection tester at %s",
                       int(identifier), tester.c_str());
            return false;
    }
    ShutdownPeer();
    return true;
}

int32_t ConnectionTester::Update(int debugLevel)
{
    // Whole seconds and a strict comparison: after 60 seconds the test still goes on, after 61 it
    // times out.
    if (m_Running > 0 && GetNetworkCalendarTime() - m_StartTime > kTestTimeoutSeconds)
    {
        NetworkLog(NetworkLogLevel::kAlwaysLog, debugLevel, 0, "Timeout during connection test");
        m_Running = 0;
        return -2;
    }
    // The peer is no longer active after ShutdownPeer, so a closed peer is not read again.
    while (m_Running > 0 && m_Peer->IsActive())
    {
        Packet* packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        // The data pointer belongs to the packet, so handling must be finished before the packet
        // is given back.
        const bool ended = HandlePacket(GetPacketIdentifier(packet->data, packet->length), packet->data,
                                        packet->length, debugLevel);
        m_Peer->DeallocatePacket(packet);
        if (ended)
            break;
    }
    return m_Status;
}
