#pragma once

#include <cstdint>

// The engine's message identifiers beside the peer library's own (below 127), those of the
// master server and those of the connection tester.
enum NetworkMessageType : uint8_t
{
    TESTER_NAT_TYPE = 108,
    NET_STATE_DELTA = 127,
    NET_STATE_FULL = 128,
    NET_CLIENT_SETUP = 129,
    NET_DROP_BUFFERED_RPCS = 130,
    NET_JOIN_REQUEST = 131,
    NET_PROXY_JOIN_REQUEST = 132,
    NET_PROXY_STATE = 133,
    NET_PROXY_FORWARD = 134,
    NET_PROXY_FORWARDED = 135,
    NET_PROXY_SERVER_SETUP = 136,
    MASTER_ROW_ID = 200,
    MASTER_REDIRECT = 201,
    MASTER_NOTICE = 202,
    TESTER_REQUEST = 253,
    TESTER_VERDICT = 254,
};

constexpr int32_t kNetworkProtocolVersion = 1;

// Values the multiplayer notifications carry besides the peer's identifiers.
enum NetworkConnectionErrorCode : int32_t
{
    kConnectionErrorNone = 0,
    kConnectionErrorProxyFailed = -2,        // also: a query peer that would not start
    kConnectionErrorConnectRefused = -3,
    kConnectionErrorInternalDirectConnectFailed = -5,
};

enum MasterServerEventCode : int32_t
{
    kMasterServerRegistrationFailedGameType = 0,
    kMasterServerRegistrationFailedGameName = 1,
    kMasterServerRegistrationFailedNoServer = 2,
    kMasterServerRegistrationSucceeded = 3,
    kMasterServerHostListReceived = 4,
};

// OnServerInitialized after the relay's reply.
constexpr int32_t kServerInitializedThroughProxy = -2;
constexpr int32_t kServerProxyInitializationFailed = -1;
