#pragma once

// The boss encounter of a level. Here are its fields and the set-up the level controller calls,
// which so far does nothing; the encounter comes with the bosses. The boss's brain and the
// message panel are typed as plain behaviours until then.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Collider2D;
struct Sprite;
}

namespace Game
{
struct MusicPlayer;
struct SoundEffectsPlayer;
struct TouchInputController;

struct BossEncounter : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* appearEffectPrefab;
    OrvexEngine::MonoBehaviour* brain;
    OrvexEngine::GameObject* bossObject;
    OrvexEngine::GameObject* bossSpawnPoint;
    SoundEffectsPlayer* soundEffects;
    TouchInputController* touchInput;
    int32_t introIndex;
    int32_t introIndexMin;
    int32_t introIndexMax;
    System::Collections::Generic::List<int32_t>* messageIds;
    OrvexEngine::MonoBehaviour* panel;
    OrvexEngine::Sprite* panelPicture;
    MusicPlayer* musicPlayer;
    OrvexEngine::Collider2D* bossCollider;
    OrvexEngine::Component* hideOnFight;
    OrvexEngine::Component* showOnFight;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Setup() {}
};
}
