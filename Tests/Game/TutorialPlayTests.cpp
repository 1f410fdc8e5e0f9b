// The guided tutorial level played by its content touch script, as the build's TutorialLevel
// entry starts it: the guide spawns its five practice targets, the conversation walks the stages,
// the touch and the hold lessons tick off their icons (white in the frame as each lesson ends) and
// the conversation ends at stage 7.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/TutorialGuide.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The frames of Content/Play/Tutorial.touches: the touch lesson's icons are all ticked off by
// the first, the hold lesson's by the second (each lesson's last frames before its icons go),
// and the conversation has ended by the third.
constexpr long kTouchLessonDone = 1200;
constexpr long kHoldLessonDone = 2200;
constexpr long kScriptEnd = 2930;

// The icons' row on the 1136 x 640 canvas, a unit a point: 124 units under the top edge, the
// icons 64 units apart about the centre. A ticked icon's white disc is sampled 17 units above its
// centre, clear of its mark.
constexpr int kIconRowY = 124;
constexpr int kSampleAboveCentre = 17;

GameSession* SessionOnTheTutorial()
{
    GameSession::Options options;
    options.firstScene = "TutorialLevel";
    GameSession& session = GameSession::Start(options);
    return session.FirstScene() == options.firstScene ? &session : nullptr;
}

Game::TutorialGuide* Guide()
{
    OrvexEngine::GameObject* controller = GameSession::FindGameObject("GameController");
    auto* level = controller != nullptr ? controller->GetComponent<Game::LevelController>() : nullptr;
    return level != nullptr ? level->extraInstance : nullptr;
}

bool IconIsWhite(const GameSession::Frame& frame, int offsetFromCentre)
{
    const FramePixels::Rgb c = FramePixels::ColourAt(frame, frame.width / 2 + FramePixels::Texels(frame, offsetFromCentre),
                                                     FramePixels::Texels(frame, kIconRowY - kSampleAboveCentre));
    return c.r > 235 && c.g > 235 && c.b > 235;
}

}  // namespace

TEST(TutorialPlay, TheScriptPlaysTheSevenStagesAndEveryTaskIconEndsItsLessonWhite)
{
    LogCapture log;
    GameSession* session = SessionOnTheTutorial();
    if (session == nullptr)
        GTEST_SKIP() << "the session runs on another scene; ctest runs this suite in a program of its own";
    const std::string script = ContentTouchScript::Read("Tutorial.touches");
    ASSERT_FALSE(script.empty());
    using Game::ConversationSystem;

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 1, kTouchLessonDone));
    Game::TutorialGuide* guide = Guide();
    ASSERT_NE(guide, nullptr) << "the tutorial mode's guide";
    ASSERT_EQ(guide->spawnedTargets->get_Count(), Game::TutorialGuide::kTargetCount);
    for (int32_t i = 0; i < guide->spawnedTargets->get_Count(); ++i)
    {
        const OrvexEngine::Vector3 at = guide->spawnedTargets->get_Item(i)->get_position();
        EXPECT_TRUE(at.x >= -75.0f && at.x < 75.0f && at.y >= 5.0f && at.y < 15.0f) << "target " << i << " at " << at.x << ", " << at.y;
        EXPECT_FALSE(guide->spawnedTargets->get_Item(i)->get_gameObject()->get_activeSelf()) << "target " << i << " blown up";
    }
    EXPECT_EQ(ConversationSystem::GetFloat(0), 4.0f);
    EXPECT_TRUE(guide->leftChargeDone && guide->rightChargeDone && guide->releaseDone);
    const GameSession::Frame touchDone = session->ReadShot("Tutorial-touch-lesson-done");
    ASSERT_GT(touchDone.width, 0);
    EXPECT_TRUE(IconIsWhite(touchDone, -128)) << "the left charge icon";
    EXPECT_TRUE(IconIsWhite(touchDone, -64)) << "the right charge icon";
    EXPECT_TRUE(IconIsWhite(touchDone, 0)) << "the release icon";

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kTouchLessonDone + 1, kHoldLessonDone));
    const GameSession::Frame waiting = session->ReadShot("Tutorial-hold-lesson");
    EXPECT_FALSE(IconIsWhite(waiting, 64)) << "the charge icon waits at half strength";
    EXPECT_FALSE(guide->releaseIcon->get_gameObject()->get_activeSelf()) << "the touch lesson's icons went";
    EXPECT_EQ(ConversationSystem::GetFloat(0), 5.0f);
    EXPECT_TRUE(guide->chargeDone && guide->gestureDone);
    const GameSession::Frame holdDone = session->ReadShot("Tutorial-hold-lesson-done");
    ASSERT_GT(holdDone.width, 0);
    EXPECT_TRUE(IconIsWhite(holdDone, 64)) << "the charge icon";
    EXPECT_TRUE(IconIsWhite(holdDone, 128)) << "the gesture icon";

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kHoldLessonDone + 1, kScriptEnd));
    EXPECT_EQ(ConversationSystem::GetFloat(0), 7.0f) << "the last stage";
    EXPECT_TRUE(guide->panel->isFinished) << "the conversation ended";
    EXPECT_TRUE(ConversationSystem::GetBool(1)) << "the tutorial seen";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
