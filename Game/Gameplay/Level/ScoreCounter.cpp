/*
 * Keeps a running score and shows it in the text on the same object, first in Start with the score
 * set in the scene and then after each AddScore.
 */
#include "Game/Gameplay/Level/ScoreCounter.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ScoreCounter, GameScripts::kGameAssemblyName, "", "ScoreCounter", OrvexEngine::MonoBehaviour)
{
    using Game::ScoreCounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScoreCounter::score>("score");
    c.Method<&ScoreCounter::Start>("Start", kMethodPrivate);
    c.Method<&ScoreCounter::AddScore>("AddScore");
}

namespace Game
{
void ScoreCounter::Start()
{
    ShowScore();
}

void ScoreCounter::AddScore(int32_t amount)
{
    // Added as unsigned so that an overflow wraps instead of being undefined: one more than
    // 2147483647 gives -2147483648. A negative amount lowers the score.
    score = int32_t(uint32_t(score) + uint32_t(amount));
    ShowScore();
}

// A counter without a text (a stand-in level's) only counts.
void ScoreCounter::ShowScore()
{
    if (auto* label = GetComponent<OrvexEngine::UI::Text>())
        label->set_text(System::String::FromUtf8(std::to_string(score)));
}
}
