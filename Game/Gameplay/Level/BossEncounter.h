#pragma once

// The boss encounter of a level: the main boss waits hidden until the scene begins the
// encounter; then, with the player's input held, it appears at its spawn point and its message
// plays; once the message has finished the fight begins with the boss music. The boss's defeat
// loads the boss scene. In the boss scene itself the arena runs the boss, and the encounter only
// takes the boss's collider.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
struct Sprite;
}

namespace Game
{
struct ConversationPanel;
struct MainBossBrain;
struct MusicPlayer;
struct SoundEffectsPlayer;
struct TouchInputController;

struct BossEncounter : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* appearEffectPrefab;
    MainBossBrain* brain;
    OrvexEngine::GameObject* bossObject;
    OrvexEngine::GameObject* bossSpawnPoint;
    SoundEffectsPlayer* soundEffects;
    TouchInputController* touchInput;
    int32_t introIndex;
    int32_t introIndexMin;
    int32_t introIndexMax;
    System::Collections::Generic::List<int32_t>* messageIds;
    ConversationPanel* panel;
    OrvexEngine::Sprite* panelPicture;
    MusicPlayer* musicPlayer;
    OrvexEngine::Collider2D* bossCollider;
    OrvexEngine::Component* hideOnFight;
    OrvexEngine::Component* showOnFight;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Draws the intro index and takes the boss's collider; outside the boss scene it opens the
    // panel on one of the messages.
    void Start();
    // The level's start: the boss hidden, its collider and brain taken.
    void Setup();
    void BeginEncounter();
    void PlayIntroMessage();
    void BeginFight();
    void StopBoss();
    // The boss scene loads; the game data says so at once.
    void LoadBossScene();
    System::Collections::IEnumerator* AppearRoutine();
    System::Collections::IEnumerator* WaitForMessage();
    System::Collections::IEnumerator* LoadBossSceneRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunAppear(BossEncounter* self);
    XELCOR_ITERATOR static xelcor::Iterator RunWaitForMessage(BossEncounter* self);
    XELCOR_ITERATOR static xelcor::Iterator RunLoadBossScene();
    void HoldInput();
    void SpawnAppearEffect();
};
}
