// The bonus scene played in process with its content touch script: the part of the stranger's
// story that the seed draws, typed into the conversation panel and tapped through, each line's
// frames showing it partly and then whole under the stranger's portrait; then the cutscene
// controller's own sequence: the closing sound a second after the story's end, the screen covered
// and the menu loaded without a tap on the exit screen.
// Then the road into it from a level's own end: the waves cleared by hits on the creatures, the
// level's draw after its fade picking the bonus scene, the story tapped through to its end, the
// closing sound heard in the mix, and the menu with the game data marking the scene shown.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/CutsceneController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FrameLockedSound.h"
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

namespace
{
using CreatureTransform = OrvexEngine::Transform;

// The session's seed, with which the level's own draw at the end of its fade picks the bonus scene
// when the waves are cleared as this test clears them, and the cutscene's draw in fifty then
// keeps to the menu; the story's part it draws is the one of two lines. Any change to what draws
// random numbers in the level scene, its prefabs or the bonus scene, or to the test's play, moves
// the draws: to find a new seed, have a throwaway build of this suite take the seed from the
// environment in place of this constant and run it in a shell loop over seeds 1, 2, ... until it
// passes (a few seeds in a hundred do), then write that seed here.
constexpr uint32_t kBonusDrawSeed = 110;

constexpr char kLevelScene[] = "Level";

// A player shot's contact deals each creature one hit through its shield; the shots come about
// ten times a second.
constexpr float kShotContactHit = 1.0f;
constexpr int kFramesBetweenShots = 6;
// Difficulty 1's two waves, their spawning and the level's settling end take well under a minute.
constexpr long kLongestPlay = 3600;

// Hits every live creature that was already out at the previous volley (a creature's receiver
// finds its death relay in its Start, the frame after its spawn) and is not yet dead.
class Volleys
{
public:
    void Fire(Game::CreatureSpawner* spawner)
    {
        std::set<CreatureTransform*> out;
        for (int32_t i = 0; i < spawner->liveCreatures->get_Count(); ++i)
        {
            CreatureTransform* creature = spawner->liveCreatures->get_Item(i);
            if (!OrvexEngine::Object::op_Implicit(creature) || !creature->get_gameObject()->get_activeInHierarchy())
                continue;
            out.insert(creature);
            auto* receiver = creature->GetComponent<Game::CreatureDamageReceiver>();
            if (m_Out.count(creature) != 0 && receiver != nullptr && !receiver->dead)
            {
                receiver->ApplyDamage(false, kShotContactHit);
                ++m_Hits;
            }
        }
        m_Out = std::move(out);
    }
    int Hits() const { return m_Hits; }

private:
    std::set<CreatureTransform*> m_Out;
    int m_Hits = 0;
};

// One tap on the screen at a fraction of its width and height, its lift `held` frames after its
// press, then `after` frames more.
testing::AssertionResult TapAt(GameSession& session, double x, double y, int held, int after)
{
    const std::string at = " 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    std::string error;
    if (!session.Play("1 down" + at + std::to_string(1 + held) + " up" + at, 1 + held + after, &error))
        return testing::AssertionFailure() << error;
    return testing::AssertionSuccess();
}

// The story panel's band, where the content's bonus script taps.
constexpr double kPanelX = 0.40, kPanelY = 0.85;
// The run results' middle, where the level script taps.
constexpr double kResultsX = 0.50, kResultsY = 0.50;

// The lines of each part of the story (conversations 23 to 27).
int LinesOfStoryPart(int32_t part)
{
    return part == 26 ? 2 : 1;
}

// The mix's level, both channels, over stereo frames [first, first + count).
double Rms(const std::vector<float>& interleaved, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = 2 * first; i < 2 * (first + count) && i < interleaved.size(); ++i)
        sum += double(interleaved[i]) * double(interleaved[i]);
    return count > 0 ? std::sqrt(sum / double(2 * count)) : 0.0;
}

// The left channel's pitch over stereo frames [first, first + count), from its rising zero
// crossings.
double PitchOf(const std::vector<float>& interleaved, size_t first, size_t count, int rate)
{
    int rises = 0;
    for (size_t frame = first + 1; frame < first + count && 2 * frame < interleaved.size(); ++frame)
        rises += interleaved[2 * (frame - 1)] < 0.0f && interleaved[2 * frame] >= 0.0f;
    return double(rises) * double(rate) / double(count);
}
}  // namespace

// A suite of its own, so that ctest plays it on a session of its own from the level's start.
TEST(BonusSceneFromTheLevel, TheLevelsDrawAfterItsFadeLeavesForTheStoryWhichIsTappedThroughIntoTheMenu)
{
    GameSession& session = GameSession::Start({.seed = kBonusDrawSeed, .firstScene = kLevelScene});
    ASSERT_EQ(GameSession::ActiveSceneName(), kLevelScene);
    auto* level = reinterpret_cast<Game::LevelController*>(GameSession::FindComponent(GameSession::FindGameObject("GameController"), "LevelController"));
    auto* health = reinterpret_cast<Game::ShipHealth*>(GameSession::FindComponent(GameSession::FindGameObject("Ship"), "ShipHealth"));
    Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
    Game::GameDataManager* lasting = Game::GameDataManager::instance;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(health, nullptr);
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(lasting, nullptr);
    ASSERT_NE(level->gameData, nullptr);

    // The level scene's game data says the bonus scene was shown, so that its scripted plays
    // never leave for it; a player's first level reads it clear from the save.
    EXPECT_TRUE(level->gameData->bonusSceneShown);
    level->gameData->bonusSceneShown = false;
    lasting->bonusSceneShown = false;

    // Both waves cleared by shot contacts, and the level ended by itself: its departure, then the
    // fade to white, at whose end it draws where to go.
    Volleys volleys;
    long played = 0;
    for (; played < kLongestPlay && !level->fadeComplete; ++played)
    {
        if (played % kFramesBetweenShots == 0 && !level->completionConfirmed)
            volleys.Fire(spawner);
        ASSERT_TRUE(session.Step(1));
    }
    ASSERT_TRUE(level->fadeComplete) << "the level's fade to white after " << played << " frames";
    EXPECT_GT(lasting->currentWave, spawner->maxWaves) << "both waves cleared";
    EXPECT_GT(health->hitPoints, 0) << "the ship lived through the waves";
    EXPECT_GT(volleys.Hits(), 0);
    EXPECT_TRUE(lasting->levelOver);
    EXPECT_EQ(GameSession::ActiveSceneName(), kLevelScene) << "the level stays until the fade has ended";

    // The draw: the bonus scene's load, held behind the white screen, and the scene marked shown.
    ASSERT_TRUE(level->gameData->bonusSceneShown) << "seed " << kBonusDrawSeed << ": the level's draw did not pick the bonus scene; pick a new kBonusDrawSeed";
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());
    EXPECT_TRUE(lasting->bonusSceneShown) << "the level's game data is the one that lives on";

    // The results' taps, as a player's: one may only end their count, the next lets the bonus
    // scene in, once it has loaded behind the white screen.
    ASSERT_TRUE(session.Step(30));
    bool letIn = false;
    for (int tap = 0; tap < 3 && !letIn; ++tap)
    {
        ASSERT_TRUE(TapAt(session, kResultsX, kResultsY, 6, 0));
        letIn = level->transitionDone;
    }
    ASSERT_TRUE(letIn) << "the results' tap let the next scene in";
    long waited = 0;
    for (; waited < 300 && GameSession::ActiveSceneName() != Game::Names::kBonusScene; ++waited)
        ASSERT_TRUE(session.Step(1));
    ASSERT_EQ(GameSession::ActiveSceneName(), Game::Names::kBonusScene) << waited << " frames after the results' tap";
    ASSERT_TRUE(session.Step(1));
    auto* panel = ComponentOf<Game::ConversationPanel>("StoryPanel", "ConversationPanel");
    auto* cutscene = ComponentOf<Game::CutsceneController>("Cutscene", "CutsceneController");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(cutscene, nullptr);
    const int32_t part = panel->conversationId;
    ASSERT_GE(part, 23);
    ASSERT_LE(part, 27);
    Game::TypewriterPanel* line = panel->lineBubble;
    ASSERT_NE(line, nullptr);

    // The story, a line at a time once the cutscene's fade has uncovered the screen: a tap while
    // the line types completes it, the next moves on; the part's last ends the story.
    auto runUntil = [&](long most, const auto& done) {
        for (long frame = 0; frame < most && !done(); ++frame)
            if (!session.Step(1))
                return false;
        return done();
    };
    int lines = 0;
    while (!panel->isFinished && lines <= LinesOfStoryPart(part))
    {
        ASSERT_TRUE(runUntil(600, [&] { return line->typing || panel->isFinished; })) << "line " << lines + 1 << " of part " << part;
        if (panel->isFinished)
            break;
        ++lines;
        ASSERT_TRUE(session.Step(10));
        ASSERT_TRUE(line->typing) << "line " << lines << " still types";
        const std::string typed = TextOf(line);
        ASSERT_TRUE(TapAt(session, kPanelX, kPanelY, 2, 2));
        EXPECT_FALSE(line->typing) << "line " << lines << ": the tap completed it";
        const std::string whole = TextOf(line);
        EXPECT_GT(whole.size(), typed.size()) << whole;
        EXPECT_EQ(whole.rfind(typed, 0), 0u) << typed << " / " << whole;
        EXPECT_TRUE(panel->continueMarker->get_gameObject()->get_activeSelf()) << "line " << lines << ": the next tap moves on";
        EXPECT_FALSE(panel->isFinished);
        ASSERT_TRUE(TapAt(session, kPanelX, kPanelY, 2, 0));
    }
    ASSERT_TRUE(runUntil(60, [&] { return panel->isFinished; })) << "the story of part " << part << " ended";
    EXPECT_EQ(lines, LinesOfStoryPart(part)) << "part " << part;
    EXPECT_TRUE(Game::ConversationSystem::GetBool(0));
    const long storyEnd = session.FramesRun();

    // A second after the story's end the closing sound plays, and the mix carries it: silence
    // before it, then its tone, an octave's sweep up from 523 Hz, for 0.3 s, and silence again.
    ASSERT_TRUE(FrameLockedSound::BeginCapture());
    ASSERT_TRUE(runUntil(120, [&] { return cutscene->closingSource->get_isPlaying(); })) << "the closing sound";
    const long soundStart = session.FramesRun();
    EXPECT_NEAR(double(soundStart - storyEnd), 60.0, 1.0) << "frames from the story's end to the closing sound";
    ASSERT_TRUE(runUntil(90, [&] { return cutscene->fader->get_gameObject()->get_activeSelf(); })) << "the screen covered";
    EXPECT_NEAR(double(session.FramesRun() - soundStart), 45.0, 1.0) << "frames from the closing sound to the cover";
    int rate = 0;
    const std::vector<float> heard = FrameLockedSound::TakeCapture(&rate);
    ASSERT_GT(rate, 0);
    const size_t frames = heard.size() / 2, perFrame = size_t(rate) / 60, tenth = size_t(rate) / 10;
    // The capture's first sample is the story's last frame's next; the mix runs in whole blocks,
    // up to two frames' worth behind the frames.
    const size_t expected = size_t(soundStart - storyEnd - 1) * perFrame, slack = 2 * perFrame;
    ASSERT_GT(frames, expected + 6 * tenth);
    // The story's last tap clicks at the capture's start.
    const size_t afterClick = 2 * tenth;
    size_t onset = afterClick;
    while (onset + tenth / 20 < frames && Rms(heard, onset, tenth / 20) < 0.01)
        onset += tenth / 20;
    EXPECT_NEAR(double(onset), double(expected), double(slack)) << "the sound heard from its frame on, at " << rate << " Hz";
    EXPECT_LT(Rms(heard, afterClick, expected - slack - afterClick), 0.001) << "quiet between the story's end and the sound";
    EXPECT_GT(Rms(heard, onset, 3 * tenth), 0.05) << "the closing sound's level";
    const double lower = PitchOf(heard, onset, tenth + tenth / 2, rate), upper = PitchOf(heard, onset + tenth + tenth / 2, tenth + tenth / 2, rate);
    EXPECT_GT(lower, 523.0 * 0.9);
    EXPECT_GT(upper, lower + 100.0) << "the tone rises";
    EXPECT_LT(upper, 1046.0 * 1.1);
    EXPECT_LT(Rms(heard, onset + 4 * tenth, 2 * tenth), 0.001) << "the tone has ended";

    // The menu comes without a tap: the cutscene never waits for its transition.
    bool transitionReported = false;
    const auto menuShown = [&] {
        if (GameSession::FindGameObject("Cutscene") != nullptr)
            transitionReported = transitionReported || cutscene->transitionDone;
        return GameSession::ActiveSceneName() == Game::Names::kMenuScene;
    };
    ASSERT_TRUE(runUntil(240, menuShown)) << "the menu came by itself";
    EXPECT_FALSE(transitionReported);
    EXPECT_EQ(GameSession::FindGameObject("Cutscene"), nullptr);
    ASSERT_EQ(Game::GameDataManager::instance, lasting) << "the level's game data lives on";
    EXPECT_TRUE(lasting->bonusSceneShown);
    EXPECT_TRUE(lasting->returningToMenu);
    EXPECT_FALSE(lasting->inGameFlag);
    EXPECT_FALSE(lasting->levelEnding);
}
