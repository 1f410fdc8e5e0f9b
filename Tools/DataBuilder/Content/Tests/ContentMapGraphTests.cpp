// The world map's graphs in the content: a graph whose nodes list exactly the map table's
// neighbours builds; one that lists another neighbour, leaves one out, lists an object that is no
// node of the graph, or has more nodes than the map, is refused naming the node.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tools/DataBuilder/Content/Tests/ContentFolderTest.h"

namespace
{
// Three nodes of the map's table: 0 and 1, and 1 and 2, are neighbours; 0 and 2 are not.
std::string ThreeNodeMap(const std::vector<std::string>& neighbourLines)
{
    std::string scene = "object Graph\n    rectTransform\n    script MapGraph\n    field nodes @Node0 @Node1 @Node2\n";
    for (size_t i = 0; i < neighbourLines.size(); ++i)
        scene += "object Node" + std::to_string(i) + "\n    parent Graph\n    rectTransform\n    script MapNode\n" + neighbourLines[i];
    return scene;
}

const std::vector<std::string> kTableNeighbours = {
    "    field neighbours @Node1\n", "    field neighbours @Node0 @Node2\n", "    field neighbours @Node1\n"};

class ContentMapGraphTest : public ContentFolderTest
{
};
}  // namespace

TEST_F(ContentMapGraphTest, AGraphWhoseNodesListTheTablesNeighboursBuilds)
{
    Write("Scenes/Main.scene", ThreeNodeMap(kTableNeighbours));
    BuildOrFail();
}

TEST_F(ContentMapGraphTest, ANodeListingOtherNeighboursThanTheTableIsRefusedByName)
{
    struct Case
    {
        const char* what;
        int node;
        std::string line;
        const char* message;
    };
    const Case cases[] = {
        {"a neighbour the table lacks", 0, "    field neighbours @Node1 @Node2\n",
         "map node 0 ('Node0') lists the neighbours 1, 2; the map's table has 1"},
        {"a neighbour left out", 1, "    field neighbours @Node0\n",
         "map node 1 ('Node1') lists the neighbours 0; the map's table has 0, 2"},
        {"no neighbours", 2, "", "map node 2 ('Node2') lists the neighbours none; the map's table has 1"},
        {"an object that is no node", 2, "    field neighbours @Graph\n", "-1: an object that is no node of the graph"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> lines = kTableNeighbours;
        lines[size_t(c.node)] = c.line;
        Write("Scenes/Main.scene", ThreeNodeMap(lines));
        std::string error;
        EXPECT_FALSE(Build(error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(ContentMapGraphTest, AGraphOfMoreNodesThanTheMapIsRefused)
{
    std::string scene = "object Graph\n    script MapGraph\n    field nodes";
    for (int i = 0; i < 22; ++i)
        scene += " @Node" + std::to_string(i);
    scene += "\n";
    for (int i = 0; i < 22; ++i)
        scene += "object Node" + std::to_string(i) + "\n    rectTransform\n    script MapNode\n";
    Write("Scenes/Main.scene", scene);
    std::string error;
    EXPECT_FALSE(Build(error));
    EXPECT_NE(error.find("a map graph lists 22 nodes; the map has 21"), std::string::npos) << error;
}
