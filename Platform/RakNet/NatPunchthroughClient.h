#pragma once

#include "Platform/RakNet/PluginInterface.h"

// Opens a path to a peer through a facilitator both are connected to. The request goes to the
// facilitator as uint8 70 and the target's uint64 GUID. The facilitator answers 69 (target
// unknown) or 71 (target lost) with the GUID, which reach the caller as they are, or tells
// both sides of each other with 72 (uint64 GUID, the other's address, bit: this side asked).
// A 72 becomes 74 from the other side's address, byte 1 non-zero on the side that asked; a
// 72 that cannot be read becomes 73 with its bit set on the asking side.
class NatPunchthroughClient : public PluginInterface
{
public:
    bool OpenNAT(const RakNetGUID& destination, const SystemAddress& facilitator);
    PluginReceiveResult OnReceive(Packet* packet) override;
};
