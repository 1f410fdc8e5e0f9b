#pragma once

// The boss scene's arena: a scripted opening, then the fight. The ship arrives; a first companion
// bursts out below it with a message; the player charges the gauge, which falls back twice as
// fast whenever the charge sensor lets go, and calls three more companions at 0.85, 0.9 and 0.95;
// once it is full the music fades, the companions halt and the screen goes dark; the main boss
// appears with its message, and the fight begins with the boss music and the companions free.
// The boss's destruction starts a new game, keeping the scores, ends the play and begins the
// ship's departure, whose end loads the menu.
//
// The intro animator holds the gauge, and the charge sensor its flag and value, by name; the
// sequence needs four companions and the scene's four markers, and without them it does not
// start (the scene plays on without it).

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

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
struct CompanionBrain;
struct ConversationPanel;
struct GroupVisibility;
struct LevelController;
struct MainBossBrain;
struct MusicPlayer;
struct SoundEffectsPlayer;
struct TouchInputController;

struct BossArenaController : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kCompanionCount = 4;
    static constexpr int32_t kMarkerCount = 4;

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
    System::Collections::Generic::List<CompanionBrain*>* companions;
    float chargeRate;
    MainBossBrain* mainBoss;
    ConversationPanel* panel;
    GroupVisibility* revealGroup;
    System::Collections::Generic::List<OrvexEngine::SpriteRenderer*>* markerSprites;
    System::SZArray<OrvexEngine::GameObject*>* markers;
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
    void Start();
    void StartArena();
    void OnBossDestroyed();
    System::Collections::IEnumerator* ArenaSequence();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunArenaSequence(BossArenaController* self);
    void TakeSceneReferences();
    void CollectMarkerSprites();
    // Logs what the scene lacks for the sequence; true when it has it all.
    bool SceneReady();
    void SetInput(bool enabled);
    void OpenPanel(int32_t conversationId);
    float Gauge();
    void SetGauge(float value);
    bool Charging();
    void ChargeStep();
    void ShowCompanionAt(int32_t index, bool& shown, float threshold);
    void RevealCompanion(int32_t index);
    void HaltCompanions();
    void FreeCompanions();
    void SpawnArrivalEffect(OrvexEngine::Vector3 at);
    void TintMarkers(float alpha);
};
}
