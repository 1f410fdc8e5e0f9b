#pragma once

#include "Platform/RakNet/RakNetTypes.h"

enum PluginReceiveResult
{
    RR_STOP_PROCESSING_AND_DEALLOCATE = 0,   // the plug-in consumed the packet
    RR_CONTINUE_PROCESSING = 1,
};

// A plug-in sees every packet its peer receives, on the thread that receives, before the
// caller does; it may consume the packet or rewrite it in place.
class PluginInterface
{
public:
    virtual ~PluginInterface() = default;
    virtual void OnAttach(RakPeerInterface* peer) { m_Peer = peer; }
    virtual void OnDetach() { m_Peer = nullptr; }
    virtual void Update() {}
    virtual PluginReceiveResult OnReceive(Packet* packet) { return RR_CONTINUE_PROCESSING; }
    RakPeerInterface* GetPeer() const { return m_Peer; }

protected:
    RakPeerInterface* m_Peer = nullptr;
};
