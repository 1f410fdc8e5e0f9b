#pragma once

// The beam boss encounter of a level, which the level controller hands the play to while the
// game data's beam boss is pending:
//
//   Setup        the boss made hidden at (0, 10, 0), its parts taken, its health bar shown
//   Appear       after 3 s the boss comes into view with an effect
//   arena        the ship entering stops it for the message; once the message is done, or the
//                first player shot flies in, the boss escapes and the encounter music starts
//   defeat       the actions stop, the music and the boss's hum fade, the results show, the boss
//                explodes into coins; once no attack runs the level ends as a won level, with
//                the ship's departure

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
struct RectTransform;
struct Sprite;
}

namespace Game
{
struct BeamBossArenaTrigger;
struct BeamBossBrain;
struct BeamBossSound;
struct CameraShake;
struct ConversationPanel;
struct LevelController;
struct MusicPlayer;
struct SoundEffectsPlayer;
struct TouchInputController;

struct BeamBossEncounter : OrvexEngine::MonoBehaviour
{
    LevelController* levelController;
    OrvexEngine::Component* bossPrefab;
    OrvexEngine::Transform* appearEffectPrefab;
    OrvexEngine::Transform* coinPrefab;
    BeamBossBrain* brain;
    OrvexEngine::GameObject* bossInstance;
    OrvexEngine::GameObject* explosionPrefab;
    SoundEffectsPlayer* soundEffects;
    TouchInputController* touchInput;
    int32_t introIndex;
    int32_t introIndexMin;
    int32_t introIndexMax;
    int32_t coinCount;
    System::Collections::Generic::List<int32_t>* messageIds;
    ConversationPanel* panel;
    OrvexEngine::Sprite* panelPicture;
    BeamBossArenaTrigger* arenaTrigger;
    MusicPlayer* musicPlayer;
    BeamBossSound* bossSound;
    OrvexEngine::Collider2D* bossCollider;
    CameraShake* cameraShake;
    OrvexEngine::RectTransform* healthBar;
    int32_t coinIndex;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Draws the intro index and the arena message, opens the panel on it.
    void Start();
    void Setup();
    void Appear();
    void OnShipEnteredArena();
    void OnShotEnteredArena();
    void OnBossDefeated();
    System::Collections::IEnumerator* AppearRoutine();
    System::Collections::IEnumerator* WaitForMessage();
    System::Collections::IEnumerator* DefeatRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunAppear(BeamBossEncounter* self);
    XELCOR_ITERATOR static xelcor::Iterator RunWaitForMessage(BeamBossEncounter* self);
    XELCOR_ITERATOR static xelcor::Iterator RunDefeat(BeamBossEncounter* self);
    void TakeBossParts(OrvexEngine::GameObject* boss);
    void StopShipForMessage();
    void FadeHumWhileBossSounds();
    void ExplodeBoss();
    void SpawnCoin();
    void EndLevelAsWon();
};
}
