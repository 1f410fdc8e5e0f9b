#pragma once

// The world map screen: builds the map from the stored progress (the walked path, or every node
// once the map is revealed), lets the player pick a neighbouring node, walks the pawn there and
// then starts the node's level, plays the node's reveal or leaves the map, and plays the intro
// after a return from a level.
//
// The tone ramp, the intro shake and the scene loader are met by name: the ramp's glow and
// alpha target and the shake's amplitude are set as fields, the loader is told the number to
// load with LoadLevel. A stage launch panel beside the controller, when there is one, is told
// the walked-to node instead, and its start button loads the stage.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct AnchoredMover;
struct MapGraph;
struct MapMarker;
struct MapNode;
struct MapProgressStore;
struct MarkerMover;
struct MenuAudio;
struct MusicPlayer;
struct StageLaunchScreen;
struct StageTypeRoller;

struct MapScreenController : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kReturnToMenuLoad = 21;
    static constexpr float kPathFade = 0.3f;

    MenuAudio* menuAudio;
    OrvexEngine::MonoBehaviour* toneRamp;
    MusicPlayer* music;
    AnchoredMover* screenMover;
    MapProgressStore* store;
    MapGraph* graph;
    StageTypeRoller* kindRoller;
    OrvexEngine::MonoBehaviour* sceneLoader;
    MapMarker* mapMarker;
    OrvexEngine::RectTransform* pawn;
    OrvexEngine::RectTransform* pawnShadow;
    MarkerMover* pawnMover;
    bool revealAll;
    bool arrivalHandled;
    bool returnMode;
    int32_t selectedNode;
    OrvexEngine::MonoBehaviour* introShake;
    OrvexEngine::GameObject* exitObject;
    OrvexEngine::GameObject* mapObject;
    OrvexEngine::ParticleSystem* particles;

    XELCOR_MANAGED_CLASS();

    void Start();
    void RefreshMap();
    void ShowPath(float value);
    void SelectNode(int32_t node);
    // The pawn's arrival, in its normal and in its alternate mode (called by name by the mover).
    void PawnArrived();
    void PawnArrivedAlternate();
    // The end of the map marker's arrival sequence.
    void MarkerArrivalEnded();
    void StartIntro();
    void ReturnToMenu();
    void SendPawnAside();

private:
    XELCOR_ITERATOR static xelcor::Iterator LeaveRoutine(MapScreenController* screen);
    XELCOR_ITERATOR static xelcor::Iterator IntroRoutine(MapScreenController* screen);
    XELCOR_ITERATOR static xelcor::Iterator IntroFinale(MapScreenController* screen);
    void BeginToneRamp();
    void SlideOut();
    // Hands the walked-to node to the stage launch panel, in place of loading it at once.
    void OpenStageLaunch(StageLaunchScreen* launch);
    void PlayGoalCue(float fadeSpeed);
    void HandleReturn();
    void IntroStep(float deltaTime);
    void PlaceShrinkTarget(int32_t node);
    MapNode* Selected();
    MapNode* Current();
    bool MarkerMayWalk();
    bool StandingOnGoal();
    bool IsSpecialOrKindTwo(MapNode* node);
};
}
