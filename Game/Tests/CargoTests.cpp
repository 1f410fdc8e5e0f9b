// The cargo through Box2D: landings that break it or not, the catch that slows the ship, a merged
// second catch, the unloading with its items, its stop on leaving the release object and its
// restart, the drop when the ship is destroyed, a holder that is gone, and the losses.

#include <cmath>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{

// Fixture with a waiting ship and a creature prefab that can serve as a cargo's holder. Drop() and
// CatchBy() bring a cargo into a known state without a real fall, so the speeds and frames in the
// tests are exact.
class CargoTest : public CargoWorldTest
{
protected:
    void SetUp() override
    {
        CargoWorldTest::SetUp();
        m_CreaturePrefab = &MakeCreaturePrefab("Holder");
        MakeCargoController(*m_CreaturePrefab);
        m_Data->damageFactor = 1;
        // The ship waits at height 5, clear of grounds whose top is at 0.
        m_Ship = MakeShip(Vector3{0.0f, 5.0f, 0.0f});
    }

    // The frame lets the creature's scripts start, so it can take damage as soon as this returns.
    Creature SpawnCreature()
    {
        Creature creature = ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(m_CreaturePrefab->GetTransform())));
        RunFrame();
        return creature;
    }

    // A cargo falling at a constant speed (no gravity), from where it is.
    static void Drop(Game::Cargo* cargo, float speed)
    {
        // Gravity would add speed on the way down, and the landing test needs the cargo to arrive
        // at just the speed it was given.
        cargo->body->set_gravityScale(0.0f);
        cargo->falling = true;
        cargo->body->set_velocity(OrvexEngine::Vector2{0.0f, speed});
    }

    // A falling cargo moved onto the ship, which catches it in the next step.
    void CatchBy(Ship& ship, Game::Cargo* cargo)
    {
        // The speed is small enough that the cargo stays on the ship: 0.1 a second is under 0.002
        // a frame.
        Drop(cargo, -0.1f);
        cargo->get_transform()->set_position(PositionOf(*ship.object));
        RunFrame();
        RunFrame();
    }

    // A destroyed object's pointer is still not null, so the engine's own liveness check is asked
    // instead of comparing with nullptr.
    static bool Gone(Game::Cargo* cargo) { return !OrvexEngine::Object::op_Implicit(cargo); }

    GameObject* m_CreaturePrefab = nullptr;
    Ship m_Ship;
};

TEST_F(CargoTest, ALandingAtExactlyTheBreakSpeedSurvivesAndAnyFasterOneBreaksTheCargoAndCrushesItsHolder)
{
    struct Case
    {
        float speed;
        bool breaks;
    };
    // The limit is a speed of 1: exactly -1 survives and -1.05 breaks.
    const Case cases[] = {{-0.5f, false}, {-1.0f, false}, {-1.05f, true}, {-3.0f, true}};
    MakeGround(Game::Names::kLandingObject, 0.0f);
    for (const Case& c : cases)
    {
        // The level, the effects and the score carry over from case to case, so each case compares
        // with the values at its own start.
        const int32_t remaining = m_Level->cargoRemaining;
        const int32_t effects = m_Effects->get_Count();
        const int32_t score = m_Score->score;
        // The 0.5 box has its underside at 0.15 over the ground. At the slowest speed, 0.5, that
        // takes about 18 frames, within the 30 run below.
        Game::Cargo* cargo = MakeCargo(Vector3{0.0f, 0.4f, 0.0f});
        Creature holder = SpawnCreature();
        // A holder is set without a grab, just so that there is a creature to crush when the cargo
        // breaks.
        cargo->holder = holder.root->get_gameObject();
        Drop(cargo, c.speed);
        for (int frame = 0; frame < 30; ++frame)
            RunFrame();

        EXPECT_EQ(Gone(cargo), c.breaks) << c.speed;
        EXPECT_EQ(m_Level->cargoRemaining, remaining - (c.breaks ? 1 : 0)) << c.speed;
        EXPECT_EQ(m_Effects->get_Count(), effects + (c.breaks ? 2 : 0)) << "the break and the crushed holder's effects, " << c.speed;
        EXPECT_EQ(m_Creatures->IsSpawned(holder.root), !c.breaks) << "the crushing hit kills the holder, " << c.speed;
        // The 10 points are the reward for the holder's death; a landing that breaks nothing
        // scores nothing.
        EXPECT_EQ(m_Score->score, score + (c.breaks ? 10 : 0)) << c.speed;
        if (!c.breaks)
        {
            EXPECT_FALSE(cargo->falling) << "the fall ended: idle again";
            // A cargo that survived is still in the scene and would be in the way of the next one;
            // a broken one has removed itself.
            OrvexEngine::Object::Destroy(cargo->get_gameObject());
            m_Creatures->Despawn(holder.root);
        }
        RunFrame();
    }
}

TEST_F(CargoTest, ASecondCatchSlowsTheShipAgainMergesIntoTheLoadAndUnloadingYieldsBothItemsAQuarterSecondApart)
{
    Ship& ship = m_Ship;
    MakeGround(Game::Names::kLandingObject, 0.0f);
    Game::Cargo* first = MakeCargo(Vector3{5.0f, 5.0f, 0.0f});
    Game::Cargo* second = MakeCargo(Vector3{-5.0f, 5.0f, 0.0f});

    CatchBy(ship, first);
    ASSERT_TRUE(first->carried);
    EXPECT_TRUE(ship.cargo->carrying);
    EXPECT_EQ(ship.cargo->cargoCount, 1);
    // Each catch divides both speeds by 1.5: thrust goes 30, 20, 13.33 and climb speed 12, 8,
    // 5.33.
    EXPECT_FLOAT_EQ(ship.mover->thrust, kBaseThrust / 1.5f);
    EXPECT_FLOAT_EQ(ship.mover->climbSpeed, kBaseClimbSpeed / 1.5f);
    EXPECT_NEAR(first->get_transform()->get_position().y, 4.0f, 1e-4f) << "hangs one unit below the ship";
    EXPECT_TRUE(m_Level->cargoCarried);

    CatchBy(ship, second);
    EXPECT_TRUE(Gone(second)) << "merged into the carried load";
    EXPECT_EQ(ship.cargo->cargoCount, 2);
    EXPECT_FLOAT_EQ(ship.mover->thrust, kBaseThrust / 1.5f / 1.5f);
    EXPECT_FLOAT_EQ(ship.mover->climbSpeed, kBaseClimbSpeed / 1.5f / 1.5f);

    // Down onto the landing object: the cargo's centre ends below the lowest item height.
    PlaceAt(*ship.object, Vector3{0.0f, 1.2f, 0.0f});
    // -1 means not seen yet. It also makes each item's frame be noted once, at its first sighting.
    int firstItemFrame = -1;
    int secondItemFrame = -1;
    // Ends as soon as the cargo is gone; the limit of 60 frames keeps a stuck unloading from
    // looping for ever.
    for (int frame = 0; frame < 60 && !Gone(first); ++frame)
    {
        RunFrame();
        if (firstItemFrame < 0 && UnloadedItems() == 1)
        {
            firstItemFrame = frame;
            // Two catches divided 12 by 2.25, giving 5.33. The first of two items adds half the
            // base thrust, 15, so 20.33 is expected until the end of the unloading sets the base
            // speed again.
            EXPECT_FLOAT_EQ(ship.mover->climbSpeed, kBaseClimbSpeed / 2.25f + kBaseThrust / 2.0f) << "each item gives back a share";
            EXPECT_EQ(ship.cargo->cargoCount, 1);
        }
        if (secondItemFrame < 0 && UnloadedItems() == 2)
            secondItemFrame = frame;
    }
    ASSERT_GE(firstItemFrame, 0);
    ASSERT_GE(secondItemFrame, 0);
    EXPECT_GE(secondItemFrame - firstItemFrame, 15) << "a quarter second at 60 frames a second";
    // A quarter second is exactly 15 frames; one more is allowed because the wait is noticed on a
    // whole frame.
    EXPECT_LE(secondItemFrame - firstItemFrame, 16);
    // Two items at 100 points each.
    EXPECT_EQ(m_Score->score, 200);
    // The cargo's centre is at 0.2, so the items are lifted to the lowest permitted height instead
    // of appearing at the cargo's own.
    for (int i = 0; i < UnloadedItems(); ++i)
        EXPECT_FLOAT_EQ(ItemPlace(i).y, 0.28f) << "never below height 0.28";
    EXPECT_TRUE(Gone(first)) << "gone after the last item";
    EXPECT_FALSE(ship.cargo->carrying);
    EXPECT_EQ(ship.cargo->cargoCount, 0);
    EXPECT_FLOAT_EQ(ship.mover->thrust, kBaseThrust) << "the ship's speeds restored";
    EXPECT_FLOAT_EQ(ship.mover->climbSpeed, kBaseClimbSpeed);
}

TEST_F(CargoTest, LeavingTheReleaseObjectStopsUnloadingAndTouchingAgainRestartsWithTheCurrentCount)
{
    Ship& ship = m_Ship;
    MakeGround(Game::Names::kLandingObject, 0.0f);
    // Both grounds lie in the same place, so the cargo touches the landing object and the release
    // object together and leaves them together.
    MakeGround(Game::Names::kReleaseObject, 0.0f);
    Game::Cargo* cargo = MakeCargo(Vector3{5.0f, 5.0f, 0.0f});
    CatchBy(ship, cargo);
    // Two loads are set directly, which saves a second catch and merge.
    ship.cargo->cargoCount = 2;

    PlaceAt(*ship.object, Vector3{0.0f, 1.2f, 0.0f});
    // Four frames are enough for the first item and far fewer than the 15 that separate it from
    // the second.
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    ASSERT_EQ(UnloadedItems(), 1);
    // Raises the cargo to height 3, clear of both grounds, between the two items.
    PlaceAt(*ship.object, Vector3{0.0f, 4.0f, 0.0f});
    // 40 frames is more than twice the gap between items, so an unloading that had not stopped
    // would show its second item here.
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    EXPECT_EQ(UnloadedItems(), 1) << "stopped: the item already unloaded stays";
    EXPECT_FALSE(cargo->touchingGround);
    EXPECT_EQ(ship.cargo->cargoCount, 1);
    ASSERT_FALSE(Gone(cargo));

    PlaceAt(*ship.object, Vector3{0.0f, 1.2f, 0.0f});
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    EXPECT_EQ(UnloadedItems(), 2) << "restarted with the one load left";
    EXPECT_TRUE(Gone(cargo));
    // 100 for each of the two items, one before the break and one after it: the restart does not
    // pay again for the first.
    EXPECT_EQ(m_Score->score, 200);
}

TEST_F(CargoTest, TheShipDestroyedWhileCarryingDropsTheCargoToIdle)
{
    Ship& ship = m_Ship;
    Game::Cargo* cargo = MakeCargo(Vector3{5.0f, 5.0f, 0.0f});
    CatchBy(ship, cargo);
    ASSERT_TRUE(cargo->carried);

    // The health script is disabled, so the zero itself has to be noticed by the carrying side; no
    // death routine runs here.
    ship.health->hitPoints = 0;
    RunFrame();
    RunFrame();
    EXPECT_FALSE(cargo->carried);
    // This differs from a cargo released by a grabber, which is left falling and can be caught.
    EXPECT_FALSE(cargo->falling) << "idle, not catchable";
    EXPECT_EQ(cargo->get_gameObject()->get_layer(), Game::Names::kIdleCargoLayer);
    EXPECT_FLOAT_EQ(ship.mover->thrust, kBaseThrust) << "the ship's speeds restored";
    const float height = cargo->get_transform()->get_position().y;
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    // The cargo was held still while carried, so a drop in height shows that its weight is back.
    EXPECT_LT(cargo->get_transform()->get_position().y, height - 0.1f) << "gravity is back on";
}

TEST_F(CargoTest, AHolderDestroyedOrDeactivatedReleasesTheCargoWithALogLine)
{
    // A destroyed holder and one that is merely switched off are different states, and the cargo
    // has to notice both while its holder reference is still set.
    for (bool destroy : {true, false})
    {
        Game::Cargo* cargo = MakeCargo(Vector3{0.0f, 5.0f, 0.0f});
        GameObject& holder = MakeGameObject("Grabber");
        // The grabbed flag and the holder are set before the routine starts, since it watches over
        // them from then on.
        cargo->grabbed = true;
        cargo->holder = ManagedObject(holder);
        Game::StartRoutineByName(cargo, Game::Names::kWhileHeldRoutine);
        // Removes the speed gained while the cargo was made, so that the height measured next
        // stays put.
        cargo->body->set_velocity(OrvexEngine::Vector2{});
        const float heldHeight = cargo->get_transform()->get_position().y;
        for (int frame = 0; frame < 10; ++frame)
            RunFrame();
        EXPECT_TRUE(cargo->held);
        EXPECT_EQ(cargo->get_gameObject()->get_layer(), Game::Names::kHeldCargoLayer);
        EXPECT_NEAR(cargo->get_transform()->get_position().y, heldHeight, 1e-4f) << "no gravity while held";

        // Capturing starts after the quiet frames of holding, so the one line counted belongs to
        // the loss of the holder.
        LogCapture log;
        // Destroyed at once, not at the end of the frame, so the routine meets a holder that is
        // already gone in its next step.
        if (destroy)
            OrvexEngine::Object::DestroyImmediate(ManagedObject(holder));
        else
            holder.SetActive(false);
        RunFrame();
        EXPECT_EQ(log.CountOf(Game::Names::kHolderLostLog), 1u) << destroy;
        EXPECT_FALSE(cargo->held);
        EXPECT_TRUE(cargo->falling) << destroy;
        EXPECT_EQ(cargo->get_gameObject()->get_layer(), Game::Names::kIdleCargoLayer);
        for (int frame = 0; frame < 10; ++frame)
            RunFrame();
        EXPECT_LT(cargo->get_transform()->get_position().y, heldHeight - 0.1f) << "falls instead of floating, " << destroy;
        OrvexEngine::Object::Destroy(cargo->get_gameObject());
        RunFrame();
    }
}

TEST_F(CargoTest, UnloadingWithNoLoadOnTheShipUnloadsNothingAndEnds)
{
    Ship& ship = m_Ship;
    Game::Cargo* cargo = MakeCargo(Vector3{5.0f, 5.0f, 0.0f});
    ship.cargo->cargoCount = 0;
    // There is no ground in this test, so the contact is set by hand; the empty load is then the
    // one thing that can end the routine.
    cargo->touchingGround = true;
    Game::StartRoutineByName(cargo, Game::Names::kUnloadRoutine);
    RunFrame();
    EXPECT_EQ(UnloadedItems(), 0);
    // The routine has finished within its first frame instead of waiting for a load to arrive.
    EXPECT_EQ(CoroutinesOf(cargo), 0);
    EXPECT_EQ(m_Score->score, 0);
    // The cargo is removed after a last item, and here there was none.
    EXPECT_FALSE(Gone(cargo));
}

TEST_F(CargoTest, ALostCargoDoesNotCrushAHolderThatIsDeadOrBackInItsPool)
{
    Game::Cargo* cargo = MakeCargo(Vector3{0.0f, 5.0f, 0.0f});
    Creature killed = SpawnCreature();
    killed.health->health = 1.0f;
    // One point of damage against one point of health kills the creature and pays its 10 points
    // before the cargo is lost.
    killed.receiver->ApplyDamage(false, 1.0f);
    ASSERT_EQ(m_Score->score, 10);
    cargo->holder = killed.root->get_gameObject();
    cargo->Lose();
    EXPECT_EQ(m_Score->score, 10) << "no second reward";
    // The loss counts although nobody was crushed: 3 falls to 2 here and to 1 after the second
    // loss.
    EXPECT_EQ(m_Level->cargoRemaining, 2);

    Creature pooled = SpawnCreature();
    // This creature goes back to the pool alive, so its dead flag would give away any hit that
    // still reached it.
    m_Creatures->Despawn(pooled.root);
    cargo->holder = pooled.root->get_gameObject();
    cargo->Lose();
    EXPECT_EQ(m_Score->score, 10);
    EXPECT_FALSE(pooled.receiver->dead);
    EXPECT_EQ(m_Level->cargoRemaining, 1);
}

TEST_F(CargoTest, ACargoFallingIntoAHazardIsLost)
{
    GameObject& hazard = MakeGround("Spikes", 0.0f);
    ManagedObject(hazard)->set_tag(System::String::FromUtf8(Game::Names::kHazardTag));
    // As a trigger the hazard does not stop the cargo. It also does not have the landing object's
    // name, so the loss comes from the hazard tag and not from a hard landing.
    static_cast<BoxCollider2D*>(hazard.FindComponentDerivedFrom(BoxCollider2D::kClassID))->SetIsTrigger(true);
    Game::Cargo* cargo = MakeCargo(Vector3{0.0f, 1.0f, 0.0f});
    Drop(cargo, -2.0f);
    // At speed 2 the cargo covers about 1.33 units in 40 frames, more than the 0.75 between its
    // underside and the hazard.
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    EXPECT_TRUE(Gone(cargo));
    EXPECT_EQ(m_Level->cargoRemaining, 2);
}
}
