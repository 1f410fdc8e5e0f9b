#pragma once

#include "Tests/Support/NetworkServices/LoopbackService.h"

// Introduces two peers connected to it: a request (70, the target's GUID) from one is
// answered with 69 when the target is not connected, else both get 72 with the other's
// GUID and address and whether they asked.
class LoopbackFacilitator : public LoopbackService
{
public:
    int RequestCount();

protected:
    void HandlePacket(const Packet& packet) override;

private:
    int m_Requests = 0;
};
