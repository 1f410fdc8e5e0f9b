#pragma once

#include <cstdint>
#include <cstring>

// Transfers a bool field whose stored byte may be any value (damaged or foreign data): the
// readers copy the byte into the bool as it is, and a bool may only hold 0 or 1, so a read
// goes through a copy whose byte is tested instead. Any byte other than 0 reads as true.
template <class TransferFunction>
void TransferStoredFlag(TransferFunction& transfer, bool& flag, const char* name, uint32_t metaFlags)
{
    if (!transfer.IsReading())
    {
        transfer.Transfer(flag, name, metaFlags);
        return;
    }
    bool stored = flag;
    transfer.Transfer(stored, name, metaFlags);
    uint8_t byte = 0;
    std::memcpy(&byte, &stored, sizeof(byte));
    flag = byte != 0;
}
