#pragma once

#include <cstdint>
#include <string>

#include "Platform/RakNet/RakNetTypes.h"

// One remote system the server knows; a client holds one for its server.
struct ConnectedPlayer
{
    int32_t playerID = -1;
    int32_t slot = 0;
    SystemAddress address;   // for a proxied client: its own address behind the relay
    int32_t groupMask = -1;
    int32_t reserved = -1;
    bool disconnecting = false;
    bool proxied = false;
    std::string guid;
};
