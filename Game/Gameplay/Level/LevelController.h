#pragma once

// The level's controller on the game controller object: it owns a level from the scene's wake to
// the next scene's activation.
//
//   Awake, Start    wake: the level marked active, the scene's objects found, the mode the menu
//                   left set up, the ground laid, the music chosen and the ship's arrival begun
//   OnArrival       the arrival run has ended: play begins, perhaps after a tip or a message
//   CompleteLevel   won (once nothing falls, is carried or attacks any more), FailLevel lost,
//   EndPlay         the ship or the boss destroyed: the spawner stops, the hit points are carried,
//                   the game saved, the music faded, the display hidden, the departure begun; a
//                   destroyed ship has no departure to run, so the level leaves over its wreck
//   FadeOutAndLeave after the departure: the screen fades to white and the next scene loads in
//                   the background, activated only once the transition on screen has finished
//
// The conversation panel of the encounters and the extra prefab is met by its class name until
// it joins the level.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ArrivalDriver;
struct BeamBossEncounter;
struct BossArenaController;
struct BossEncounter;
struct CameraFollow;
struct CompanionArrival;
struct CreatureSpawner;
struct GameDataManager;
struct LevelLayout;
struct MessagePopup;
struct MusicPlayer;
struct SceneryBuilder;
struct ScoreCounter;
struct ScreenFader;
struct SoundEffectsPlayer;
struct ThemeLabel;
struct TouchInputController;
struct TutorialGuide;

struct LevelController : OrvexEngine::MonoBehaviour
{
    using Component = OrvexEngine::Component;
    using GameObject = OrvexEngine::GameObject;

    LevelLayout* levelLayout;
    SceneryBuilder* sceneryBuilder;
    ThemeLabel* themeLabel;
    GameObject* ship;
    GameObject* shieldObject;
    TouchInputController* touchInput;
    ArrivalDriver* arrivalDriver;
    SoundEffectsPlayer* soundEffects;
    MusicPlayer* musicPlayer;
    // Cargo still in play; the spawner sizes its waves by it.
    int32_t cargoRemaining;
    float sharedMultiplier;
    // Set by the screen fader when its fade to the colour has ended.
    bool fadeComplete;
    bool cargoModeStarted;
    GameObject* arrivalHudObject;
    GameObject* playHudObject;
    ScreenFader* fader;
    GameObject* noticeObject;
    GameObject* exitScreen;
    // The transition on screen has finished: a held scene load may activate.
    bool transitionDone;
    // CompleteLevel runs its body only once this is set.
    bool completionConfirmed;
    bool cargoFalling;
    bool cargoCarried;
    bool attackRunning;
    bool playEnded;
    Component* resultsPanel;
    Component* hudPanelA;
    Component* hudPanelB;
    CreatureSpawner* spawner;
    CameraFollow* cameraFollow;
    Component* shipSetupTarget;
    OrvexEngine::Transform* groundRoot;
    GameObject* groundPiece;
    float groundWidth;
    GameDataManager* gameData;
    BeamBossEncounter* beamBossEncounter;
    BossEncounter* bossEncounter;
    GameObject* encounterPanelObject;
    MessagePopup* messageController;
    CompanionArrival* companionArrival;
    GameObject* hudRoot;
    bool extraMode;
    GameObject* extraPrefab;
    TutorialGuide* extraInstance;
    BossArenaController* bossArena;
    // Set by the ship's health when its hit points run out.
    bool shipDestroyed;
    // The cargo a cargo or target level began with (cargoRemaining counts down from it).
    int32_t cargoTotal;
    // Shown, with its AlertDisplay's value, while a target level's time runs out.
    GameObject* alertObject;
    // BeginPlay has run: a message read after it only gives the controls back.
    bool playBegun;
    // The theme's tint of the ship and the scenery.
    OrvexEngine::Color levelTint;
    // The level's score, which the run results count from.
    ScoreCounter* scoreHolder;
    // Set by a scene whose run results start the game's progress afresh.
    bool resetProgressOnResults;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        sharedMultiplier = 1.0f;
        levelTint = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    void Awake();
    void Start();
    void OnArrival();
    void BeginPlayOrShowTip();
    void BeginPlay();
    // A message has been read: play begins if the level waited for it, else the touch input is
    // switched back on (its touch flags follow the fingers from the next frame).
    void Resume();
    void EnableShipControls();
    void SyncSpawnerWave();
    // The level is won: the first call settles, the settled call confirms.
    void CompleteLevel();
    void FailLevel();
    void EndPlay();
    void ShowExitScreen();
    void OnTransitionDone() { transitionDone = true; }
    void LoseCargo(int32_t count) { cargoRemaining = int32_t(uint32_t(cargoRemaining) - uint32_t(count)); }
    System::Collections::IEnumerator* CompleteWhenSettled();
    System::Collections::IEnumerator* FlashNotice(float delay);
    System::Collections::IEnumerator* FadeOutAndLeave();
    System::Collections::IEnumerator* LoadMenuScene();
    System::Collections::IEnumerator* LoadBonusScene();
    System::Collections::IEnumerator* LoadLevelScene();

private:
    bool InBossMode();
    void StopMenuMusic();
    void SetUpMode();
    void CopyGround();
    void SetUpExtraPrefab();
    void CarryHitPoints();
    void DisableShipCollider();
    void HidePlayDisplay();
    XELCOR_ITERATOR static xelcor::Iterator RunCompleteWhenSettled(LevelController* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFlashNotice(LevelController* self, float delay);
    XELCOR_ITERATOR static xelcor::Iterator RunFadeOutAndLeave(LevelController* self);
    XELCOR_ITERATOR static xelcor::Iterator RunLeaveOverTheWreck(LevelController* self);
};
}
