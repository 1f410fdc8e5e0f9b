#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tests/Support/NetworkServices/LoopbackService.h"

// Relays between proxied clients and the servers connected to it. A client's join request
// (132) becomes a forwarded join (135, the client's address, 131, the relay's version and the
// client's version) to the server it names; a server's forward (134, an address, a message)
// goes to that client unwrapped; a client's state (133), calls (11) and its leaving (19, 20)
// reach its server inside 135. A server's set-up (136) is answered with the relay port.
class LoopbackProxy : public LoopbackService
{
public:
    static constexpr int32_t kRelayVersion = 2;

    struct JoinRequest
    {
        int32_t version = 0;
        SystemAddress server;
        bool hasPassword = false;
        std::string password;
        bool usesNAT = false;
        int32_t trailer = 0;
    };

    void SetRelayPort(uint16_t port);
    std::vector<JoinRequest> JoinRequests();

protected:
    void HandlePacket(const Packet& packet) override;

private:
    void ForwardToServer(const SystemAddress& client, const uint8_t* message, size_t length);

    uint16_t m_RelayPort = 40000;
    std::map<uint64_t, SystemAddress> m_ServerOfClient;   // by the client's address and port
    std::vector<JoinRequest> m_JoinRequests;
};

// Reads a join request (132); the password's length is bounded by the bytes left.
bool ReadProxyJoinRequest(const uint8_t* data, size_t length, LoopbackProxy::JoinRequest& request);
