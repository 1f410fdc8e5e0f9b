// The creature base classes: the reset a pool hand-out runs (also on a fresh instance, before
// its Start), the give-up timer, and the coroutines started by name that the kinds override.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureHitBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/LoggingMotion.h"
#include "Game/Gameplay/Creatures/PlaceholderAnimations.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using System::String;

// Yields null without end, so a script running it keeps counting in CoroutinesOf until something
// stops it. A count of 0 afterwards therefore proves a stop and not a routine that finished by
// itself.
XELCOR_ITERATOR xelcor::Iterator Forever()
{
    for (;;)
        co_yield nullptr;
}

// The tests take creatures from a real pool, because the hand-out is what runs the reset being
// tested, and then compare flags and running coroutine counts on the scripts of the instance.
class CreatureBaseClassTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        m_Creatures = MakePool(Game::Names::kCreaturePool);
    }
    // Runs no frame, so on a new instance Start is still to come when this returns. Tests that
    // need Start to have run call RunFrame themselves.
    Creature Spawn(GameObject& prefab)
    {
        return ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(prefab.GetTransform())));
    }
    static void StartForever(OrvexEngine::MonoBehaviour* script) { script->StartCoroutine(Quillomar::Routine(Forever())); }
};

TEST_F(CreatureBaseClassTest, AFreshInstanceIsResetOnItsFirstHandOutBeforeItsStart)
{
    GameObject& prefab = MakeCreaturePrefab("Drifter", Game::CreatureMotionBase::Class(), Game::PlaceholderAnimationA::Class());
    // Capturing starts before the hand-out, so an error logged by the reset itself is counted too.
    LogCapture log;
    Creature creature = Spawn(prefab);
    EXPECT_EQ(log.Count(), 0u) << (log.Count() > 0 ? log.Entries()[0].message : "");
    EXPECT_EQ(creature.hit->motion, creature.motion);
    EXPECT_EQ(creature.hit->animation, creature.animation);
    EXPECT_EQ(creature.hit->reward, creature.reward);
    EXPECT_TRUE(creature.animation->animating);
    EXPECT_EQ(CoroutinesOf(creature.animation), 1) << "Animate runs";
    EXPECT_EQ(creature.hit->tallyObject, nullptr) << "Start has not run yet";

    // This frame runs Start and also lets the placeholder's Animate pass its single wait, so the
    // count falls from 1 to 0.
    RunFrame();
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(CoroutinesOf(creature.animation), 0) << "the placeholder's Animate waits one frame";
}

TEST_F(CreatureBaseClassTest, AHandOutStopsTheMotionAndAnimatesOnlyWhileTheRewardIsEnabled)
{
    GameObject& prefab = MakeCreaturePrefab("Drifter", nullptr, Game::PlaceholderAnimationA::Class());
    GameObject& tally = MakeGameObject("Tally");
    // Tagged before the creature's first frame, because the hit script fills tallyObject in Start
    // and not during the hand-out.
    tally.SetTag(uint16_t(kFirstUserTag));
    Creature creature = Spawn(prefab);
    RunFrame();
    EXPECT_EQ(creature.hit->tallyObject, GameTest::Managed<OrvexEngine::GameObject>(&tally));
    m_Creatures->Despawn(creature.root);

    creature.reward->set_enabled(false);
    Creature again = Spawn(prefab);
    ASSERT_EQ(again.root, creature.root) << "the pool reuses the instance";
    // Puts the creature in the state a reset has to undo: a motion coroutine that would not end by
    // itself, and the animating flag off.
    StartForever(again.motion);
    again.animation->animating = false;
    // Called directly because the instance is already handed out; this runs the reset again on the
    // state just prepared.
    again.hit->OnTakenFromPool();
    EXPECT_EQ(CoroutinesOf(again.motion), 0);
    // The flag comes back even with the reward disabled; what the reward decides is whether the
    // Animate coroutine starts.
    EXPECT_TRUE(again.animation->animating);
    EXPECT_EQ(CoroutinesOf(again.animation), 0) << "no Animate with the reward disabled";

    again.reward->set_enabled(true);
    again.hit->OnTakenFromPool();
    EXPECT_EQ(CoroutinesOf(again.animation), 1);
}

TEST_F(CreatureBaseClassTest, LoseTargetGivesUpAfterItsDelayUnlessTheContactReturned)
{
    GameObject& prefab = MakeCreaturePrefab("Drifter", nullptr, Game::PlaceholderAnimationA::Class());
    for (bool contactReturns : {true, false})
    {
        Creature creature = Spawn(prefab);
        RunFrame();
        creature.hit->loseTargetDelay = 0.5f;
        creature.motion->engaged = true;
        creature.animation->animating = false;
        StartForever(creature.motion);
        creature.hit->StartCoroutine(String::FromUtf8(Game::Names::kLoseTargetRoutine));
        // The condition is never true, so this runs the full 0.25 seconds, half of the 0.5 second
        // delay, and LoseTarget is still waiting when the contact flag is set.
        RunUntil([] { return false; }, 0.25);
        creature.hit->contact = contactReturns;
        // Together with the first wait this allows 0.65 seconds, past the 0.5 second delay. When
        // the creature gives up, the wait ends as soon as engaged drops, while the one-frame
        // Animate still counts as running; when the contact returned, it lasts the full 0.4
        // seconds.
        RunUntil([&] { return !creature.motion->engaged; }, 0.4);
        const char* what = contactReturns ? "contact returned" : "no contact";
        EXPECT_EQ(creature.motion->engaged, contactReturns) << what;
        EXPECT_EQ(creature.animation->animating, !contactReturns) << what;
        // Giving up stops the endless motion routine, while a returned contact leaves it running.
        EXPECT_EQ(CoroutinesOf(creature.motion), contactReturns ? 1 : 0) << what;
        EXPECT_EQ(CoroutinesOf(creature.animation), contactReturns ? 0 : 1) << what << ": Animate";
        EXPECT_EQ(CoroutinesOf(creature.hit), 0) << what << ": LoseTarget ended";
        // Back to the pool, so the second pass starts from a new hand-out and its reset.
        m_Creatures->Despawn(creature.root);
    }
}

TEST_F(CreatureBaseClassTest, HandleContactByNameRunsTheKindsOverrideOrTheBasesOneFrame)
{
    GameObject& basePrefab = MakeCreaturePrefab("Plain");
    GameObject& loggingPrefab = MakeCreaturePrefab("Logger", Game::LoggingMotion::Class());
    Creature plain = Spawn(basePrefab);
    Creature logger = Spawn(loggingPrefab);
    RunFrame();
    static_cast<Game::LoggingMotion*>(logger.motion)->contactLine = String::FromUtf8("Logger: contact");
    // Started after the first frame, so the counts below cover just what HandleContact writes.
    LogCapture log;
    for (const Creature& creature : {plain, logger})
        creature.motion->StartCoroutine(String::FromUtf8(Game::Names::kHandleContactRoutine));
    // No frame has passed since the start, so the line shows that a coroutine started by name runs
    // up to its first wait at once.
    EXPECT_EQ(log.CountOf("Logger: contact"), 1u);
    EXPECT_EQ(CoroutinesOf(plain.motion), 1);
    EXPECT_EQ(CoroutinesOf(logger.motion), 1);
    RunFrame();
    EXPECT_EQ(CoroutinesOf(plain.motion), 0) << "the base's HandleContact waits one frame";
    EXPECT_EQ(CoroutinesOf(logger.motion), 0);
    // The total is still 1, so the base's version wrote nothing and the override wrote its line
    // once.
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(CreatureBaseClassTest, AHitScriptWithoutACreatureRootFailsItsWakeWithANullReference)
{
    GameObject& loose = MakeGameObject("Loose");
    // Inactive while the scripts are added, so neither wakes until both are present and the log
    // capture is in place.
    loose.SetActive(false);
    Add<Game::CreatureMotionBase>(loose);
    auto* hit = Add<Game::CreatureHitBase>(loose);
    LogCapture log;
    // Activation runs the wake. The exception ends up in the log and does not reach the test, so
    // the log is what gets checked.
    loose.SetActive(true);
    EXPECT_TRUE(log.ContainsSubstring("NullReferenceException"));
    EXPECT_NE(hit->motion, nullptr) << "found before the root was looked for";
    EXPECT_EQ(hit->reward, nullptr);
}
}  // namespace
