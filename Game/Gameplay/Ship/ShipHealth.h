#pragma once

// The ship's hit points. A hit that the ship does not dodge and that does not fall in the
// invulnerability after the previous hit costs `amount` times the game data's damage factor
// (truncated toward zero), shakes the camera, flashes the damage panel and starts the next
// invulnerability, during which the sprite blinks. At one or two hit points the ship trails
// smoke; below one it is destroyed and the level controller ends play. The bought upgrades
// dodge hits, answer them with a counter burst or a drop, and speed up the fire at low health.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CameraShake;
struct GameDataManager;
struct IconRow;
struct MusicPlayer;
struct PlayerAttackController;
struct RendererBlinker;
struct ShipMover;
struct SoundEffectsPlayer;

struct ShipHealth : OrvexEngine::MonoBehaviour
{
    using GameObject = OrvexEngine::GameObject;

    IconRow* hitPointIcons;
    int32_t hitPoints;
    int32_t maxHitPoints;
    GameObject* hideOnDeathA;
    OrvexEngine::Color flashColor;
    OrvexEngine::Color normalColor;
    GameObject* hitEffectPrefab;
    GameObject* explosionPrefab;
    GameObject* damagePanel;
    GameObject* smokePrefab;
    float smokeInterval;
    // The smoke trail has been started.
    bool damaged;
    GameObject* levelControllerObject;
    GameObject* spriteObject;
    GameObject* inputObject;
    GameObject* hideOnDeathB;
    SoundEffectsPlayer* soundEffects;
    MusicPlayer* musicPlayer;
    CameraShake* cameraShake;
    float invulnerableFrames;
    float invulnerableLeft;
    // Hits are ignored while set.
    bool invulnerable;
    bool burstUpgrade;
    bool dropUpgrade;
    bool dodgeUpgrade;
    bool rageUpgrade;
    bool turnExtendUpgrade;
    RendererBlinker* blinker;
    OrvexEngine::Transform* burstPrefabA;
    OrvexEngine::Transform* burstPrefabB;
    OrvexEngine::Transform* dropPrefab;
    GameDataManager* gameData;
    PlayerAttackController* attackController;
    ShipMover* mover;
    float baseFireInterval;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    // Reads the game data and the ship's components; called by the loadout after it has set
    // the weapons.
    void Setup();
    void TakeDamage(float amount);
    void ApplyRage();
    void ExtendInvulnerability() { invulnerableLeft += invulnerableFrames; }
    System::Collections::IEnumerator* Invulnerability();
    System::Collections::IEnumerator* FlashDamagePanel();
    System::Collections::IEnumerator* DamageSmoke();
    System::Collections::IEnumerator* Destroyed();

private:
    bool Dodges();
    void ShowHitPoints();
    void StartInvulnerability();
    void SpawnAtShip(const char* poolName, OrvexEngine::Transform* prefab, OrvexEngine::Vector3 offset, OrvexEngine::Quaternion rotation);
    void AnswerHitWithUpgrades();
    void StartSmokeAtLowHealth();
    void SetPanelColour(OrvexEngine::Color colour);
    XELCOR_ITERATOR static xelcor::Iterator RunInvulnerability(ShipHealth* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFlashDamagePanel(ShipHealth* self);
    XELCOR_ITERATOR static xelcor::Iterator RunDamageSmoke(ShipHealth* self);
    XELCOR_ITERATOR static xelcor::Iterator RunDestroyed(ShipHealth* self);
};
}
