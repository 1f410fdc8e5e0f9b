// The cargo grabber through Box2D: which cargo it goes for, the lift with the cargo below it, a
// kill that lets the cargo fall, the seeded dodge that drops the cargo and turns the creature
// into its replacement, and the turn after 3 s without a cargo.

#include <cmath>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Creatures/CargoGrabberAnimation.h"
#include "Game/Gameplay/Creatures/CargoGrabberDeathRelay.h"
#include "Game/Gameplay/Creatures/CargoGrabberHit.h"
#include "Game/Gameplay/Creatures/CargoGrabberMotion.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/GroundWalk.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/VisualFacing.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
// Fixture with a pooled grabber prefab and the plain creature it turns into. Tests spawn a
// grabber, hand it a cargo by calling its trigger handler, and then watch the cargo's flags, the
// pool and the spawner's live list.
class CargoGrabberTest : public CargoWorldTest
{
protected:
    struct Grabber
    {
        Creature creature;
        Game::CargoGrabberMotion* motion = nullptr;
        Game::CargoGrabberHit* hit = nullptr;
    };

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        // The replacement has to exist before the grabber prefab is built, because that prefab
        // stores its transform.
        m_Replacement = &MakeCreaturePrefab("Replacement");
        m_Prefab = &MakeGrabberPrefab();
        MakeCargoController(*m_Prefab);
        m_Data->damageFactor = 1;
        // The ship is parked far from the places where the grabbers and cargoes meet.
        MakeShip(Vector3{30.0f, 30.0f, 0.0f});
    }

    // The grabber's own scripts sit on the first child, while the rigid body, the walk, the shield
    // holder and the mover sit on the root. The references between them are filled in by hand
    // here, on the prefab, so that spawned copies carry them.
    GameObject& MakeGrabberPrefab()
    {
        GameObject& root = MakeCreaturePrefab("Grabber", Game::CargoGrabberMotion::Class(), Game::CargoGrabberAnimation::Class(),
                                              Game::CargoGrabberHit::Class(), Game::CargoGrabberDeathRelay::Class());
        auto& native = GameTest::AddNative<Rigidbody2D>(root);
        // Without gravity the root's height changes through the grabber's own motion and not
        // through a fall.
        native.SetGravityScale(0.0f);
        Add<Game::GroundWalk>(root);
        Add<Game::ShieldHolder>(root);
        Transform* body = ManagedObject(root)->get_transform()->GetChild(0);
        auto* motion = body->GetComponent<Game::CargoGrabberMotion>();
        motion->deathRelay = body->GetComponent<Game::CargoGrabberDeathRelay>();
        motion->mover = ManagedObject(root)->get_transform()->GetComponent<Game::DirectionalMover>();
        motion->body = GameTest::Managed<OrvexEngine::Rigidbody2D>(&native);
        motion->bodyTransform = body;
        motion->climbForce = 1.0f;
        auto* animation = body->GetComponent<Game::CargoGrabberAnimation>();
        animation->mover = motion->mover;
        animation->bodySource = body->GetComponent<Game::VisualFacing>();
        animation->bodyTransform = body;
        body->GetComponent<Game::CargoGrabberHit>()->replacementPrefab = GameTest::Managed<Transform>(m_Replacement->GetTransform());
        return root;
    }

    // Takes a grabber from the pool and looks its scripts up on the spawned root, not on the
    // prefab. The frame at the end lets them start before a test touches them.
    Grabber Spawn(Vector3 place)
    {
        Grabber grabber;
        Transform* root = m_Creatures->Spawn(GameTest::Managed<Transform>(m_Prefab->GetTransform()), place, OrvexEngine::Quaternion::get_identity());
        // The pool does not fill the spawner's list here, so the grabber is added by hand.
        // Replaced() relies on this: it expects one live entry after the exchange.
        m_Spawner->liveCreatures->Add(root);
        grabber.creature = ScriptsOf(root);
        grabber.motion = root->GetChild(0)->GetComponent<Game::CargoGrabberMotion>();
        grabber.hit = root->GetChild(0)->GetComponent<Game::CargoGrabberHit>();
        RunFrame();
        return grabber;
    }

    // Calls the handler directly, so a grabber can notice a cargo many units away without any
    // overlap in the physics.
    static void Touch(Grabber& grabber, Game::Cargo* cargo) { grabber.hit->OnTriggerEnter2D(cargo->GetComponent<OrvexEngine::Collider2D>()); }

    // A grabber beside a cargo, lifting it after a few frames.
    Grabber Lifting(Game::Cargo*& cargo)
    {
        cargo = MakeCargo(Vector3{0.0f, 1.0f, 0.0f});
        // The cargo has no ground under it, so its gravity is taken off to keep it beside the
        // grabber until the lift.
        cargo->body->set_gravityScale(0.0f);
        Grabber grabber = Spawn(Vector3{0.5f, 1.5f, 0.0f});
        Touch(grabber, cargo);
        for (int frame = 0; frame < 12; ++frame)
            RunFrame();
        return grabber;
    }

    // True when the grabber has left the pool's spawned set and the single live creature has no
    // grabber motion on its first child. A grabber that was merely killed does not pass, and the
    // count is checked before the first item is read.
    bool Replaced(Grabber& grabber)
    {
        auto* live = m_Spawner->liveCreatures;
        return !m_Creatures->IsSpawned(grabber.creature.root) && live->get_Count() == 1 &&
               live->get_Item(0)->GetChild(0)->GetComponent<Game::CargoGrabberMotion>() == nullptr;
    }

    GameObject* m_Prefab = nullptr;
    GameObject* m_Replacement = nullptr;
};

TEST_F(CargoGrabberTest, OnlyAnIdleCargoIsGoneForAndOnlyOncePerLife)
{
    struct Case
    {
        const char* state;
        bool grabbed;
        bool falling;
        bool carried;
        bool goesFor;
    };
    const Case cases[] = {{"idle", false, false, false, true},
                          {"falling", false, true, false, false},
                          {"carried", false, false, true, false},
                          {"grabbed", true, false, false, false}};
    for (const Case& c : cases)
    {
        Game::Cargo* cargo = MakeCargo(Vector3{8.0f, 1.0f, 0.0f});
        Grabber grabber = Spawn(Vector3{0.0f, 1.0f, 0.0f});
        // The flags are set after the spawn frame and directly before the touch, so no frame can
        // change them before the handler reads them.
        cargo->grabbed = c.grabbed;
        cargo->falling = c.falling;
        cargo->carried = c.carried;
        Touch(grabber, cargo);
        EXPECT_EQ(grabber.motion->target == cargo->get_gameObject(), c.goesFor) << c.state;
        EXPECT_EQ(grabber.hit->cargoTaken, c.goesFor) << c.state;

        if (c.goesFor)
        {
            // The second cargo is idle too, so its state is no reason to refuse it; what stops the
            // grabber is the cargo it has already taken.
            Game::Cargo* second = MakeCargo(Vector3{-8.0f, 1.0f, 0.0f});
            Touch(grabber, second);
            EXPECT_EQ(grabber.motion->target, cargo->get_gameObject()) << "one grab per life";
            OrvexEngine::Object::Destroy(second->get_gameObject());
        }
        m_Creatures->Despawn(grabber.creature.root);
        m_Spawner->liveCreatures->Clear();
        OrvexEngine::Object::Destroy(cargo->get_gameObject());
        // Destroy takes effect at the end of a frame, so this one clears the case's cargoes before
        // the next case builds its own.
        RunFrame();
    }
}

TEST_F(CargoGrabberTest, AGrabLiftsTheCargoOneUnitBelowTheGrabberOffTheGround)
{
    Game::Cargo* cargo = nullptr;
    Grabber grabber = Lifting(cargo);
    ASSERT_TRUE(grabber.motion->lifting);
    EXPECT_TRUE(grabber.motion->carrying);
    EXPECT_TRUE(cargo->grabbed);
    EXPECT_TRUE(cargo->held);
    // The holder is the creature's root, not the child that carries the grabber scripts.
    EXPECT_EQ(cargo->holder, grabber.creature.root->get_gameObject());
    EXPECT_EQ(cargo->get_gameObject()->get_layer(), Game::Names::kHeldCargoLayer);
    EXPECT_FALSE(grabber.creature.root->GetComponent<Game::GroundWalk>()->get_enabled());
    const float rootY = grabber.creature.root->get_position().y;
    for (int frame = 0; frame < 20; ++frame)
        RunFrame();
    EXPECT_GT(grabber.creature.root->get_position().y, rootY) << "rises";
    // The cargo trails a moving grabber, hence the tolerance of a tenth of a unit around the one
    // unit gap.
    EXPECT_NEAR(cargo->get_transform()->get_position().y, grabber.creature.root->get_position().y - 1.0f, 0.1f);
}

TEST_F(CargoGrabberTest, AGrabberKilledWhileLiftingLetsTheCargoFall)
{
    Game::Cargo* cargo = nullptr;
    Grabber grabber = Lifting(cargo);
    ASSERT_TRUE(cargo->held);
    // Lifting() made the cargo weightless; it gets its weight back before the kill so that the
    // fall can be measured.
    cargo->body->set_gravityScale(1.0f);
    grabber.creature.receiver->ApplyDamage(false, 1000.0f);
    RunFrame();
    EXPECT_FALSE(m_Creatures->IsSpawned(grabber.creature.root));
    ASSERT_TRUE(cargo->get_gameObject()->get_activeSelf()) << "the cargo stays in the level";
    EXPECT_FALSE(cargo->grabbed);
    EXPECT_FALSE(cargo->held);
    EXPECT_EQ(cargo->holder, nullptr);
    EXPECT_TRUE(cargo->falling) << "catchable";
    const float height = cargo->get_transform()->get_position().y;
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_LT(cargo->get_transform()->get_position().y, height - 0.1f);
}

TEST_F(CargoGrabberTest, ALiftingGrabberDodgesOnlyAShotWithinTenUnitsWhenTheDrawIsZeroAndDropsTheCargo)
{
    struct Case
    {
        uint32_t seed;
        float below;
    };
    // The first eight cases are in range and the last eight are not, over the same seeds 1 to 8. A
    // seed that dodges at 5 or 9.9 must therefore stay put at 10 or beyond, and exactly 10 is
    // already out of range, below or above.
    const Case cases[] = {{1, 5.0f}, {2, 5.0f}, {3, 5.0f}, {4, 5.0f}, {5, 5.0f}, {6, 9.9f}, {7, 9.9f}, {8, 9.9f},
                          {1, 10.0f}, {2, 10.0f}, {3, 10.0f}, {4, 10.0f}, {5, 10.0f}, {6, -10.0f}, {7, -12.0f}, {8, -10.0f}};
    int dodges = 0;
    for (const Case& c : cases)
    {
        Game::Cargo* cargo = nullptr;
        Grabber grabber = Lifting(cargo);
        ASSERT_TRUE(grabber.motion->lifting);
        GetGlobalRandom().SetSeed(c.seed);
        // The integer range leaves out its upper end, so this draws 0 to 4. It looks ahead at the
        // number the grabber is about to get.
        const bool drawIsZero = OrvexEngine::Random::Range(0, 5) == 0;
        // Seeding again rewinds the generator, so the reaction draws the same number. No frame and
        // no other draw may come between this and ReactToThreat, or the prediction no longer
        // holds.
        GetGlobalRandom().SetSeed(c.seed);
        const Vector3 at = grabber.creature.root->get_position();
        grabber.motion->ReactToThreat(Vector3{at.x, at.y - c.below, 0.0f});
        // Both conditions are needed. With a zero draw, a shot 9.9 below makes the grabber dodge
        // and one 10 below does not.
        const bool dodged = drawIsZero && std::fabs(c.below) < 10.0f;
        dodges += dodged ? 1 : 0;
        EXPECT_EQ(Replaced(grabber), dodged) << c.seed << " " << c.below;
        EXPECT_EQ(cargo->grabbed, !dodged) << c.seed << " " << c.below;
        if (dodged)
            EXPECT_EQ(cargo->holder, nullptr);
        // What is live by now is either the grabber or its replacement, so the live creatures are
        // cleared as a group instead of by the grabber's root.
        DespawnLiveCreatures();
        m_Spawner->liveCreatures->Clear();
        OrvexEngine::Object::Destroy(cargo->get_gameObject());
        RunFrame();
    }
    // Eight cases are in range. More than none and fewer than eight dodges proves that the seeds
    // reached both outcomes of the draw.
    EXPECT_GT(dodges, 0) << "the seeds draw a zero at least once";
    EXPECT_LT(dodges, 8);
}

TEST_F(CargoGrabberTest, WithoutACargoThreeSecondsAfterItsSpawnTheGrabberTurnsIntoItsReplacement)
{
    for (bool touched : {false, true})
    {
        Game::Cargo* cargo = MakeCargo(Vector3{30.0f, 1.0f, 0.0f});
        cargo->body->set_gravityScale(0.0f);
        Grabber grabber = Spawn(Vector3{0.0f, 1.0f, 0.0f});
        if (touched)
            Touch(grabber, cargo);
        // A condition that is never met makes this a plain wait. 2.9 s is short of the three
        // second limit, and the next 0.2 s passes it.
        RunUntil([&] { return false; }, 2.9);
        EXPECT_TRUE(m_Creatures->IsSpawned(grabber.creature.root)) << touched;
        RunUntil([&] { return false; }, 0.2);
        // Having a target is enough to be spared: the touched grabber is still itself after the
        // limit.
        EXPECT_EQ(Replaced(grabber), !touched) << touched;
        DespawnLiveCreatures();
        m_Spawner->liveCreatures->Clear();
        OrvexEngine::Object::Destroy(cargo->get_gameObject());
        RunFrame();
    }
}
}
