// The brains of the companion and the beam boss: the weighted choice, the facing flags, the
// side of a target, the speeds of the chase, RunAction and the disabled mode, the beam boss's
// choice of target, its stop near it and its escape far from it.

#include <map>
#include <type_traits>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/BossTestWorld.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"

namespace
{
using Game::BeamBossAction;
using Game::BeamBossBrain;
using Game::CompanionAction;
using Game::CompanionBrain;
using OrvexEngine::Vector3;

// Each test makes one brain, fills its fields and weights, and only then calls Wake, so that the
// brain's start finds them ready.
class BossBrainTest : public BossWorldTest
{
protected:
    void SetUp() override
    {
        BossWorldTest::SetUp();
        // The draws below are checked against full coverage and count bounds, so the seed is fixed
        // to give the same rolls in each run.
        GetGlobalRandom().SetSeed(146);
    }

    CompanionBrain* MakeCompanion(int actionCount, bool hoverMode = true)
    {
        m_Actor = MakeActor("Companion", Vector3{0.0f, 0.0f, 0.0f});
        auto* brain = m_Companion = Add<CompanionBrain>(*m_Actor.object);
        brain->visual = ManagedObject(*m_Actor.visual);
        brain->hoverMode = hoverMode;
        for (int i = 0; i < actionCount; ++i)
            brain->actions->Add(AddAction<CompanionAction>(m_Actor));
        return brain;
    }

    BeamBossBrain* MakeBeamBoss(int actionCount)
    {
        m_Actor = MakeActor("BeamBoss", Vector3{0.0f, 0.0f, 0.0f});
        auto* brain = m_BeamBoss = Add<BeamBossBrain>(*m_Actor.object);
        brain->visual = ManagedObject(*m_Actor.visual);
        for (int i = 0; i < actionCount; ++i)
            brain->actions->Add(AddAction<BeamBossAction>(m_Actor));
        return brain;
    }

    // The action at the index of the brain made last.
    template <typename Action>
    Action* ActionOf(int32_t index)
    {
        // Each branch returns its own action type, so the choice is made at compile time; a plain
        // if would have to convert one type to the other. The brain of that kind must have been
        // made already, since its pointer starts as null.
        if constexpr (std::is_same_v<Action, CompanionAction>)
            return m_Companion->actions->get_Item(index);
        else
            return m_BeamBoss->actions->get_Item(index);
    }

    GameObject& MakeTarget(const char* name, Vector3 place)
    {
        GameObject& target = MakeGameObject(name);
        PlaceAt(target, place);
        return target;
    }

    Actor m_Actor;
    CompanionBrain* m_Companion = nullptr;
    BeamBossBrain* m_BeamBoss = nullptr;
};

// With weights 30, 30 and 40 the buckets end below 30, 60 and 100: a roll of 59 gives index 1 and
// 60 gives index 2. A roll of 100 lies past the sum and leaves the earlier index in place.
TEST_F(BossBrainTest, WeightsMapRollsToTheirBucketsAndARollPastThemRepeatsTheLastChoice)
{
    CompanionBrain* brain = MakeCompanion(3);
    for (int32_t weight : {30, 30, 40})
        brain->weights->Add(weight);
    Wake(m_Actor);
    std::map<int32_t, int> seen;
    // Taken after Wake, since a first roll of 100 must give back the index that the brain holds by
    // then.
    int32_t previous = brain->chosenIndex;
    // 3000 draws give each of the 101 rolls about 30 turns, enough for the single roll of 100 to
    // come up and exercise the repeat.
    for (int i = 0; i < 3000; ++i)
    {
        const int32_t chosen = brain->ChooseAction();
        const int32_t roll = brain->roll;
        const int32_t expected = roll < 30 ? 0 : roll < 60 ? 1 : roll < 100 ? 2 : previous;
        ASSERT_EQ(chosen, expected) << "roll " << roll;
        ASSERT_EQ(brain->chosenIndex, chosen);
        seen[roll]++;
        previous = chosen;
    }
    EXPECT_EQ(seen.size(), 101u) << "every roll from 0 to 100 came";
}

TEST_F(BossBrainTest, TheBeamBossChoosesByTheSameBuckets)
{
    BeamBossBrain* brain = MakeBeamBoss(4);
    // A weight of 0 makes an empty bucket: the running sums are 0, 50, 50 and 100, so roll 0
    // already belongs to index 1 and roll 50 passes over index 2 to index 3.
    for (int32_t weight : {0, 50, 0, 50})
        brain->weights->Add(weight);
    Wake(m_Actor);
    for (int i = 0; i < 500; ++i)
    {
        const int32_t chosen = brain->ChooseAction();
        if (brain->roll < 100)
            ASSERT_EQ(chosen, brain->roll < 50 ? 1 : 3) << "roll " << brain->roll;
    }
}

TEST_F(BossBrainTest, TheTurningFlagsFollowTheVisualsYaw)
{
    CompanionBrain* brain = MakeCompanion(2);
    Wake(m_Actor);
    struct Case
    {
        float yaw;
        float wanted;
        bool fromLeft;
        bool fromRight;
    };
    // The first case separates a small gap from a real turn: yaw 3 toward 0 falls, as 90 toward 0
    // does, yet it reads as from the right.
    const Case cases[] = {{3.0f, 0.0f, false, true}, {0.0f, 0.0f, false, true}, {175.0f, 180.0f, false, true},
                          {90.0f, 0.0f, true, false}, {0.0f, 90.0f, false, true}};
    for (const Case& c : cases)
    {
        ManagedObject(*m_Actor.visual)->get_transform()->set_eulerAngles(Vector3{0.0f, c.yaw, 0.0f});
        brain->targetEuler = Vector3{0.0f, c.wanted, 0.0f};
        brain->UpdateFacing();
        EXPECT_EQ(brain->turningFromLeft, c.fromLeft) << c.yaw << " toward " << c.wanted;
        EXPECT_EQ(brain->turningFromRight, c.fromRight) << c.yaw << " toward " << c.wanted;
    }
}

TEST_F(BossBrainTest, ATargetAtTheActorsXCountsAsLeftAndTurnsTheVisualLeft)
{
    CompanionBrain* brain = MakeCompanion(2);
    GameObject& target = MakeTarget("Target", Vector3{0.0f, 5.0f, 0.0f});
    brain->target = ManagedObject(target)->get_transform();
    Wake(m_Actor);
    // targetPosition is filled by hand because no frame runs here; the two calls after it turn it
    // into the side, the distance, the mover's direction and the visual's yaw.
    brain->targetPosition = PositionOf(target);
    brain->TrackTarget();
    brain->UpdateDirection();
    EXPECT_TRUE(brain->targetOnLeft);
    EXPECT_EQ(m_Actor.mover->direction.x, -1.0f);
    EXPECT_NEAR(EulerOf(*m_Actor.visual).y, 180.0f, 0.01f) << "the companion faces left at (0, 180, 0)";

    PlaceAt(target, Vector3{0.01f, 5.0f, 0.0f});
    brain->targetPosition = PositionOf(target);
    brain->TrackTarget();
    brain->UpdateDirection();
    EXPECT_FALSE(brain->targetOnLeft);
    EXPECT_EQ(m_Actor.mover->direction.x, 1.0f);
    // The target stands 5 units higher, so a distance of 0.01 shows that only the gap in x counts.
    EXPECT_NEAR(brain->distance, 0.01f, 1e-5f);
}

TEST_F(BossBrainTest, TheChaseSpeedFollowsTheDistanceWhileChasing)
{
    CompanionBrain* brain = MakeCompanion(2, false);
    brain->chaseShip = true;
    brain->chaseSpeed = 9.0f;
    brain->cruiseSpeed = 4.0f;
    brain->retreatSpeed = 2.0f;
    // Distances split at 3 and 20: the ship at -30 gets the chase speed 9, at -10 the cruising 4,
    // and at -1 the retreat speed with its sign turned, -2, which backs the actor away.
    brain->nearDistance = 3.0f;
    brain->farDistance = 20.0f;
    brain->fixedFacing = true;
    Wake(m_Actor);
    ASSERT_EQ(brain->target, ManagedObject(*m_Ship.object)->get_transform()) << "chaseShip takes the tagged ship";
    struct Case
    {
        float shipX;
        bool chasing;
        float speed;
    };
    // The visual rests at yaw 0, the wanted facing, so the turn reads as from the right: a target
    // on the right is behind it (blocked), and far away it gets only the cruising speed.
    const Case cases[] = {{-30.0f, true, 9.0f}, {-10.0f, true, 4.0f}, {-1.0f, true, -2.0f},
                          {30.0f, true, 4.0f}, {-30.0f, false, 7.0f}};
    for (const Case& c : cases)
    {
        // 7 is none of the brain's speeds, so reading it back means that the brain has not written
        // the speed.
        m_Actor.mover->speed = 7.0f;
        brain->chasing = c.chasing;
        PlaceAt(*m_Ship.object, Vector3{c.shipX, 0.0f, 0.0f});
        // The mover may have carried the actor off in the last frame; back at the origin, its
        // distance is exactly the size of the ship's x.
        PlaceAt(*m_Actor.object, Vector3{0.0f, 0.0f, 0.0f});
        Frame();
        EXPECT_EQ(m_Actor.mover->speed, c.speed) << "ship at " << c.shipX;
    }
    m_Ship.object->SetActive(false);
    m_Actor.mover->speed = 7.0f;
    brain->chasing = true;
    Frame();
    EXPECT_EQ(m_Actor.mover->speed, 7.0f) << "an inactive target is not followed";
}

TEST_F(BossBrainTest, RunActionStopsEveryActionsCoroutinesFirst)
{
    CompanionBrain* brain = MakeCompanion(3, false);
    Wake(m_Actor);
    EXPECT_EQ(m_Actor.mover->speed, 500.0f);
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(1)), 1) << "the start runs the idle action";
    // Together with the idle run from the start, all three actions have now been started, so each
    // count of 0 below is a stop that RunAction made.
    ActionOf<CompanionAction>(0)->Execute();
    ActionOf<CompanionAction>(2)->Execute();
    brain->RunAction(2);
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(0)), 0);
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(1)), 0);
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(2)), 1) << "only the new run of action 2";
    EXPECT_TRUE(ActionOf<CompanionAction>(2)->running);
}

TEST_F(BossBrainTest, ADisabledCompanionStartsNoAction)
{
    CompanionBrain* brain = MakeCompanion(2);
    brain->disabled = true;
    // Engaged and with a weight of 100 on action 0, the brain would otherwise have an action to
    // start, so the zero counts come from the disabled flag alone.
    brain->engaged = true;
    brain->weights->Add(100);
    Wake(m_Actor);
    brain->RunAction(0);
    brain->RunIdleAction();
    brain->RequestNext();
    Frame();
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(i)), 0) << "action " << i;
    EXPECT_EQ(CoroutinesOf(brain), 0);
}

TEST_F(BossBrainTest, NextRunsTheIdleActionUnlessEngaged)
{
    CompanionBrain* brain = MakeCompanion(2);
    brain->weights->Add(100);
    // A weight of 0 keeps the rolls from 0 to 99 away from action 1, so its run after the first
    // request comes from the idle path and not from a draw.
    brain->weights->Add(0);
    Wake(m_Actor);
    brain->RequestNext();
    EXPECT_EQ(m_Actor.mover->speed, 3000.0f);
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(1)), 1);
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(0)), 0);
    brain->engaged = true;
    brain->RequestNext();
    EXPECT_EQ(CoroutinesOf(ActionOf<CompanionAction>(0)), 1) << "weighted: action 0 holds rolls 0 to 99";
}

TEST_F(BossBrainTest, TheBeamBossChasesTheNearerTargetAndStopsWithin10Units)
{
    BeamBossBrain* brain = MakeBeamBoss(4);
    brain->chaseSpeed = 6.0f;
    GameObject& second = MakeTarget("Second", Vector3{-15.0f, 0.0f, 0.0f});
    ManagedObject(second)->set_tag(System::String::FromUtf8(Game::Names::kSecondTargetTag));
    PlaceAt(*m_Ship.object, Vector3{30.0f, 0.0f, 0.0f});
    Wake(m_Actor);
    brain->active = true;
    Frame();
    EXPECT_EQ(brain->target, ManagedObject(second)->get_transform());
    EXPECT_EQ(m_Actor.mover->speed, 6.0f);
    EXPECT_EQ(m_Actor.mover->direction.x, -1.0f);
    PlaceAt(second, Vector3{-5.0f, 0.0f, 0.0f});
    PlaceAt(*m_Actor.object, Vector3{0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(m_Actor.mover->speed, 0.0f) << "within 10 units the mover stops";
    brain->active = false;
    m_Actor.mover->speed = 1.0f;
    Frame();
    EXPECT_EQ(m_Actor.mover->speed, 1.0f) << "an inactive brain does nothing";
}

TEST_F(BossBrainTest, FarFromItsTargetTheBeamBossEscapesAboutOnceAHundredFrames)
{
    BeamBossBrain* brain = MakeBeamBoss(4);
    PlaceAt(*m_Ship.object, Vector3{80.0f, 0.0f, 0.0f});
    Wake(m_Actor);
    int escapes = 0;
    int frames = 0;
    // At one chance in a hundred per frame, 3000 frames give about 30 escapes; the bounds of 15
    // and 50 leave room for the spread.
    for (; frames < 3000; ++frames)
    {
        // An escape clears active, so each round switches the brain on again, ends the coroutine
        // of the last escape and puts the boss back 80 units from the ship. Otherwise the first
        // escape would end the trial, or old runs would add to the count.
        brain->active = true;
        ActionOf<BeamBossAction>(3)->StopAllCoroutines();
        PlaceAt(*m_Actor.object, Vector3{0.0f, 0.0f, 0.0f});
        Frame();
        if (!brain->active)
        {
            ++escapes;
            EXPECT_EQ(CoroutinesOf(ActionOf<BeamBossAction>(3)), 1) << "the escape runs action 3";
        }
    }
    EXPECT_GT(escapes, 15);
    EXPECT_LT(escapes, 50);
}

TEST_F(BossBrainTest, EscapeStopsEveryActionThenRunsAction3)
{
    BeamBossBrain* brain = MakeBeamBoss(4);
    Wake(m_Actor);
    for (int32_t i = 0; i < 3; ++i)
        ActionOf<BeamBossAction>(i)->Execute();
    // Only actions 0 to 2 were started by hand, so the coroutine on action 3 comes from Escape.
    brain->Escape();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(CoroutinesOf(ActionOf<BeamBossAction>(i)), 0) << "action " << i;
    EXPECT_EQ(CoroutinesOf(ActionOf<BeamBossAction>(3)), 1);
}
}
