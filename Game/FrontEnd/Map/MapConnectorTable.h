#pragma once

// The world map's fixed layout: its node ids and the connector drawn between two nodes. The
// table is read from its first node to its second, so a pair is found only in the order it is
// listed (node 20 leads nowhere, and (0, 1) has a connector while (1, 0) has none); two nodes
// are neighbours when either order is listed.

#include <cstdint>

namespace Game::MapLayout
{
inline constexpr int32_t kNodeCount = 21;
inline constexpr int32_t kGoalNode = 20;
inline constexpr int32_t kStartConnector = 45;
inline constexpr int32_t kNoConnector = -1;

inline bool IsNodeId(int32_t node)
{
    return node >= 0 && node < kNodeCount;
}

// The connector id from the first node to the second, or kNoConnector.
int32_t ConnectorFrom(int32_t first, int32_t second);
bool AreNeighbours(int32_t a, int32_t b);
}
