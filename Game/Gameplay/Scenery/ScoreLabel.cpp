/*
 * Loads the saved game data when the component starts and writes both scores into the label as one
 * string. The text is built once, so a score that changes later does not show.
 */
#include "Game/Gameplay/Scenery/ScoreLabel.h"

#include <string>

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// The label is a registered field that Start expects to be assigned already.
XELCOR_DEFINE_CLASS(Game::ScoreLabel, GameScripts::kGameAssemblyName, "", "ScoreLabel", OrvexEngine::MonoBehaviour)
{
    using Game::ScoreLabel;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScoreLabel::label>("label");
    c.Field<&ScoreLabel::showsScores>("showsScores");
    c.Constructor<&ScoreLabel::_ctor>();
    c.Method<&ScoreLabel::Start>("Start", kMethodPrivate);
}

namespace Game
{
void ScoreLabel::Start()
{
    GameDataManager* data = RequiredGameData();
    // Must come before the scores are read, since the text below takes them from this same object.
    data->Load();
    const std::string text = Names::kLastScoreLabel + std::to_string(data->lastScore) + Names::kBestScoreLabel +
                             std::to_string(data->bestScore);
    xelcor::NullCheck(label)->set_text(System::String::FromUtf8(text));
}
}
