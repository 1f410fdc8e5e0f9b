#pragma once

#include "Platform/RakNet/PluginInterface.h"

// Asks a connected detection server for this network's NAT class: uint8 107. The server's
// answer, 108 and the class byte, reaches the caller as it is.
class NatTypeDetectionClient : public PluginInterface
{
public:
    bool DetectNATType(const SystemAddress& server);
};
