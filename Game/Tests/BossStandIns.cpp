/*
 * Binds two small script classes to the member names in Game::Names, so code that looks scripts up
 * by name finds a gauge and a charge sensor. The fields are plain data that nothing here writes.
 */
#include "Game/Tests/BossStandIns.h"

#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameTest::GaugeAnimatorStandIn, GameTest::kTestScriptsImage, "GameTest", "GaugeAnimatorStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::GaugeAnimatorStandIn;
    c.Field<&GaugeAnimatorStandIn::level>(Game::Names::kIntroGaugeField);
    c.Method<&GaugeAnimatorStandIn::Play>(Game::Names::kIntroPlayMethod);
}

XELCOR_DEFINE_CLASS(GameTest::ChargeSensorStandIn, GameTest::kTestScriptsImage, "GameTest", "ChargeSensorStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::ChargeSensorStandIn;
    c.Field<&ChargeSensorStandIn::touching>(Game::Names::kChargeSensorFlagField);
    c.Field<&ChargeSensorStandIn::holdLevel>(Game::Names::kChargeSensorValueField);
}

namespace GameTest
{
// CallRecorder::Play adds this same name, so an entry alone does not tell which object was played.
void GaugeAnimatorStandIn::Play() { RecordedCalls().push_back(Game::Names::kIntroPlayMethod); }
}
