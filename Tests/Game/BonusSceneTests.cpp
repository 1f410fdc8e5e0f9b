// The bonus scene played in process with its content touch script: the part of the stranger's
// story that the seed draws, typed into the conversation panel and tapped through, each line's
// frames showing it partly and then whole under the stranger's portrait; then the cutscene
// controller's own sequence: the closing sound a second after the story's end, the screen covered
// and the menu loaded without a tap on the exit screen.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Level/CutsceneController.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
using FramePixels::Rgb;
using ContentTouchScript::ScriptStretches;
using GameFrame = GameSession::Frame;

// The seed's draw is the story's fourth part, of two lines, which the script's frames fit.
constexpr uint32_t kTwoLinePartSeed = 8;
constexpr int32_t kTwoLinePart = 26;
const char* const kFirstLine = "Why tell me?";
const char* const kSecondLine = "Because someone should remember.";

// A UI rectangle's texels in a frame, rows from the top.
struct FrameBox
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

FrameBox BoxOf(OrvexEngine::RectTransform* rect, const GameFrame& frame)
{
    auto* corners = System::SZArray<OrvexEngine::Vector3>::New(4);
    rect->GetWorldCorners(corners);
    const OrvexEngine::Vector3 low = corners->Get(0), high = corners->Get(2);
    return FrameBox{int(low.x), frame.height - int(high.y), int(high.x), frame.height - int(low.y)};
}

// The text's white glyphs (their outline and shadow are dark), one flag a texel of the box.
std::vector<char> GlyphTexels(const GameFrame& frame, const FrameBox& box)
{
    std::vector<char> glyphs;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
        {
            const Rgb c = FramePixels::ColourAt(frame, x, y);
            glyphs.push_back(c.r >= 200 && c.g >= 200 && c.b >= 200);
        }
    return glyphs;
}

int CountOf(const std::vector<char>& texels)
{
    int count = 0;
    for (char texel : texels)
        count += texel;
    return count;
}

// The later frame's glyphs cover the earlier's: typing only adds letters after those shown. A
// letter's outline may darken an edge texel of its neighbour, hence the hundredth.
void ExpectGlyphsCovered(const GameFrame& partly, const GameFrame& whole, const FrameBox& box, const char* line)
{
    const std::vector<char> before = GlyphTexels(partly, box), after = GlyphTexels(whole, box);
    int lost = 0;
    for (size_t i = 0; i < before.size(); ++i)
        lost += before[i] && !after[i];
    EXPECT_GT(CountOf(before), FramePixels::TexelArea(partly, 25)) << line << ": its first letters show while it types";
    EXPECT_GT(CountOf(after), CountOf(before) + CountOf(before) / 2) << line << ": the skip shows the rest";
    EXPECT_LE(lost, CountOf(before) / 100) << line;
}

std::string TextOf(Game::TypewriterPanel* bubble)
{
    return System::String::ToUtf8(bubble->messageText->get_text());
}

template <class T>
T* ComponentOf(const char* object, const char* className)
{
    return reinterpret_cast<T*>(GameSession::FindComponent(GameSession::FindGameObject(object), className));
}
}  // namespace

TEST(BonusScene, TheStoryIsTappedThroughAndTheCutsceneClosesItWithItsSoundIntoTheMenu)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    ScriptStretches script(session, "Bonus.touches");
    ASSERT_FALSE(script.Empty());
    GetGlobalRandom().SetSeed(kTwoLinePartSeed);
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8("Bonus"));
    ASSERT_TRUE(script.RunThrough(1));
    auto* panel = ComponentOf<Game::ConversationPanel>("StoryPanel", "ConversationPanel");
    auto* cutscene = ComponentOf<Game::CutsceneController>("Cutscene", "CutsceneController");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(panel->conversationId, kTwoLinePart);
    Game::TypewriterPanel* line = panel->lineBubble;

    // The first line types after the fade, the second and the panel's opening; a tap completes it.
    ASSERT_TRUE(script.RunThrough(298));
    EXPECT_TRUE(line->typing);
    const std::string typed = TextOf(line);
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), std::string(kFirstLine).size());
    EXPECT_EQ(std::string(kFirstLine).rfind(typed, 0), 0u) << typed;
    ASSERT_TRUE(script.RunThrough(304));
    EXPECT_FALSE(line->typing);
    EXPECT_EQ(TextOf(line), kFirstLine);
    EXPECT_TRUE(panel->continueMarker->get_gameObject()->get_activeSelf()) << "the next tap moves on";
    const GameFrame firstWhole = session.ReadShot("Bonus-first-whole");
    ASSERT_GT(firstWhole.width, 0);
    const FrameBox textBox = BoxOf(line->messageText->get_rectTransform(), firstWhole);
    ExpectGlyphsCovered(session.ReadShot("Bonus-first-typing"), firstWhole, textBox, kFirstLine);

    // The stranger's portrait: its hood fills much of the image.
    const FrameBox portrait = BoxOf(panel->portrait->get_rectTransform(), firstWhole);
    int hood = 0;
    for (int y = portrait.top; y < portrait.bottom; ++y)
        for (int x = portrait.left; x < portrait.right; ++x)
            hood += FramePixels::Near(FramePixels::ColourAt(firstWhole, x, y), Rgb{70, 60, 90}, 12);
    EXPECT_GT(hood, (portrait.right - portrait.left) * (portrait.bottom - portrait.top) / 8);

    // The next tap brings the second line into the same bubble, typed and completed as the first.
    ASSERT_TRUE(script.RunThrough(424));
    EXPECT_EQ(TextOf(line), kSecondLine);
    ExpectGlyphsCovered(session.ReadShot("Bonus-second-typing"), session.ReadShot("Bonus-second-whole"), textBox, kSecondLine);
    EXPECT_FALSE(panel->isFinished);

    // The last tap ends the part, which sets flag 0 as it ends; the panel closes.
    ASSERT_TRUE(script.RunThrough(454));
    EXPECT_TRUE(panel->isFinished);
    EXPECT_TRUE(Game::ConversationSystem::GetBool(0));
    EXPECT_FALSE(panel->speakerFrame->shown);

    // A second after the end the closing sound plays; three quarters of a second later the
    // screen is covered.
    ASSERT_TRUE(script.RunThrough(505));
    EXPECT_FALSE(cutscene->closingSource->get_isPlaying());
    ASSERT_TRUE(script.RunThrough(515));
    EXPECT_TRUE(cutscene->closingSource->get_isPlaying());
    ASSERT_TRUE(script.RunThrough(560));
    const GameFrame covered = session.ReadShot("Bonus-covered");
    ASSERT_GT(covered.width, 0);
    const int corner = FramePixels::Texels(covered, 20);
    for (FramePixels::Pixel at : {FramePixels::Pixel{covered.width / 2, covered.height / 2}, FramePixels::Pixel{corner, covered.height - corner}})
        EXPECT_TRUE(FramePixels::Near(FramePixels::ColourAt(covered, at.x, at.y), Rgb{255, 255, 255}, 4)) << at.x << ", " << at.y;
    EXPECT_FALSE(cutscene->transitionDone);

    // The menu comes without a tap: the cutscene's objects are gone and the game data says so.
    ASSERT_TRUE(session.Step(140));
    EXPECT_EQ(GameSession::FindGameObject("Cutscene"), nullptr);
    ASSERT_NE(Game::GameDataManager::instance, nullptr);
    EXPECT_TRUE(Game::GameDataManager::instance->returningToMenu);
    EXPECT_FALSE(Game::GameDataManager::instance->levelEnding);
}
