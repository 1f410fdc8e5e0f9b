// The level's pooled effects, stars and shot, end to end and without the seeded play: the boost
// button's dash leaves a mark that holds, fades and goes back to the effects pool; a smoke puff
// swells and fades back into the smoke pool, and one made outside the pool (as a nest makes it)
// is put away; the stars' cycler lights three distinct stars at a time, and they show; the level's
// shot comes back on the strip's other side with its trail; the object level's timed bursts
// release their explosions, flash the notice and have the level completed.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/Effects/FadeOutSprite.h"
#include "Game/Gameplay/Effects/SpriteTintFader.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Game/Gameplay/Spawners/RandomFadeCycler.h"
#include "Game/Gameplay/Spawners/TimedBurst.h"
#include "Game/Gameplay/Wrap/ShotWrap.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace PooledEffectsChecks
{
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using SceneEntry::Enter;
using SceneEntry::ScriptOf;
using SceneEntry::UntilPlayBegins;

std::string NameOf(Transform* transform) { return System::String::ToUtf8(transform->get_name()); }

// The pool's spawned instances whose name starts with `prefix`.
std::vector<Transform*> Spawned(const char* pool, const std::string& prefix)
{
    std::vector<Transform*> found;
    Quillomar::SpawnPool* spawnPool = Game::PoolNamed(pool);
    for (int32_t i = 0; i < spawnPool->get_Count(); ++i)
        if (NameOf(spawnPool->get_Item(i)).rfind(prefix, 0) == 0)
            found.push_back(spawnPool->get_Item(i));
    return found;
}

template <class Done>
bool StepUntil(GameSession& session, int cap, Done done)
{
    for (int frames = 0; frames < cap && !done(); ++frames)
        if (!session.Step(1))
            return false;
    return done();
}

float AlphaOf(Transform* transform) { return transform->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a; }

TEST(PooledEffects, TheDashLeavesAMarkThatHoldsFadesAndGoesBackToTheEffectsPool)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    ASSERT_TRUE(Spawned(Game::Names::kEffectsPool, "DashMark").empty());
    Transform* ship = GameSession::FindGameObject("Ship")->get_transform();

    // A tap on the boost button at the display's bottom right (64 units square, 16 in from the
    // corner of the 1136 x 640 layout).
    const double x = (1136.0 - 16.0 - 32.0) / 1136.0, y = (640.0 - 16.0 - 32.0) / 640.0;
    const std::string tap = "1 down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n2 up 0 " + std::to_string(x) + " " +
                            std::to_string(y) + "\n";
    const Vector3 before = ship->get_position();
    ASSERT_TRUE(session.Play(tap, 2));
    std::vector<Transform*> marks = Spawned(Game::Names::kEffectsPool, "DashMark");
    ASSERT_EQ(marks.size(), 1u) << "one mark a dash";
    Transform* mark = marks[0];
    EXPECT_LT(Vector3::Distance(mark->get_position(), before), 3.0f) << "where the dash began";
    EXPECT_NEAR(AlphaOf(mark), 0.9f, 1e-3f);

    // It holds for a second and a half, then fades down to clear and goes back to the pool with
    // its colour restored for the next dash.
    ASSERT_TRUE(session.Step(80));
    EXPECT_NEAR(AlphaOf(mark), 0.9f, 1e-3f) << "still holding";
    ASSERT_TRUE(session.Step(60));
    const float fading = AlphaOf(mark);
    EXPECT_LT(fading, 0.5f);
    EXPECT_GT(fading, 0.01f);
    ASSERT_TRUE(StepUntil(session, 600, [&] { return !mark->get_gameObject()->get_activeSelf(); })) << "back in the pool";
    EXPECT_FALSE(Game::PoolNamed(Game::Names::kEffectsPool)->IsSpawned(mark));
    EXPECT_NEAR(AlphaOf(mark), 0.9f, 1e-3f) << "its rest colour";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(PooledEffects, APuffSwellsFadesBackIntoTheSmokePoolAndOneMadeOutsideThePoolIsPutAway)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(session.Step(2));
    auto* arrival = ScriptOf<Game::CompanionArrival>("GameController", "CompanionArrival");
    ASSERT_NE(arrival, nullptr);
    GameObject* prefab = arrival->arrivalEffectPrefab != nullptr ? arrival->arrivalEffectPrefab->get_gameObject() : nullptr;
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(GameSession::FindComponent(prefab, "FadingPuff"), nullptr) << "the arrival smoke fades";

    Quillomar::SpawnPool* smoke = Game::PoolNamed(Game::Names::kSmokePool);
    Transform* puff = smoke->Spawn(prefab, Vector3{0.0f, 5.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
    ASSERT_NE(puff, nullptr);
    const float startScale = puff->get_localScale().x;
    const float startAlpha = AlphaOf(puff);
    ASSERT_TRUE(session.Step(6));
    EXPECT_GT(puff->get_localScale().x, startScale) << "swelling";
    EXPECT_LT(AlphaOf(puff), startAlpha) << "fading";
    ASSERT_TRUE(StepUntil(session, 180, [&] { return !puff->get_gameObject()->get_activeSelf(); })) << "back in the pool";
    EXPECT_FALSE(smoke->IsSpawned(puff));

    // A nest's puff is made outside the pool: it fades the same way and is put away, unnoticed by
    // the pool.
    auto* made = reinterpret_cast<GameObject*>(
        OrvexEngine::Object::Instantiate(prefab, Vector3{4.0f, 5.0f, 0.0f}, OrvexEngine::Quaternion::get_identity()));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(StepUntil(session, 300, [&] { return !made->get_activeSelf(); })) << "put away";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

// The stars lit now: those whose fade aims at the lit colour.
std::vector<int> LitStars(const std::vector<Game::SpriteTintFader*>& stars)
{
    std::vector<int> lit;
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]->targetColor.a == stars[i]->litColor.a)
            lit.push_back(int(i));
    return lit;
}

TEST(PooledEffects, TheStarsCyclerLightsThreeDistinctStarsAtATimeAndTheyShowOverTheSky)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    ASSERT_NO_FATAL_FAILURE(SceneEntry::PutAwayTheFlyThroughBands());
    auto* cycler = ScriptOf<Game::RandomFadeCycler>("Stars", "RandomFadeCycler");
    ASSERT_NE(cycler, nullptr);
    std::vector<Game::SpriteTintFader*> stars;
    for (int i = 1; i <= 8; ++i)
    {
        const std::string name = "Star" + std::to_string(i);
        stars.push_back(ScriptOf<Game::SpriteTintFader>(name.c_str(), "SpriteTintFader"));
        ASSERT_NE(stars.back(), nullptr) << name;
    }

    // Every two seconds a fresh three, never one twice; over a dozen cycles most stars have shone.
    std::set<int> everLit;
    for (int cycle = 0; cycle < 12; ++cycle)
    {
        const std::vector<int> lit = LitStars(stars);
        EXPECT_EQ(lit.size(), 3u) << "cycle " << cycle;
        EXPECT_EQ(std::set<int>(lit.begin(), lit.end()).size(), lit.size());
        everLit.insert(lit.begin(), lit.end());
        ASSERT_TRUE(session.Step(121));
    }
    EXPECT_GE(everLit.size(), 6u);

    // Half a second into a cycle the lit stars are bright dots over the dark sky and the others
    // faint.
    ASSERT_TRUE(StepUntil(session, 130, [&] {
        return OrvexEngine::Time::get_timeSinceLevelLoad() >= cycler->lastCycleTime + 0.6f;
    }));
    const GameSession::Frame frame = session.Shoot("Stars");
    ASSERT_GT(frame.width, 0);
    const std::vector<int> lit = LitStars(stars);
    for (size_t i = 0; i < stars.size(); ++i)
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, stars[i]->get_transform()->get_position());
        ASSERT_TRUE(FramePixels::Inside(frame, at)) << "star " << i + 1 << " in view";
        const bool shining = std::find(lit.begin(), lit.end(), int(i)) != lit.end();
        const int bright = FramePixels::CountAround(frame, at, 4, [&](int x, int y) {
            const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
            return c.r > 200 && c.g > 200;
        });
        if (shining)
            EXPECT_GT(bright, 0) << "lit star " << i + 1;
        else
            EXPECT_EQ(bright, 0) << "dim star " << i + 1;
    }
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(PooledEffects, ALevelShotComesBackOnTheStripsOtherSideWithItsTrail)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    auto* launcher = ScriptOf<Game::ShotLauncher>("Ship", "ShotLauncher");
    ASSERT_TRUE(level != nullptr && launcher != nullptr);
    ASSERT_EQ(level->groundWidth, 400.0f);

    launcher->FireOne();
    std::vector<Transform*> shots = Spawned(Game::Names::kShotPool, "LevelShot");
    ASSERT_FALSE(shots.empty()) << "the ship fires the level's shot";
    Transform* shot = shots.back();
    auto* wrap = reinterpret_cast<Game::ShotWrap*>(GameSession::FindComponent(shot->get_gameObject(), "ShotWrap"));
    auto* trail = reinterpret_cast<Game::ProjectileTrail*>(GameSession::FindComponent(shot->get_gameObject(), "ProjectileTrail"));
    ASSERT_TRUE(wrap != nullptr && trail != nullptr);
    const float x0 = shot->get_position().x;
    ASSERT_TRUE(session.Step(1));
    const float perFrame = shot->get_position().x - x0;
    ASSERT_GT(std::fabs(perFrame), 0.1f) << "flying";
    EXPECT_EQ(wrap->bound, 400.0f) << "the ground's width";

    // Half a frame's flight short of the edge it flies toward: within two frames it is back near
    // the other edge, its trail a fresh one on it and the old one left behind.
    const float edge = perFrame > 0.0f ? 400.0f : -400.0f;
    const float height = shot->get_position().y;
    shot->set_position(Vector3{edge - perFrame / 2.0f, height, 0.0f});
    Transform* oldTrail = trail->attached;
    ASSERT_TRUE(StepUntil(session, 3, [&] { return std::fabs(shot->get_position().x - edge) > 100.0f; }));
    EXPECT_LT(std::fabs(shot->get_position().x + edge), 3.0f * std::fabs(perFrame)) << "at the other edge";
    EXPECT_NE(trail->attached, oldTrail);
    ASSERT_NE(trail->attached, nullptr);
    EXPECT_EQ(trail->attached->get_parent(), shot);
    EXPECT_LT(std::fabs(trail->attached->get_position().x + edge), 3.0f * std::fabs(perFrame));
    EXPECT_EQ(trail->detached, oldTrail);
    EXPECT_GT(std::fabs(oldTrail->get_position().x - shot->get_position().x), 700.0f) << "left at the old edge";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

// Its own suite: a session's first scene sets the game data's mode, and the object level's layout
// runs only in the special mode its entry starts the session in.
TEST(PooledEffectsObjectLevel, TheObjectLevelsTimedBurstsReleaseTheirExplosionsFlashTheNoticeAndCompleteTheLevel)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    auto* layout = ScriptOf<Game::LevelLayout>("GameController", "LevelLayout");
    ASSERT_TRUE(level != nullptr && layout != nullptr);
    const bool placed = StepUntil(session, 900, [&] { return !Spawned(Game::Names::kObjectsPool, "TimedBurst").empty(); });
    ASSERT_TRUE(placed);
    const std::vector<Transform*> bursts = Spawned(Game::Names::kObjectsPool, "TimedBurst");
    EXPECT_EQ(int(bursts.size()), layout->count) << "the layout's objects";
    EXPECT_EQ(level->cargoTotal, layout->count);
    GameObject* notice = GameSession::FindGameObject("Notice");
    ASSERT_NE(notice, nullptr);

    // Each burst releases four explosions, the notice flashes, and the bursts go back to the pool.
    std::set<Transform*> live;
    int released = 0;
    bool noticeShown = false;
    auto allBack = [&] {
        for (Transform* burst : bursts)
            if (burst->get_gameObject()->get_activeSelf())
                return false;
        return true;
    };
    ASSERT_TRUE(StepUntil(session, 300, [&] {
        std::set<Transform*> now;
        for (Transform* explosion : Spawned(Game::Names::kEffectsPool, "Explosion"))
            now.insert(explosion);
        for (Transform* explosion : now)
            released += live.count(explosion) == 0 ? 1 : 0;
        live = now;
        noticeShown = noticeShown || notice->get_activeSelf();
        return allBack();
    }));
    EXPECT_EQ(released, 4 * layout->count);
    EXPECT_TRUE(noticeShown);
    for (Transform* burst : bursts)
        EXPECT_FALSE(Game::PoolNamed(Game::Names::kObjectsPool)->IsSpawned(burst));

    // Once play has settled, the level completes.
    ASSERT_TRUE(StepUntil(session, 300, [&] { return level->completionConfirmed; }));
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
}  // namespace PooledEffectsChecks
