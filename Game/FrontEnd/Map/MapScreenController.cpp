/*
 * Drives the map screen from loading the saved progress to leaving for a stage or the menu. Start
 * loads the store and draws the walked path, StartIntro slides the screen in and settles the last
 * stage's result through HandleReturn, and SelectNode records a pick and sends the pawn to it.
 * PawnArrived then decides between the goal, a node effect, the marker's walk and leaving, which
 * goes through SlideOut and LeaveRoutine. selectedNode carries the pick between these steps, while
 * flags on the game data carry results from one visit to the next.
 */
#include "Game/FrontEnd/Map/MapScreenController.h"

#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapFade.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapMarker.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/StageLaunchScreen.h"
#include "Game/FrontEnd/Map/StageTypeRoller.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Widgets/AnchoredMover.h"
#include "Game/FrontEnd/Widgets/ShrinkToTarget.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::MapScreenController, GameScripts::kGameAssemblyName, "", "MapScreenController", OrvexEngine::MonoBehaviour)
{
    using Game::MapScreenController;
    c.Flags(kTypeAttributePublic);
    c.Field<&MapScreenController::menuAudio>("menuAudio");
    c.Field<&MapScreenController::toneRamp>("toneRamp");
    c.Field<&MapScreenController::music>("music");
    c.Field<&MapScreenController::screenMover>("screenMover");
    c.Field<&MapScreenController::store>("store");
    c.Field<&MapScreenController::graph>("graph");
    c.Field<&MapScreenController::kindRoller>("kindRoller");
    c.Field<&MapScreenController::sceneLoader>("sceneLoader");
    c.Field<&MapScreenController::mapMarker>("mapMarker");
    c.Field<&MapScreenController::pawn>("pawn");
    c.Field<&MapScreenController::pawnShadow>("pawnShadow");
    c.Field<&MapScreenController::pawnMover>("pawnMover");
    c.Field<&MapScreenController::revealAll>("revealAll");
    c.Field<&MapScreenController::arrivalHandled>("arrivalHandled");
    c.Field<&MapScreenController::returnMode>("returnMode");
    c.Field<&MapScreenController::selectedNode>("selectedNode");
    c.Field<&MapScreenController::introShake>("introShake");
    c.Field<&MapScreenController::exitObject>("exitObject");
    c.Field<&MapScreenController::mapObject>("mapObject");
    c.Field<&MapScreenController::particles>("particles");
    c.Method<&MapScreenController::Start>("Start", kMethodPrivate);
    c.Method<&MapScreenController::SelectNode>("SelectNode");
    c.Method<&MapScreenController::PawnArrived>(Game::Names::kPawnArrivedMethod);
    c.Method<&MapScreenController::PawnArrivedAlternate>(Game::Names::kPawnArrivedAlternateMethod);
    c.Method<&MapScreenController::MarkerArrivalEnded>("MarkerArrivalEnded");
    c.Method<&MapScreenController::StartIntro>("StartIntro");
    c.Method<&MapScreenController::ReturnToMenu>("ReturnToMenu");
    c.Method<&MapScreenController::SendPawnAside>("SendPawnAside");
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;

// The lower bound is included and the upper is not, so the target world is 2, 3 or 4.
constexpr int32_t kFirstTargetWorld = 2;
constexpr int32_t kPastLastTargetWorld = 5;
constexpr float kSlideOutX = -1136.0f;
constexpr Vector2 kAsidePosition{379.0f, 0.0f};
constexpr float kGoalFade = 3.0f;
constexpr float kLateGoalFade = 5.0f;
constexpr float kIntroFade = 2.0f;
constexpr float kIntroFirstWait = 0.75f;
constexpr float kIntroStepWait = 0.5f;
constexpr float kNodeSendOffWait = 0.125f;
constexpr float kParticleEndSpeed = -40.0f;
// Lerp closes a share of the remaining gap each frame and merely nears -40, so IntroFinale waits
// for this value instead of the exact end speed.
constexpr float kParticleSpeedReached = -39.9f;
constexpr float kParticleEndLifetime = 0.25f;
constexpr float kLifetimeRate = 2.25f;
constexpr float kIntroShakeAmplitude = 0.5f;
constexpr float kConnectorFadeRate = 2.0f;

OrvexEngine::GameObject* ObjectOf(OrvexEngine::Component* component)
{
    return xelcor::NullCheck(component)->get_gameObject();
}

OrvexEngine::UI::Graphic* GraphicOf(OrvexEngine::GameObject* object)
{
    return xelcor::NullCheck(object)->GetComponent<OrvexEngine::UI::Graphic>();
}
}

void MapScreenController::Start()
{
    OrvexEngine::Component* loader = GetComponent(System::String::FromUtf8(Names::kLevelLoaderClass));
    // The loader is found by class name and kept as a plain MonoBehaviour, since LeaveRoutine
    // calls it by method name. IsInstance gives null when the type does not match.
    sceneLoader = xelcor::IsInstance<OrvexEngine::MonoBehaviour>(reinterpret_cast<XelcorObject*>(loader));
    pawnMover = xelcor::NullCheck(pawn)->GetComponent<MarkerMover>();
    MapProgressStore* progress = xelcor::NullCheck(store);
    progress->Load();
    // Zero stands for no target chosen yet. Load has to run first, or a saved world would be
    // rolled over; saving the roll keeps it the same on later visits.
    if (progress->targetWorld == 0)
    {
        progress->targetWorld = OrvexEngine::Random::Range(kFirstTargetWorld, kPastLastTargetWorld);
        progress->Save();
    }
    BeginToneRamp();
    xelcor::NullCheck(graph)->HideNodes();
    RefreshMap();
    xelcor::NullCheck(music)->SetUp();
    System::GC::Collect();
}

void MapScreenController::BeginToneRamp()
{
    SetValueFieldByName<float>(toneRamp, Names::kAlphaTargetField, 1.0f);
    auto* glow = ReferenceFieldByName<OrvexEngine::UI::Graphic>(toneRamp, Names::kGlowField);
    xelcor::NullCheck(glow)->set_color(RequiredGameData()->menuColour);
    CallByName(toneRamp, Names::kBeginMethod);
}

// Rebuilds the picture from the store, and the order matters: defaults before CurrentNode is read,
// positions recorded before PositionOf is asked, and connectors hidden before ShowPath turns on
// those it needs.
void MapScreenController::RefreshMap()
{
    GameDataManager* data = RequiredGameData();
    if (data->shopFlag22)
        revealAll = true;
    store->EnsureDefaults();
    xelcor::NullCheck(kindRoller)->Apply();
    store->Save();
    graph->RecordPositions();
    graph->HideConnectors();
    ShowPath(kPathFade);
    const Vector2 standing = graph->PositionOf(store->CurrentNode());
    pawn->set_anchoredPosition(standing);
    xelcor::NullCheck(pawnShadow)->set_anchoredPosition(standing);
    // The pawn stays off until HandleReturn switches it on during the intro.
    pawn->get_gameObject()->SetActive(false);
    xelcor::NullCheck(music)->SetUp();
    if (data->mapArrived)
        xelcor::NullCheck(mapMarker)->Refresh();
    data->Save();
}

// With revealAll off, the path 0, 3, 7 shows nodes 0, 3 and 7 and the edges 0-3 and 3-7. The last
// node has no edge onward, so a path of one node shows no edge.
void MapScreenController::ShowPath(float value)
{
    graph->ShowConnector(MapLayout::kStartConnector, value);
    if (revealAll)
    {
        for (int32_t i = 0; i < graph->NodeCount(); ++i)
            graph->ShowNode(i, value);
        for (int32_t i = 0; i < graph->connectors->get_Count(); ++i)
            graph->ShowConnector(i, value);
        return;
    }
    MapProgressStore::IdList* visited = store->visited;
    const int32_t count = visited->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        graph->ShowNode(visited->get_Item(i), value);
        if (count >= 2 && i != count - 1)
            graph->ShowEdge(visited->get_Item(i), visited->get_Item(i + 1), value);
    }
}

// Turns a pick into stored progress, then starts the pawn. What follows once the pawn stands there
// is decided in PawnArrived, from selectedNode.
void MapScreenController::SelectNode(int32_t node)
{
    MapProgressStore* progress = xelcor::NullCheck(store);
    progress->stepCounter += 1;
    selectedNode = node;
    graph->NodeAt(node)->MarkSelected();
    // Must come before AddVisited: CurrentNode is the last entry of visited and still names the
    // node being left. From AddVisited on it names the picked node, which the pawn's target below
    // relies on.
    graph->RefreshNode(progress->CurrentNode());
    progress->AddVisited(node);
    progress->AddSpecial(node);
    graph->ShowConnector(MapLayout::kStartConnector, 1.0f);
    ShowPath(kPathFade);
    progress->Save();
    const Vector2 target = graph->PositionOf(progress->CurrentNode());
    xelcor::NullCheck(pawnMover)->MoveTo(target.x, target.y);
}

// Meaningful once SelectNode has set selectedNode. HandleReturn uses Current instead, which comes
// from the saved path and needs no pick in this visit.
MapNode* MapScreenController::Selected()
{
    return xelcor::NullCheck(graph)->NodeAt(selectedNode);
}

MapNode* MapScreenController::Current()
{
    return xelcor::NullCheck(graph)->NodeAt(xelcor::NullCheck(store)->CurrentNode());
}

bool MapScreenController::MarkerMayWalk()
{
    GameDataManager* data = RequiredGameData();
    return data->mapArrived && !data->mapHidden;
}

bool MapScreenController::StandingOnGoal()
{
    return store->GoalNode() == store->CurrentNode() && !RequiredGameData()->mapHidden;
}

bool MapScreenController::IsSpecialOrKindTwo(MapNode* node)
{
    return node->isSpecial || node->nodeState == MapNode::kSpecialKind;
}

// Tries the cases in a fixed order: return mode wins over the goal, and the goal over a node
// effect. A special or kind-2 node without a countdown then keeps the screen open, while a node
// that is counting down is handled like an ordinary one and leads off the map.
void MapScreenController::PawnArrived()
{
    GameDataManager* data = RequiredGameData();
    arrivalHandled = false;
    if (MarkerMayWalk())
        xelcor::NullCheck(xelcor::NullCheck(mapMarker)->pawnMover)->reportBlocked = false;
    if (returnMode)
    {
        xelcor::NullCheck(exitObject)->SetActive(false);
        xelcor::NullCheck(menuAudio)->StopMenuMusic();
        SlideOut();
        return;
    }
    MapNode* node = Selected();
    if (StandingOnGoal())
    {
        menuAudio->PlayCue06();
        xelcor::NullCheck(music)->FadeOut(kGoalFade);
        data->goalReached = true;
        SlideOut();
        return;
    }
    // The marker first arrives when the world being played is the rolled target. mapArrived must
    // be false here and true for MarkerMayWalk, so the two branches below exclude each other.
    const bool markerArrives = store->targetWorld == data->worldNumber && !data->mapArrived;
    if (!node->isCountingDown && IsSpecialOrKindTwo(node))
    {
        if (markerArrives)
        {
            // The node effect is not started on this path; MarkerArrivalEnded starts it.
            mapMarker->Arrive();
        }
        else if (MarkerMayWalk())
        {
            mapMarker->MoveToward(selectedNode);
            graph->StartNodeEffect(selectedNode);
        }
        else
        {
            graph->StartNodeEffect(selectedNode);
        }
        // The first arrival on a kind-2 node turns it special. isVisited is cleared too, because
        // UpdateSprite withholds the highlight from visited nodes. On a later arrival isSpecial is
        // already set and the block is skipped.
        if (node->nodeState == MapNode::kSpecialKind && !node->isSpecial && !node->isCountingDown)
        {
            arrivalHandled = true;
            node->isSpecial = true;
            node->isVisited = false;
            node->UpdateSprite();
        }
        return;
    }
    // HandleReturn reads this flag on the way back to decide whether the countdown node completes.
    if (node->isCountingDown)
        data->levelFromMap = true;
    data->lastNodeState = node->nodeState;
    data->musicTime = xelcor::NullCheck(music->musicSource)->get_time();
    music->FadeOut(kGoalFade);
    if (markerArrives)
    {
        // Arrive and MoveToward are not followed by a slide-out here; MarkerArrivalEnded and
        // PawnArrivedAlternate hold the slide-out for those cases.
        mapMarker->Arrive();
    }
    else if (MarkerMayWalk())
    {
        mapMarker->MoveToward(selectedNode);
    }
    else
    {
        menuAudio->PlayCue01();
        SlideOut();
    }
}

// Handles the goal first, as PawnArrived does once return mode is ruled out. After that a plain or
// counting node leaves in either case, with the cue chosen by goalCue, while a special or kind-2
// node leaves if goalCue is set and otherwise stays on the map.
void MapScreenController::PawnArrivedAlternate()
{
    GameDataManager* data = RequiredGameData();
    xelcor::NullCheck(xelcor::NullCheck(mapMarker)->pawnMover)->reportBlocked = false;
    if (StandingOnGoal())
    {
        xelcor::NullCheck(menuAudio)->PlayCue06();
        data->goalReached = true;
        SlideOut();
        xelcor::NullCheck(music)->FadeOut(kGoalFade);
        return;
    }
    MapNode* node = Selected();
    const bool goalCue = data->goalReached && !data->mapHidden;
    if (node->isCountingDown || !IsSpecialOrKindTwo(node))
    {
        if (goalCue)
            PlayGoalCue(kLateGoalFade);
        else
            xelcor::NullCheck(menuAudio)->PlayCue01();
        SlideOut();
        return;
    }
    if (!goalCue)
        return;
    PlayGoalCue(kLateGoalFade);
    SlideOut();
}

void MapScreenController::PlayGoalCue(float fadeSpeed)
{
    xelcor::NullCheck(menuAudio)->PlayCue06();
    MusicPlayer* player = xelcor::NullCheck(music);
    // The play position is read before the fade begins.
    RequiredGameData()->musicTime = xelcor::NullCheck(player->musicSource)->get_time();
    player->FadeOut(fadeSpeed);
}

void MapScreenController::MarkerArrivalEnded()
{
    MapNode* node = Selected();
    if (IsSpecialOrKindTwo(node) && !node->isCountingDown)
    {
        graph->StartNodeEffect(selectedNode);
        return;
    }
    // Each node's first child must exist and hold a Behaviour. The component is disabled here,
    // whereas MapNode switches the whole marker object off.
    for (int32_t i = 0; i < graph->NodeCount(); ++i)
    {
        OrvexEngine::Transform* nodeTransform = xelcor::NullCheck(graph->nodes->get_Item(i));
        auto* mark = nodeTransform->GetChild(0)->GetComponent<OrvexEngine::Behaviour>();
        xelcor::NullCheck(mark)->set_enabled(false);
    }
    xelcor::NullCheck(menuAudio)->PlayCue01();
    SlideOut();
}

void MapScreenController::SlideOut()
{
    // The move is started before the routine because LeaveRoutine waits on moving and would go
    // straight on if it were not yet set.
    xelcor::NullCheck(screenMover)->MoveTo(kSlideOutX, 0.0f);
    StartCoroutine(Routine(LeaveRoutine(this)));
}

XELCOR_ITERATOR xelcor::Iterator MapScreenController::LeaveRoutine(MapScreenController* screen)
{
    while (screen->screenMover->moving)
        co_yield nullptr;
    StageLaunchScreen* launch = screen->GetComponent<StageLaunchScreen>();
    if (!screen->returnMode && OrvexEngine::Object::op_Implicit(launch))
    {
        screen->OpenStageLaunch(launch);
        co_return;
    }
    // Reached in return mode or when no StageLaunchScreen sits on this object; the loader then
    // takes one number, either the menu value or the node id.
    const int32_t load = screen->returnMode ? kReturnToMenuLoad : screen->selectedNode;
    CallByName(screen->sceneLoader, Names::kLoadLevelMethod, load);
}

void MapScreenController::OpenStageLaunch(StageLaunchScreen* launch)
{
    launch->SetNode(selectedNode, Selected()->isCountingDown);
    launch->Refresh();
    launch->SetShown(true);
}

void MapScreenController::StartIntro()
{
    RequiredGameData()->lastNodeState = 0;
    // The routine's first wait of 0.75 seconds runs alongside the slide started on the next line,
    // so HandleReturn does not act at once.
    StartCoroutine(Routine(IntroRoutine(this)));
    xelcor::NullCheck(screenMover)->MoveTo(0.0f, 0.0f);
    xelcor::NullCheck(menuAudio)->PlayCue01();
}

// Applies what the last stage left in the game data, then clears levelFromMap and optionChoice so
// that a result is not applied twice. The goalReached part does not return, so the rest runs after
// it as well.
void MapScreenController::HandleReturn()
{
    GameDataManager* data = RequiredGameData();
    MapNode* current = Current();
    if (data->goalReached)
    {
        current->ShakeAndCue();
        data->goalReached = false;
        data->Save();
        ObjectOf(xelcor::NullCheck(mapMarker)->pawn)->SetActive(false);
        ObjectOf(pawn)->SetActive(true);
        menuAudio->PlayCue02();
    }
    // levelFromMap with optionChoice drops the countdown without completing the node; levelFromMap
    // alone completes it; without levelFromMap the countdown is untouched.
    if (!data->levelFromMap || data->optionChoice)
    {
        ObjectOf(pawnShadow)->SetActive(true);
        ObjectOf(pawn)->SetActive(true);
        menuAudio->PlayCue02();
        if (data->levelFromMap)
        {
            current->ForgetCountdown();
            current->EndCountdown();
        }
    }
    else
    {
        ObjectOf(pawn)->SetActive(true);
        current->Complete();
        current->EndCountdown();
    }
    data->levelFromMap = false;
    data->optionChoice = false;
    // IntroRoutine tests revealAll after this call, so standing on the goal node leads to the
    // finale in the same intro.
    if (store->CurrentNode() == MapLayout::kGoalNode)
        revealAll = true;
}

// The node effect starts 0.75 + 0.5 = 1.25 seconds in; with revealAll set, the finale starts
// instead after a further 0.5, at 1.75.
XELCOR_ITERATOR xelcor::Iterator MapScreenController::IntroRoutine(MapScreenController* screen)
{
    co_yield Waits::Seconds(kIntroFirstWait);
    screen->HandleReturn();
    co_yield Waits::Seconds(kIntroStepWait);
    if (screen->MarkerMayWalk())
        xelcor::NullCheck(screen->mapMarker)->Refresh();
    if (!screen->revealAll)
    {
        screen->graph->StartNodeEffect(screen->store->CurrentNode());
        co_return;
    }
    co_yield Waits::Seconds(kIntroStepWait);
    screen->StartCoroutine(Routine(IntroFinale(screen)));
}

XELCOR_ITERATOR xelcor::Iterator MapScreenController::IntroFinale(MapScreenController* screen)
{
    xelcor::NullCheck(screen->music)->FadeOut(kIntroFade);
    ObjectOf(screen->particles)->SetActive(true);
    xelcor::NullCheck(screen->exitObject)->SetActive(true);
    co_yield Waits::Seconds(kIntroStepWait);
    // Starts the shake from zero; IntroStep raises the amplitude toward 0.5.
    SetValueFieldByName<float>(screen->introShake, Names::kAmplitudeField, 0.0f);
    CallByName(screen->introShake, Names::kStartShakeMethod);
    screen->menuAudio->StartMenuMusic();
    MapGraph* map = screen->graph;
    // Every connector needs a MapFade. It is disabled before IntroStep begins writing alpha to the
    // same connectors.
    for (int32_t i = 0; i < map->connectors->get_Count(); ++i)
        xelcor::NullCheck(xelcor::NullCheck(map->connectors->get_Item(i))->GetComponent<MapFade>())->set_enabled(false);
    while (screen->particles->get_startSpeed() > kParticleSpeedReached)
    {
        screen->IntroStep(OrvexEngine::Time::get_deltaTime());
        co_yield nullptr;
    }
    xelcor::NullCheck(screen->mapObject)->SetActive(true);
    for (int32_t i = 0; i < map->NodeCount(); ++i)
    {
        screen->PlaceShrinkTarget(i);
        co_yield Waits::Seconds(kNodeSendOffWait);
    }
}

void MapScreenController::IntroStep(float deltaTime)
{
    // Each Lerp moves a fraction of the remaining gap, so the change slows as it nears its end.
    // With a deltaTime of 0.02, a speed of -10 becomes -10.6, and a connector's alpha of 1 becomes
    // 0.96, then about 0.92.
    particles->set_startSpeed(Mathf::Lerp(particles->get_startSpeed(), kParticleEndSpeed, deltaTime));
    particles->set_startLifetime(Mathf::Lerp(particles->get_startLifetime(), kParticleEndLifetime, kLifetimeRate * deltaTime));
    const float amplitude = ValueFieldByName<float>(introShake, Names::kAmplitudeField);
    SetValueFieldByName<float>(introShake, Names::kAmplitudeField, Mathf::Lerp(amplitude, kIntroShakeAmplitude, deltaTime));
    for (int32_t i = 0; i < graph->connectors->get_Count(); ++i)
    {
        OrvexEngine::UI::Graphic* line = GraphicOf(graph->connectors->get_Item(i));
        if (!OrvexEngine::Object::op_Implicit(line))
            continue;
        const Color colour = line->get_color();
        line->set_color(Color::Lerp(colour, Color{colour.r, colour.g, colour.b, 0.0f}, kConnectorFadeRate * deltaTime));
    }
}

void MapScreenController::PlaceShrinkTarget(int32_t node)
{
    auto* shrink = xelcor::NullCheck(graph->nodes->get_Item(node))->GetComponent<ShrinkToTarget>();
    xelcor::NullCheck(shrink)->SetTarget(kAsidePosition.x, kAsidePosition.y);
    // For the goal node the marker's pawn is sent to the same point, so the two leave together;
    // with mapHidden set the pawn is left alone.
    if (RequiredGameData()->mapHidden || node != store->GoalNode())
        return;
    auto* pawnShrink = xelcor::NullCheck(xelcor::NullCheck(mapMarker)->pawn)->GetComponent<ShrinkToTarget>();
    xelcor::NullCheck(pawnShrink)->SetTarget(kAsidePosition.x, kAsidePosition.y);
}

void MapScreenController::ReturnToMenu()
{
    ObjectOf(toneRamp)->SetActive(false);
    GameDataManager* data = RequiredGameData();
    // The flags are set before LoadScene, so they are in place when the menu scene starts.
    data->menuReturnFlag = true;
    data->sceneChangeFlag = false;
    OrvexEngine::SceneManagement::SceneManager::LoadScene(Names::kMenuSceneIndex);
}

void MapScreenController::SendPawnAside()
{
    xelcor::NullCheck(pawnMover)->MoveTo(kAsidePosition.x, kAsidePosition.y);
}
}
