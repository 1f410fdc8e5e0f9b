#include "Tests/Support/NetworkServices/LoopbackConnectionTester.h"

#include "Platform/RakNet/MessageIdentifiers.h"

namespace
{
constexpr uint8_t kNatTypeAnswer = 108;
constexpr uint8_t kTestRequest = 253;
constexpr uint8_t kVerdict = 254;
constexpr uint8_t kUnexpectedIdentifier = 150;
}  // namespace

void LoopbackConnectionTester::SetNatClass(uint8_t natClass)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_NatClass = natClass;
}

void LoopbackConnectionTester::SetAnswer(Answer answer)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_Answer = answer;
}

int32_t LoopbackConnectionTester::LastRequestedPort()
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_LastRequestedPort;
}

void LoopbackConnectionTester::HandlePacket(const Packet& packet)
{
    if (packet.length < 1)
        return;
    if (m_Answer == Answer::kUnexpected &&
        (packet.data[0] == ID_NAT_TYPE_DETECTION_REQUEST || packet.data[0] == kTestRequest))
    {
        SendBytes({kUnexpectedIdentifier}, packet.systemAddress);
        return;
    }
    if (m_Answer == Answer::kNothing)
        return;
    if (packet.data[0] == ID_NAT_TYPE_DETECTION_REQUEST)
    {
        SendBytes({kNatTypeAnswer, m_NatClass}, packet.systemAddress);
        return;
    }
    if (packet.data[0] != kTestRequest)
        return;
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    int32_t port = -1;
    in.Read(port);
    m_LastRequestedPort = port;
    if (m_Answer == Answer::kVerdict)
        SendBytes({kVerdict}, packet.systemAddress);
    else if (port > 0 && port < 65536)
        GetPeer().Connect(packet.systemAddress.ToString(false).c_str(), uint16_t(port), nullptr, 0, 0, 10, 200);
}
