/*
 * Places the map pawn and moves it one node at a time toward a target. The last entry of the
 * store's goalPath is where the pawn stands: Refresh puts it there, MoveToward adds the next node,
 * and Arrive resets a longer path to the goal node before its routine plays the arrival. Moves are
 * paced by stepCounter, which must reach nextStepAt before another step is accepted. The graph's
 * positions must be recorded before the pawn is placed or moved.
 */
#include "Game/FrontEnd/Map/MapMarker.h"

#include <limits>

#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/MapScreenController.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::MapMarker, GameScripts::kGameAssemblyName, "", "MapMarker", OrvexEngine::MonoBehaviour)
{
    using Game::MapMarker;
    c.Flags(kTypeAttributePublic);
    c.Field<&MapMarker::cues>("cues");
    c.Field<&MapMarker::pawn>("pawn");
    c.Field<&MapMarker::pawnMover>("pawnMover");
    c.Field<&MapMarker::graph>("graph");
    c.Field<&MapMarker::progress>("progress");
    c.Field<&MapMarker::hiddenBehaviour>("hiddenBehaviour");
    c.Field<&MapMarker::lastNode>("lastNode");
    c.Field<&MapMarker::targetNode>("targetNode");
    c.Field<&MapMarker::panels>("panels");
    c.Field<&MapMarker::mainUi>("mainUi");
    c.Field<&MapMarker::stepCost>("stepCost");
    c.Field<&MapMarker::introPanels>("introPanels");
    c.Constructor<&MapMarker::_ctor>();
    c.Method<&MapMarker::Refresh>("Refresh");
    c.Method<&MapMarker::MoveToward>("MoveToward");
    c.Method<&MapMarker::Arrive>("Arrive");
}

namespace Game
{
namespace
{
using OrvexEngine::Vector2;

constexpr float kArrivalFirstWait = 0.5f;
constexpr float kShownWait = 1.5f;
constexpr float kPlacedWait = 0.5f;
constexpr float kShortWait = 0.125f;

// The pawn's mark is the first Behaviour on its first child, so the child order under the pawn
// matters.
OrvexEngine::Behaviour* FirstChildBehaviour(OrvexEngine::RectTransform* rect)
{
    OrvexEngine::Transform* child = xelcor::NullCheck(rect)->GetChild(0);
    return xelcor::NullCheck(child->GetComponent<OrvexEngine::Behaviour>());
}

void MovePawnTo(MarkerMover* mover, Vector2 position)
{
    xelcor::NullCheck(mover)->MoveTo(position.x, position.y);
}
}

void MapMarker::_ctor()
{
    introPanels = IdList::New();
}

void MapMarker::Refresh()
{
    OrvexEngine::GameObject* pawnObject = xelcor::NullCheck(pawn)->get_gameObject();
    if (RequiredGameData()->mapHidden)
    {
        pawnObject->SetActive(false);
        return;
    }
    // Position and mark are settled while the pawn may still be inactive, so it appears in the
    // right place.
    const int32_t standing = MapProgressStore::LastOf(xelcor::NullCheck(progress)->goalPath);
    pawn->set_anchoredPosition(xelcor::NullCheck(graph)->PositionOf(standing));
    // This only switches the mark off, for a pawn standing on a hidden node; EnablePawnMark can
    // switch it on again.
    if (!graph->NodeAt(standing)->get_gameObject()->get_activeInHierarchy())
        FirstChildBehaviour(pawn)->set_enabled(false);
    xelcor::NullCheck(hiddenBehaviour)->set_enabled(false);
    pawnObject->SetActive(true);
}

void MapMarker::MoveToward(int32_t node)
{
    MapProgressStore* store = xelcor::NullCheck(progress);
    targetNode = node;
    // NextNode reads targetNode and lastNode, so both are set before it is called. They keep their
    // new values even when the move is refused.
    lastNode = MapProgressStore::LastOf(store->goalPath);
    // With stepCost 3 and a move made at counter 10, nextStepAt becomes 13: calls at 11 and 12 are
    // refused, and 13 is accepted.
    if (store->stepCounter < store->nextStepAt)
    {
        OrvexEngine::Debug::Log(System::String::FromUtf8(Names::kMoveRefusedLog));
        store->Save();
        return;
    }
    const int32_t next = NextNode();
    store->AddGoal(next);
    EnablePawnMark(next);
    MovePawnTo(pawnMover, graph->PositionOf(next));
    if (next == MapProgressStore::LastOf(store->visited))
        RequiredGameData()->goalReached = true;
    // Counted from the present counter and not from the old limit, so a long wait does not save up
    // extra moves.
    store->nextStepAt = store->stepCounter + stepCost;
    store->Save();
}

void MapMarker::EnablePawnMark(int32_t node)
{
    const bool active = xelcor::NullCheck(graph)->NodeAt(node)->get_gameObject()->get_activeInHierarchy();
    FirstChildBehaviour(pawn)->set_enabled(active);
}

// Picks the neighbour nearest to the target in a straight line, looking one step ahead without
// searching for a route. The current node is not itself compared, so a pawn already on its target
// still gets a neighbour. An empty neighbour list gives node 0.
int32_t MapMarker::NextNode()
{
    MapGraph* map = xelcor::NullCheck(graph);
    const Vector2 target = map->PositionOf(targetNode);
    MapNode::RectList* around = xelcor::NullCheck(map->NodeAt(lastNode)->neighbours);
    int32_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < around->get_Count(); ++i)
    {
        OrvexEngine::RectTransform* neighbour = xelcor::NullCheck(around->get_Item(i));
        const float distance = Vector2::Distance(neighbour->get_anchoredPosition(), target);
        // The strict comparison keeps the first of equal distances: for 5, 3, 3 the second
        // neighbour wins. Starting from infinity lets the first finite distance in.
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = xelcor::NullCheck(neighbour->GetComponent<MapNode>())->nodeIndex;
        }
    }
    return nearest;
}

void MapMarker::Arrive()
{
    xelcor::NullCheck(pawnMover)->reportBlocked = true;
    GameDataManager* data = RequiredGameData();
    if (!data->levelFlagA)
    {
        ConversationPanel* conversations = xelcor::NullCheck(panels);
        // The upper bound is exclusive, so four ids give indices 0 to 3; introPanels must hold at
        // least one id. The conversation is prepared here and opened later by ArrivalRoutine,
        // which is why levelFlagA stays unset until then.
        conversations->conversationId = introPanels->get_Item(OrvexEngine::Random::Range(0, introPanels->get_Count()));
        conversations->BeginConversation();
        data->Save();
    }
    MapProgressStore* store = xelcor::NullCheck(progress);
    // A path with several entries is cut back to the goal node alone; a path with a single entry
    // is left as it is.
    if (store->goalPath->get_Count() > 1)
    {
        store->goalPath->Clear();
        store->AddGoal(MapLayout::kGoalNode);
        store->Save();
    }
    // Lifts any step limit left over from earlier moves; ArrivalRoutine sets a new one once the
    // pawn is placed.
    store->nextStepAt = store->stepCounter;
    StartCoroutine(Routine(ArrivalRoutine(this)));
}

// Plays the arrival in a fixed order: pawn shown after 0.5 seconds, sent to its node 1.5 seconds
// later, then the first-time conversation, and last the notice to the main UI.
XELCOR_ITERATOR xelcor::Iterator MapMarker::ArrivalRoutine(MapMarker* marker)
{
    co_yield Waits::Seconds(kArrivalFirstWait);
    xelcor::NullCheck(marker->cues)->PlayCue06();
    marker->pawn->get_gameObject()->SetActive(true);
    co_yield Waits::Seconds(kShownWait);
    MapProgressStore* store = marker->progress;
    // Read after the waits, so it follows the path as it is now, including the reset made in
    // Arrive.
    const int32_t standing = MapProgressStore::LastOf(store->goalPath);
    MovePawnTo(marker->pawnMover, marker->graph->PositionOf(standing));
    // The first move after an arrival costs a full stepCost, counted from the moment the pawn is
    // sent to its node.
    store->nextStepAt = store->stepCounter + marker->stepCost;
    marker->cues->PlayCue01();
    marker->lastNode = standing;
    store->Save();
    co_yield Waits::Seconds(kPlacedWait);
    co_yield Waits::Seconds(kShortWait);
    GameDataManager* data = RequiredGameData();
    if (!data->levelFlagA)
    {
        xelcor::NullCheck(marker->panels)->OpenConversation();
        data->levelFlagA = true;
        // Yielding null resumes on the next frame, so the routine holds here until the panel
        // reports that it has finished.
        while (!marker->panels->isFinished)
            co_yield nullptr;
    }
    // Set only after the conversation has ended, so an arrival cut short is not recorded as
    // complete. The save below follows both flag changes.
    data->mapArrived = true;
    data->Save();
    co_yield Waits::Seconds(kShortWait);
    xelcor::NullCheck(marker->mainUi)->MarkerArrivalEnded();
}
}
