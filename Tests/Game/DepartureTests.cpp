// The level's arrival and departure played end to end: the arrival runs the fly-through's leg in
// (its music cue, the streams' rates, the level's intro animator cued, the carrier gliding to its
// arrival x); a won level's departure runs its leg out (its streams four times faster, eased back
// once their carrier has reached its exit) while the ship accelerates away under a lifted camera,
// and the level still ends in the menu; both show the streams' bands moving with them. On the
// theme-1 level, the generator that the ship's shots wear down (its bar shrinking with its health)
// ends the level when destroyed, and the lamp keeps over the ship.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/FlyThroughSequence.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/SceneryStream.h"
#include "Game/Gameplay/Scenery/DestructibleWithBar.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/RunningRoutines.h"
#include "Tests/Game/SceneEntry.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace Departure
{
using SceneEntry::Enter;
using SceneEntry::ScriptOf;
using OrvexEngine::GameObject;

// Steps one frame at a time until the condition holds, at most `cap` frames.
template <class Condition>
bool StepUntil(GameSession& session, long cap, Condition condition)
{
    for (long frame = 0; frame < cap; ++frame)
    {
        if (condition())
            return true;
        if (!session.Step(1))
            return false;
    }
    return condition();
}

// Every coin lying about holds the level's completion until it is taken or has shrunk away: a
// forced win first stops the coin rain and takes the coins back.
void TakeTheCoinsAway()
{
    if (GameObject* rain = GameSession::FindGameObject("CoinRain"))
        rain->SetActive(false);
    Game::PoolNamed(Game::Names::kCoinPool)->DespawnAll();
}

float XOf(const char* objectName)
{
    return GameSession::FindGameObject(objectName)->get_transform()->get_position().x;
}

// A hills stream as one frame shows it: the frame, where its object and the row of its band's
// outline (height 0, where the hills rise and dip) are shown, its world place and its slide.
struct StreamShot
{
    GameSession::Frame frame;
    FramePixels::Pixel object;
    int outlineRow = 0;
    OrvexEngine::Vector3 at;
    float localX = 0.0f;
};

// Runs the next frame as a shot and reads where the stream is, as that frame's camera shows it.
StreamShot ShootStream(GameSession& session, const std::string& name, OrvexEngine::MonoBehaviour* stream)
{
    StreamShot shot;
    shot.frame = session.Shoot(name);
    OrvexEngine::Transform* moved = stream->get_transform();
    shot.at = moved->get_position();
    shot.localX = moved->get_localPosition().x;
    shot.object = FramePixels::Projected(shot.frame, shot.at);
    shot.outlineRow = FramePixels::Projected(shot.frame, OrvexEngine::Vector3{shot.at.x, 0.0f, shot.at.z}).y;
    return shot;
}

// The luminance along the row, outside the middle where the run results may stand (-1 there).
std::vector<double> RowLuminance(const GameSession::Frame& frame, int row)
{
    std::vector<double> values(size_t(frame.width), -1.0);
    for (int x = 0; x < frame.width; ++x)
        if (x < frame.width * 27 / 100 || x > frame.width * 73 / 100)
        {
            const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, row);
            values[size_t(x)] = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        }
    return values;
}

// The normalised cross-correlation of `after` against `before` moved right by `shift` columns.
double Correlation(const std::vector<double>& before, const std::vector<double>& after, int shift)
{
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    for (int x = 0; x < int(before.size()); ++x)
    {
        const int y = x + shift;
        if (y < 0 || y >= int(after.size()) || before[size_t(x)] < 0 || after[size_t(y)] < 0)
            continue;
        const double a = before[size_t(x)], b = after[size_t(y)];
        sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b, ++n;
    }
    if (n < 100)
        return 0.0;
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? (sab - sa * sb / n) / std::sqrt(va * vb) : 0.0;
}

// The row through the band's outline shows the hills (light and dark texels, not one flat sky) in
// both frames, and its pattern moved between them as far as the stream's object did on screen,
// which is not as far as a still point at its depth did: the stream slid and its carrier glided.
void ExpectBandDrawnAndMovedWithItsStream(const StreamShot& before, const StreamShot& after)
{
    ASSERT_GT(before.frame.width, 0);
    ASSERT_GT(after.frame.width, 0);
    const std::vector<double> a = RowLuminance(before.frame, before.outlineRow);
    const std::vector<double> b = RowLuminance(after.frame, after.outlineRow);
    for (const std::vector<double>* row : {&a, &b})
    {
        double lowest = 255, highest = 0;
        for (double v : *row)
            if (v >= 0)
                lowest = std::min(lowest, v), highest = std::max(highest, v);
        EXPECT_GT(highest - lowest, 12.0) << "the hills' outline along row " << before.outlineRow;
    }
    const int expected = after.object.x - before.object.x;
    const int still = FramePixels::Projected(after.frame, before.at).x - before.object.x;
    int best = 0;
    double bestCorrelation = -1;
    for (int shift = -120; shift <= 120; ++shift)
        if (const double c = Correlation(a, b, shift); c > bestCorrelation)
            best = shift, bestCorrelation = c;
    EXPECT_GT(bestCorrelation, 0.8);
    EXPECT_NEAR(best, expected, 3) << "the band moved with its stream";
    EXPECT_GT(std::abs(expected - still), 5) << "the stream moved against a still point at its depth";
}

TEST(FlyThroughDeparture, AWonLevelFliesOutAlongTheFlyThroughAndEndsInTheMenu)
{
    LogCapture log;
    GameSession::Options options;
    options.firstScene = "Level";
    GameSession& session = GameSession::Start(options);
    ASSERT_TRUE(session.Step(1));
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    auto* input = ScriptOf<Game::TouchInputController>("TouchInput", "TouchInputController");
    auto* driver = ScriptOf<Game::ArrivalDriver>("TouchInput", "ArrivalDriver");
    ASSERT_TRUE(driver != nullptr && driver->departureObject != nullptr);
    GameObject* departure = driver->departureObject;
    auto* sequence = reinterpret_cast<Game::FlyThroughSequence*>(GameSession::FindComponent(departure, "FlyThroughSequence"));
    auto* follow = ScriptOf<Game::CameraFollow>("MainCamera", "CameraFollow");
    ASSERT_TRUE(level != nullptr && input != nullptr && sequence != nullptr && follow != nullptr);
    auto* streamB = reinterpret_cast<Game::SceneryStream*>(sequence->streamB);
    ASSERT_NE(streamB, nullptr);
    ASSERT_TRUE(StepUntil(session, 900, [&] { return input->inputEnabled; })) << "the ship arrived";

    // The win, forced: the level completes and departs.
    TakeTheCoinsAway();
    level->CompleteLevel();
    const float shipX = XOf("Ship"), height = follow->height;
    ASSERT_TRUE(StepUntil(session, 600, [&] { return streamB->rate == 4.0f * sequence->rateB; })) << "the leg out began";
    EXPECT_TRUE(departure->get_activeInHierarchy());
    const float streamX = streamB->get_transform()->get_localPosition().x;
    ASSERT_TRUE(StepUntil(session, 60, [&] { return sequence->traveller->get_position().x > 0.5f; })) << "the carrier glides";
    const StreamShot before = ShootStream(session, "fly-out-before", sequence->streamD);
    StreamShot after = ShootStream(session, "fly-out-after", sequence->streamD);
    // A stream that wrapped between the two frames jumped back by its reach: take the next pair.
    for (int tries = 0; tries < 3 && after.localX > before.localX; ++tries)
        after = ShootStream(session, "fly-out-after", sequence->streamD);
    ExpectBandDrawnAndMovedWithItsStream(before, after);
    ASSERT_TRUE(StepUntil(session, 600, [&] { return sequence->traveller->get_position().x == sequence->exitX; })) << "the carrier reached its exit";
    EXPECT_EQ(streamB->rate, sequence->rateB) << "the streams' rates eased back";
    EXPECT_NE(streamB->get_transform()->get_localPosition().x, streamX) << "the stream slid on";
    EXPECT_GT(XOf("Ship"), shipX + 1.0f) << "the ship flew out to the right";
    EXPECT_GT(follow->height, height) << "the camera lifted toward its departure height";
    EXPECT_LE(follow->height, 12.5f);

    // The fade to white, then the exit screen's tap lets the menu in.
    ASSERT_TRUE(StepUntil(session, 900, [&] { return level->fadeComplete; })) << "the fade to white ended";
    level->OnTransitionDone();
    ASSERT_TRUE(StepUntil(session, 300, [] { return GameSession::ActiveSceneName() == "Menu"; })) << "the menu scene";
    const std::vector<std::string> errors = log.ErrorMessages();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The level entered afresh: the fly-through's leg in plays beside the arrival, its first wait the
// level's eighth of a second (the sequence starts before the arrival does), the music player's cue
// and the streams' rates after it, the level's intro animator cued, and the carrier gliding to its
// arrival x while the streams' bands show; the arrival still hands the level over.
TEST(FlyThroughArrival, TheLegInPlaysAsTheShipArrivesAndCuesTheLevelsIntro)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    auto* driver = ScriptOf<Game::ArrivalDriver>("TouchInput", "ArrivalDriver");
    auto* sequence = ScriptOf<Game::FlyThroughSequence>("FlyThrough", "FlyThroughSequence");
    auto* intro = ScriptOf<OrvexEngine::MonoBehaviour>("LevelIntro", "IntroAnimator");
    ASSERT_TRUE(driver != nullptr && sequence != nullptr && intro != nullptr);
    EXPECT_EQ(driver->departureObject, GameSession::FindGameObject("FlyThrough"));
    EXPECT_EQ(sequence->cueTarget, intro);
    EXPECT_EQ(sequence->stepDelay, 0.125f);
    auto* streamA = reinterpret_cast<Game::SceneryStream*>(sequence->streamA);
    const float startX = sequence->traveller->get_position().x;
    EXPECT_LT(startX, sequence->arrivalX - 0.1f) << "the carrier waits left of its arrival x";
    EXPECT_EQ(GameSession::FindGameObject("ArrivalCue"), nullptr) << "the cue's object sleeps until it plays";

    // The lead stream's reach opens as the streams take their rates.
    int frames = 0;
    for (; frames < 30 && streamA->reach != 10000.0f; ++frames)
        ASSERT_TRUE(session.Step(1));
    EXPECT_GE(frames, 5) << "the first wait was the eighth of a second";
    EXPECT_LE(frames, 9);
    EXPECT_EQ(streamA->rate, sequence->rateA);
    EXPECT_NE(GameSession::FindGameObject("ArrivalCue"), nullptr) << "the music player's cue played";
    ASSERT_TRUE(StepUntil(session, 10, [&] { return RunningRoutines::Count(intro) > 0; })) << "the intro animator's animations started";

    ASSERT_TRUE(StepUntil(session, 10, [&] { return sequence->traveller->get_position().x > startX + 1.0f; })) << "the carrier glides";
    const StreamShot before = ShootStream(session, "fly-in-before", sequence->streamD);
    StreamShot after = ShootStream(session, "fly-in-after", sequence->streamD);
    for (int tries = 0; tries < 3 && after.localX > before.localX; ++tries)
        after = ShootStream(session, "fly-in-after", sequence->streamD);
    ExpectBandDrawnAndMovedWithItsStream(before, after);
    ASSERT_TRUE(StepUntil(session, 600, [&] { return sequence->traveller->get_position().x > sequence->arrivalX - 0.1f; }))
        << "the carrier reached its arrival x";
    EXPECT_LE(sequence->traveller->get_position().x, sequence->arrivalX) << "and stops short of it, unsnapped";
    EXPECT_TRUE(SceneEntry::UntilPlayBegins(session)) << "the arrival handed the level over";
    const std::vector<std::string> errors = log.ErrorMessages();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Holds the ship still at (x, y), facing right.
void HoldShipAt(float x, float y)
{
    GameObject* ship = GameSession::FindGameObject("Ship");
    ship->get_transform()->set_position(OrvexEngine::Vector3{x, y, 0.0f});
    if (auto* body = ship->GetComponent<OrvexEngine::Rigidbody2D>())
        body->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
}

// Images/draw_generator_images.py's bar fill.
bool IsBarTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), FramePixels::Rgb{90, 240, 90}, 40);
}

// The bar's texels along its middle row (its left end 150 points left of the top centre, 62
// points down).
int BarTexels(const GameSession::Frame& frame)
{
    const FramePixels::Pixel left = FramePixels::CanvasPixel(frame, -150.0, frame.height / 2.0 / FramePixels::TexelsPerPoint(frame) - 62.0);
    int count = 0;
    for (int x = left.x - FramePixels::Texels(frame, 10); x < left.x + FramePixels::Texels(frame, 320); ++x)
        count += IsBarTexel(frame, x, left.y) ? 1 : 0;
    return count;
}

TEST(GeneratorOnThemeOne, ShotsWearItDownItsBarFollowsItsHealthAndItsDestructionEndsTheLevel)
{
    LogCapture log;
    GameSession& session = Enter("LevelTheme1");
    GameObject* generator = GameSession::FindGameObject("Generator");
    ASSERT_NE(generator, nullptr) << "the theme-1 level has its generator";
    auto* destructible = reinterpret_cast<Game::DestructibleWithBar*>(GameSession::FindComponent(generator, "DestructibleWithBar"));
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    auto* input = ScriptOf<Game::TouchInputController>("TouchInput", "TouchInputController");
    auto* launcher = ScriptOf<Game::ShotLauncher>("Ship", "ShotLauncher");
    ASSERT_TRUE(destructible != nullptr && level != nullptr && input != nullptr && launcher != nullptr);
    Game::HealthRecord* record = destructible->health;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->health, 20.0f);
    EXPECT_NE(destructible->coordinator, nullptr) << "the coordinator found at start-up";
    ASSERT_TRUE(StepUntil(session, 900, [&] { return input->inputEnabled; })) << "the ship arrived";
    const GameSession::Frame whole = session.Shoot("generator-whole");
    const int wholeBar = BarTexels(whole);
    EXPECT_NEAR(wholeBar, FramePixels::Texels(whole, 300), FramePixels::Texels(whole, 4)) << "the full bar";

    // Shots from the ship, held level with the generator a few units to its left.
    const OrvexEngine::Vector3 at = generator->get_transform()->get_position();
    long frames = 0;
    const auto fireUntil = [&](float health) {
        for (; frames < 1200 && record->health > health; ++frames)
        {
            HoldShipAt(at.x - 6.0f, at.y + 2.0f);
            if (frames % 20 == 0)
                launcher->FireOne();
            if (!session.Step(1))
                return false;
        }
        return record->health <= health;
    };
    ASSERT_TRUE(fireUntil(16.0f)) << "shots wore the generator down, to " << record->health;
    EXPECT_GT(record->health, 0.0f);
    EXPECT_FLOAT_EQ(destructible->bar->get_sizeDelta().x, 15.0f * record->health);
    const GameSession::Frame worn = session.Shoot("generator-worn");
    EXPECT_NEAR(BarTexels(worn), FramePixels::Texels(worn, 15.0 * record->health), FramePixels::Texels(worn, 4)) << "the bar shrank";
    EXPECT_FALSE(level->completionConfirmed);

    // Down to its last point, the next shot destroys it: the level ends as won.
    record->health = 1.0f;
    TakeTheCoinsAway();
    ASSERT_TRUE(fireUntil(0.0f)) << "the last shot";
    EXPECT_LE(record->health, 0.0f);
    ASSERT_TRUE(StepUntil(session, 300, [&] { return level->completionConfirmed; })) << "the level completed";
    EXPECT_TRUE(GameSession::FindGameObject("RunResults")->get_activeInHierarchy()) << "the results show";
    const std::vector<std::string> errors = log.ErrorMessages();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(GeneratorOnThemeOne, TheLampKeepsOverTheShipInFrontOfIt)
{
    LogCapture log;
    GameSession& session = Enter("LevelTheme1");
    GameObject* lamp = GameSession::FindGameObject("GeneratorLamp");
    ASSERT_NE(lamp, nullptr);
    auto* input = ScriptOf<Game::TouchInputController>("TouchInput", "TouchInputController");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(StepUntil(session, 900, [&] { return input->inputEnabled; })) << "the ship arrived";
    for (float x : {-5.0f, 3.0f})
    {
        HoldShipAt(x, 4.0f);
        ASSERT_TRUE(session.Step(2));
        const OrvexEngine::Vector3 ship = GameSession::FindGameObject("Ship")->get_transform()->get_position();
        const OrvexEngine::Vector3 over = lamp->get_transform()->get_position();
        EXPECT_NEAR(over.x, ship.x, 0.5f) << "over the ship at " << x;
        EXPECT_EQ(over.y, 9.0f);
        EXPECT_EQ(over.z, ship.z - 1.0f) << "just in front of it";
    }
    HoldShipAt(0.0f, 4.0f);
    const GameSession::Frame frame = session.Shoot("generator-lamp");
    const FramePixels::Pixel lampAt = FramePixels::Projected(frame, lamp->get_transform()->get_position());
    const auto isLamp = [&](int x, int y) { return FramePixels::Near(FramePixels::ColourAt(frame, x, y), FramePixels::Rgb{255, 235, 120}, 60); };
    EXPECT_GT(FramePixels::CountAround(frame, lampAt, FramePixels::Texels(frame, 8), isLamp), FramePixels::TexelArea(frame, 20))
        << "the lamp drawn at " << lampAt.x << ", " << lampAt.y;
    const std::vector<std::string> errors = log.ErrorMessages();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every other entry of the level leaves the generator, its bar and its lamp out.
TEST(GeneratorElsewhere, OnlyTheThemeOneEntryShowsTheGenerator)
{
    for (const char* scene : {"Level", "LevelTheme2", "CargoLevel"})
    {
        Enter(scene);
        for (const char* part : {"Generator", "GeneratorBar", "GeneratorLamp", "LevelCoordinator"})
            EXPECT_EQ(GameSession::FindGameObject(part), nullptr) << part << " on " << scene;
    }
}
}  // namespace Departure
