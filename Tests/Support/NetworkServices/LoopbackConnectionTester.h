#pragma once

#include <cstdint>

#include "Tests/Support/NetworkServices/LoopbackService.h"

// Answers a NAT-class request (107) with 108 and the configured class, and a test request
// (253, a port) with its verdict (254), by connecting back to the requested port of the
// asker's address, or with an identifier the client does not expect.
class LoopbackConnectionTester : public LoopbackService
{
public:
    enum class Answer
    {
        kVerdict,
        kConnectBack,
        kUnexpected,
        kNothing,
    };

    void SetNatClass(uint8_t natClass);
    void SetAnswer(Answer answer);
    int32_t LastRequestedPort();

protected:
    void HandlePacket(const Packet& packet) override;

private:
    uint8_t m_NatClass = 0;
    Answer m_Answer = Answer::kVerdict;
    int32_t m_LastRequestedPort = -1;
};
