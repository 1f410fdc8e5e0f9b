#pragma once

// The panel that stands between the map and a stage: once the pawn has walked to a node and the
// map has slid away, the map tells it the node (and whether that node was counting down), it
// shows the node's stage-kind picture, and its start button plays the stage in the mode of the
// node's kind through the map's level loader. The busy flag keeps a second tap from starting
// the stage twice; the map clears it whenever it hands over a new node.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"

namespace Game
{
struct MapGraph;

struct StageLaunchScreen : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kNoNode = -1;
    static constexpr char kUnknownNodeLog[] = "StageLaunchScreen: the map has no node ";

    MapGraph* graph;
    // The map's level loader, told the node with LoadLevel by name.
    OrvexEngine::MonoBehaviour* loader;
    OrvexEngine::GameObject* panel;
    OrvexEngine::UI::Image* kindImage;
    int32_t node;
    bool countingDown;
    bool busy;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void SetNode(int32_t chosen, bool chosenCountsDown);
    // Shows the told node's stage-kind picture.
    void Refresh();
    void SetShown(bool shown);
    void StartStage();

private:
    bool KnowsNode();
};
}
