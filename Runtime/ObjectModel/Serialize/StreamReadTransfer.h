#pragma once

#include <cstdint>

// Transfer visitor; see TransferBase.h for the field-routine protocol.
class StreamReadTransfer
{
public:
    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const;
    bool IsWriting() const;

private:
    uint32_t m_Flags = 0;
};
