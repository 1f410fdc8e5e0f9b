#pragma once

// The map's own pawn, which stands on the last node of the map store's goal path and walks one
// neighbour at a time toward the node the player picks, once the step counter has reached the
// step it may move again at. Its first arrival on a map plays an intro conversation.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ConversationPanel;
struct MapGraph;
struct MapProgressStore;
struct MapScreenController;
struct MarkerMover;
struct MenuAudio;

struct MapMarker : OrvexEngine::MonoBehaviour
{
    using IdList = System::Collections::Generic::List<int32_t>;

    MenuAudio* cues;
    OrvexEngine::RectTransform* pawn;
    MarkerMover* pawnMover;
    MapGraph* graph;
    MapProgressStore* progress;
    OrvexEngine::Behaviour* hiddenBehaviour;
    int32_t lastNode;
    int32_t targetNode;
    ConversationPanel* panels;
    MapScreenController* mainUi;
    int32_t stepCost;
    IdList* introPanels;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Refresh();
    void MoveToward(int32_t node);
    void Arrive();
    // The neighbour of lastNode nearest to targetNode (the first of equal distances), or 0.
    int32_t NextNode();

private:
    XELCOR_ITERATOR static xelcor::Iterator ArrivalRoutine(MapMarker* marker);
    void EnablePawnMark(int32_t node);
};
}
