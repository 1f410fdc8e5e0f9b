#include "Game/Gameplay/Level/ScoreCounter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ScoreCounter, GameScripts::kGameAssemblyName, "", "ScoreCounter", OrvexEngine::MonoBehaviour)
{
    using Game::ScoreCounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScoreCounter::score>("score");
    c.Method<&ScoreCounter::Start>("Start", kMethodPrivate);
    c.Method<&ScoreCounter::AddScore>("AddScore");
}
