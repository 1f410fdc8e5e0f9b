// The creature's hit relay: what touches the creature's collider and what it costs. Contacts come
// through 2D physics (a player shot, which goes back to its pool, and a contact hazard, each 1
// through the shield); touches are the relay's trigger handler called as the physics calls it
// (the ship on either of its layers unless contact damage is off, a player shot by its power
// past the shield).

#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Targets/CreatureHitRelay.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
class CreatureHitRelayTest : public CargoWorldTest
{
protected:
    static constexpr float kStartHealth = 20.0f;

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        m_Creatures = MakePool(Game::Names::kCreaturePool);
        m_Shots = MakePool(Game::Names::kShotPool);
    }
    // A new creature, started, whose root has a kinematic body, a 2 x 2 box and the relay, at
    // the origin.
    Creature SpawnCreature(bool noContactDamage = false)
    {
        m_Data->noContactDamage = noContactDamage;
        // Each prefab has a name of its own: the pool keeps its prefabs by name.
        GameObject& prefab = MakeCreaturePrefab(("Relayed" + std::to_string(++m_Prefabs)).c_str());
        GameTest::AddNative<Rigidbody2D>(prefab).SetIsKinematic(true);
        GameTest::AddNative<BoxCollider2D>(prefab).SetSize(Vector2f(2.0f, 2.0f));
        Add<Game::CreatureHitRelay>(prefab);
        Creature creature = ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(prefab.GetTransform())));
        RunFrame();
        creature.health->health = kStartHealth;
        return creature;
    }
    static Game::CreatureHitRelay* RelayOf(const Creature& creature) { return creature.root->GetComponent<Game::CreatureHitRelay>(); }
    float Lost(const Creature& creature) const { return kStartHealth - creature.health->health; }

    SpawnPool* m_Shots = nullptr;
    int m_Prefabs = 0;
};

TEST_F(CreatureHitRelayTest, AShotsContactCostsOneAndGoesBackToItsPoolAHazardsContactCostsOne)
{
    struct Case
    {
        int layer;
        float lost;
        bool backInThePool;
    };
    const Case cases[] = {{Game::Names::kPlayerShotLayer, 1.0f, true},
                          {Game::Names::kContactHazardLayer, 1.0f, false},
                          {Game::Names::kShipLayer, 0.0f, false}};
    for (const Case& c : cases)
    {
        Creature creature = SpawnCreature();
        GameObject& prefab = MakeGameObject(("Striking" + std::to_string(c.layer)).c_str());
        prefab.SetActive(false);
        prefab.SetLayer(c.layer);
        GameTest::AddNative<Rigidbody2D>(prefab).SetGravityScale(0.0f);
        GameTest::AddNative<BoxCollider2D>(prefab).SetSize(Vector2f(1.0f, 1.0f));
        Transform* striking = m_Shots->Spawn(GameTest::Managed<Transform>(prefab.GetTransform()), Vector3{0.5f, 0.0f, 0.0f},
                                             OrvexEngine::Quaternion::get_identity());
        RunFrame();
        RunFrame();
        EXPECT_EQ(Lost(creature), c.lost) << "layer " << c.layer;
        EXPECT_EQ(RelayOf(creature)->lastHit, striking->get_gameObject()) << "layer " << c.layer;
        EXPECT_EQ(m_Shots->IsSpawned(striking), !c.backInThePool) << "layer " << c.layer;
        m_Creatures->Despawn(creature.root);
        if (m_Shots->IsSpawned(striking))
            m_Shots->Despawn(striking);
        RunFrame();
    }
}

TEST_F(CreatureHitRelayTest, TheShipsTouchCostsOneUnlessContactDamageIsOffAndAShotsTouchCostsItsPowerPastTheShield)
{
    struct Case
    {
        const char* what;
        int layer;
        int32_t power;
        bool noContactDamage;
        float shield;
        float lost;
    };
    const Case cases[] = {{"ship", Game::Names::kShipLayer, 0, false, 0.0f, 1.0f},
                          {"ship's second layer", Game::Names::kShipSecondLayer, 0, false, 0.0f, 1.0f},
                          {"ship, contact damage off", Game::Names::kShipLayer, 0, true, 0.0f, 0.0f},
                          {"player shot of power 3 on a shield", Game::Names::kPlayerShotLayer, 3, false, 5.0f, 3.0f},
                          {"contact hazard", Game::Names::kContactHazardLayer, 0, false, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        Creature creature = SpawnCreature(c.noContactDamage);
        creature.health->shield = c.shield;
        // Asleep: only its layer, collider and projectile are read.
        GameObject& touching = MakeGameObject("Touching");
        touching.SetActive(false);
        touching.SetLayer(c.layer);
        auto& collider = GameTest::AddNative<CircleCollider2D>(touching);
        if (c.layer == Game::Names::kPlayerShotLayer)
            Add<Game::PlayerProjectile>(touching)->power = c.power;
        Game::CreatureHitRelay* relay = RelayOf(creature);
        relay->OnTriggerEnter2D(GameTest::Managed<OrvexEngine::Collider2D>(&collider));
        EXPECT_EQ(Lost(creature), c.lost) << c.what;
        EXPECT_EQ(creature.health->shield, c.shield) << c.what;
        EXPECT_EQ(relay->lastHit, ManagedObject(touching)) << c.what;
        m_Creatures->Despawn(creature.root);
    }
}
}
