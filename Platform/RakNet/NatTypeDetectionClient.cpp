/*
 * Sends a one-byte request to a detection server and reports only whether the peer took it; the
 * answer arrives later.
 */
#include "Platform/RakNet/NatTypeDetectionClient.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"

bool NatTypeDetectionClient::DetectNATType(const SystemAddress& server)
{
    const char request = char(ID_NAT_TYPE_DETECTION_REQUEST);
    return m_Peer != nullptr && m_Peer->Send(&request, 1, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false);
}
