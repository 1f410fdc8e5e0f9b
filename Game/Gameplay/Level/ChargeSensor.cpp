/*
 * Each frame turns the touch input's state into an inverted flag and a negated level, which the
 * arena controller reads by their registered names.
 */
#include "Game/Gameplay/Level/ChargeSensor.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ChargeSensor, GameScripts::kGameAssemblyName, "", "ChargeSensor", OrvexEngine::MonoBehaviour)
{
    using Game::ChargeSensor;
    // Both values are rewritten every Update, so they are public for reading but not serialized.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ChargeSensor::touchInput>("touchInput");
    c.Field<&ChargeSensor::touching>(Game::Names::kChargeSensorFlagField, kState);
    c.Field<&ChargeSensor::holdLevel>(Game::Names::kChargeSensorValueField, kState);
    c.Constructor<&ChargeSensor::_ctor>();
    c.Method<&ChargeSensor::Update>("Update", kMethodPrivate);
}

namespace Game
{
// At rest the finger counts as up, so the gauge cannot charge before the first reading.
void ChargeSensor::_ctor() { touching = true; }

void ChargeSensor::Update()
{
    TouchInputController* input = xelcor::NullCheck(touchInput);
    // A finger down at hold level 0.8 gives a clear flag and -0.8, which charges.
    touching = !input->touching;
    holdLevel = -input->holdLevel;
}
}
