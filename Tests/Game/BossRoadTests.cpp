// The road through both boss scenes, played in process with the content's boss script from the
// boss level: the main boss appears and its message is tapped away, the ship's shots beat it,
// its pull takes the ship and the screen turns white; the boss scene loads with the game data
// saying so before the load; there the gauge is held full, the companions come, the screen
// darkens and the boss comes into view with its message; the fight's end (its last hit the
// test's) ends the play and begins the ship's departure, after which the exit screen's tap lets
// the menu in.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/LevelFramePixels.h"

namespace
{
using ContentTouchScript::ScriptStretches;
using FramePixels::Pixel;
using FramePixels::Rgb;
using GameFrame = GameSession::Frame;
using OrvexEngine::GameObject;

// The script's frames (Content/Play/Boss.touches): the boss level's, then the boss scene's from
// kArenaStart on, counted from the boss scene's first frame.
constexpr long kAppearsShot = 330;
constexpr long kFightShot = 700;
// The fight's end at the latest, so that the white screen and the load fall where the script has them.
constexpr long kLastFightFrame = 850;
constexpr long kPullFrames = 600;
// The white screen's fade takes about two seconds.
constexpr long kWhiteFrames = 200;
// The pull ends within 2 units of the boss.
constexpr float kPulledIn = 2.5f;
constexpr long kArenaStart = 2000;
// The boss scene's first touch: its load may take this long.
constexpr long kLatestArena = 2390;
constexpr long kArenaDarkShot = kArenaStart + 1099;
constexpr long kArenaBossShot = kArenaStart + 1449;
constexpr long kArenaFightShot = kArenaStart + 1999;
// The fight's last touch (the script's fire taps end here; later taps fall on the exit screen).
constexpr long kArenaFightEnd = kArenaStart + 2135;
constexpr long kArenaEndShot = kArenaStart + 2145;
// The exit screen's last tap, and a little time for the menu's load.
constexpr long kLatestMenu = kArenaStart + 2560;

// The boss level's own scene and the boss scene's, by the names the build lists.
constexpr char kBossLevel[] = "BossLevel";
constexpr char kBossScene[] = "Arena";
constexpr char kMenuScene[] = "Menu";

Game::GameDataManager* Data()
{
    Game::GameDataManager* data = Game::GameDataManager::instance;
    EXPECT_NE(data, nullptr);
    return data;
}

struct BossFlags
{
    bool bossPending, bossScene, returnFromBossScene, bossCleared;
};

void ExpectFlags(const BossFlags& wanted, const char* stage)
{
    Game::GameDataManager* data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->bossPending, wanted.bossPending) << stage;
    EXPECT_EQ(data->bossScene, wanted.bossScene) << stage;
    EXPECT_EQ(data->returnFromBossScene, wanted.returnFromBossScene) << stage;
    EXPECT_EQ(data->bossCleared, wanted.bossCleared) << stage;
}

// The boss's red hulk (MainBossBody.png: red well above green and blue).
bool IsBossTexel(const GameFrame& frame, int x, int y)
{
    const Rgb c = FramePixels::ColourAt(frame, x, y);
    return c.r > 120 && c.r > c.g + 70 && c.r > c.b + 70;
}

int BossTexelsAround(const GameFrame& frame, GameObject* boss)
{
    const Pixel at = FramePixels::Projected(frame, boss->get_transform()->get_position());
    return FramePixels::CountAround(frame, at, frame.height / 8, [&](int x, int y) { return IsBossTexel(frame, x, y); });
}

// The share of a coarse grid of texels that `test` accepts.
template <class Test>
double ShareOf(const GameFrame& frame, Test test)
{
    int hits = 0, all = 0;
    const int step = FramePixels::Texels(frame, 8);
    for (int y = 0; y < frame.height; y += step)
        for (int x = 0; x < frame.width; x += step, ++all)
            hits += test(FramePixels::ColourAt(frame, x, y)) ? 1 : 0;
    return all > 0 ? double(hits) / double(all) : 0.0;
}

bool IsWhite(Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }

bool IsDark(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 50; }

}  // namespace

TEST(BossRoad, TheBossLevelLeadsThroughThePullIntoTheBossSceneWhoseFightEndsThePlay)
{
    GameSession::Options options;
    options.firstScene = kBossLevel;
    GameSession& session = GameSession::Start(options);
    ScriptStretches script(session, "Boss.touches");
    ASSERT_FALSE(script.Empty());
    ASSERT_EQ(GameSession::ActiveSceneName(), kBossLevel);
    ExpectFlags({true, false, false, false}, "the boss level's start");

    // The boss comes into view at its spawn point with its message.
    ASSERT_TRUE(script.RunThrough(kAppearsShot));
    GameObject* boss = GameSession::FindGameObject("MainBoss");
    ASSERT_NE(boss, nullptr) << "the boss is shown";
    const GameFrame appears = session.ReadShot("boss-appears");
    ASSERT_GT(appears.width, 0);
    EXPECT_GT(BossTexelsAround(appears, boss), FramePixels::TexelArea(appears, 100)) << "the boss drawn where it stands";

    // The message tapped away, the fight begins: the boss's bar shown.
    ASSERT_TRUE(script.RunThrough(kFightShot));
    EXPECT_NE(GameSession::FindGameObject("BossBar"), nullptr);

    // The shots beat it (should they not have by kLastFightFrame, the test deals the last hit, as
    // a shot passing the shield deals it); then its pull draws the ship into it.
    auto* health = reinterpret_cast<Game::MainBossHealth*>(GameSession::FindComponent(boss, "MainBossHealth"));
    ASSERT_NE(health, nullptr);
    script.RunUntil(kLastFightFrame, [&] { return health->vitals->health <= 0.0f; });
    if (health->vitals->health > 0.0f)
        health->TakeDamage(true, health->vitals->health);
    auto* shipMover = reinterpret_cast<Game::ShipMover*>(GameSession::FindComponent(GameSession::FindGameObject("Ship"), "ShipMover"));
    ASSERT_NE(shipMover, nullptr);
    auto shipToBoss = [&] { return OrvexEngine::Vector3::Distance(shipMover->get_transform()->get_position(), boss->get_transform()->get_position()); };
    ASSERT_TRUE(script.RunUntil(kLastFightFrame + kPullFrames, [&] { return shipToBoss() < kPulledIn; })) << "the ship pulled in";
    EXPECT_TRUE(shipMover->holdHeight) << "the pull holds the ship";
    const GameFrame pulledIn = session.Shoot("road-pulled-in");
    EXPECT_GT(BossTexelsAround(pulledIn, boss), FramePixels::TexelArea(pulledIn, 50)) << "the beaten boss shows as it pulls";

    // The white screen, still in the boss level.
    ASSERT_TRUE(script.RunThrough(script.Ran() + kWhiteFrames));
    EXPECT_EQ(GameSession::ActiveSceneName(), kBossLevel);
    EXPECT_GT(ShareOf(session.Shoot("road-white"), IsWhite), 0.95);

    // The boss scene's load: the game data says so before the scene changes.
    ASSERT_TRUE(script.RunUntil(kArenaStart - 1, [] { return Data()->bossScene; })) << "the boss scene's load began";
    EXPECT_EQ(GameSession::ActiveSceneName(), kBossLevel) << "the flags are written before the load";
    ExpectFlags({false, true, false, false}, "the boss scene's load");
    ASSERT_TRUE(script.RunUntil(kLatestArena, [] { return GameSession::ActiveSceneName() == kBossScene; })) << "the boss scene is active";
    ExpectFlags({false, true, false, false}, "the boss scene");
    ASSERT_TRUE(script.ContinueFrom(kArenaStart));

    // The dark screen once the gauge is full and the companions have come; then the boss comes
    // into view with its message.
    ASSERT_TRUE(script.RunThrough(kArenaDarkShot));
    const GameFrame dark = session.ReadShot("arena-dark");
    ASSERT_GT(dark.width, 0);
    EXPECT_GT(ShareOf(dark, IsDark), 0.9) << "the arena darkened";
    EXPECT_LT(ShareOf(session.ReadShot("arena-charging"), IsDark), 0.7) << "not as dark while the gauge charges";
    ASSERT_TRUE(script.RunThrough(kArenaBossShot));
    GameObject* arenaBoss = GameSession::FindGameObject("MainBoss");
    ASSERT_NE(arenaBoss, nullptr) << "the boss scene's boss is shown";
    const GameFrame arenaBossShot = session.ReadShot("arena-boss");
    EXPECT_GT(BossTexelsAround(arenaBossShot, arenaBoss), FramePixels::TexelArea(arenaBossShot, 100));

    // The fight, the boss's bar shown over the dark arena.
    ASSERT_TRUE(script.RunThrough(kArenaFightShot));
    const GameFrame fight = session.ReadShot("arena-fight");
    ASSERT_GT(fight.width, 0);
    EXPECT_GT(LevelFramePixels::BossBarTexels(fight), FramePixels::TexelArea(fight, 50)) << "the boss's bar";

    // The scripted shots may miss a boss that teleports and summons: should they not have
    // beaten it by the fight's last touch, the finishing hit is the test's, dealt as a shot that
    // passes the shield deals it. (Dealt any sooner, the departure would be over while the fight's
    // taps go on, and one of them would pass the exit screen the moment it shows.)
    auto* arenaHealth = reinterpret_cast<Game::MainBossHealth*>(GameSession::FindComponent(arenaBoss, "MainBossHealth"));
    ASSERT_NE(arenaHealth, nullptr);
    script.RunUntil(kArenaFightEnd, [&] { return arenaHealth->vitals->health <= 0.0f; });
    EXPECT_EQ(GameSession::ActiveSceneName(), kBossScene) << "the ship lived through the fight";
    if (arenaHealth->vitals->health > 0.0f)
        arenaHealth->TakeDamage(true, arenaHealth->vitals->health);
    EXPECT_FALSE(arenaBoss->get_activeSelf()) << "the boss is destroyed";
    EXPECT_EQ(Data()->mainBossDefeats, 1);

    // The end of the play: the departure begun, and the boss scene still the active one.
    ASSERT_TRUE(script.RunThrough(kArenaEndShot));
    EXPECT_GT(session.ReadShot("arena-end").width, 0);
    XelcorObject* arrival = GameSession::FindComponent(GameSession::FindGameObject("TouchInput"), "ArrivalDriver");
    ASSERT_NE(arrival, nullptr);
    EXPECT_FALSE(GameSession::ReadField<bool>(arrival, "arriving").value_or(true)) << "the departure began";
    EXPECT_EQ(GameSession::ActiveSceneName(), kBossScene);
    ExpectFlags({false, true, false, false}, "the end of the boss scene's play");

    // The departure's end shows the exit screen; the menu's load waits for its tap, so the boss
    // scene is still the active one and the flags are as they were.
    ASSERT_TRUE(script.RunUntil(kLatestMenu, [] { return GameSession::FindGameObject("ExitScreen") != nullptr; })) << "the exit screen shown";
    EXPECT_TRUE(GameSession::ReadField<bool>(arrival, "departureShown").value_or(false)) << "the ship centred and gone";
    EXPECT_EQ(GameSession::ActiveSceneName(), kBossScene);
    ExpectFlags({false, true, false, false}, "the exit screen");

    // Its tap lets the menu in: leaving the boss scene marks the boss beaten and the way back
    // from it.
    ASSERT_TRUE(script.RunUntil(kLatestMenu, [] { return GameSession::ActiveSceneName() == kMenuScene; })) << "the menu is active";
    ExpectFlags({false, false, true, true}, "the menu after the boss scene");
}
