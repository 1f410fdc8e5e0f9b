#pragma once

// The beam boss encounter of a level. Here are its fields and the set-up the level controller
// calls, which so far does nothing; the encounter comes with the bosses. The boss's own classes
// (brain, arena trigger, sound) and the message panel are typed as plain behaviours until then.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Collider2D;
struct RectTransform;
struct Sprite;
}

namespace Game
{
struct CameraShake;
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
    OrvexEngine::MonoBehaviour* brain;
    OrvexEngine::GameObject* bossInstance;
    OrvexEngine::GameObject* explosionPrefab;
    SoundEffectsPlayer* soundEffects;
    TouchInputController* touchInput;
    int32_t introIndex;
    int32_t introIndexMin;
    int32_t introIndexMax;
    int32_t coinCount;
    System::Collections::Generic::List<int32_t>* messageIds;
    OrvexEngine::MonoBehaviour* panel;
    OrvexEngine::Sprite* panelPicture;
    OrvexEngine::MonoBehaviour* arenaTrigger;
    MusicPlayer* musicPlayer;
    OrvexEngine::Component* bossSound;
    OrvexEngine::Collider2D* bossCollider;
    CameraShake* cameraShake;
    OrvexEngine::RectTransform* healthBar;
    int32_t coinIndex;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Setup() {}
};
}
