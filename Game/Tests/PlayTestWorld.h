#pragma once

// The ship's test scenes: the game world with a tag table holding the game's tags, the 2D
// physics settings, an 800 x 400 pixel screen whose touches go through the engine's touch table
// as the host's events, a fixed step of one frame, and builders for the scene's parts (the main
// camera with its shake, the touch input object, the game data and sound objects, the pools and
// the ship with its controls).

#include <string>
#include <vector>

#include "Game/Tests/GameTestWorld.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"

class Physics2DSettings;
class TagManager;

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct AttackCharges;
struct CameraShake;
struct GameDataManager;
struct LaunchableAttack;
struct LevelController;
struct PlayerAttackController;
struct ShipMover;
struct ShotLauncher;
struct SoundEffectsPlayer;
struct TouchInputController;
}

class PlayWorldTest : public GameWorldTest
{
protected:
    static constexpr float kScreenWidth = 800.0f;
    static constexpr float kScreenHeight = 400.0f;

    void SetUp() override;
    void TearDown() override;

    // Touches at screen pixels (origin at the bottom left), sent as the host sends them; they
    // reach scripts at the next Frame.
    HostTouchRef Press(float x, float y, int tapCount = 1);
    void Drag(const HostTouchRef& touch, float x, float y);
    void Lift(const HostTouchRef& touch);
    // Ends the input frame and runs one player frame.
    void Frame(double seconds = kFrameSeconds);
    void Frames(int count, double seconds = kFrameSeconds);

    // The tagged main camera with a camera shake that jiggles the camera and `shakeOther`.
    Game::CameraShake* MakeMainCamera();
    // The touch input object, tagged, reading touches through the main camera, input enabled.
    Game::TouchInputController* MakeTouchInput();
    // The game data object (with its two child sources) and the tagged sound object.
    Game::SoundEffectsPlayer* MakeGameDataAndSound();
    Quillomar::SpawnPool* MakePool(const char* poolName);
    // A prefab: active itself, under an inactive holder, so that its copies are active and it
    // runs no script of its own.
    GameObject& MakePrefab(const char* name);

    // The ship on layer 15, tagged, with its 2D body (no gravity), collider, sprite and muzzle
    // children and the mover, the launcher and the attack controller.
    struct Ship
    {
        GameObject* object = nullptr;
        GameObject* sprite = nullptr;
        GameObject* muzzle = nullptr;
        Game::ShipMover* mover = nullptr;
        Game::ShotLauncher* launcher = nullptr;
        Game::PlayerAttackController* attack = nullptr;
    };
    // Touch input, camera, game data and sound, the four pools, the ship and a shot prefab, all
    // started by one frame; the ship's speeds get their base values unless told otherwise, as
    // the level start gives them.
    Ship MakeShipScene(bool withBaseSpeeds = true);

    // The charge glow (with its hum and renderer) and the charge effect (with its particles) as
    // the attack controller's charge prefabs.
    void MakeChargePrefabs(Game::PlayerAttackController* attack);
    // Attack charges on the ship with one launchable attack whose flash is a child of the ship,
    // as the touch input's power meter; started by one frame.
    Game::AttackCharges* MakeAttackCharges(Ship& ship);

    // The tagged game controller with a level controller of the tint that has woken (the game data
    // gets the menu music child its wake looks for) but stays disabled, so that it never starts
    // a level.
    Game::LevelController* MakeIdleLevelController(OrvexEngine::Color tint);

    // A static box collider 6 wide and 4 high at the place, on the layer, with the tag when one is
    // named.
    GameObject& MakeObstacle(const char* name, OrvexEngine::Vector3 place, uint32_t layer, const char* tag = nullptr);

    // A native component of the class on the object.
    template <class T>
    static T& AddNative(GameObject& gameObject)
    {
        return GameTest::AddNative<T>(gameObject);
    }

    static OrvexEngine::Vector3 PositionOf(GameObject& gameObject);
    static void PlaceAt(GameObject& gameObject, OrvexEngine::Vector3 position);
    static OrvexEngine::Vector3 EulerOf(GameObject& gameObject);
    // The managed game object of a native one.
    static OrvexEngine::GameObject* ManagedObject(GameObject& gameObject);

    GameObject* m_ShotPrefab = nullptr;
    GameObject* m_ShakeOther = nullptr;
    Game::GameDataManager* m_GameData = nullptr;
    Game::SoundEffectsPlayer* m_Sounds = nullptr;
    Game::TouchInputController* m_Input = nullptr;
    Game::CameraShake* m_Shake = nullptr;
    GameObject* m_Camera = nullptr;
    GameObject* m_GlowPrefab = nullptr;
    GameObject* m_ChargeEffectPrefab = nullptr;
    GameObject* m_AttackFlash = nullptr;

private:
    std::vector<HostTouchRef> m_Live;
    GameObject* m_Prefabs = nullptr;
    HostView m_View{0, 0, int(kScreenWidth), int(kScreenHeight)};
    TagManager* m_Tags = nullptr;
    Physics2DSettings* m_Physics2D = nullptr;
    AudioClip* m_Clip = nullptr;
};
