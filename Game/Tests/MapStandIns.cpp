/*
 * Registers two script classes whose methods do no work except add a line to RecordedCalls, where
 * tests look up what the map screen called. Classes reached by name need matching strings, so the
 * loader class and the members are registered under the constants in Game::Names. The effect
 * methods record the same constant they are registered under, which keeps call and record in step.
 */
#include "Game/Tests/MapStandIns.h"

#include <string>

#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameTest::LevelLoader, GameTest::kTestScriptsImage, "GameTest", Game::Names::kLevelLoaderClass, OrvexEngine::MonoBehaviour)
{
    using GameTest::LevelLoader;
    c.Method<&LevelLoader::LoadLevel>(Game::Names::kLoadLevelMethod);
}

XELCOR_DEFINE_CLASS(GameTest::EffectStandIn, GameTest::kTestScriptsImage, "GameTest", "EffectStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::EffectStandIn;
    c.Field<&EffectStandIn::alphaTarget>(Game::Names::kAlphaTargetField);
    c.Field<&EffectStandIn::amplitude>(Game::Names::kAmplitudeField);
    c.Field<&EffectStandIn::glow>(Game::Names::kGlowField);
    c.Method<&EffectStandIn::Begin>(Game::Names::kBeginMethod);
    c.Method<&EffectStandIn::StartShake>(Game::Names::kStartShakeMethod);
    c.Method<&EffectStandIn::StopSoon>(Game::Names::kStopSoonMethod);
}

namespace GameTest
{
void LevelLoader::LoadLevel(int32_t number)
{
    // The number follows after one blank, so 21 is recorded as "LoadLevel 21". Tests compare this
    // whole text.
    RecordedCalls().push_back(std::string(Game::Names::kLoadLevelMethod) + " " + std::to_string(number));
}

void EffectStandIn::Begin() { RecordedCalls().push_back(Game::Names::kBeginMethod); }
void EffectStandIn::StartShake() { RecordedCalls().push_back(Game::Names::kStartShakeMethod); }
void EffectStandIn::StopSoon() { RecordedCalls().push_back(Game::Names::kStopSoonMethod); }
}
