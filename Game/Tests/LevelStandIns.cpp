#include "Game/Tests/LevelStandIns.h"

#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameTest::ScoreHolderStandIn, GameTest::kTestScriptsImage, "GameTest", "ScoreHolderStandIn", OrvexEngine::MonoBehaviour)
{
    using GameTest::ScoreHolderStandIn;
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
