#pragma once

#include <cstdint>

// An asset's GUID as the network manager stores it: four words, ordered as unsigned numbers,
// the first word first.
struct NetworkAssetGUID
{
    uint32_t data[4] = {0, 0, 0, 0};

    static const char* GetTypeString() { return "GUID"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }

    bool operator<(const NetworkAssetGUID& other) const
    {
        for (int word = 0; word < 4; ++word)
            if (data[word] != other.data[word])
                return data[word] < other.data[word];
        return false;
    }
    bool operator==(const NetworkAssetGUID& other) const
    {
        return data[0] == other.data[0] && data[1] == other.data[1] && data[2] == other.data[2] && data[3] == other.data[3];
    }
};
