/*
 * Turns IPv4 addresses and identities into text and reads addresses and listen hosts from it.
 */
#include "Platform/RakNet/RakNetTypes.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;
const RakNetGUID UNASSIGNED_RAKNET_GUID;

SystemAddress::SystemAddress(const char* text, uint16_t portNumber) : port(portNumber)
{
    if (text != nullptr && std::strcmp(text, "localhost") == 0)
        text = "127.0.0.1";
    // A failed parse resets the port as well, so the result equals UNASSIGNED_SYSTEM_ADDRESS
    // whatever port was passed.
    if (!SetBinaryAddress(text))
        *this = SystemAddress();
}

std::string SystemAddress::ToString(bool writePort) const
{
    // The longest text, four three-digit numbers and a five-digit port, takes 21 characters and
    // the terminator.
    char text[32];
    if (writePort)
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u:%u", AddressByte(0), AddressByte(1), AddressByte(2),
                      AddressByte(3), unsigned(port));
    else
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u", AddressByte(0), AddressByte(1), AddressByte(2),
                      AddressByte(3));
    return text;
}

bool SystemAddress::SetBinaryAddress(const char* text)
{
    in_addr parsed{};
    if (text == nullptr || inet_pton(AF_INET, text, &parsed) != 1)
        return false;
    binaryAddress = parsed.s_addr;
    return true;
}

std::string RakNetGUID::ToString() const
{
    return std::to_string(g);
}

SocketDescriptor::SocketDescriptor(uint16_t portNumber, const char* host) : port(portNumber)
{
    // A null host leaves hostAddress as initialised; longer text is cut to 31 characters.
    if (host != nullptr)
        std::snprintf(hostAddress, sizeof(hostAddress), "%s", host);
}
