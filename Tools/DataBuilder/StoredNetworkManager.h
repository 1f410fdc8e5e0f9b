#pragma once

// The stored form of the network manager (class 149) with a new project's settings: no debug
// output, 15 state passes a second, no networked prefabs.

#include <cstdint>
#include <map>

#include "Runtime/ObjectModel/PPtr.h"

class GameObject;

// An asset GUID as the network manager's prefab table keys it: four words.
struct StoredNetworkAssetGUID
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
    bool operator<(const StoredNetworkAssetGUID& other) const
    {
        for (int word = 0; word < 4; ++word)
            if (data[word] != other.data[word])
                return data[word] < other.data[word];
        return false;
    }
};

struct StoredNetworkManager
{
    static constexpr uint32_t kAssetToPrefabMetaFlags = 0x1;

    int32_t m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    std::map<StoredNetworkAssetGUID, PPtr<GameObject>> m_AssetToPrefab;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DebugLevel, "m_DebugLevel");
        transfer.Transfer(m_Sendrate, "m_Sendrate");
        transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab", kAssetToPrefabMetaFlags);
    }
};
