/*
 * Answers which connector joins two map nodes by scanning a constant table row by row.
 * AreNeighbours builds on ConnectorFrom by asking in both orders, so it also accepts pairs that
 * are listed one way only.
 */
#include "Game/FrontEnd/Map/MapConnectorTable.h"

#include <initializer_list>

namespace Game::MapLayout
{
namespace
{
struct Link
{
    int32_t to;
    int32_t connector;
};

struct Row
{
    int32_t from;
    std::initializer_list<Link> links;
};

// Most pairs appear in both rows with the same connector id, as 1 to 2 and 2 to 1 both give 4; an
// edit to one has to be repeated in the other.
const Row kRows[] = {
    {0, {{1, 1}, {3, 2}, {5, 0}}},
    {1, {{2, 4}, {3, 3}, {5, 5}, {6, 6}}},
    {2, {{1, 4}, {7, 7}}},
    {3, {{0, 2}, {1, 3}, {4, 9}, {5, 10}, {8, 8}}},
    {4, {{3, 9}, {9, 11}}},
    {5, {{0, 0}, {1, 5}, {3, 10}, {6, 13}, {8, 14}, {10, 12}}},
    {6, {{1, 6}, {5, 13}, {7, 18}, {8, 16}, {10, 17}, {11, 15}}},
    {7, {{2, 7}, {6, 18}, {12, 19}}},
    {8, {{3, 8}, {5, 14}, {6, 16}, {9, 22}, {10, 21}, {13, 20}}},
    {9, {{4, 11}, {8, 22}, {14, 23}}},
    {10, {{5, 12}, {6, 17}, {8, 21}, {11, 25}, {13, 26}, {15, 24}}},
    {11, {{6, 15}, {10, 25}, {12, 29}, {13, 28}, {15, 30}, {16, 27}}},
    {12, {{7, 19}, {11, 29}, {17, 31}}},
    {13, {{8, 20}, {10, 26}, {11, 28}, {14, 33}, {15, 34}, {18, 32}}},
    {14, {{9, 23}, {13, 33}, {19, 35}}},
    {15, {{10, 24}, {11, 30}, {13, 34}, {16, 37}, {18, 38}, {20, 36}}},
    {16, {{11, 27}, {15, 37}, {17, 39}, {18, 40}, {20, 41}}},
    {17, {{12, 31}, {16, 39}}},
    {18, {{13, 32}, {15, 38}, {16, 40}, {19, 43}, {20, 42}}},
    {19, {{14, 35}, {18, 43}}},
};
}

int32_t ConnectorFrom(int32_t first, int32_t second)
{
    for (const Row& row : kRows)
    {
        if (row.from != first)
            continue;
        for (const Link& link : row.links)
            if (link.to == second)
                return link.connector;
    }
    return kNoConnector;
}

bool AreNeighbours(int32_t a, int32_t b)
{
    // Compared with kNoConnector because 0 is a real id (nodes 0 and 5). For (1, 0) the first
    // lookup gives -1 and the second gives 1, so the nodes are neighbours.
    return ConnectorFrom(a, b) != kNoConnector || ConnectorFrom(b, a) != kNoConnector;
}
}
