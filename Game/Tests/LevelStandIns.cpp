#include "Game/Tests/LevelStandIns.h"

#include <string>

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Pursuers/EngagementSensor.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameTest::ScoreHolderStandIn, GameTest::kTestScriptsImage, "GameTest", "ScoreHolderStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::ScoreHolderStandIn;
    // The C++ member may be renamed freely, but the registered name has to stay the constant that
    // the game looks up.
    c.Field<&ScoreHolderStandIn::score>(Game::Names::kScoreField);
}

XELCOR_DEFINE_CLASS(GameTest::LevelStandIn, GameTest::kTestScriptsImage, "GameTest", "LevelStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::LevelStandIn;
    c.Field<&LevelStandIn::scoreHolder>(Game::Names::kScoreHolderField);
    c.Field<&LevelStandIn::cargoRemaining>(Game::Names::kCargoRemainingField);
    c.Field<&LevelStandIn::resetProgressOnResults>(Game::Names::kResetOnResultsField);
    c.Field<&LevelStandIn::transitionDone>(Game::Names::kTransitionDoneField);
}

// The class name is a Game::Names constant as well, since this script is found by its class and
// not just by its members.
XELCOR_DEFINE_CLASS(GameTest::ShipHealthStandIn, GameTest::kTestScriptsImage, "GameTest", Game::Names::kShipHealthClass, OrvexEngine::MonoBehaviour)
{
    using GameTest::ShipHealthStandIn;
    c.Method<&ShipHealthStandIn::TakeDamage>(Game::Names::kTakeDamageMethod);
}

XELCOR_DEFINE_CLASS(GameTest::LevelCoordinatorStandIn, GameTest::kTestScriptsImage, "GameTest", Game::Names::kLevelCoordinatorClass,
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&GameTest::LevelCoordinatorStandIn::EndLevel>(Game::Names::kEndLevelMethod);
}

XELCOR_DEFINE_CLASS(GameTest::StreamStandIn, GameTest::kTestScriptsImage, "GameTest", "StreamStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::StreamStandIn;
    c.Field<&StreamStandIn::speed>("speed");
    c.Field<&StreamStandIn::rate>("rate");
    // Holds the third place, so that rate stays the second field and reach the fourth. Adding or
    // moving a field would shift them.
    c.Field<&StreamStandIn::spare>("spare");
    c.Field<&StreamStandIn::reach>("reach");
}

XELCOR_DEFINE_CLASS(GameTest::IntroCueStandIn, GameTest::kTestScriptsImage, "GameTest", "IntroCueStandIn", OrvexEngine::MonoBehaviour)
{
    c.Method<&GameTest::IntroCueStandIn::Play>(Game::Names::kIntroCueRoutine);
}

XELCOR_DEFINE_CLASS(GameTest::NestIdleStandIn, GameTest::kTestScriptsImage, "GameTest", Game::Names::kNestSiblingClass,
                    OrvexEngine::MonoBehaviour)
{
    using GameTest::NestIdleStandIn;
    c.Field<&NestIdleStandIn::idling>(Game::Names::kNestSiblingFlag);
    c.Method<&NestIdleStandIn::Idle>("Idle");
}
XELCOR_DEFINE_CLASS(GameTest::FlyingPickupStandIn, GameTest::kTestScriptsImage, "GameTest", Game::Names::kFlyingPickupClass,
                    OrvexEngine::MonoBehaviour)
{
    c.Field<&GameTest::FlyingPickupStandIn::baseScale>(Game::Names::kBaseScaleField);
}

XELCOR_DEFINE_CLASS(GameTest::RubbleStandIn, GameTest::kTestScriptsImage, "GameTest", "RubbleStandIn", OrvexEngine::MonoBehaviour)
{
    c.Method<&GameTest::RubbleStandIn::SetSize>(Game::Names::kRubbleSizeMethod);
}

namespace GameTest
{
// The size is written after the method's name, so a size of 3 is noted as "SetSize 3".
void RubbleStandIn::SetSize(int32_t size) { RecordedCalls().push_back(std::string(Game::Names::kRubbleSizeMethod) + " " + std::to_string(size)); }

// A routine of no steps: only its start is noted.
System::Collections::IEnumerator* IntroCueStandIn::Play()
{
    RecordedCalls().push_back(Game::Names::kIntroCueRoutine);
    return nullptr;
}

void LevelCoordinatorStandIn::EndLevel() { RecordedCalls().push_back(Game::Names::kEndLevelMethod); }

void ShipHealthStandIn::TakeDamage(float amount)
{
    // The cast drops the fraction, so 2.9 is noted as 2; tests should pass whole amounts if they
    // compare the text.
    RecordedCalls().push_back(std::string(Game::Names::kTakeDamageMethod) + " " + std::to_string(int(amount)));
}

namespace
{
// Waits a frame at each step and has no end of its own, so a test can see whether its owner stops
// it.
XELCOR_ITERATOR xelcor::Iterator RunIdle()
{
    for (;;)
        co_yield nullptr;
}
}

// Each call makes a new routine, so starting it again does not resume an earlier one.
System::Collections::IEnumerator* NestIdleStandIn::Idle() { return Quillomar::Routine(RunIdle()); }
}
