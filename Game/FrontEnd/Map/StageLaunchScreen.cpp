/*
 * Registers the stage launch panel and carries a chosen node from SetNode to the level loader.
 * SetNode stores the node unchecked; Refresh and StartStage each pass it through KnowsNode first,
 * so a bad index ends in a logged error and no lookup. SetNode has to come before those two,
 * because the constructor leaves the node at -1, which KnowsNode rejects.
 */
#include "Game/FrontEnd/Map/StageLaunchScreen.h"

#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Screens/LevelSelect.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::StageLaunchScreen, GameScripts::kGameAssemblyName, "", "StageLaunchScreen", OrvexEngine::MonoBehaviour)
{
    using Game::StageLaunchScreen;
    c.Flags(kTypeAttributePublic);
    c.Field<&StageLaunchScreen::graph>("graph");
    c.Field<&StageLaunchScreen::loader>("loader");
    c.Field<&StageLaunchScreen::panel>("panel");
    c.Field<&StageLaunchScreen::kindImage>("kindImage");
    c.Field<&StageLaunchScreen::node>("node");
    c.Field<&StageLaunchScreen::countingDown>("countingDown");
    c.Field<&StageLaunchScreen::busy>("busy");
    c.Constructor<&StageLaunchScreen::_ctor>();
    c.Method<&StageLaunchScreen::SetNode>("SetNode");
    c.Method<&StageLaunchScreen::Refresh>("Refresh");
    c.Method<&StageLaunchScreen::SetShown>("SetShown");
    c.Method<&StageLaunchScreen::StartStage>("StartStage");
}

namespace Game
{
void StageLaunchScreen::_ctor()
{
    node = kNoNode;
}

void StageLaunchScreen::SetNode(int32_t chosen, bool chosenCountsDown)
{
    node = chosen;
    countingDown = chosenCountsDown;
    busy = false;
}

bool StageLaunchScreen::KnowsNode()
{
    // The graph is tested first, so NodeCount is not asked of a missing one. With 12 nodes, 0 to
    // 11 pass, while 12 and the initial -1 are logged.
    if (OrvexEngine::Object::op_Implicit(graph) && node >= 0 && node < graph->NodeCount())
        return true;
    OrvexEngine::Debug::LogError(System::String::FromUtf8(kUnknownNodeLog + std::to_string(node)));
    return false;
}

void StageLaunchScreen::Refresh()
{
    if (!KnowsNode())
        return;
    MapNode* shown = xelcor::NullCheck(graph->NodeAt(node));
    xelcor::NullCheck(kindImage)->set_sprite(shown->normalSprite);
}

void StageLaunchScreen::SetShown(bool shown)
{
    xelcor::NullCheck(panel)->SetActive(shown);
}

void StageLaunchScreen::StartStage()
{
    if (busy || !KnowsNode())
        return;
    busy = true;
    GameDataManager* data = RequiredGameData();
    // The play mode and the map flag are written before the loader is called, so they are in place
    // however soon it begins the level. The node's kind is read straight from the graph, which
    // KnowsNode has just vouched for.
    LevelSelect::SetPlayMode(data, int32_t(LevelSelect::ModeOfStageKind(graph->NodeAt(node)->nodeState)));
    if (countingDown)
        data->levelFromMap = true;
    CallByName(loader, Names::kLoadLevelMethod, node);
}
}
