#pragma once

// A whole level around the ship's scene, as the level scene wires it: the game controller with
// the level controller, spawner, weight table, layout, loadout, scenery builder and companion;
// the ship with its health, hit box, dash, shield and blinking sprite; the touch object's arrival
// driver; the camera's follow; the game data's menu-music child; the sound object's music player
// and a source of its own for every effect; the HUD, the damage panel, the exit screen and the
// fader's panel. Everything wakes together, as a scene load wakes it, with an arrival that never
// ends on its own (it brakes at rate 0), so that each test drives the level's steps itself.

#include <vector>

#include "Game/Tests/PlayTestWorld.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace Game
{
struct ArrivalDriver;
struct CameraFollow;
struct CreatureSpawner;
struct HealthRecord;
struct IconRow;
struct LevelController;
struct MusicPlayer;
struct PooledSpeedBoost;
struct RendererBlinker;
struct ScreenFader;
struct ShipHealth;
struct ShipHitDetector;
struct ShipLoadout;
struct ShipShield;
struct WeaponIndicator;
}

class LevelLoopWorldTest : public PlayWorldTest
{
protected:
    static constexpr float kGroundWidth = 30.0f;
    static constexpr int kStartingHitPoints = 5;

    void SetUp() override;

    // The sound player's effect source of the number (1 to 22).
    OrvexEngine::AudioSource* EffectSource(int number);
    bool EffectPlayed(int number);
    // Frames until the condition holds or the seconds have passed; false then.
    template <typename Condition>
    bool FramesUntil(Condition condition, double seconds)
    {
        for (double passed = 0.0; passed <= seconds; passed += kFrameSeconds)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    // The creature shot prefab on layer 9 with the creature-shot tag.
    GameObject& MakeCreatureShotPrefab();

    Ship m_Ship;
    GameObject* m_Controller = nullptr;
    Game::LevelController* m_Level = nullptr;
    Game::CreatureSpawner* m_Spawner = nullptr;
    Game::ShipLoadout* m_Loadout = nullptr;
    Game::ArrivalDriver* m_Arrival = nullptr;
    Game::CameraFollow* m_Follow = nullptr;
    Game::MusicPlayer* m_Music = nullptr;
    OrvexEngine::AudioSource* m_MenuMusic = nullptr;
    Game::ShipHealth* m_Health = nullptr;
    Game::ShipHitDetector* m_HitDetector = nullptr;
    GameObject* m_HitBox = nullptr;
    Game::RendererBlinker* m_Blinker = nullptr;
    Game::PooledSpeedBoost* m_Dash = nullptr;
    GameObject* m_ShieldObject = nullptr;
    Game::ShipShield* m_Shield = nullptr;
    Game::HealthRecord* m_ShieldRecord = nullptr;
    Game::IconRow* m_Hearts = nullptr;
    std::vector<GameObject*> m_HeartIcons;
    Game::WeaponIndicator* m_WeaponIndicator = nullptr;
    GameObject* m_HudRoot = nullptr;
    GameObject* m_PlayHud = nullptr;
    GameObject* m_ArrivalHud = nullptr;
    GameObject* m_DamagePanel = nullptr;
    GameObject* m_ExitScreen = nullptr;
    GameObject* m_ResultsPanel = nullptr;
    GameObject* m_FaderPanel = nullptr;
    Game::ScreenFader* m_Fader = nullptr;
    GameObject* m_DepthMarker = nullptr;
    GameObject* m_DepartureObject = nullptr;
    GameObject* m_HitEffect = nullptr;
    GameObject* m_SmokePuff = nullptr;

private:
    void MakeHud();
    void MakeShipParts();
    void MakeController();
    void MakeArrival();
    void FillEffectSources();

    std::vector<OrvexEngine::AudioSource*> m_EffectSources;
};
