// The companion's actions and sensor on a companion with its brain, and its arrival: the burst
// that finishes after its target is lost, the volley, the speed action, the sensor that engages
// only on creatures and leaps only within reach, and the arrival that waits for its message.

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRecord.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"
#include "Game/FrontEnd/Conversations/NodeRecord.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/Bosses/CompanionBurstAction.h"
#include "Game/Gameplay/Bosses/CompanionSensor.h"
#include "Game/Gameplay/Bosses/CompanionSpeedAction.h"
#include "Game/Gameplay/Bosses/CompanionVolleyAction.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/BossTestWorld.h"
#include "Game/Tests/ConversationDatabaseSupport.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
using Game::CompanionBrain;
using OrvexEngine::Vector3;
namespace Names = Game::Names;

// The fixture builds an awake-ready companion at the origin and an active creature 20 units to its
// right, which a test hands to the brain as its target or lets into the sensor. Nothing runs until
// WakeWith has given the brain its actions.
class CompanionTest : public BossWorldTest
{
protected:
    void SetUp() override
    {
        BossWorldTest::SetUp();
        // Burst sizes, volley sizes and leaps are drawn at random. A fixed seed makes a test see
        // the same draws on every run, though the expectations are written to hold for other draws
        // too.
        GetGlobalRandom().SetSeed(147);
        m_Companion = MakeActor("Companion", Vector3{0.0f, 0.0f, 0.0f});
        m_Brain = Add<CompanionBrain>(*m_Companion.object);
        m_Brain->visual = ManagedObject(*m_Companion.visual);
        m_Brain->shotPrefab = TransformOf(MakePrefab("CompanionShot"));
        m_Muzzle = TransformOf(MakeGameObject("Muzzle", m_Companion.object));
        m_Creature = &MakeGameObject("Creature");
        m_Creature->SetLayer(Names::kCreatureLayer);
        PlaceAt(*m_Creature, Vector3{20.0f, 0.0f, 0.0f});
    }

    // The tested action at index 0, and at index 1 the idle action the brain falls back to.
    template <typename Action>
    Action* WakeWith()
    {
        auto* action = AddAction<Action>(m_Companion);
        m_Idle = AddAction<Game::CompanionAction>(m_Companion);
        m_Brain->actions->Add(action);
        m_Brain->actions->Add(m_Idle);
        // Weights and actions go in pairs by index, so the tested action gets 100 and the idle
        // action 0. A test that sees the idle action running has therefore seen the fallback and
        // not a weighted draw.
        m_Brain->weights->Add(100);
        m_Brain->weights->Add(0);
        m_Brain->hoverMode = true;
        // Waking comes last, so that the brain finds both lists and its hover mode already filled
        // in.
        Wake(m_Companion);
        return action;
    }
    int Shots() { return Pool(Names::kShotPool)->get_Count(); }
    // Frames until the action stops running, at most the seconds; the seconds it ran.
    template <typename Action>
    double RunningSeconds(Action* action, double seconds)
    {
        // Time is counted in frames of a sixtieth of a second. An action that is not running gives
        // 0, and one that is still running at the limit gives about the limit, so a caller cannot
        // tell a late stop from none by the result alone.
        int frames = 0;
        while (action->running && frames < seconds * 60.0)
        {
            Frame();
            ++frames;
        }
        return frames / 60.0;
    }

    Actor m_Companion;
    CompanionBrain* m_Brain = nullptr;
    Game::CompanionAction* m_Idle = nullptr;
    OrvexEngine::Transform* m_Muzzle = nullptr;
    GameObject* m_Creature = nullptr;
};

TEST_F(CompanionTest, ABurstWhoseTargetIsLostFinishesTheBurstThenHandsOver)
{
    auto* burst = WakeWith<Game::CompanionBurstAction>();
    burst->muzzle = m_Muzzle;
    // With both ends of the range equal the duration is no longer random, and 100 seconds lie far
    // beyond this test. The only thing left to end the action is the loss of its target.
    burst->minDuration = burst->maxDuration = 100.0f;
    burst->speed = 7.0f;
    burst->delay = 0.5f;
    m_Brain->target = TransformOf(*m_Creature);
    burst->Execute();
    // 59 frames are 0.98 s, just short of the one-second wait. The two frames that follow make 61,
    // or 1.02 s, just past it and early enough that only one shot has been fired.
    Frames(59);
    EXPECT_FALSE(burst->running) << "a second's wait first";
    Frames(2);
    ASSERT_TRUE(burst->running);
    EXPECT_TRUE(m_Brain->chasing);
    EXPECT_EQ(m_Brain->chaseSpeed, 7.0f);
    EXPECT_EQ(Shots(), 1) << "the burst's first shot";
    const int burstSize = burst->burstSize;
    // Switching the object off is how these tests lose a target; the brain's reference itself is
    // not touched.
    m_Creature->SetActive(false);
    Frames(2);
    EXPECT_TRUE(burst->running) << "the loss is seen only after the burst";
    const double ran = RunningSeconds(burst, 3.0);
    EXPECT_EQ(Shots(), burstSize) << "the burst is finished";
    // Shots are 0.6 s apart, so a burst of 4 has three gaps: 0.6 * 3 + 0.5 - 0.05 = 2.25 s at
    // least. The slack of 0.05 s is three frames and covers the two already run before the count
    // began. The limit of 3 s has room for five shots, which need 2.9 s.
    EXPECT_GE(ran, 0.6 * (burstSize - 1) + 0.5 - 0.05);
    EXPECT_TRUE(m_Brain->chasing) << "until `delay` has passed";
    // 32 frames are 0.53 s, just over the `delay` of 0.5 s set above.
    Frames(32);
    EXPECT_FALSE(m_Brain->chasing);
    EXPECT_TRUE(m_Idle->running) << "the idle action next, as the brain is not engaged";
}

TEST_F(CompanionTest, AVolleyFiresItsOwnShotsInVolleysOfThreeToFiveUntilItsTimeout)
{
    auto* volley = WakeWith<Game::CompanionVolleyAction>();
    volley->muzzle = m_Muzzle;
    volley->shotPrefab = TransformOf(MakePrefab("VolleyShot"));
    // Equal ends again fix the duration, here at one second, which is shorter than the two gaps of
    // even the smallest volley of three.
    volley->minDuration = volley->maxDuration = 1.0f;
    m_Brain->target = TransformOf(*m_Creature);
    volley->Execute();
    EXPECT_TRUE(volley->running) << "running from the start";
    EXPECT_NEAR(RunningSeconds(volley, 10.0), 2.0, 0.05) << "a second's wait, then the timeout";
    int frames = 0;
    // The counter goes up only when the idle action is not yet running, so on success it equals
    // the frames run since the timeout. If the idle action never starts, the loop ends after 600
    // frames and the time check below fails.
    while (!m_Idle->running && frames++ < 600)
        Frame();
    EXPECT_GE(Shots(), 3);
    EXPECT_LE(Shots(), 5) << "the timeout falls inside the first volley, which is finished";
    // Each shot takes 0.6 s from the first one on, one second of which passed before the timeout,
    // and the `delay` of one second comes after. Four shots give 2.4 - 1.0 + 1.0 = 2.4 s, or 144
    // frames.
    EXPECT_NEAR(frames / 60.0, 0.6 * Shots() - 1.0 + 1.0, 0.1) << "the rest of the volley, then `delay`";
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // accepts a name with something added. The brain's own prefab is named CompanionShot and would
    // fail it.
    for (int i = 0; i < Shots(); ++i)
        EXPECT_EQ(Pool(Names::kShotPool)->get_Item(i)->get_name()->ToUtf8().rfind("VolleyShot", 0), 0u) << "its own shots";
}

TEST_F(CompanionTest, TheSpeedActionOnlySetsTheChaseSpeed)
{
    auto* action = WakeWith<Game::CompanionSpeedAction>();
    action->speed = 12.0f;
    action->Execute();
    EXPECT_EQ(m_Brain->chaseSpeed, 12.0f);
    // Two seconds leave time for a handover to show, if the action had asked for one.
    Frames(120);
    EXPECT_FALSE(m_Idle->running) << "it asks for no next action";
}

// The sensor sits on a child of the companion. The tested action here is the speed action, which
// never hands over by itself, so an idle action that starts was started through the sensor.
class CompanionSensorTest : public CompanionTest
{
protected:
    void SetUp() override
    {
        CompanionTest::SetUp();
        GameObject& sensorObject = MakeGameObject("Sensor", m_Companion.object);
        m_Sensor = Add<Game::CompanionSensor>(sensorObject);
        // The sensor needs its brain before WakeWith wakes the companion; the first test below
        // then finds the brain's body already in brainBody.
        m_Sensor->brain = m_Brain;
        WakeWith<Game::CompanionSpeedAction>();
        m_Body = m_Brain->GetComponent<OrvexEngine::Rigidbody2D>();
    }
    // An object entering the sensor: its trigger message with its collider.
    void Enter(GameObject& entering)
    {
        // The collider is added on the first entry only, so an object can enter many times without
        // gathering colliders.
        if (ManagedObject(entering)->GetComponent<OrvexEngine::Collider2D>() == nullptr)
            AddNative<BoxCollider2D>(entering);
        // The message is called directly and not left to the physics, so an object enters wherever
        // it stands. Its position matters only to what the sensor makes of it.
        m_Sensor->OnTriggerEnter2D(ManagedObject(entering)->GetComponent<OrvexEngine::Collider2D>());
    }
    // Entries of the object until a leap starts, at most the count; the entries it took.
    int EntriesUntilLeap(GameObject& entering, int most)
    {
        // No leap within the limit gives one more than the limit, 41 for 40, so comparing with the
        // limit fails exactly then. At one leap in four entries, 40 entries without any have a
        // chance of about 1 in 100,000.
        for (int entry = 1; entry <= most; ++entry)
        {
            Enter(entering);
            // A leap runs as a coroutine on the sensor, so a coroutine there is the sign that this
            // entry started one.
            if (CoroutinesOf(m_Sensor) > 0)
                return entry;
        }
        return most + 1;
    }

    Game::CompanionSensor* m_Sensor = nullptr;
    OrvexEngine::Rigidbody2D* m_Body = nullptr;
};

TEST_F(CompanionSensorTest, ACreatureEngagesTheBrainOnceAndStartsItsIdleAction)
{
    EXPECT_EQ(m_Sensor->brainBody, m_Body);
    Enter(*m_Creature);
    EXPECT_EQ(m_Sensor->lastLayer, Names::kCreatureLayer);
    EXPECT_TRUE(m_Brain->engaged);
    EXPECT_EQ(m_Brain->target, TransformOf(*m_Creature));
    EXPECT_TRUE(m_Idle->running);
    GameObject& second = MakeGameObject("SecondCreature");
    second.SetLayer(Names::kCreatureLayer);
    Enter(second);
    EXPECT_EQ(m_Brain->target, TransformOf(*m_Creature)) << "an engaged brain keeps its target";
    m_Creature->SetActive(false);
    // The brain notices the lost target in its own update, so one frame has to pass.
    Frame();
    EXPECT_FALSE(m_Brain->engaged) << "a lost target disengages";
    EXPECT_EQ(m_Brain->target, nullptr);
}

TEST_F(CompanionSensorTest, AShotCanMakeTheCompanionLeapButNeverEngagesIt)
{
    GameObject& shot = MakeGameObject("CreatureShot");
    shot.SetLayer(Names::kCreatureShotLayer);
    // The shot is 4 units below the companion at the origin, well within the 10 units that still
    // allow a leap.
    PlaceAt(shot, Vector3{3.0f, -4.0f, 0.0f});
    EXPECT_LE(EntriesUntilLeap(shot, 40), 40) << "one entry in four leaps";
    EXPECT_FALSE(m_Brain->engaged);
    EXPECT_EQ(m_Sensor->leapImpulse, 500.0f) << "upward from above the shot";
    EXPECT_GT(m_Body->get_velocity().y, 0.0f);
    // The upward push is there at once, but the forward one comes later in the coroutine; nine
    // frames, 0.15 s, are enough to reach it.
    Frames(9);
    EXPECT_GT(m_Body->get_velocity().x, 0.0f) << "then forward, with the jump sound";
    EXPECT_TRUE(m_Sounds->source06->get_isPlaying());
}

TEST_F(CompanionSensorTest, APointMoreThan10UnitsAboveOrBelowGivesNoLeap)
{
    GameObject& shot = MakeGameObject("FarShot");
    shot.SetLayer(Names::kCreatureShotLayer);
    for (float height : {10.5f, -10.5f})
    {
        PlaceAt(shot, Vector3{0.0f, height, 0.0f});
        // The coroutine starts for a far point as well, which is why an entry is still found here.
        // The height is judged inside it, and the body must stay at rest.
        EXPECT_LE(EntriesUntilLeap(shot, 40), 40);
        // Twelve frames go past the nine after which a real leap shows its forward speed and
        // sound, so a late push would be seen.
        Frames(12);
        EXPECT_EQ(m_Body->get_velocity().y, 0.0f) << height;
        EXPECT_EQ(m_Body->get_velocity().x, 0.0f) << height;
        EXPECT_FALSE(m_Sounds->source06->get_isPlaying());
    }
}

// Adds what an arrival needs: a conversation database, a message panel, a level with the ship, and
// a companion prefab with a brain of its own. The companion of the base fixture takes no part in
// the arrival.
class CompanionArrivalTest : public CompanionTest
{
protected:
    void SetUp() override
    {
        CompanionTest::SetUp();
        MakePool(Names::kCreaturePool);
        auto* project = xelcor::New<Game::ConversationProject>();
        project->globalDefinitions->flagDefinitions->Add()->value = System::String::FromUtf8("False");
        // Conversation ids are indices, and the tip added below has id 2, so there must be at
        // least three.
        project->AddConversations(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            // A message that waits until it is told to go on: it is still playing.
            Game::ConversationRecord* record = project->conversations->get_Item(i);
            record->AddNode(int32_t(Game::NodeType::Wait), OrvexEngine::Vector2{0.0f, 0.0f});
            record->nodes->get_Item(0)->waitMode = 2;
        }
        GameTest::UseConversationDatabase(project);

        GameObject& holder = MakeGameObject("PanelHolder");
        holder.SetActive(false);
        m_Panel = Add<Game::ConversationPanel>(MakeUiObject("MessagePanel", &holder));
        m_Panel->portrait = Add<OrvexEngine::UI::Image>(MakeUiObject("Portrait"));

        m_CompanionPrefab = &MakePrefab("ArrivingCompanion");
        auto* brain = Add<CompanionBrain>(*m_CompanionPrefab);
        brain->hoverMode = true;
        brain->visual = ManagedObject(MakeGameObject("Visual", m_CompanionPrefab));
        for (int i = 0; i < 2; ++i)
            brain->actions->Add(Add<Game::CompanionAction>(MakeGameObject("Action", m_CompanionPrefab)));

        GameObject& controller = MakeGameObject("GameController");
        controller.SetActive(false);
        auto* level = Add<Game::LevelController>(controller);
        level->ship = ManagedObject(*m_Ship.object);
        GameObject& arrivalObject = MakeGameObject("Arrival");
        // The arrival object stays off until its fields are set, so it cannot start with half of
        // them missing. Switching it on at the end and running one frame lets it start.
        arrivalObject.SetActive(false);
        m_Arrival = Add<Game::CompanionArrival>(arrivalObject);
        m_Arrival->messagePanel = m_Panel;
        m_Arrival->touchInput = m_Input;
        m_Arrival->levelController = level;
        m_Arrival->arrivalEffectPrefab = TransformOf(MakePrefab("ArrivalEffect"));
        m_Arrival->companionPrefab = TransformOf(*m_CompanionPrefab);
        m_Arrival->tipMessages->Add(2);
        arrivalObject.SetActive(true);
        Frame();
    }

    void TearDown() override
    {
        // The conversation statics outlive the test's world, so they are cleared here, or the next
        // test would begin with this one's database and events.
        GameTest::ClearConversationStatics();
        CompanionTest::TearDown();
    }

    Game::ConversationPanel* m_Panel = nullptr;
    Game::CompanionArrival* m_Arrival = nullptr;
    GameObject* m_CompanionPrefab = nullptr;
};

TEST_F(CompanionArrivalTest, TheCompanionComesBesideTheShipAndWaitsForItsMessageWithInputOff)
{
    // One picture entry, even a null one, goes with the one tip message; without it the tip would
    // be skipped, as in the next test.
    m_Arrival->tipPictures->Add(nullptr);
    EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Arrival->ShowTipAndSummon(); }), "(nothing raised)");
    EXPECT_EQ(m_Panel->conversationId, 2);
    EXPECT_EQ(m_Arrival->tipPictures->get_Count(), 0) << "the pictures let go";
    // 59 and then 61 frames lie on either side of the one-second wait before the companion is
    // spawned.
    Frames(59);
    EXPECT_EQ(Pool(Names::kCreaturePool)->get_Count(), 0);
    Frames(2);
    ASSERT_EQ(Pool(Names::kCreaturePool)->get_Count(), 1);
    EXPECT_EQ(Pool(Names::kSmokePool)->get_Count(), 1) << "the arrival effect";
    EXPECT_EQ(Pool(Names::kCreaturePool)->get_Item(0)->get_position().x, PositionOf(*m_Ship.object).x) << "beside the ship";
    ASSERT_NE(m_Arrival->companionBrain, nullptr);
    EXPECT_FALSE(m_Arrival->companionBrain->chasing);
    EXPECT_TRUE(m_Input->inputEnabled);
    // This makes 123 frames in all, a little over two seconds: the arrival message comes about a
    // second after the companion.
    Frames(62);
    EXPECT_FALSE(m_Input->inputEnabled) << "stopped for the arrival message";
    Frames(120);
    EXPECT_FALSE(m_Input->inputEnabled) << "a message that never finishes keeps the level waiting";
    EXPECT_FALSE(m_Arrival->companionBrain->chasing);
}

TEST_F(CompanionArrivalTest, WithoutTipsOrPicturesTheTipIsSkippedAndTheCompanionStillComes)
{
    // A marker value that is not the tip's id of 2, so a shown tip would overwrite it. The tip
    // message is still in its list here, but the list of pictures is empty.
    m_Panel->conversationId = 9;
    m_Arrival->ShowTipAndSummon();
    EXPECT_EQ(m_Panel->conversationId, 9) << "no tip shown";
    // 125 frames cover both one-second waits at once, the one for the companion and the one for
    // its message.
    Frames(125);
    EXPECT_EQ(Pool(Names::kCreaturePool)->get_Count(), 1);
    EXPECT_FALSE(m_Input->inputEnabled) << "on to the arrival message";
}
}
