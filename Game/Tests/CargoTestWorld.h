#pragma once

// The level world with Box2D under it for cargo and the creature kinds: the 2D physics settings
// with a fixed step of one frame, the cargo's and creature kinds' tags, and builders for the
// ship (its body and collider, a mover and health whose own scripts stay off, its cargo state),
// a cargo with its link, the named landing object, the game controller with its score, and the
// sticker pool.

#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"

class Physics2DSettings;

namespace Game
{
struct Cargo;
struct ShipCargoState;
struct ShipHealth;
struct ShipMover;
}

class CargoWorldTest : public LevelWorldTest
{
protected:
    using Vector3 = OrvexEngine::Vector3;

    struct Ship
    {
        GameObject* object = nullptr;
        Game::ShipMover* mover = nullptr;
        Game::ShipHealth* health = nullptr;
        Game::ShipCargoState* cargo = nullptr;
    };

    static constexpr float kBaseThrust = 30.0f;
    static constexpr float kBaseClimbSpeed = 12.0f;

    void SetUp() override;
    void TearDown() override;

    // The game controller (with its score counter) for the creature prefab, woken.
    void MakeCargoController(GameObject& creaturePrefab);
    // The tagged ship on layer 15: a kinematic body and a 1 x 1 box; mover and health fields set
    // (thrust 30, climb speed 12, 5 hit points) with their scripts disabled.
    Ship MakeShip(Vector3 place);
    // A cargo with its physics (a dynamic body, a 0.5 box and a trigger circle of radius 0.6),
    // its link and its prefabs; started by one frame.
    Game::Cargo* MakeCargo(Vector3 place);
    // An inactive sticker prefab with its renderer, in the given colour, 1.5 x 1.5 once stuck on,
    // whose hit and pop effects are inactive objects.
    GameObject& MakeStickerPrefab(OrvexEngine::Color baseColor);
    // A static box 20 wide and 1 high whose top is at `top`.
    GameObject& MakeGround(const char* name, float top);
    // The items unloaded so far.
    int UnloadedItems();
    Vector3 ItemPlace(int index);

    static Vector3 PositionOf(GameObject& gameObject);
    static void PlaceAt(GameObject& gameObject, Vector3 place);
    static OrvexEngine::GameObject* ManagedObject(GameObject& gameObject);
    void SetVelocity(Game::Cargo* cargo, float vertical);

    GameObject* m_BreakEffect = nullptr;
    GameObject* m_ItemPrefab = nullptr;
    GameObject* m_LinkedPrefab = nullptr;
    SpawnPool* m_Stickers = nullptr;

private:
    Physics2DSettings* m_Physics2D = nullptr;
};
