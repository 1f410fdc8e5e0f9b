#pragma once

// The level's controller on the game controller object: it owns a level from the scene's wake to
// the next scene. Here are its fields and the level's won end as far as the waves reach it: the
// completion waits until no cargo falls or is carried and no attack runs, then confirms. The
// wake, the set-up, the arrival, the other ends and the scene loads come with the level's own
// work; the fields typed as plain behaviours are the components that work brings.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CreatureSpawner;
struct GameDataManager;
struct LevelLayout;
struct MusicPlayer;
struct SoundEffectsPlayer;

struct LevelController : OrvexEngine::MonoBehaviour
{
    using Behaviour = OrvexEngine::MonoBehaviour;
    using Component = OrvexEngine::Component;
    using GameObject = OrvexEngine::GameObject;

    LevelLayout* levelLayout;
    Component* sceneryBuilder;
    Behaviour* themeLabel;
    GameObject* ship;
    GameObject* shieldObject;
    Behaviour* touchInput;
    Behaviour* arrivalDriver;
    SoundEffectsPlayer* soundEffects;
    MusicPlayer* musicPlayer;
    // Cargo still in play; the spawner sizes its waves by it.
    int32_t cargoRemaining;
    float sharedMultiplier;
    bool fadeComplete;
    bool cargoModeStarted;
    GameObject* arrivalHudObject;
    GameObject* playHudObject;
    Behaviour* fader;
    GameObject* noticeObject;
    GameObject* exitScreen;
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
    Behaviour* cameraFollow;
    Component* shipSetupTarget;
    OrvexEngine::Transform* groundRoot;
    GameObject* groundPiece;
    float groundWidth;
    GameDataManager* gameData;
    Behaviour* beamBossEncounter;
    Behaviour* bossEncounter;
    GameObject* encounterPanelObject;
    Behaviour* messageController;
    Behaviour* companionArrival;
    GameObject* hudRoot;
    bool extraMode;
    GameObject* extraPrefab;
    Behaviour* extraInstance;
    Behaviour* bossArena;

    XELCOR_MANAGED_CLASS();

    void _ctor() { sharedMultiplier = 1.0f; }
    // The level is won: the first call settles, the settled call confirms.
    void CompleteLevel();
    System::Collections::IEnumerator* CompleteWhenSettled();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunCompleteWhenSettled(LevelController* self);
};
}
