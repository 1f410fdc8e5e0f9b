#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

// The batches of allocated view IDs: the server records which player owns each batch it
// handed out; a client keeps the batches it received and the ranges still available in them.
// Batch b covers b x batch size up to (b + 1) x batch size - 1.
class NetworkViewIDAllocator
{
public:
    struct AvailableRange
    {
        int32_t first;
        int32_t count;
    };

    void Clear(int32_t batchSize, int32_t minimumAvailable, int32_t serverPlayerID, int32_t ownPlayerID);
    // Server: the new batch's number.
    int32_t AllocateBatch(int32_t player);
    // Client: a batch the server sent.
    void FeedAvailableBatch(int32_t batch);
    // The player that owns the ID; -1 on the server for a batch never handed out.
    int32_t FindOwner(const NetworkViewID& id) const;
    // Batches the server handed to one player.
    int32_t CountBatchesOf(int32_t player) const;

    int32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetMinimumAvailable() const { return m_MinimumAvailable; }
    int32_t GetOutstandingRequests() const { return m_OutstandingRequests; }
    void AddOutstandingRequest() { ++m_OutstandingRequests; }
    void AnswerOutstandingRequest() { --m_OutstandingRequests; }
    const std::vector<int32_t>& GetOwnBatches() const { return m_OwnBatches; }
    const std::vector<AvailableRange>& GetAvailableRanges() const { return m_AvailableRanges; }
    size_t GetBatchCount() const { return m_BatchOwners.size(); }

private:
    std::vector<int32_t> m_BatchOwners;
    std::vector<int32_t> m_OwnBatches;
    std::vector<AvailableRange> m_AvailableRanges;
    int32_t m_BatchSize = 50;
    int32_t m_MinimumAvailable = 100;
    int32_t m_OutstandingRequests = 0;
    int32_t m_OwnPlayerID = -1;
    int32_t m_ServerPlayerID = 0;
};
