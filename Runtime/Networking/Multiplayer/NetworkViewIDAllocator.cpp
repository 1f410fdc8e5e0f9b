/*
 * Maps allocated view IDs to players by dividing the ID by the batch size. A server's batch number
 * is an index into its owner table; a client instead keeps the numbers it was sent. Clear sets the
 * batch size that both sides of the arithmetic rely on, so it comes before any batch is added.
 */
#include "Runtime/Networking/Multiplayer/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Clear(int32_t batchSize, int32_t minimumAvailable, int32_t serverPlayerID,
                                   int32_t ownPlayerID)
{
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_AvailableRanges.clear();
    m_BatchSize = batchSize;
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayerID = serverPlayerID;
    m_OwnPlayerID = ownPlayerID;
    m_OutstandingRequests = 0;
}

int32_t NetworkViewIDAllocator::AllocateBatch(int32_t player)
{
    m_BatchOwners.push_back(player);
    return int32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::FeedAvailableBatch(int32_t batch)
{
    m_OwnBatches.push_back(batch);
    // With a batch size of 50, batch 3 adds the range starting at 150 with 50 IDs.
    m_AvailableRanges.push_back({int32_t(int64_t(batch) * m_BatchSize), m_BatchSize});
}

int32_t NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.IsSceneID())
        return m_ServerPlayerID;
    const uint32_t batch = m_BatchSize > 0 ? id.m_ID / uint32_t(m_BatchSize) : 0;
    // With no batches received, the owner table decides: ID 120 at size 50 is in batch 2.
    // Otherwise an ID outside the own batches is put down to the server.
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const bool own = std::find(m_OwnBatches.begin(), m_OwnBatches.end(), int32_t(batch)) != m_OwnBatches.end();
    return own ? m_OwnPlayerID : m_ServerPlayerID;
}

int32_t NetworkViewIDAllocator::CountBatchesOf(int32_t player) const
{
    return int32_t(std::count(m_BatchOwners.begin(), m_BatchOwners.end(), player));
}
