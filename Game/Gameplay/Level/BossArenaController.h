#pragma once

// The boss scene's arena. Here are its fields and the start the level controller calls, which so
// far does nothing; the arena comes with the bosses. The boss's and companions' brains and the
// front end's panel, animator and group are typed as plain behaviours until then; the marker
// objects are kept in a list.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Camera;
struct SpriteRenderer;
}

namespace Game
{
struct ArrivalDriver;
struct CameraFollow;
struct CameraShake;
struct LevelController;
struct MusicPlayer;
struct SoundEffectsPlayer;
struct TouchInputController;

struct BossArenaController : OrvexEngine::MonoBehaviour
{
    MusicPlayer* musicPlayer;
    TouchInputController* touchInput;
    OrvexEngine::MonoBehaviour* introAnimator;
    OrvexEngine::Component* chargeSensor;
    OrvexEngine::Camera* arenaCamera;
    CameraShake* cameraShake;
    CameraFollow* cameraFollow;
    SoundEffectsPlayer* soundEffects;
    OrvexEngine::Transform* arrivalEffectPrefab;
    OrvexEngine::Transform* explosionPrefab;
    System::Collections::Generic::List<OrvexEngine::MonoBehaviour*>* companions;
    float chargeRate;
    OrvexEngine::MonoBehaviour* mainBoss;
    OrvexEngine::MonoBehaviour* panel;
    OrvexEngine::MonoBehaviour* revealGroup;
    System::Collections::Generic::List<OrvexEngine::SpriteRenderer*>* markerSprites;
    System::Collections::Generic::List<OrvexEngine::GameObject*>* markers;
    OrvexEngine::GameObject* finaleObject;
    LevelController* levelController;
    ArrivalDriver* arrivalDriver;
    OrvexEngine::Transform* shipTransform;
    bool sequenceRunning;
    bool chargeStarted;
    bool companion2Shown;
    bool companion3Shown;
    bool companion4Shown;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void StartArena() {}
};
}
