#pragma once

#include <cstdint>
#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

// A call the server keeps for players that join later, replayed in arrival order.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;   // unassigned for calls that name no view
    int32_t sender = -1;    // player ID, -1 when the sender was no connected player
    int32_t group = 0;
    BitStream payload;      // the whole received payload, in whole bytes
};
