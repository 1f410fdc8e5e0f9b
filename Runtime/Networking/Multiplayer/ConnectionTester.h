#pragma once

#include <cstdint>
#include <ctime>

#include "Platform/RakNet/NatTypeDetectionClient.h"
#include "Platform/RakNet/RakNetTypes.h"

class RakPeerInterface;

// Tells a game whether it can be reached from outside: with a peer of its own it connects to
// the tester service, which reports the NAT class of this network (mode 1) or connects back
// to the server's port (any other mode). The manager updates it every frame.
//
// Status: -2 error or failed test; 2 reached from outside, or NAT class 0; 3 the tester's
// verdict; 5, 6, 7, 8 NAT classes 3, 4, 1, 2; -1 no result yet.
class ConnectionTester
{
public:
    static constexpr int kNatClassTest = 1;
    static constexpr int kConnectBackTest = 2;
    static constexpr time_t kTestTimeoutSeconds = 60;

    explicit ConnectionTester(const SystemAddress& testerAddress);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Starts the peer and connects; the test itself starts once connected. False (status -2)
    // when the peer does not start or the connect is refused.
    bool Start(int mode, uint16_t serverPort);
    int32_t Update(int debugLevel);

    int32_t GetStatus() const { return m_Status; }
    void SetStatus(int32_t status) { m_Status = status; }
    bool IsRunning() const { return m_Running > 0; }
    void StopRunning() { m_Running = 0; }
    void ShutdownPeer();
    RakPeerInterface* GetPeer() const { return m_Peer; }
    const SystemAddress& GetTesterAddress() const { return m_TesterAddress; }

private:
    void StartTest(int debugLevel);
    // True when the packet ends the servicing of this frame.
    bool HandlePacket(uint8_t identifier, const uint8_t* data, uint32_t length, int debugLevel);

    int32_t m_Status = -1;
    int32_t m_Running = 0;
    RakPeerInterface* m_Peer = nullptr;
    NatTypeDetectionClient m_NatTypeDetector;
    SystemAddress m_TesterAddress;
    uint16_t m_ServerPort = 0;
    time_t m_StartTime = 0;
};
